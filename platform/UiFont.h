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
/// Point size of every window that does not set its own.
inline constexpr double UiDialogPointSize = 9.0;
/// Makes the UI face the application's font, so that menus, message and
/// input boxes, file dialogs and every dialog draw in it too. Call once the
/// application object exists, before any window is made.
void UseUiFontForApplication();

} // namespace km
