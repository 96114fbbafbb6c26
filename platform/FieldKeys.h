// What reaches an edit field as a typed character, in the form the fields'
// own key rules look at.
#pragma once

class QKeyEvent;

namespace km {

inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kBackspace = 8;
/// What a key that types nothing gives (arrows, Delete, Tab, a modifier alone...).
inline constexpr int kNoChar = -1;

/// The character a key press types, as a field's key rules see it: Enter 13,
/// Esc 27, Backspace 8, Ctrl+letter its control code, any other key what its
/// text holds, whatever else is held with it (Alt, AltGr, Meta); a key that
/// types nothing gives kNoChar and always reaches the edit.
int TypedChar(const QKeyEvent* event);

} // namespace km
