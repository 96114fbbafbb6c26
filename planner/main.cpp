// Start-up: the report library has already loaded and initialised itself;
// then the program's own initialisation, the single-instance test, the main
// window and the creditor dialog, and the message loop.
#include "common/Globals.h"
#include "platform/SingleInstance.h"
#include "planner/ui/TMainForm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    km::InitGlobals();

    QApplication app(argc, argv);
    km::SingleInstance instance(QStringLiteral("KorviMavren"));
    if (instance.activateRunningCopy())
        return 0;

    QApplication::setApplicationName(QStringLiteral("Korvi Mavren"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korvi Mavren"));

    km::TMainForm mainForm;
    instance.listen(&mainForm);
    mainForm.show();
    return app.exec();
}
