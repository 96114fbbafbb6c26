// Captions laid out at fixed pixel sizes were measured against one font;
// with another font they may not fit. These shrink the widget's font a
// little until the caption fits in the room the layout gives it.
#pragma once

#include <QLabel>
#include <QString>

class QPushButton;
class QWidget;

namespace km {

/// Smaller font, half a point at a time (not below minPointSize), until
/// text (mnemonic '&' not counted) is at most room pixels wide.
void ShrinkFontToFit(QWidget* widget, const QString& text, int room, double minPointSize = 6.0);
/// A button's caption kept clear of its frame.
void FitButtonCaption(QPushButton* button);
/// A label's text kept inside its width, with a pixel to spare each side.
void FitLabelText(QLabel* label);

/// A one-line value panel whose text, whatever it is set to, is drawn in a
/// smaller font when it would not fit, never cut: a clipped figure reads as
/// another figure ("$16,100,895,312" as "6,100,895,312"). The text is plain,
/// centred vertically, and its ink is kept a pixel clear of the frame.
class KFitLabel : public QLabel {
public:
    using QLabel::QLabel;
    /// The font the text is drawn in: the label's own, or a smaller one.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRoom() const;
    QRect inkRoom() const;
};

} // namespace km
