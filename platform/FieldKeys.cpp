/*
 * Turns key presses and input-method commits into the single characters a field's key rules test.
 * TypedChar settles named keys first, then Ctrl+letter, then the key's text. TypeCommitAsKeys
 * replays a commit through the edit as separate key presses, so each committed character passes
 * through TypedChar's text branch.
 */
#include "platform/FieldKeys.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace km {

int TypedChar(const QKeyEvent* e)
{
    // Named keys are settled before modifiers are looked at, so Ctrl+Enter still gives 13 and
    // Shift+Tab still gives kNoChar.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Escape:
        return kEsc;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return kNoChar;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Ctrl held together with Alt falls through to the key's text, so a character typed with both
    // is kept.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return e->key() - Qt::Key_A + 1;
        // Ctrl with any key other than a letter types nothing, whatever its text holds.
        return kNoChar;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return kNoChar;
    // Only the first UTF-16 unit is returned, so a character beyond 16 bits gives its high
    // surrogate.
    return t.at(0).unicode();
}

bool TypeCommitAsKeys(QLineEdit* edit, const QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty())
        return false;
    // The edit's own handling, in its order: the replaced text, the commit, the composition.
    QInputMethodEvent replaced;
    // With a replacement length of 0 nothing is removed, and only the cursor position is passed
    // on.
    replaced.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QCoreApplication::sendEvent(edit, &replaced);
    for (qsizetype i = 0; i < commit.size();) {
        // A character beyond 16 bits goes as one key, both its halves.
        const qsizetype n = commit.at(i).isHighSurrogate() && i + 1 < commit.size() ? 2 : 1;
        // Key_unknown reaches the default branch of TypedChar's switch, so the rules see the
        // character from its text.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, commit.mid(i, n));
        QCoreApplication::sendEvent(edit, &key);
        i += n;
    }
    // The preedit goes last with the original attributes, so the composition is drawn after the
    // inserted text.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QCoreApplication::sendEvent(edit, &composing);
    return true;
}

} // namespace km
