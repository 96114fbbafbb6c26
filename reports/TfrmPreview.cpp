/*
 * Runs the report print-preview window: a fixed tool bar of page boxes, page buttons, a zoom
 * button group, Print and Exit, above the kit's preview control, which fills the rest. The control
 * drives the window through two signals. Each generated page calls QRPreviewPageAvailable, which
 * runs the one-time Init after a show and updates the page count and title. Each resize reapplies
 * a width or fit zoom. Button clicks move the page or zoom through the control and mirror the
 * result in the boxes, and currentPage reads the page back from that text. Closing only hides the
 * window, detaching the printer object and emitting closed.
 */
#include "reports/TfrmPreview.h"

#include "platform/Dialogs.h"
#include "platform/FitText.h"
#include "platform/FormWidgets.h"
#include "platform/ScreenPlacement.h"
#include "reports/ProductIcon.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QIconEngine>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace km::reports {

// Shared by every preview window; QRPreviewResize reads it to decide whether a resize zooms again.
int TfrmPreview::ZoomMode = 0;

namespace {

    // Names the pictures DrawGlyph can draw, one per button that carries an icon; ZoomTo100 and
    // Exit show text only.
    enum class Glyph { First, Previous, Next, Last, Print, ZoomIn, ZoomOut, Fit, Width };

    // Button pictures, drawn rather than shipped as bitmaps, on a 16 x 16 grid.
    void DrawGlyph(QPainter& p, Glyph g)
    {
        // Coordinates are in the 16-unit grid; GlyphEngine scales the painter to the target size
        // before calling.
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink(0, 0, 128);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Draws a filled triangle 6 wide and 10 tall, from y 3 to 13, starting at x; right says
        // whether its point faces right. For example, tri(5, true) spans x 5 to 11 with its tip at
        // (11, 8).
        auto tri = [&](double x, bool right) {
            QPainterPath path;
            if (right) {
                path.moveTo(x, 3);
                path.lineTo(x + 6, 8);
                path.lineTo(x, 13);
            } else {
                path.moveTo(x + 6, 3);
                path.lineTo(x, 8);
                path.lineTo(x + 6, 13);
            }
            path.closeSubpath();
            p.drawPath(path);
        };
        // Draws a magnifier: a white circle of diameter 10 with a handle to the bottom-right
        // corner, then a mark inside it. The mark is a bar for "-", a cross for "+", a tall
        // rectangle for "f" and a wide one for "w"; any other mark leaves the lens empty.
        auto lens = [&](const QString& mark) {
            p.setBrush(Qt::white);
            p.setPen(QPen(Qt::black, 1.2));
            p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
            p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
            p.setPen(QPen(Qt::black, 1.4));
            if (mark == "+" || mark == "-")
                p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
            if (mark == "+")
                p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
            if (mark == "f")
                p.drawRect(QRectF(4.5, 4, 4, 5));
            if (mark == "w")
                p.drawRect(QRectF(3.5, 5, 6, 3));
        };
        switch (g) {
        case Glyph::First:
            // First and Last pair a triangle with a 2-wide bar at the outer edge of the grid.
            p.drawRect(QRectF(3, 3, 2, 10));
            tri(6, false);
            break;
        case Glyph::Previous:
            tri(5, false);
            break;
        case Glyph::Next:
            tri(5, true);
            break;
        case Glyph::Last:
            tri(4, true);
            p.drawRect(QRectF(11, 3, 2, 10));
            break;
        case Glyph::Print:
            // Three outlined parts, drawn in order so each covers the one before: a white sheet at
            // the top, a grey body, and a white sheet at the bottom.
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(192, 192, 192));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
            break;
        case Glyph::ZoomIn:
            lens("+");
            break;
        case Glyph::ZoomOut:
            lens("-");
            break;
        case Glyph::Fit:
            lens("f");
            break;
        case Glyph::Width:
            lens("w");
            break;
        }
    }

    // Draws its glyph at the size asked for in device pixels, so that a screen
    // at 150 or 200 % gets a sharp picture rather than a 16-pixel one blown up.
    class GlyphEngine : public QIconEngine {
    public:
        explicit GlyphEngine(Glyph g)
            : m_glyph(g)
        {
        }
        // Qt may copy an icon's engine, so the clone must keep the same glyph.
        QIconEngine* clone() const override { return new GlyphEngine(m_glyph); }
        QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
        {
            // A fresh transparent pixmap of the requested pixel size; the scale maps the 16 x 16
            // grid onto it, so 32 x 32 gives a factor of 2 each way.
            QPixmap pm(size);
            pm.fill(Qt::transparent);
            {
                // Scoped so the painter ends before the pixmap is returned or handed to the style.
                QPainter p(&pm);
                p.scale(size.width() / 16.0, size.height() / 16.0);
                DrawGlyph(p, m_glyph);
            }
            if (mode == QIcon::Normal)
                return pm;
            // Greyed (a disabled Print) as the style greys any icon.
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
        {
            // The pixmap is made in device pixels and tagged with the ratio, so it covers rect in
            // logical units. A 16 x 16 rect at ratio 1.5 yields a 24 x 24 pixmap drawn at 16 x 16.
            const qreal ratio = painter->device()->devicePixelRatioF();
            QPixmap pm = pixmap(rect.size() * ratio, mode, state);
            pm.setDevicePixelRatio(ratio);
            painter->drawPixmap(rect.topLeft(), pm);
        }

    private:
        Glyph m_glyph;
    };

    QIcon MakeGlyph(Glyph g)
    {
        // QIcon takes ownership of the engine.
        return QIcon(new GlyphEngine(g));
    }

    QLabel* MakeBox(QWidget* parent, const char* name, int x)
    {
        // A white, centred value box 28 x 21 at y 7 on the tool bar. The single space leaves it
        // blank, which currentPage reads as no page.
        QLabel* box = MakeValue(parent, name, QRect(x, 7, 28, 21), Qt::white, Qt::AlignCenter);
        box->setText(QStringLiteral(" "));
        return box;
    }

    // A caption from x up to (not touching) the box that follows it at right.
    QLabel* MakeCaption(QWidget* parent, const char* name, int x, int right, const QString& text)
    {
        // Sized to its text first to learn its height, then stretched from x to one pixel short of
        // right, with the font shrunk if the text is wider. Label1 at 5 with right 33 gets width
        // 27.
        QLabel* label = MakeLabel(parent, name, text, QRect(), Qt::AlignRight | Qt::AlignVCenter);
        label->adjustSize();
        label->setGeometry(x, 10, right - 1 - x, label->height());
        ShrinkFontToFit(label, text, label->width());
        return label;
    }

    QToolButton* MakeToolButton(QWidget* parent, const char* name, int x, int w, const QString& hint)
    {
        // Every tool button sits at y 5 and is 25 tall; the icon size is 16 x 16 unless changed
        // afterwards, as Print does.
        auto* b = Named(new QToolButton(parent), name);
        b->setGeometry(x, 5, w, 25);
        b->setToolTip(hint);
        b->setIconSize(QSize(16, 16));
        return b;
    }

} // namespace

TfrmPreview::TfrmPreview(QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowIcon(QIcon(QPixmap::fromImage(ProductIcon())));
    resize(924, 688);
    // Mouse tracking delivers moves with no button pressed, which the hover flattening needs; the
    // watched children get it too, further down.
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The tool bar is a fixed 36-pixel strip whose children are placed at absolute positions, not
    // in a layout.
    Panel1->setFixedHeight(36);
    layout->addWidget(Panel1);

    // Each caption ends at the left edge of its box; the ampersands make G and Z mnemonics, which
    // setBuddy below routes to the page.
    Label1 = MakeCaption(Panel1, "Label1", 5, 33, QStringLiteral("Pa&ge"));
    PanelCurrentPg = MakeBox(Panel1, "PanelCurrentPg", 33);
    Label2 = MakeCaption(Panel1, "Label2", 65, 78, QStringLiteral("of"));
    PanelMaxPg = MakeBox(Panel1, "PanelMaxPg", 78);
    // The page buttons are 21 wide and abut: 113, 134, 155, 176.
    sbFirstPage = MakeToolButton(Panel1, "sbFirstPage", 113, 21, QStringLiteral("Go to the first page"));
    sbPreviousPage
        = MakeToolButton(Panel1, "sbPreviousPage", 134, 21, QStringLiteral("Go to the previous page"));
    sbNextPage = MakeToolButton(Panel1, "sbNextPage", 155, 21, QStringLiteral("Go to the next page"));
    sbLastPage = MakeToolButton(Panel1, "sbLastPage", 176, 21, QStringLiteral("Go to the last page"));
    Label3 = MakeCaption(Panel1, "Label3", 202, 235, QStringLiteral("&Zoom"));
    Label3->setToolTip(QStringLiteral("Zoom to the specified percentage"));
    PanelZoomRate = MakeBox(Panel1, "PanelZoomRate", 235);
    SpeedButton2 = MakeToolButton(Panel1, "SpeedButton2", 271, 32, QStringLiteral("Zoom in"));
    SpeedButton1 = MakeToolButton(Panel1, "SpeedButton1", 304, 32, QStringLiteral("Zoom out"));
    ZoomToFit = MakeToolButton(Panel1, "ZoomToFit", 337, 32, QStringLiteral("Zoom to fit"));
    ZoomToWidth = MakeToolButton(Panel1, "ZoomToWidth", 370, 32, QStringLiteral("Zoom to page width"));
    ZoomTo100 = MakeToolButton(Panel1, "ZoomTo100", 403, 32, QStringLiteral("Zoom to 100%"));
    // ZoomTo100 shows bold text in place of a glyph.
    ZoomTo100->setText(QStringLiteral("100"));
    SetBold(ZoomTo100);
    // Print shows a 12-pixel glyph beside its text, with the style's padding removed inside its
    // 47-pixel width.
    Print = MakeToolButton(Panel1, "Print", 451, 47, QStringLiteral("Print"));
    Print->setText(QStringLiteral("Print"));
    Print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Print->setIconSize(QSize(12, 12));
    Print->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
    sbExit = MakeToolButton(Panel1, "sbExit", 499, 51, QString());
    sbExit->setText(QStringLiteral("Exit "));

    // FormCreate: the glyphs of the page buttons and of Print.
    sbFirstPage->setIcon(MakeGlyph(Glyph::First));
    sbPreviousPage->setIcon(MakeGlyph(Glyph::Previous));
    sbNextPage->setIcon(MakeGlyph(Glyph::Next));
    sbLastPage->setIcon(MakeGlyph(Glyph::Last));
    Print->setIcon(MakeGlyph(Glyph::Print));
    SpeedButton2->setIcon(MakeGlyph(Glyph::ZoomIn));
    SpeedButton1->setIcon(MakeGlyph(Glyph::ZoomOut));
    ZoomToFit->setIcon(MakeGlyph(Glyph::Fit));
    ZoomToWidth->setIcon(MakeGlyph(Glyph::Width));

    // The five zoom buttons form one exclusive group, so the last zoom command stays checked. Page
    // width is the starting choice, matching ZoomMode 0.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QToolButton* b : { SpeedButton2, SpeedButton1, ZoomToFit, ZoomToWidth, ZoomTo100 }) {
        b->setCheckable(true);
        group->addButton(b);
    }
    ZoomToWidth->setChecked(true);

    // Only the page buttons, Print and Exit are flat; the zoom group keeps the style's normal
    // look.
    for (QToolButton* b : flatButtons())
        b->setAutoRaise(true);

    QRPreview = new rk::QRPreview(this);
    layout->addWidget(QRPreview, 1);
    // The mnemonics of the two captions move the focus to the page.
    Label1->setBuddy(QRPreview);
    Label3->setBuddy(QRPreview);
    // Resized once more after the buddies are set, so each caption takes its text's size in place
    // of the width MakeCaption gave it.
    Label1->adjustSize();
    Label3->adjustSize();

    connect(sbFirstPage, &QToolButton::clicked, this, &TfrmPreview::sbFirstPageClick);
    connect(sbPreviousPage, &QToolButton::clicked, this, &TfrmPreview::sbPreviousPageClick);
    connect(sbNextPage, &QToolButton::clicked, this, &TfrmPreview::sbNextPageClick);
    connect(sbLastPage, &QToolButton::clicked, this, &TfrmPreview::sbLastPageClick);
    connect(ZoomToWidth, &QToolButton::clicked, this, &TfrmPreview::ZoomToWidthClick);
    connect(ZoomToFit, &QToolButton::clicked, this, &TfrmPreview::ZoomToFitClick);
    connect(ZoomTo100, &QToolButton::clicked, this, &TfrmPreview::ZoomTo100Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmPreview::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmPreview::SpeedButton1Click);
    connect(Print, &QToolButton::clicked, this, &TfrmPreview::PrintClick);
    connect(sbExit, &QToolButton::clicked, this, &TfrmPreview::sbExitClick);
    // pageAvailable drives Init, the page count and the title; resized reapplies a width or fit
    // zoom.
    connect(QRPreview, &rk::QRPreview::pageAvailable, this, &TfrmPreview::QRPreviewPageAvailable);
    connect(QRPreview, &rk::QRPreview::resized, this, &TfrmPreview::QRPreviewResize);

    // Hover flattening and the mouse wheel.
    for (QWidget* w : std::initializer_list<QWidget*> {
             this, QRPreview->viewport(), Panel1, PanelCurrentPg, PanelMaxPg, PanelZoomRate }) {
        // eventFilter handles both cases. A move over anything here except a flat button flattens
        // all the buttons, and the wheel over the viewport goes through MouseWheelScroll.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (QToolButton* b : flatButtons()) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
}

TfrmPreview::~TfrmPreview()
{
    // A window released while still attached lets its printer object go.
    if (rk::Printer* p = QRPreview->qrPrinter()) {
        p->endPreview();
        QRPreview->setQRPrinter(nullptr);
    }
}

// The buttons that take part in hover flattening, built afresh on each call from the current
// members.
QList<QToolButton*> TfrmPreview::flatButtons() const
{
    return { sbFirstPage, sbPreviousPage, sbNextPage, sbLastPage, Print, sbExit };
}

void TfrmPreview::attachPrinter(rk::Printer* printer)
{
    QRPreview->setQRPrinter(printer);
}

void TfrmPreview::setVisible(bool visible)
{
    // The native window, made first, tells the frame where the platform knows
    // it before mapping: a screen smaller than the window then shows its
    // title bar and tool bar whole.
    if (visible && !isVisible()) {
        create();
        FitOnScreen(this);
    }
    QWidget::setVisible(visible);
}

void TfrmPreview::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only shows the program asks for run FormShow. A spontaneous show, such as a restore from
    // minimised, keeps the current zoom and page.
    if (!e->spontaneous())
        FormShow();
}

void TfrmPreview::FormShow()
{
    // Init then runs on the next page delivered and reads the page count afresh.
    NeedsInit = true;
    QRPreview->zoomToWidth();
    ZoomToWidth->setChecked(true);
    ZoomMode = 0;
    showZoom();
}

void TfrmPreview::showZoom()
{
    // The box shows the control's zoom as a bare number, for example 100.
    PanelZoomRate->setText(QString::number(QRPreview->zoom()));
}

void TfrmPreview::Init()
{
    // Runs once per show: FormShow sets the flag, and the first page after it clears the flag.
    if (!NeedsInit)
        return;
    PanelCurrentPg->setText(QStringLiteral("1"));
    // Without a printer object the count box keeps its old text.
    if (rk::Printer* p = QRPreview->qrPrinter())
        PanelMaxPg->setText(QString::number(p->pageCount()));
    QRPreview->zoomToWidth();
    ZoomToWidth->setChecked(true);
    ZoomMode = 0;
    showZoom();
    NeedsInit = false;
}

void TfrmPreview::QRPreviewPageAvailable(int pageNum)
{
    Init();
    rk::Printer* p = QRPreview->qrPrinter();
    // A long report brings pages faster than the screen can follow: the count
    // is shown at the display's pace, and always once generation has ended.
    const bool generating = p && p->status() == rk::PrinterStatus::Busy;
    // A report that is not Busy, or a hidden window, updates the box at once; otherwise the pacer
    // decides. Changed is then told which box was just set.
    if (!generating || !isVisible() || m_pacer.Due()) {
        PanelMaxPg->setText(QString::number(pageNum));
        m_pacer.Changed({ PanelMaxPg });
    }
    const QString title = p ? p->title() : QString();
    // With a title "Loans", 3 pages and Busy status, the caption is "Loans - 3 pages BUSY".
    // Without a printer object only " - 3 pages" remains.
    QString caption = pageNum == 1
        ? title + QStringLiteral(" - 1 page")
        : title + QStringLiteral(" - ") + QString::number(pageNum) + QStringLiteral(" pages");
    if (p) {
        switch (p->status()) {
        case rk::PrinterStatus::Ready:
            caption += QStringLiteral(" READY");
            break;
        case rk::PrinterStatus::Busy:
            caption += QStringLiteral(" BUSY");
            break;
        case rk::PrinterStatus::Finished:
            caption += QStringLiteral(" FINISHED");
            break;
        }
    }
    setWindowTitle(caption);
}

int TfrmPreview::currentPage() const
{
    bool ok = false;
    // The blank box text " " trims to empty and fails to parse, giving 0.
    const int page = PanelCurrentPg->text().trimmed().toInt(&ok);
    return ok ? page : 0; // blank before the first page: moves are ignored
}

void TfrmPreview::sbFirstPageClick()
{
    // Pending events run before the box is read.
    QCoreApplication::processEvents();
    if (currentPage() == 0)
        return;
    QRPreview->setPageNumber(1);
    PanelCurrentPg->setText(QStringLiteral("1"));
}

void TfrmPreview::sbPreviousPageClick()
{
    QCoreApplication::processEvents();
    const int page = currentPage();
    // Page 1 and a blank box both stop here.
    if (page > 1) {
        QRPreview->setPageNumber(page - 1);
        PanelCurrentPg->setText(QString::number(page - 1));
    }
}

void TfrmPreview::sbNextPageClick()
{
    QCoreApplication::processEvents();
    const int page = currentPage();
    rk::Printer* p = QRPreview->qrPrinter();
    // Next needs a shown page below the printer's count; with no printer object nothing moves.
    if (page >= 1 && p && page < p->pageCount()) {
        QRPreview->setPageNumber(page + 1);
        PanelCurrentPg->setText(QString::number(page + 1));
    }
}

void TfrmPreview::sbLastPageClick()
{
    QCoreApplication::processEvents();
    rk::Printer* p = QRPreview->qrPrinter();
    // Nothing moves before the first page is shown, without a printer object, or with no pages.
    if (currentPage() == 0 || !p || p->pageCount() == 0)
        return;
    QRPreview->setPageNumber(p->pageCount());
    PanelCurrentPg->setText(QString::number(p->pageCount()));
}

void TfrmPreview::ZoomToWidthClick()
{
    QCoreApplication::processEvents();
    // Mode 0 makes later resizes fit the width again.
    ZoomMode = 0;
    QRPreview->zoomToWidth();
    showZoom();
}

void TfrmPreview::ZoomToFitClick()
{
    QCoreApplication::processEvents();
    // Mode 1 makes later resizes fit the whole page again.
    ZoomMode = 1;
    QRPreview->zoomToFit();
    showZoom();
}

void TfrmPreview::ZoomTo100Click()
{
    QCoreApplication::processEvents();
    // Mode 2, like 3 and 4, is left as set when the window resizes.
    ZoomMode = 2;
    QRPreview->setZoom(100);
    showZoom();
}

// Steps up to the next multiple of 10, as far as 300: 73 gives 80, 100 gives 110, and 300 stays. A
// multiple of 10 outside 10 to 290, such as 0, comes back unchanged.
int TfrmPreview::ZoomedIn(int z)
{
    if (z == 300)
        return z;
    if (z % 10 != 0)
        return (z / 10 + 1) * 10;
    if (z >= 10 && z <= 290)
        return z + 10;
    return z;
}

// Steps down to the previous multiple of 10, as far as 10: 73 gives 70, 100 gives 90, and 10
// stays. A multiple of 10 above 300, such as 310, comes back unchanged.
int TfrmPreview::ZoomedOut(int z)
{
    if (z == 10)
        return z;
    if (z % 10 != 0)
        return z / 10 * 10;
    if (z >= 20 && z <= 300)
        return z - 10;
    return z;
}

void TfrmPreview::SpeedButton2Click()
{
    QCoreApplication::processEvents();
    // The mode is set even at the limit, so after this press a resize no longer changes the zoom.
    ZoomMode = 3;
    const int z = QRPreview->zoom();
    if (z == 300)
        return; // the box keeps its value
    QRPreview->setZoom(ZoomedIn(z));
    showZoom();
}

void TfrmPreview::SpeedButton1Click()
{
    QCoreApplication::processEvents();
    ZoomMode = 4;
    const int z = QRPreview->zoom();
    // At 10 the box keeps its value, as zoom in does at 300.
    if (z == 10)
        return;
    QRPreview->setZoom(ZoomedOut(z));
    showZoom();
}

void TfrmPreview::QRPreviewResize()
{
    if (ZoomMode != 0 && ZoomMode != 1)
        return; // a chosen percentage survives a resize
    QCoreApplication::processEvents();
    if (ZoomMode == 0)
        QRPreview->zoomToWidth();
    else
        QRPreview->zoomToFit();
    showZoom();
}

void TfrmPreview::PrintClick()
{
    // Without a report set, Print does nothing.
    if (!Report)
        return;
    // Disabled while setup and printing run; its glyph is then drawn in the style's disabled form
    // through GlyphEngine.
    Print->setEnabled(false);
    rk::Printer* p = QRPreview->qrPrinter();
    const bool finished = p && p->status() == rk::PrinterStatus::Finished;
    // The page count is passed only once generation has Finished, and 0 while pages may still
    // come. A false result from setup skips printing and both messages.
    if (Report->printerSetup(this, finished ? p->pageCount() : 0)) {
        if (Report->isGenerating()) {
            MessageDlg(
                QStringLiteral("The report is still being prepared. Please print it when all its pages "
                               "are shown."),
                MsgDlgType::Information, mbOK, this);
        } else if (!Report->print(this)) {
            MessageDlg(QStringLiteral("The report could not be printed."), MsgDlgType::Error, mbOK, this);
        }
    }
    Print->setEnabled(true);
}

void TfrmPreview::sbExitClick()
{
    // close then runs closeEvent, which detaches the printer and emits closed.
    hide();
    close();
}

void TfrmPreview::closeEvent(QCloseEvent* e)
{
    FormClose();
    // Only hidden: the export releases the window with its report form.
    e->ignore();
    hide();
}

void TfrmPreview::FormClose()
{
    // Its owner, the export's preview operation, frees it once generation has stopped.
    if (rk::Printer* p = QRPreview->qrPrinter()) {
        // Detaching after endPreview means the destructor, which checks for a printer object, does
        // not end the preview a second time.
        p->endPreview();
        QRPreview->setQRPrinter(nullptr);
    }
    // Emitted on every close, whether or not a printer was attached.
    emit closed();
}

void TfrmPreview::FlattenPreviewButtons()
{
    // Restores the flat look of every listed button.
    for (QToolButton* b : flatButtons())
        if (!b->autoRaise())
            b->setAutoRaise(true);
}

void TfrmPreview::buttonMouseMove(QToolButton* button)
{
    // A button already raised is left as it is, so repeated moves over it do nothing.
    if (!button->autoRaise())
        return;
    FlattenPreviewButtons();
    // With auto-raise off, the hovered button is drawn with its frame while the rest stay flat.
    button->setAutoRaise(false);
}

bool TfrmPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // A move or entry on a flat button raises it. A move over any other watched widget
        // flattens them all, so leaving a button drops its frame.
        if (auto* b = qobject_cast<QToolButton*>(watched); b && flatButtons().contains(b)) {
            buttonMouseMove(b);
            // Not on to the tool bar, which would flatten the button again.
            if (event->type() == QEvent::MouseMove
                && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                return true;
        } else if (event->type() == QEvent::MouseMove) {
            FlattenPreviewButtons();
        }
    } else if (event->type() == QEvent::Wheel && watched == QRPreview->viewport()) {
        // The viewport's own scrolling is bypassed: the event is consumed and turned into a scroll
        // by its vertical delta.
        MouseWheelScroll(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPreview::wheelEvent(QWheelEvent* event)
{
    // The wheel over the tool bar reaches the window and scrolls the page too.
    MouseWheelScroll(event->angleDelta().y());
    // Accepted so the event goes no further up the widget chain.
    event->accept();
}

// One notch away from the user (delta 120) moves a position of 500 to 380; a notch toward the user
// gives 620.
void TfrmPreview::MouseWheelScroll(int delta)
{
    // One notch away from the user scrolls 120 pixels up.
    QRPreview->setVerticalScrollPosition(QRPreview->verticalScrollPosition() - delta);
}

} // namespace km::reports
