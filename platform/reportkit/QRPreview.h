// The preview control: shows one page of a printer object at a zoom, on a
// dark blue background, with scroll bars.
#pragma once

#include "platform/reportkit/ReportPrinter.h"

#include <QAbstractScrollArea>
#include <QPointer>

namespace rk {

class QRPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit QRPreview(QWidget* parent = nullptr);

    /// Attaches a printer object (marks it as showing a preview, selects
    /// page 1); nullptr detaches the current one (which then no longer shows).
    void setQRPrinter(Printer* printer);
    Printer* qrPrinter() const { return m_printer; }

    int pageNumber() const { return m_pageNumber; }
    void setPageNumber(int page);
    /// Zoom in percent; values outside 2..2000 are ignored.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    /// The page's width fills nine tenths of the control's width (scroll bar included).
    void zoomToWidth();
    /// The whole page fits, at 95 % of the tighter of the control's width and height.
    void zoomToFit();
    int verticalScrollPosition() const;
    void setVerticalScrollPosition(int position);

    static QColor backgroundColor() { return QColor(3, 88, 129); }

signals:
    void pageAvailable(int count);
    void resized();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    QSizeF paperPx() const;
    void updateScrollBars();
    QPointer<Printer> m_printer;
    int m_pageNumber = 0;
    int m_zoom = 100;
};

} // namespace rk
