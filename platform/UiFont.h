// The one face the program's fixed layouts are drawn for.
#pragma once

#include <QFont>
#include <QStringList>

namespace km {

/// Faces of Arial's widths, for captions that must keep the room they were drawn in.
QStringList ArialWidthFaces();
/// Segoe UI at pointSize where it exists, else a face of like width, so the
/// captions still fit their fixed places.
QFont UiFont(double pointSize);

} // namespace km
