// Start-up: the report library has already loaded and initialised itself;
// then the program's own initialisation, the single-instance test, the main
// window and the creditor dialog, and the message loop.
#include "common/Globals.h"
#include "common/ProgramFolder.h"
#include "planner/core/AtomicFile.h"
#include "planner/core/Preferences.h"
#include "planner/ui/KorviApplication.h"
#include "planner/ui/TMainForm.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"

#include <QTimer>

#include <string>

int main(int argc, char* argv[])
{
    km::LetWritesFailPastFileSizeLimit();
    km::InitGlobals();
    std::string preferenceNote;
    km::Preferences() = km::LoadPreferences(km::ProgramFolder(), &preferenceNote);

    km::KorviApplication app(argc, argv);
    km::SingleInstance instance(QStringLiteral("KorviMavren"));
    if (instance.activateRunningCopy())
        return 0;

    km::TMainForm mainForm;
    // Another start may have claimed the rendezvous since the test above.
    if (!instance.listen(&mainForm) && instance.activateRunningCopy())
        return 0;
    mainForm.show();
    if (!preferenceNote.empty()) {
        // The defaults serve for this run; say why once the window is up.
        QTimer::singleShot(0, &mainForm, [&mainForm, preferenceNote] {
            km::MessageDlg(
                QString::fromStdString(preferenceNote), km::MsgDlgType::Warning, km::mbOK, &mainForm);
        });
    }
    return app.exec();
}
