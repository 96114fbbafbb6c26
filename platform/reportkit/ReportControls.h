// Printable controls: placed in a band (band coordinates) or directly on the
// page (paper coordinates, printed at the end of every page).
#pragma once

#include "platform/reportkit/ReportPage.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace rk {

class Report;

/// Where a control prints: the page being filled and its number.
struct PrintContext {
    const Report& report;
    Page& page;
    int pageNumber;
};

struct FrameLines {
    bool top = false, bottom = false, left = false, right = false;
    QColor color = Qt::black;
    double width = 1.0;
};

class Control {
public:
    enum class Kind { Label, SysData, Shape, Image, Memo };
    Control(Kind kind, QString name)
        : name(std::move(name))
        , m_kind(kind)
    {
    }
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return m_kind; }

    QString name;
    double left = 0, top = 0, width = 64, height = 17;
    bool enabled = true;
    QColor color = Qt::white; // background, painted when not transparent
    bool transparent = true;
    FrameLines frame;
    std::optional<QFont> font; // the report's font when unset

    /// The font this control prints with.
    QFont effectiveFont(const Report& report) const;
    /// Lays the control out at origin (paper position of its parent's top
    /// left) into the page. bandWidth: width of the parent band.
    virtual void print(PrintContext& ctx, QPointF origin, double bandWidth) = 0;

protected:
    void printBackgroundAndFrame(PrintContext& ctx, const QRectF& r);

private:
    Kind m_kind;
};

class Label : public Control {
public:
    explicit Label(QString name, QString caption = {})
        : Control(Kind::Label, std::move(name))
        , caption(std::move(caption))
    {
    }
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = true; // width follows the text (the aligned edge stays)
    bool wordWrap = false;
    bool alignToBand = false; // left: x 0; right: right edge of band; centre: centred in band
    QColor textColor = Qt::black;
    /// A fixed-size single-line label whose text may be wider than its box:
    /// the text prints whole and keeps a blank's width clear of the box's open
    /// side. It first takes the free room up to the text of `beside`, then,
    /// where that is not enough, prints in smaller type.
    bool fitText = false;
    /// With fitText: the label of the same band (or the page) on the open
    /// side, whose text bounds the free room; none keeps the text in its box.
    const Label* beside = nullptr;
    /// Print event: runs as the label prints, with the text about to print.
    std::function<void(Label&, QString& value)> onPrint;

    void print(PrintContext& ctx, QPointF origin, double bandWidth) override;

    /// Where a text prints: its layout box (relative to the parent) and its
    /// font. mayGrow: take free room beside the box (see fitText).
    struct TextPlace {
        QRectF box; // the box as designed (or sized to the text)
        QRectF rect; // the box widened to hold the whole text
        QFont font;
        double inkLeft = 0, inkRight = 0; // the text's extent across, relative to the parent
    };
    TextPlace placeText(const Report& report, double bandWidth, const QString& text, bool mayGrow) const;

protected:
    Label(Kind kind, QString name)
        : Control(kind, std::move(name))
    {
    }
    void printText(PrintContext& ctx, QPointF origin, double bandWidth, QString text);
};

/// The page-number control: prefix text followed by the page number.
class SysData : public Label {
public:
    explicit SysData(QString name, QString prefix = QStringLiteral("Page "))
        : Label(Kind::SysData, std::move(name))
    {
        text = std::move(prefix);
    }
    QString text; // prefix
    void print(PrintContext& ctx, QPointF origin, double bandWidth) override;
};

class Shape : public Control {
public:
    enum class Form { Rectangle, HorizontalLine, VerticalLine };
    explicit Shape(QString name, Form form = Form::Rectangle)
        : Control(Kind::Shape, std::move(name))
        , form(form)
    {
    }
    Form form;
    QColor brushColor = Qt::white; // invalid: hollow
    QColor penColor = Qt::black; // invalid: no outline
    double penWidth = 1.0;
    void print(PrintContext& ctx, QPointF origin, double bandWidth) override;
};

class Image : public Control {
public:
    explicit Image(QString name)
        : Control(Kind::Image, std::move(name))
    {
    }
    /// Sets the picture; with autoSize the control takes the picture's size.
    void setPicture(const QImage& image);
    QImage picture;
    bool autoSize = false;
    bool center = false; // picture centred in the control
    bool stretch = false; // picture scaled to the control
    void print(PrintContext& ctx, QPointF origin, double bandWidth) override;
};

class Memo : public Control {
public:
    explicit Memo(QString name)
        : Control(Kind::Memo, std::move(name))
    {
    }
    QStringList lines;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = true;
    QColor textColor = Qt::black;
    void print(PrintContext& ctx, QPointF origin, double bandWidth) override;
};

} // namespace rk
