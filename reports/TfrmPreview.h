// The report library's print-preview window: page boxes and buttons, zoom
// group, Print and Exit over the kit's preview control.
#pragma once

#include "platform/PaintPacer.h"
#include "platform/reportkit/QRPreview.h"
#include "platform/reportkit/Report.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace km::reports {

class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    /// parent: the window the preview must stay usable beside (the active
    /// modal dialog, if any); the preview is a top-level window of its own.
    explicit TfrmPreview(QWidget* parent = nullptr);
    ~TfrmPreview() override;

    /// Shown by the program, the window is placed on its screen first.
    void setVisible(bool visible) override;

    /// The report being previewed; Print works on it.
    rk::Report* Report = nullptr;
    bool NeedsInit = false;
    /// Last zoom command: 0 page width, 1 fit, 2 100 %, 3 in, 4 out (one per library).
    static int ZoomMode;

    rk::QRPreview* QRPreview = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* PanelCurrentPg = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* PanelMaxPg = nullptr;
    QToolButton* sbFirstPage = nullptr;
    QToolButton* sbPreviousPage = nullptr;
    QToolButton* sbNextPage = nullptr;
    QToolButton* sbLastPage = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* PanelZoomRate = nullptr;
    QToolButton* SpeedButton2 = nullptr; // zoom in
    QToolButton* SpeedButton1 = nullptr; // zoom out
    QToolButton* ZoomToFit = nullptr;
    QToolButton* ZoomToWidth = nullptr;
    QToolButton* ZoomTo100 = nullptr;
    QToolButton* Print = nullptr;
    QToolButton* sbExit = nullptr;

    /// Attaches the printer object to the preview control.
    void attachPrinter(rk::Printer* printer);

    void Init();
    void QRPreviewPageAvailable(int pageNum);
    void sbFirstPageClick();
    void sbPreviousPageClick();
    void sbNextPageClick();
    void sbLastPageClick();
    void ZoomToWidthClick();
    void ZoomToFitClick();
    void ZoomTo100Click();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void QRPreviewResize();
    void PrintClick();
    void sbExitClick();
    void FlattenPreviewButtons();
    /// The window's wheel: scrolls the page up by delta (120 a notch away from the user).
    void MouseWheelScroll(int delta);

    /// The zoom rules of the zoom-in and zoom-out buttons.
    static int ZoomedIn(int zoom);
    static int ZoomedOut(int zoom);

signals:
    void closed();

protected:
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void showZoom();
    int currentPage() const;
    void buttonMouseMove(QToolButton* button);
    QList<QToolButton*> flatButtons() const;
    PaintPacer m_pacer;
};

} // namespace km::reports
