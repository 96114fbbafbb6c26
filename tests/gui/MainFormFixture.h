// Shared set-up of the main window tests: a scratch program folder, the
// dialog seam scripted, a fresh window and helpers to reach its parts.
#pragma once

#include "common/Dates.h"
#include "common/Globals.h"
#include "common/ProgramFolder.h"
#include "common/TextHelpers.h"
#include "planner/core/Preferences.h"
#include "planner/ui/TMainForm.h"
#include "tests/support/ScriptedUi.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kmtest {

struct Creditor {
    const char* name;
    double apr;
    double balance;
    double payment;
    double minPayment;
    std::uint8_t type = 1;
};

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

/// Everything a test needs; create one per test function.
class MainFormFixture {
public:
    /// prefBytes: the preference file to start with (empty: none).
    explicit MainFormFixture(const QByteArray& prefBytes = {})
    {
        folder = dir.path() + QStringLiteral("/");
        km::SetProgramFolderForTesting(folder.toStdString());
        km::InitGlobals();
        if (!prefBytes.isEmpty())
            WriteAll(prefPath(), prefBytes);
        km::Preferences() = km::LoadPreferences(folder.toStdString());
        form = std::make_unique<km::TMainForm>();
    }
    ~MainFormFixture()
    {
        form.reset();
        km::TMainForm::SetFileChooser({});
        km::SetTodayForTesting({});
        km::SetProgramFolderForTesting({});
    }

    QString prefPath() const { return folder + QStringLiteral("korvimvn.prf"); }

    template <typename T> T* child(const char* name) const
    {
        T* w = form->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no child %s", name);
        return w;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }

    /// Puts creditors into the plan and the table as the creditor commands would.
    void setCreditors(const std::vector<Creditor>& list)
    {
        km::TPlan& p = form->Plan();
        p.CreditorCount = static_cast<int>(list.size());
        for (int i = 1; i <= static_cast<int>(list.size()); ++i) {
            const Creditor& c = list[i - 1];
            p.CreditorNames[i] = c.name;
            p.CreditorApr[i] = c.apr;
            p.CreditorBalance[i] = c.balance;
            p.CreditorPayment[i] = c.payment;
            p.CreditorMinPayment[i] = c.minPayment;
            p.CreditorPaymentRatio[i] = c.balance == 0 ? 0 : c.payment / c.balance;
            p.CreditorType[i] = c.type;
        }
        form->ArraysToGrid();
        form->ShowTotals();
        form->EnableActions();
    }
    QStringList names() const
    {
        QStringList n;
        for (int r = 0; r < form->Plan().CreditorCount; ++r)
            n << form->Cell(1, r);
        return n;
    }

    /// Chooses a list entry as the user would (the change handler runs).
    void choose(const char* list, int index)
    {
        auto* box = child<QComboBox>(list);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    QTemporaryDir dir;
    QString folder;
    km::ScriptedUi ui;
    std::unique_ptr<km::TMainForm> form;
};

} // namespace kmtest
