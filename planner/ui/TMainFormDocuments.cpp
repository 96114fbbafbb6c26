// File commands of the main window: New, Open, Save, Save As, Delete and the
// question on closing.
#include "planner/ui/TMainForm.h"

#include "common/Globals.h"
#include "common/ProgramFolder.h"
#include "common/TextHelpers.h"
#include "planner/core/CreditorEntry.h"
#include "planner/core/EngineMath.h"
#include "planner/core/PlanDocument.h"
#include "planner/core/Real6.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include <utility>

namespace km {

namespace {

    // Returns only the file-name part of a stored plan path, for use in messages; an empty path
    // gives an empty name.
    QString BaseName(const std::string& path)
    {
        return QFileInfo(PathToQ(path)).fileName();
    }

    // Shared setup for the Open, Save As and Delete dialogs: object name, title, Qt's own dialog
    // rather than the native one, and a single name filter. If the type combo box is not found by
    // its child name, the trimmed caption stays.
    void PrepareDialog(QFileDialog& dlg, const char* name, const QString& title, const QString& filter)
    {
        dlg.setObjectName(QLatin1String(name));
        dlg.setWindowTitle(title);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true); // lists .kwf in any case
        dlg.setNameFilter(filter);
        // setNameFilter trims the text; the list shows it as given, leading
        // blank and all.
        if (auto* types = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            types->setItemText(0, filter);
    }

} // namespace

// With no file name yet the question is generic; otherwise it names the plan file, e.g. "Save
// changes to HOME.KWF?". The MessageDlg result is returned for callers to compare with mrYes and
// mrNo.
int TMainForm::AskSaveChanges(unsigned buttons)
{
    const QString text = m_plan.PlanFileName.empty()
        ? QStringLiteral("Changes have been made.  Do you wish to save these changes?")
        : QStringLiteral("Save changes to ") + BaseName(m_plan.PlanFileName) + QStringLiteral("?");
    return MessageDlg(text, MsgDlgType::Information, buttons, this);
}

// Clears only the grid rows the current plan occupies, capped at kMaxCreditors, then puts the
// cursor back on row 0. Callers run it while CreditorCount still belongs to the plan being
// replaced.
void TMainForm::ClearUsedRows()
{
    for (int r = 0; r < m_plan.CreditorCount && r < kMaxCreditors; ++r)
        ClearRow(r);
    SetRow(0);
}

// Brings each stored minimum payment, for creditor types that take the Minimum Payment Allowed,
// into line with the current setting. Both the packed record and the unpacked array are updated,
// for slots 1 to kMaxCreditors. With a setting of 25, a stored 30 becomes 25 and is counted; a
// stored 0 is left alone.
void TMainForm::AdjustMinPayments()
{
    const std::uint8_t allowed = Globals().MinPaymentAllowed;
    int changed = 0;
    for (int slot = 1; slot <= kMaxCreditors; ++slot) {
        // A loan's minimum payment is its own payment, not the setting.
        if (!TakesMinPaymentAllowed(m_plan.PlanRecord.CreditorType(slot)))
            continue;
        const double stored = m_plan.PlanRecord.CreditorMinPayment(slot);
        if (stored > 0.0 && stored != allowed) {
            m_plan.PlanRecord.SetCreditorMinPayment(slot, allowed);
            m_plan.CreditorMinPayment[slot] = allowed;
            ++changed;
        }
    }
    // Nothing changed: no message, and the plan's modified state is left as it was.
    if (changed == 0)
        return;
    SetModified();
    MessageBeep(BeepDefault);
    MessageDlg(QStringLiteral("File: ") + BaseName(m_plan.PlanFileName)
            + QStringLiteral("\r\n\r\nThis file contains Minimum Payments that did not match \r\n"
                             "the Minimum Payment Allowed of ")
            + QString::number(allowed)
            + QStringLiteral(".\r\n\r\nThese values have automatically been adjusted."),
        MsgDlgType::Information, mbOK, this);
}

// Reads the document first and replaces the current plan only on success. Returns false after an
// error message when the file is no plan document or could not be loaded; the old plan and its
// name are then untouched.
bool TMainForm::OpenPlanFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Read (and convert) first: a file that is no plan leaves everything as it was.
    const PlanDocumentResult doc = ReadPlanDocument(PathFromQ(path));
    if (doc.Status == PlanDocumentStatus::NotPlanDocument) {
        MessageDlg(QStringLiteral("The file ") + name
                + QStringLiteral(" is not a Korvi Mavren plan document.\n\nIt has not been opened."),
            MsgDlgType::Error, mbOK, this);
        return false;
    }
    if (!doc.Loaded()) {
        MessageDlg(QStringLiteral("The file ") + name + QStringLiteral(" could not be opened.\n\n")
                + QString::fromStdString(doc.Error),
            MsgDlgType::Error, mbOK, this);
        return false;
    }
    // Rows are cleared while CreditorCount still counts the old plan's creditors.
    ClearUsedRows();
    m_plan.PlanFileName = PathFromQ(path);
    m_plan.PlanRecord = doc.Record;
    // Cleared before the two adjustments below, so that any change they make leaves the freshly
    // opened plan marked modified.
    ClearModified();
    // Works on PlanRecord before it is unpacked.
    AdjustMinPayments();
    m_plan.UnpackPlanRecord();
    // Reads the unpacked PledgeMoney, so it has to follow UnpackPlanRecord.
    HoldStoredPledge();
    SelectStartYear();
    ShowPlanHeader();
    ArraysToGrid();
    ShowTotals();
    ShowFileName();
    EnableActions();
    return true;
}

// A pledge equal to the value HeldPledgeMoney gives back leaves everything untouched. Any other
// pledge is replaced by that value, marked as a change and reported to the user.
void TMainForm::HoldStoredPledge()
{
    // A document can hold any pledge; the program works with the amounts its
    // prompt takes, so the button, the screens and a later save agree.
    const double held = HeldPledgeMoney(m_plan.PledgeMoney);
    if (held == m_plan.PledgeMoney)
        return;
    m_plan.PledgeMoney = held;
    SetModified();
    MessageBeep(BeepDefault);
    MessageDlg(QStringLiteral("File: ") + BaseName(m_plan.PlanFileName)
            + QStringLiteral(
                "\r\n\r\nThe Pledge Money stored in this file is outside the amounts this program "
                "accepts (0 to 2,147,483,647).\r\n\r\nIt has been set to ")
            + ToQ(FormatCurrencyInt(TruncToInt32(held), Globals().CurrencySymbol)) + QStringLiteral("."),
        MsgDlgType::Information, mbOK, this);
}

// Packs the plan and writes it under PlanFileName. Any std::exception from PackPlanRecord is
// reported as an oversized amount; a non-empty string from WritePlanDocument is the write error.
// The modified flag is cleared only after a successful write, so after a failure New, Open and
// closing still ask.
bool TMainForm::SavePlanFile()
{
    const QString name = BaseName(m_plan.PlanFileName);
    try {
        m_plan.PackPlanRecord();
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("The plan could not be saved to ") + name
                + QStringLiteral(": an amount is too large to be stored."),
            MsgDlgType::Error, mbOK, this);
        return false;
    }
    const std::string error = WritePlanDocument(m_plan.PlanFileName, m_plan.PlanRecord);
    if (!error.empty()) {
        MessageDlg(QStringLiteral("The plan could not be saved to ") + name + QStringLiteral(".\n\n")
                + QString::fromStdString(error),
            MsgDlgType::Error, mbOK, this);
        return false;
    }
    ShowFileName();
    ClearModified();
    return true;
}

// A file name already ending in .kwf, in any case, is returned as chosen; otherwise the last
// extension is replaced by ".KWF", or ".KWF" is appended. For example, "C:/Plans/home.txt" becomes
// "C:/Plans/home.KWF", "C:/Plans/home" becomes "C:/Plans/home.KWF" and "a.b.txt" becomes
// "a.b.KWF".
QString TMainForm::PlanFileNameFor(const QString& chosen)
{
    const QFileInfo info(chosen);
    const QString file = info.fileName();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && file.mid(dot).compare(QStringLiteral(".kwf"), Qt::CaseInsensitive) == 0)
        return chosen;
    const QString stem = dot >= 0 ? file.left(dot) : file;
    // chosen.left(size - file.size()) keeps the folder part, with its trailing separator, ahead of
    // the new name.
    return chosen.left(chosen.size() - file.size()) + stem + QStringLiteral(".KWF");
}

// Returns true only when a file was written, which SavedOrDiscarded and closeEvent rely on. A plan
// with no creditors is refused, and an unnamed plan goes through Save As.
bool TMainForm::SaveCommand()
{
    if (m_plan.CreditorCount == 0) {
        MessageBeep(BeepDefault);
        MessageDlg(
            QStringLiteral("There are no records to save at this time."), MsgDlgType::Error, mbOK, this);
        return false;
    }
    if (m_plan.PlanFileName.empty())
        return SaveAsCommand();
    return SavePlanFile();
}

bool TMainForm::SaveAsCommand()
{
    if (m_plan.CreditorCount == 0) {
        MessageBeep(BeepDefault);
        MessageDlg(QStringLiteral("There are no records to save."), MsgDlgType::Error, mbOK, this);
        return false;
    }
    QFileDialog dlg(this);
    PrepareDialog(dlg, "menuSaveFileDlg", QStringLiteral("Save File As"),
        QStringLiteral("Korvi Files [*.kwf] (*.kwf)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix only to a typed name without one; PlanFileNameFor handles names that
    // carry some other suffix.
    dlg.setDefaultSuffix(QStringLiteral("KWF"));
    // Left alone, the dialog starts where a file dialog last was, which after
    // Open is the program's folder, not the plan's.
    if (!m_lastChosenFolder.isEmpty())
        dlg.setDirectory(m_lastChosenFolder);
    // The name alone: a whole path would take the dialog to its folder.
    if (!m_lastSaveName.isEmpty())
        dlg.selectFile(QFileInfo(m_lastSaveName).fileName());
    const QString chosen = ChooseFile(dlg);
    if (chosen.isEmpty())
        return false;
    // Remembered even if the save below is declined or fails.
    m_lastSaveName = chosen;
    m_lastChosenFolder = QFileInfo(chosen).absolutePath();
    const QString target = PlanFileNameFor(chosen);
    // The dialog asked about the name as chosen; a changed name needs its own question.
    if (target != chosen && QFileInfo::exists(target)) {
        MessageBeep(BeepDefault);
        if (MessageDlg(
                QFileInfo(target).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
                MsgDlgType::Warning, mbYes | mbNo, this, mbNo)
            != mrYes)
            return false;
    }
    // std::exchange gives SavePlanFile the target name and keeps the old name for the rollback
    // below.
    const std::string previous = std::exchange(m_plan.PlanFileName, PathFromQ(target));
    if (SavePlanFile())
        return true;
    // Nothing was written under the new name, so the plan keeps its old one.
    m_plan.PlanFileName = previous;
    return false;
}

void TMainForm::menuSaveClick()
{
    SaveCommand();
}
void TMainForm::menuSaveAsClick()
{
    SaveAsCommand();
}

// True means the current plan may be replaced: it is unmodified, empty, saved, or the user chose
// No. False comes from Cancel, Esc or a failed save.
bool TMainForm::SavedOrDiscarded()
{
    if (!m_plan.PlanModified || m_plan.CreditorCount <= 0)
        return true;
    switch (AskSaveChanges(mbYes | mbNo | mbCancel)) {
    case mrYes:
        // Yes without a save stops the command too: the user asked to keep this plan.
        return SaveCommand();
    case mrNo:
        return true;
    default: // Cancel, or Esc
        return false;
    }
}

// Blanks the grid and the plan, sets the totals bar to zero amounts with the current currency
// symbol, drops the file name and disables the plan actions.
void TMainForm::menuNewClick()
{
    if (!SavedOrDiscarded())
        return;
    ClearUsedRows();
    m_plan.SetNewPlanDefaults();
    ShowPlanHeader();
    const QString zero = ToQ(std::string(1, Globals().CurrencySymbol) + "0.00 ");
    TotalBarCreditors->setText(QStringLiteral("0"));
    TotalBarBalance->setText(zero);
    TotalBarPayment->setText(zero);
    m_plan.PlanFileName.clear();
    SelectStartYear();
    ShowFileName();
    ClearModified();
    DisableActions();
}

// Open always starts in the program folder with no name preselected. The chosen folder is
// remembered for a later Save As even when the file then fails to open.
void TMainForm::menuOpenClick()
{
    if (!SavedOrDiscarded())
        return;
    QFileDialog dlg(this);
    PrepareDialog(
        dlg, "menuOpenFileDlg", QStringLiteral("Open File"), QStringLiteral(" Korvi Files [*.kwf] (*.kwf)"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDirectory(PathToQ(ProgramFolder()));
    dlg.selectFile(QString());
    const QString chosen = ChooseFile(dlg);
    if (chosen.isEmpty())
        return;
    m_lastChosenFolder = QFileInfo(chosen).absolutePath();
    OpenPlanFile(chosen);
}

// The last chosen path is preselected next time, whether or not the user confirmed and the removal
// worked.
void TMainForm::menuDeleteClick()
{
    QFileDialog dlg(this);
    PrepareDialog(dlg, "menuDeleteFileDlg", QStringLiteral("Delete File"),
        QStringLiteral(" Korvi Files [*.KWF] (*.kwf)"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // The whole path is passed here, so the dialog opens in that file's folder.
    if (!m_lastDeleteName.isEmpty())
        dlg.selectFile(m_lastDeleteName);
    const QString chosen = ChooseFile(dlg);
    if (chosen.isEmpty())
        return;
    m_lastDeleteName = chosen;
    const QString name = QFileInfo(chosen).fileName();
    MessageBeep(BeepDefault);
    if (MessageDlg(QStringLiteral("Are you sure you want to delete ") + name, MsgDlgType::Warning,
            mbYes | mbCancel, this)
        != mrYes)
        return;
    // The plan in memory stays, even when this was its own document.
    if (!QFile::remove(chosen))
        MessageDlg(QStringLiteral("The file ") + name + QStringLiteral(" could not be deleted."),
            MsgDlgType::Error, mbOK, this);
}

// The same rule as SavedOrDiscarded, expressed as accepting or ignoring the close event.
void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_plan.PlanModified && m_plan.CreditorCount > 0) {
        switch (AskSaveChanges(mbYes | mbNo | mbCancel)) {
        case mrYes:
            // Yes without a save keeps the window, so the plan is not lost.
            if (!SaveCommand()) {
                event->ignore();
                return;
            }
            break;
        case mrNo:
            break;
        default:
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace km
