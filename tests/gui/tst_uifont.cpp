// Every window of the program draws in the one UI face, and no caption or
// label of it is cut at that face.
#include "GuiTestMain.h"
#include "MainFormFixture.h"
#include "ModalHelpers.h"
#include "calculators/ui/TCalcMgrForm.h"
#include "common/CalculatorKind.h"
#include "planner/core/KorviItState.h"
#include "planner/ui/TAboutBox.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TLargePayment.h"
#include "planner/ui/TWhatif.h"
#include "planner/ui/TfrmKDialADate.h"
#include "planner/ui/TfrmKPledgeMoney.h"
#include "planner/ui/TfrmKStrategy.h"
#include "planner/ui/TfrmKorviIt.h"
#include "platform/Dialogs.h"
#include "platform/FitText.h"
#include "platform/UiFont.h"
#include "reports/TfrmPreview.h"
#include "tests/support/TwoLoanPlan.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <map>

using namespace km;

namespace {

// Names a widget for failure output by its object name, or its class name when unnamed, followed
// by the text in quotes.
QString Describe(const QWidget* w, const QString& text)
{
    const QString name
        = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, text);
}

// Widest line of text as the widget draws it ('&' marks a mnemonic where shown is set).
int TextWidth(const QFont& font, const QString& text, bool mnemonic)
{
    // With TextShowMnemonic an '&' is not counted, so "&OK" measures as "OK"; TextSingleLine
    // measures every character as written.
    return QFontMetrics(font).size(mnemonic ? Qt::TextShowMnemonic : Qt::TextSingleLine, text).width();
}

// Mirrors QLabel's own choice of rich text. Rich text is laid out in a margin-free QTextDocument
// at the given font and rounded up; plain text counts mnemonics only when a buddy is set.
int LabelTextWidth(const QLabel* l, const QFont& font)
{
    const bool rich = l->textFormat() == Qt::RichText
        || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (!rich)
        return TextWidth(font, l->text(), l->buddy() != nullptr);
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setHtml(l->text());
    return qCeil(doc.idealWidth());
}

// Why a caption of need pixels is cut in room, or an empty text when it fits.
QString WidthCut(int need, int room)
{
    // e.g. need 120 and room 100 gives "needs 120 px, has 100"; need 100 gives an empty text.
    return need > room ? QStringLiteral("needs %1 px, has %2").arg(need).arg(room) : QString();
}

// A button's caption against room, less its icon's place.
QString CaptionCut(const QAbstractButton* b, int room)
{
    // An icon takes its width plus 4 px of spacing from the room.
    if (!b->icon().isNull())
        room -= b->iconSize().width() + 4;
    return WidthCut(TextWidth(b->font(), b->text(), true), room);
}

// Why a label's text is cut, or an empty text when it fits.
QString LabelCut(const QLabel* l)
{
    // A wrapping label is judged by height: the height it needs at its current width against the
    // height it has.
    if (l->wordWrap()) {
        if (l->heightForWidth(l->width()) > l->height())
            return QStringLiteral("needs %1 high, has %2")
                .arg(l->heightForWidth(l->width()))
                .arg(l->height());
        return {};
    }
    // A KFitLabel is measured in shownFont() in place of its font().
    const auto* fit = dynamic_cast<const KFitLabel*>(l);
    const QFont font = fit ? fit->shownFont() : l->font();
    // The margin applies on both sides of the contents.
    int room = l->contentsRect().width() - 2 * l->margin();
    int indent = l->indent();
    // Follows QLabel: a negative indent on a framed label means half the advance of 'x'.
    if (indent < 0 && l->frameWidth() > 0)
        indent = QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) / 2;
    // The indent only takes room when the text is aligned left or right.
    if (indent > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room -= indent;
    return WidthCut(LabelTextWidth(l, font), room);
}

QString ButtonCut(const QPushButton* b)
{
    // The room is what the style itself adds around a caption when it sizes a button.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    // Default and auto-default features are set because the style can add extra frame room for
    // them.
    if (b->autoDefault())
        opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (b->isDefault())
        opt.features |= QStyleOptionButton::DefaultButton;
    if (b->isFlat())
        opt.features |= QStyleOptionButton::Flat;
    // The probe is 400 wide and one line high; what the style adds beyond 400 is the padding
    // around a caption, and the button's width less that padding is the caption's room.
    const QSize probe(400, b->fontMetrics().height());
    const int around
        = b->style()->sizeFromContents(QStyle::CT_PushButton, &opt, probe, b).width() - probe.width();
    return CaptionCut(b, b->width() - around);
}

QString CheckCut(const QAbstractButton* b, QStyle::SubElement contents)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // The room is the width of the style's contents area beside the check or radio indicator.
    return CaptionCut(b, b->style()->subElementRect(contents, &opt, b).width());
}

QString GroupCut(const QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int need = TextWidth(g->font(), g->title(), true);
    // Cut when the title rectangle starts left of the box, ends past its right edge or is narrower
    // than the title.
    if (label.left() < 0 || label.right() > g->rect().right() || need > label.width())
        return QStringLiteral("title at %1..%2 needs %3 px in a box %4 wide")
            .arg(label.left())
            .arg(label.right())
            .arg(need)
            .arg(g->width());
    return {};
}

// Each widget of window whose face is not the UI face, and each visible
// caption that does not fit its widget.
QStringList Faults(QWidget* window)
{
    // QFontInfo gives the family actually matched, so a face that falls back to another is
    // reported under that other name.
    const QString uiFamily = QFontInfo(UiFont(UiDialogPointSize)).family();
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is checked as well as its children.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString family = QFontInfo(w->font()).family();
        if (family != uiFamily)
            faults << Describe(w, QString()) + QStringLiteral(": drawn in ") + family;
        // Hidden or zero-width widgets are checked for face only.
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        QString text;
        QString cut;
        // Only labels, push buttons, check boxes, radio buttons and group boxes are checked for
        // cut text; qobject_cast also matches their subclasses, such as KFitLabel through QLabel.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            if (!text.isEmpty())
                cut = LabelCut(l);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = b->text();
            if (!text.isEmpty())
                cut = ButtonCut(b);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            text = c->text();
            if (!text.isEmpty())
                cut = CheckCut(c, QStyle::SE_CheckBoxContents);
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            text = r->text();
            if (!text.isEmpty())
                cut = CheckCut(r, QStyle::SE_RadioButtonContents);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            if (!text.isEmpty())
                cut = GroupCut(g);
        }
        if (!cut.isEmpty())
            faults << Describe(w, text) + QStringLiteral(": cut, ") + cut;
    }
    return faults;
}

using Look = std::function<void(QWidget*)>;

// A window that never exposes only gives a warning; the events processed after that let layout
// settle before the look.
void LookWhenShown(QWidget* w, const Look& look)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("%s not shown", w->metaObject()->className());
    QCoreApplication::processEvents();
    look(w);
}

// Looks at the next modal window once it is up, then closes it.
void LookAtModal(const Look& look, const std::function<void()>& open)
{
    kmtest::WhenModalOpens([look](QWidget* w) {
        QCoreApplication::processEvents();
        look(w);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    open();
}

// Five creditors in the plan's 1-based arrays. Each minimum payment equals its payment, the ratio
// is payment over balance, and the last two get type 2. PackPlanRecord runs before PlanRecord is
// returned.
TPlanRecord FiveDebts()
{
    TPlan plan;
    plan.CreditorCount = 5;
    plan.StartMonth = 9;
    plan.StartYear = 2024;
    plan.PledgeMoney = 1250;
    const char* names[] = { "Visa Platinu", "Store Card", "Bed & Bath", "Car Loan", "Mortgage" };
    const double apr[] = { 18.9, 12.5, 21.0, 7.5, 6.25 };
    const double balance[] = { 13000, 1200, 800, 29000, 245000 };
    const double payment[] = { 390, 60, 40, 600, 1850 };
    for (int i = 1; i <= 5; ++i) {
        plan.CreditorNames[i] = names[i - 1];
        plan.CreditorApr[i] = apr[i - 1];
        plan.CreditorBalance[i] = balance[i - 1];
        plan.CreditorPayment[i] = payment[i - 1];
        plan.CreditorMinPayment[i] = payment[i - 1];
        plan.CreditorPaymentRatio[i] = payment[i - 1] / balance[i - 1];
        plan.CreditorType[i] = i > 3 ? 2 : 1;
    }
    plan.PackPlanRecord();
    return plan.PlanRecord;
}

// A window of the program: the point size it draws at and how it is opened for a look.
struct ProgramWindow {
    // The exact point size the window's font must report.
    double pointSize;
    // Builds the window on its own stack and calls the look while the window is alive.
    std::function<void(const Look&)> open;
};

// Built once. The map is keyed by name, so the data rows come in that key order.
const std::map<QString, ProgramWindow>& Windows()
{
    // The analysis screen's fixed layout was drawn for a smaller font.
    static const std::map<QString, ProgramWindow> windows = {
        { QStringLiteral("main window"),
            { 9,
                [](const Look& look) {
                    kmtest::MainFormFixture f;
                    LookWhenShown(f.form.get(), look);
                } } },
        { QStringLiteral("main window, thirty debts at the largest pledge"),
            { 9,
                [](const Look& look) {
                    // Thirty identical wide-valued creditors and a pledge of 2147483647 give the
                    // longest figures the header and grid can show.
                    kmtest::MainFormFixture f;
                    f.setCreditors(std::vector<kmtest::Creditor>(
                        30, { "Credit Union", 24.99, 999999.99, 99999.99, 99999.99 }));
                    f.form->Plan().PledgeMoney = 2147483647.0;
                    f.form->ShowPlanHeader();
                    LookWhenShown(f.form.get(), look);
                } } },
        { QStringLiteral("file dialog"),
            { 9,
                [](const Look& look) {
                    kmtest::MainFormFixture f;
                    // The hook replaces the file dialog. It looks at the dialog and returns an
                    // empty name, and &look stays valid because menuOpenClick runs inside this
                    // lambda.
                    TMainForm::SetFileChooser([&look](QFileDialog& dlg) {
                        LookWhenShown(&dlg, look);
                        return QString();
                    });
                    f.form->menuOpenClick();
                } } },
        { QStringLiteral("creditor dialog"),
            { 9,
                [](const Look& look) {
                    TCreditorInfo d;
                    d.setWindowTitle(QStringLiteral("Edit Creditor Information"));
                    LookWhenShown(&d, look);
                } } },
        { QStringLiteral("large payment box"),
            { 9,
                [](const Look& look) {
                    TLargePayment d;
                    LookAtModal(look, [&d] {
                        d.VerifyLargePayment(QStringLiteral("Visa Platinu"), 99.99, 88888.88, 99999.99);
                    });
                } } },
        { QStringLiteral("plan screen"),
            { 9,
                [](const Look& look) {
                    TKorviItState state;
                    // The state is opened from the plan record before the screen is built on it.
                    state.Open(FiveDebts());
                    TfrmKorviIt f(state);
                    LookWhenShown(&f, look);
                    f.close();
                } } },
        { QStringLiteral("pledge money dialog"),
            { 9,
                [](const Look& look) {
                    int alternate = 1250;
                    int choice = 0;
                    LookAtModal(look, [&] { ChangePledgeMoney(1250, alternate, choice); });
                } } },
        { QStringLiteral("strategy dialog"),
            { 9,
                [](const Look& look) {
                    std::uint8_t strategy = 0;
                    LookAtModal(look, [&] { ChangeStrategy(strategy); });
                } } },
        { QStringLiteral("dial-a-date dialog"),
            { 9,
                [](const Look& look) {
                    int months = 0;
                    int result = 0;
                    LookAtModal(look, [&] {
                        DialADate(months, result, DialADateInput { 120, 60, 9, 2024 });
                    });
                } } },
        { QStringLiteral("analysis screen"),
            { 8,
                [](const Look& look) {
                    // Five creditors, matching FiveDebts.
                    TWhatif w(FiveDebts(), 5);
                    LookWhenShown(&w, look);
                    w.close();
                } } },
        { QStringLiteral("about box"),
            { 9,
                [](const Look& look) {
                    TAboutBox box;
                    LookWhenShown(&box, look);
                } } },
        { QStringLiteral("preview window"),
            { 9,
                [](const Look& look) {
                    reports::TfrmPreview preview;
                    preview.setWindowTitle(QStringLiteral("Payoff Summary Report"));
                    LookWhenShown(&preview, look);
                } } },
        { QStringLiteral("message box"),
            { 9,
                [](const Look& look) {
                    LookAtModal(look, [] {
                        MessageDlg(QStringLiteral("Do you want to save the changes to your plan?"),
                            MsgDlgType::Confirmation, mbYes | mbNo | mbCancel);
                    });
                } } },
        { QStringLiteral("input box"),
            { 9,
                [](const Look& look) {
                    QString value = QStringLiteral("250");
                    LookAtModal(look, [&value] {
                        InputQuery(QStringLiteral("New Pledge Money"),
                            QStringLiteral("Enter Pledge Money Amount"), value);
                    });
                } } },
    };
    return windows;
}

} // namespace

class TestUiFont : public QObject {
    Q_OBJECT
private slots:
    // One row per Windows() entry with calculator 0, then calculator kinds 1 to 7 with no window
    // name, at 9 points each.
    void everyWindowDrawsUncutInTheUiFace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("calculator");
        QTest::addColumn<double>("pointSize");
        for (const auto& [name, window] : Windows())
            QTest::newRow(qPrintable(name)) << name << 0 << window.pointSize;
        for (int kind = 1; kind <= 7; ++kind)
            QTest::addRow("calculator %d", kind) << QString() << kind << 9.0;
    }

    void everyWindowDrawsUncutInTheUiFace()
    {
        QFETCH(QString, window);
        QFETCH(int, calculator);
        QFETCH(double, pointSize);
        QStringList faults;
        bool seen = false;
        // Records the faults and, with an exact comparison, the window's point size; seen shows
        // the look actually ran.
        const Look look = [&](QWidget* w) {
            seen = true;
            faults = Faults(w);
            if (w->font().pointSizeF() != pointSize)
                faults << QStringLiteral("window at %1 pt").arg(w->font().pointSizeF());
        };
        if (calculator) {
            // Each calculator kind comes through NormalCalcKind, with '$' passed as the form's
            // second argument.
            TCalcMgrForm form(NormalCalcKind(calculator), '$');
            LookWhenShown(&form, look);
        } else {
            // at() is only given names taken from Windows() itself.
            Windows().at(window).open(look);
        }
        QVERIFY(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

KM_GUI_TEST_MAIN(TestUiFont)
#include "tst_uifont.moc"
