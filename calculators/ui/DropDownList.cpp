#include "calculators/ui/DropDownList.h"

namespace km {

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void DropDownList::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}

} // namespace km
