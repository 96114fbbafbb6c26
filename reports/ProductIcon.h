// The product's 32 x 32 picture at the top left of every report.
#pragma once

#include <QImage>

namespace km::reports {
QImage ProductIcon();
}
