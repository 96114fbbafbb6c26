// What reaches an edit field as typed characters, a key press or an input
// method's commit, in the form the fields' own key rules look at.
#pragma once

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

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

/// Types what an input method commits into edit one character at a time, each
/// as a key press of its own, so that the edit's key rules judge each as if it
/// had been typed; the text it replaces goes first, and what it still composes
/// shows after. False, with nothing done, when the event commits nothing.
bool TypeCommitAsKeys(QLineEdit* edit, const QInputMethodEvent* event);

} // namespace km
