/*
 * Implements the Dial-A-Date dialog and the three widgets it is built from. DialADate constructs
 * the dialog on the stack and runs it modally. On first show, FormShow sizes the track bar to
 * ZeroPledgeMonths, fills the month list and sets the up-down to the same range. After that, a
 * change in any one of the three controls is pushed to the other two: list row i always stands for
 * i+1 months. OK copies the track bar's value into DialMonths, which DialADate hands back to the
 * caller.
 */
#include "planner/ui/TfrmKDialADate.h"

#include "platform/Dialogs.h"
#include "platform/FormWidgets.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace km {

// ---- KTrackBar ----

KTrackBar::KTrackBar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    // The style's own ticks are turned off; paintEvent draws its own marks in the top margin.
    setTickPosition(QSlider::NoTicks);
    // Room above the groove for the tick marks.
    setContentsMargins(0, 6, 0, 0);
    setMinimumHeight(34);
}

// Positions outside the current range are dropped. Duplicates are kept and just drawn twice.
void KTrackBar::SetTick(int position)
{
    if (position < minimum() || position > maximum())
        return;
    m_ticks.push_back(position);
    update();
}

// Maps a position to the x of the handle's centre when the handle stands there. Example: groove at
// x 0 and 200 wide, handle 20 wide, range 1..100, position 100: span is 180, and 0 + 10 + 180
// gives 190. A span below zero on a very narrow bar is clamped to 0.
int KTrackBar::PixelOf(int position) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const int span = groove.width() - handle.width();
    return groove.x() + handle.width() / 2
        + QStyle::sliderPositionFromValue(minimum(), maximum(), position, std::max(span, 0), opt.upsideDown);
}

void KTrackBar::paintEvent(QPaintEvent* event)
{
    // The slider is painted first so the marks sit over it, as 5-pixel strokes from the top edge.
    QSlider::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // The two ends are always marked, the owner's marks in between.
    std::vector<int> marks = m_ticks;
    // The ends are added to a copy, so m_ticks itself never grows on repaint.
    marks.push_back(minimum());
    marks.push_back(maximum());
    for (int t : marks) {
        const int x = PixelOf(t);
        p.drawLine(x, 0, x, 4);
    }
}

// ---- KUpDown ----

KUpDown::KUpDown(QWidget* parent)
    : QWidget(parent)
    , m_left(new QToolButton(this))
    , m_right(new QToolButton(this))
{
    m_left->setArrowType(Qt::LeftArrow);
    m_right->setArrowType(Qt::RightArrow);
    // Holding an arrow keeps stepping.
    m_left->setAutoRepeat(true);
    m_right->setAutoRepeat(true);
    // The arrows never take focus; the up-down itself does, which is where TrackBar1Change moves
    // the focus.
    m_left->setFocusPolicy(Qt::NoFocus);
    m_right->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_left);
    l->addWidget(m_right);
    connect(m_left, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(m_right, &QToolButton::clicked, this, [this] { Step(1); });
}

void KUpDown::SetRange(int min, int max)
{
    // A max below min collapses the range to the single value min. The position is re-clamped
    // silently, with no Click.
    m_min = min;
    m_max = std::max(min, max);
    m_position = std::clamp(m_position, m_min, m_max);
}

void KUpDown::SetPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
}

void KUpDown::Step(int delta)
{
    // At either end a press changes nothing and emits no Click.
    const int next = std::clamp(m_position + delta, m_min, m_max);
    if (next == m_position)
        return;
    m_position = next;
    emit Click();
}

// ---- KMonthList ----

KMonthList::KMonthList(QWidget* parent)
    : QComboBox(parent)
{
    // Every row of the popup has one height: it need not measure them all.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
}

void KMonthList::SetEntries(const QStringList& entries, const std::vector<int>& widestAmong)
{
    // The probe takes the same font, so its hints match this box. It is destroyed on return, and
    // only the hints are cached. Indices outside the entries are skipped.
    clear();
    addItems(entries);
    // A box of the same face holding only the candidates gives the hints that
    // one measuring every entry would.
    QComboBox probe(parentWidget());
    probe.setFont(font());
    for (int i : widestAmong)
        if (i >= 0 && i < entries.size())
            probe.addItem(entries[i]);
    m_hint = probe.sizeHint();
    m_minimumHint = probe.minimumSizeHint();
    // Makes the layout ask again for the new cached hints.
    updateGeometry();
}

QSize KMonthList::sizeHint() const
{
    // An empty QSize is invalid, so before SetEntries the usual hints are used.
    return m_hint.isValid() ? m_hint : QComboBox::sizeHint();
}

QSize KMonthList::minimumSizeHint() const
{
    return m_minimumHint.isValid() ? m_minimumHint : QComboBox::minimumSizeHint();
}

// ---- TfrmKDialADate ----

TfrmKDialADate::TfrmKDialADate(const DialADateInput& input, QWidget* parent)
    : FixedDialog(parent, "frmKDialADate", QStringLiteral("Dial-A-Date"),
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_in(input)
{
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Debt Free Date: "));
    ComboBox1 = Named(new KMonthList(this), "ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(200);
    ComboBox1->setMaxVisibleItems(16);

    Panel1 = Named(new QWidget(this), "Panel1");
    Panel1->setFocusPolicy(Qt::StrongFocus);
    Panel2 = MakeLabel(Panel1, "Panel2", QStringLiteral("Number of Months"), QRect(), Qt::AlignCenter);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setMinimumHeight(22);
    Label1 = MakeLabel(Panel2, "Label1", QStringLiteral("1"));
    Label2 = MakeLabel(Panel2, "Label2", QString(), QRect(), Qt::AlignRight | Qt::AlignVCenter);
    auto* captionRow = new QHBoxLayout(Panel2);
    captionRow->setContentsMargins(4, 0, 4, 0);
    captionRow->addWidget(Label1);
    captionRow->addStretch();
    captionRow->addWidget(Label2);

    // The maximum is set in FormShow. A page step of 1 makes a click on the groove move one month.
    TrackBar1 = Named(new KTrackBar(Panel1), "TrackBar1");
    TrackBar1->setMinimum(1);
    TrackBar1->setPageStep(1);
    UpDown1 = Named(new KUpDown(Panel1), "UpDown1");

    auto* barRow = new QHBoxLayout;
    barRow->addWidget(TrackBar1, 1);
    barRow->addWidget(UpDown1);
    auto* panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    panel1Layout->addWidget(Panel2);
    panel1Layout->addLayout(barRow);

    Memo1 = MakeNote(this, "Memo1",
        QStringLiteral("You pick the debt free date and we do \n"
                       "the rest. \n"
                       "\n"
                       "We determine how much pledge money \n"
                       "you need, and build you a personalized \n"
                       "repayment plan that will get you out of \n"
                       "debt by the date you choose.\n"
                       "\n"
                       "Important Reminder: The shorter the \n"
                       "time period you specify, the more pledge \n"
                       "money you will need each month."));
    Memo1->setMinimumSize(300, 200);

    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(Label3);
    listRow->addWidget(ComboBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(listRow);
    top->addWidget(Panel1);
    top->addWidget(Memo1);
    top->addLayout(buttons);
    // The dialog's size follows the layout hints, so the month list's cached hints decide its
    // width.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(TrackBar1, &QSlider::valueChanged, this, &TfrmKDialADate::TrackBar1Change);
    // activated: only a choice of the user's, not a selection made here.
    connect(ComboBox1, &QComboBox::activated, this, &TfrmKDialADate::ComboBox1Change);
    connect(UpDown1, &KUpDown::Click, this, &TfrmKDialADate::UpDown1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmKDialADate::BitBtn1Click);
    // Cancel leaves DialMonths as it was handed in.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

QString TfrmKDialADate::MonthEntry(int n, int startMonth, int startYear)
{
    // The month is clamped to 1..12, and plan month n lies n-1 months after the start month.
    const QDate date = QDate(startYear, std::clamp(startMonth, 1, 12), 1).addMonths(n - 1);
    QString text = QLocale().toString(date, QStringLiteral("MMM yyyy"));
    // Suffix examples: 48 gives "(48 months)", 50 gives "(4 yr 2 mo)", 60 gives "(5 yr 0 mo)".
    if (n == 1)
        text += QStringLiteral(" (1 month )");
    else if (n <= 48)
        text += QStringLiteral(" (%1 months)").arg(n);
    else
        text += QStringLiteral(" (%1 yr %2 mo)").arg(n / 12).arg(n % 12);
    return text;
}

void TfrmKDialADate::FillMonthList()
{
    ComboBox1->clear();
    QStringList entries;
    entries.reserve(m_in.ZeroPledgeMonths);
    // Month n goes to row n-1, which is the index every handler relies on.
    for (int n = 1; n <= m_in.ZeroPledgeMonths; ++n)
        entries << MonthEntry(n, m_in.PlanStartMonth, m_in.PlanStartYear);
    // The widest entry is among the first five years (every month name, both
    // suffixes) and the last twelve (the most digits for each month name).
    const int n = m_in.ZeroPledgeMonths;
    std::vector<int> widestAmong;
    for (int i = 0; i < std::min(n, 60); ++i)
        widestAmong.push_back(i);
    // Starting at no less than 60 avoids adding rows the first loop already took. For example,
    // with 70 months the candidates are rows 0..69; with 200 months they are rows 0..59 and
    // 188..199.
    for (int i = std::max(60, n - 12); i < n; ++i)
        widestAmong.push_back(i);
    ComboBox1->SetEntries(entries, widestAmong);
}

void TfrmKDialADate::FormShow()
{
    Panel1->setFocus();
    const int maxMonths = std::max(1, m_in.ZeroPledgeMonths);
    // Without the blocker, setValue would run TrackBar1Change before the list is filled and before
    // the up-down has its range. The tooltip is therefore set by hand here.
    const QSignalBlocker block(TrackBar1);
    TrackBar1->setMaximum(maxMonths);
    // The slider starts at AccelMonths, not at DialMonths.
    TrackBar1->setValue(m_in.AccelMonths); // kept within its range by the slider
    TrackBar1->setToolTip(QString::number(TrackBar1->value()));
    Label2->setText(QString::number(maxMonths));
    FillMonthList();
    // Clearing first keeps marks from an earlier show from piling up.
    TrackBar1->ClearTicks();
    // Quarter points are truncated: with 10 months the marks fall on 2, 5 and 7.
    TrackBar1->SetTick(static_cast<int>(maxMonths * 0.25));
    TrackBar1->SetTick(static_cast<int>(maxMonths * 0.5));
    TrackBar1->SetTick(static_cast<int>(maxMonths * 0.75));
    ComboBox1->setCurrentIndex(TrackBar1->value() - 1);
    UpDown1->SetRange(TrackBar1->minimum(), TrackBar1->maximum());
    UpDown1->SetPosition(TrackBar1->value());
}

// Runs for every value change, including those made by the other two handlers. No loop forms:
// ComboBox1Change is tied to activated, which setCurrentIndex does not emit, and SetPosition emits
// no Click.
void TfrmKDialADate::TrackBar1Change()
{
    const int pos = TrackBar1->value();
    TrackBar1->setToolTip(QString::number(pos));
    ComboBox1->setCurrentIndex(pos - 1);
    UpDown1->SetPosition(pos);
    UpDown1->setFocus();
}

void TfrmKDialADate::ComboBox1Change(int index)
{
    // Setting the value runs TrackBar1Change, which sets the list and up-down again to the same
    // month.
    TrackBar1->setValue(index + 1);
    UpDown1->SetPosition(index + 1);
    UpDown1->setFocus();
}

void TfrmKDialADate::UpDown1Click()
{
    // The up-down's range was copied from the slider in FormShow, so its position is a valid row
    // plus one.
    ComboBox1->setCurrentIndex(UpDown1->Position() - 1);
    TrackBar1->setValue(UpDown1->Position());
}

void TfrmKDialADate::BitBtn1Click()
{
    // The value lies between 1 and the maximum set in FormShow.
    DialMonths = TrackBar1->value();
    done(mrOk);
}

void TfrmKDialADate::reject()
{
    // Esc and the close box end up here as well, so they act like Cancel.
    done(mrCancel);
}

void DialADate(int& months, int& modalResult, const DialADateInput& input, QWidget* parent)
{
    TfrmKDialADate dialog(input, parent);
    dialog.DialMonths = months;
    // DialMonths is written only by OK, so after any other close the caller's months come back
    // unchanged.
    modalResult = dialog.exec();
    months = dialog.DialMonths;
}

} // namespace km
