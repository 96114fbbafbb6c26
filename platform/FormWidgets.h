// The widget-making helpers the windows' layouts are written with: each makes
// one component under its design name, at a fixed place when one is given.
#pragma once

#include <QColor>
#include <QFrame>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace km {

/// w, named name (unchanged when name is null).
template <typename W> W* Named(W* w, const char* name)
{
    if (name)
        w->setObjectName(QString::fromLatin1(name));
    return w;
}

/// Background filled with background; the text colour too when text is valid.
void SetColours(QWidget* w, const QColor& background, const QColor& text = QColor());
/// Text colour only; the background stays the parent's.
void SetTextColour(QWidget* w, const QColor& text);
/// The widget's own font, bold and, when asked, underlined.
void SetBold(QWidget* w, bool underline = false);

/// A caption; geometry applies when not null (a layout places it otherwise).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry = QRect(),
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
/// A sunken value panel filled with background, its text aligned as given.
QLabel* MakeValue(QWidget* parent, const char* name, const QRect& geometry, const QColor& background,
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
/// A push button that Enter does not press unless it is made the default.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
    const QRect& geometry = QRect(), const QString& hint = QString());
/// A frame of the given style.
QFrame* MakePanel(
    QWidget* parent, const char* name, const QRect& geometry = QRect(), int frameStyle = QFrame::NoFrame);
/// A read-only note that never takes the focus, its lines kept as written.
QPlainTextEdit* MakeNote(QWidget* parent, const char* name, const QString& text);

/// Focuses edit with all its text selected, as Tab does, so that what is typed
/// next replaces the text: for every move of the focus into an edit that the
/// program makes itself. Call it after setting the text, which drops the
/// selection; it selects also when the edit already has the focus.
void SelectAndFocus(QLineEdit* edit);

} // namespace km
