#include "planner/ui/TMainForm.h"

namespace km {

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Korvi Mavren - Main Screen"));
    resize(640, 480);
}

TMainForm::~TMainForm() = default;

} // namespace km
