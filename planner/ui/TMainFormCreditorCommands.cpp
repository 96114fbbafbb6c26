// Add, Edit, Delete, Move Up and Move Dn of the creditor table.
#include "planner/ui/TMainForm.h"

#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "planner/core/CreditorEntry.h"
#include "planner/ui/TCreditorInfo.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"

#include <algorithm>
#include <utility>

namespace km {

namespace {

    // The row text of the dialog's entry, in the table's column formats.
    void WriteEntryRow(TMainForm& form, int row, const TCreditorInfo& entry)
    {
        // The table shows the name as the plan stores it (Windows-1252).
        form.SetCell(1, row, ToQ(FromQ(entry.EntryName)));
        // Column 0 is left as it is; columns 2 to 5 take the APR and the three amounts in the
        // table's own text formats.
        form.SetCell(2, row, TMainForm::AprColumnText(entry.EntryApr));
        form.SetCell(3, row, ToQ(FormatMoneyColumn(entry.EntryBalance)));
        form.SetCell(4, row, ToQ(FormatMoneyColumn(entry.EntryPayment)));
        form.SetCell(5, row, ToQ(FormatMoneyColumn(entry.EntryMinPayment)));
    }

} // namespace

void TMainForm::btnAddClick()
{
    // A full table refuses the entry before anything is marked modified.
    if (m_plan.CreditorCount >= kMaxCreditors) {
        MessageBeep(BeepSimple);
        MessageDlg(QStringLiteral(
                       "The maximum number of entries has already been reached.  You can't enter any more."),
            MsgDlgType::Error, mbOK, this);
        return;
    }
    // The plan is marked modified before the dialog opens, so a cancelled Add still leaves it
    // marked.
    SetModified();

    // The shared dialog keeps its last entry, so every field is reset here, and the minimum
    // payment starts at the preference value.
    TCreditorInfo& dlg = *m_creditorInfo;
    dlg.AddMode = true;
    dlg.EntryName.clear();
    dlg.EntryApr = 0.0;
    dlg.EntryBalance = 0.0;
    dlg.EntryPayment = 0.0;
    dlg.EntryMinPayment = Globals().MinPaymentAllowed;
    dlg.EntryType = 1;
    dlg.setWindowTitle(QStringLiteral("Add Creditor Information"));
    if (!dlg.ShowCreditorDialog())
        return;

    m_plan.CreditorCount += 1;
    // Table rows count from 0 and the plan's arrays from 1: with 3 creditors, the new entry goes
    // to row 3 and its type to CreditorType[4].
    const int n = m_plan.CreditorCount - 1;
    WriteEntryRow(*this, n, dlg);
    // The type has no column, so it is stored before GridToArrays rebuilds the other arrays from
    // the cells.
    m_plan.CreditorType[m_plan.CreditorCount] = dlg.EntryType;
    GridToArrays();
    ShowTotals();
    SetRow(n);
    EnableActions();
}

void TMainForm::btnEditClick()
{
    if (m_plan.CreditorCount <= 0) {
        MessageBeep(BeepSimple);
        return;
    }
    SetModified();

    // A selection below the used rows edits the last creditor: row 10 with 4 creditors gives r =
    // 3.
    const int r = std::min(Row(), m_plan.CreditorCount - 1);
    TCreditorInfo& dlg = *m_creditorInfo;
    dlg.AddMode = false;
    dlg.EntryName = Cell(1, r);
    dlg.EntryApr = ReadEntryNumber(FromQ(Cell(2, r)));
    dlg.EntryBalance = AmountTextToFloat(FromQ(Cell(3, r)));
    dlg.EntryPayment = AmountTextToFloat(FromQ(Cell(4, r)));
    dlg.EntryMinPayment = AmountTextToFloat(FromQ(Cell(5, r)));
    // Row r's type sits at array index r + 1.
    dlg.EntryType = m_plan.CreditorType[r + 1];
    dlg.setWindowTitle(QStringLiteral("Edit Creditor Information"));
    if (!dlg.ShowCreditorDialog())
        return;

    WriteEntryRow(*this, r, dlg);
    m_plan.CreditorType[r + 1] = dlg.EntryType;
    GridToArrays();
    ShowTotals();
    SetRow(r);
}

void TMainForm::btnDeleteClick()
{
    if (m_plan.CreditorCount <= 0) {
        MessageBeep(BeepSimple);
        return;
    }
    SetModified();

    const int count = m_plan.CreditorCount;
    const int r = std::min(Row(), count - 1);
    // The thirtieth row has no row below to shift up, so its array slot 30 is cleared directly and
    // the table is redrawn from the arrays.
    if (r == kMaxCreditors - 1) {
        // The thirtieth row: clear its slot and cells, then redraw from the arrays.
        m_plan.CreditorNames[kMaxCreditors].clear();
        m_plan.CreditorApr[kMaxCreditors] = 0.0;
        m_plan.CreditorBalance[kMaxCreditors] = 0.0;
        m_plan.CreditorPayment[kMaxCreditors] = 0.0;
        m_plan.CreditorMinPayment[kMaxCreditors] = 0.0;
        m_plan.CreditorPaymentRatio[kMaxCreditors] = 0.0;
        m_plan.CreditorType[kMaxCreditors] = 0;
        ClearRow(kMaxCreditors - 1);
        SetRow(kMaxCreditors - 2);
        m_plan.CreditorCount = kMaxCreditors - 1;
        ArraysToGrid();
        ShowTotals();
    } else {
        // Each row below moves up one, and its type moves with it, from index k + 1 to index k.
        for (int k = r + 1; k <= count - 1; ++k) {
            for (int c = 0; c < 6; ++c)
                SetCell(c, k - 1, Cell(c, k));
            m_plan.CreditorType[k] = m_plan.CreditorType[k + 1];
        }
        ClearRow(count - 1);
        // Deleting the last used row selects the one above it: with 5 creditors and row 4 deleted,
        // row 3 is selected. Row 0 stays selected.
        SetRow(r > 0 && r == count - 1 ? r - 1 : r);
        m_plan.CreditorCount = count - 1;
        GridToArrays();
        ShowTotals();
    }
    if (m_plan.CreditorCount == 0)
        DisableActions();
}

void TMainForm::btnMoveUpClick()
{
    SetModified();
    const int r = Row();
    // Row 0 has nothing above it, and rows past the last creditor hold no entry.
    if (r == 0 || r > m_plan.CreditorCount - 1) {
        MessageBeep(BeepSimple);
        return;
    }
    SwapRows(r - 1, r);
    // Table rows r - 1 and r keep their types at indexes r and r + 1.
    std::swap(m_plan.CreditorType[r], m_plan.CreditorType[r + 1]);
    GridToArrays();
    ShowTotals();
    SetRow(r - 1);
}

void TMainForm::btnMoveDnClick()
{
    SetModified();
    const int r = Row();
    // The last creditor has nothing below to swap with, so with 3 creditors a move from row 2 is
    // refused.
    if (m_plan.CreditorCount == 0 || r >= m_plan.CreditorCount - 1) {
        MessageBeep(BeepSimple);
        return;
    }
    SwapRows(r, r + 1);
    // The types of rows r and r + 1 sit at indexes r + 1 and r + 2.
    std::swap(m_plan.CreditorType[r + 1], m_plan.CreditorType[r + 2]);
    GridToArrays();
    ShowTotals();
    SetRow(r + 1);
}

} // namespace km
