/*
 * Builds the labels, value panels, buttons, frames and notes of the fixed layouts, each named
 * through Named and placed through Placed. The colour and font helpers change a copy of the
 * widget's palette or font and set it back, so only the roles and properties they touch change.
 * MakeValue is MakeLabel with a sunken frame and a filled background.
 */
#include "platform/FormWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace km {

namespace {
    template <typename W> W* Placed(W* w, const QRect& geometry)
    {
        // A rectangle of zero width and height, as the default QRect() is, leaves the widget where
        // a layout puts it.
        if (!geometry.isNull())
            w->setGeometry(geometry);
        return w;
    }
} // namespace

void SetColours(QWidget* w, const QColor& background, const QColor& text)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    // The default QColor() is invalid, so the text keeps the colour it already had.
    if (text.isValid())
        pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
    // Without auto-fill a label or frame does not paint its Window role, and the background colour
    // would not show.
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget* w, const QColor& text)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
}

void SetBold(QWidget* w, bool underline)
{
    QFont f = w->font();
    f.setBold(true);
    // Underline is only ever added: a font already underlined stays so when underline is false.
    if (underline)
        f.setUnderline(true);
    w->setFont(f);
}

QLabel* MakeLabel(
    QWidget* parent, const char* name, const QString& text, const QRect& geometry, Qt::Alignment align)
{
    auto* l = Placed(Named(new QLabel(text, parent), name), geometry);
    l->setAlignment(align);
    return l;
}

QLabel* MakeValue(
    QWidget* parent, const char* name, const QRect& geometry, const QColor& background, Qt::Alignment align)
{
    QLabel* v = MakeLabel(parent, name, QString(), geometry, align);
    v->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // No text colour is given, so the label keeps the palette's WindowText.
    SetColours(v, background);
    return v;
}

QPushButton* MakeButton(
    QWidget* parent, const char* name, const QString& caption, const QRect& geometry, const QString& hint)
{
    auto* b = Placed(Named(new QPushButton(caption, parent), name), geometry);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // In a dialog a push button is auto-default unless told otherwise, which lets Enter press
    // whichever button has the focus.
    b->setAutoDefault(false);
    return b;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry, int frameStyle)
{
    auto* f = Placed(Named(new QFrame(parent), name), geometry);
    f->setFrameStyle(frameStyle);
    return f;
}

QPlainTextEdit* MakeNote(QWidget* parent, const char* name, const QString& text)
{
    auto* m = Named(new QPlainTextEdit(parent), name);
    m->setReadOnly(true);
    // With no focus the note is skipped by Tab and never takes keys meant for the fields.
    m->setFocusPolicy(Qt::NoFocus);
    // Long lines scroll sideways rather than wrapping.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setPlainText(text);
    return m;
}

void SelectAndFocus(QLineEdit* edit)
{
    // Selected once the focus is there, so nothing done on leaving the old field can drop it.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

} // namespace km
