/*
 * Draws a blank worksheet as one title band of fixed boxes and captions. It holds a date box,
 * twelve month boxes, pledge and repayment-plan boxes, and thirty numbered rows of name, rate,
 * balance and payment boxes, each row ending in Y and N boxes. No data is read and no print hooks
 * are set, so every print is the same. The notice line at the foot carries the year taken from the
 * compiler's build date.
 */
#include "reports/TfrmMvnWorkSheet.h"

#include "reports/ReportGlobals.h"

#include <QStringList>

#include <array>

namespace km::reports {

namespace {

    // The year this library was built, the fixed end of the sheet's notice.
    int BuildYear()
    {
        // __DATE__ always has this form, so the four characters from offset 7 are the year.
        const char* date = __DATE__; // "Mmm dd yyyy"
        return QString::fromLatin1(date + 7, 4).toInt();
    }

    // Adds an outlined rectangle to the band at the given place and size; labels are then laid
    // over it.
    rk::Shape& Box(rk::Band& band, const QString& name, double x, double y, double w, double h)
    {
        rk::Shape& s = band.add<rk::Shape>(name);
        s.left = x;
        s.top = y;
        s.width = w;
        s.height = h;
        s.brushColor = QColor(); // hollow, a thin black outline
        return s;
    }

    // Adds a label with a font of px pixels, optionally bold, and a height of px + 4, so 13-pixel
    // text gets a 17-pixel label.
    rk::Label& Text(rk::Band& band, const QString& name, double x, double y, const QString& caption, int px,
        bool bold = false)
    {
        rk::Label& l = band.addLabel(name, x, y, caption);
        l.font = ReportFont(px, bold);
        l.height = px + 4;
        return l;
    }

} // namespace

// Static, so the notice can be had without building the form; the default template is filled with
// the build year.
QString TfrmMvnWorkSheet::NoticeText()
{
    return QString::fromStdString(NoticeFromTemplate(DefaultNoticeTemplate(), BuildYear()));
}

TfrmMvnWorkSheet::TfrmMvnWorkSheet()
    : ReportForm(false)
{
    rk::Report& r = QuickRep1;
    SetUpPage(r, QStringLiteral("Korvi Mavren Worksheet"), HalfInchMargins());
    r.font = ReportFont(13);

    // One title band 962 high holds every control, which keeps the sheet to a single fixed page.
    rk::Band& band = r.addBand(QStringLiteral("TitleBand1"), rk::BandType::Title, 962);

    AddProductIcon(band, 1, 1);
    Text(band, QStringLiteral("QRLabel6"), 39, 1, QStringLiteral("Korvi Mavren Worksheet"), 16, true);

    Box(band, QStringLiteral("shpDate"), 525, 0, 194, 24);
    Text(band, QStringLiteral("lblDate"), 526, 1, QStringLiteral(" Date"), 7);

    Text(band, QStringLiteral("lblStartMonth"), 2, 48, QStringLiteral("Start Month"), 13, true);
    // Month boxes stand about 30 apart from x 117; each is 28 square with its name centred in it.
    static constexpr std::array<int, 12> monthX { 117, 147, 178, 208, 238, 268, 299, 329, 359, 389, 420,
        450 };
    static const QStringList months { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
        "Nov", "Dec" };
    for (int i = 0; i < 12; ++i) {
        Box(band, QStringLiteral("shpMonth%1").arg(i + 1), monthX[i], 42, 28, 28);
        rk::Label& l = Text(band, QStringLiteral("lblMonth%1").arg(i + 1), monthX[i], 42, months[i], 11);
        l.autoSize = false;
        l.width = 28;
        l.height = 28;
        l.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    }

    Text(band, QStringLiteral("lblPledgeMoney"), 2, 90, QStringLiteral("Pledge Money"), 13, true);
    Box(band, QStringLiteral("shpPledgeMoney"), 117, 87, 121, 22);

    Text(band, QStringLiteral("lblRepaymentPlan"), 2, 130, QStringLiteral("Repayment Plan"), 13, true);
    Box(band, QStringLiteral("shpImmediate"), 117, 132, 13, 13);
    Text(band, QStringLiteral("lblImmediate"), 134, 130, QStringLiteral("Immediate"), 13);
    Box(band, QStringLiteral("shpDeferred"), 210, 132, 13, 13);
    Text(band, QStringLiteral("lblDeferred"), 227, 130, QStringLiteral("Deferred"), 13);

    Text(band, QStringLiteral("lblCreditorName"), 2, 168, QStringLiteral("Creditor Name"), 13, true);
    Text(band, QStringLiteral("lblApr"), 254, 168, QStringLiteral("APR"), 13, true);
    Text(band, QStringLiteral("lblStartingBalance"), 354, 168, QStringLiteral("Starting Balance"), 13, true);
    Text(band, QStringLiteral("lblMonthlyPayment"), 530, 168, QStringLiteral("Monthly Payment"), 13, true);
    Text(band, QStringLiteral("lblLoan"), 678, 168, QStringLiteral("Loan"), 13, true);

    struct Column {
        const char* name;
        double x, w;
    };
    static constexpr std::array<Column, 4> columns { Column { "Name", 1, 218 }, Column { "Apr", 228, 80 },
        Column { "Balance", 317, 170 }, Column { "Payment", 496, 170 } };
    // Thirty rows 24 apart: row 1 at y 193, row 30 at 193 + 24 × 29 = 889, ending at 911, above
    // the notice at 945.
    for (int k = 1; k <= 30; ++k) {
        const double y = 193 + 24 * (k - 1);
        for (const Column& c : columns) {
            // Names join column and row, so row 12 gets shpName12, shpApr12, shpBalance12 and
            // shpPayment12, with lbl names to match.
            Box(band, QStringLiteral("shp%1%2").arg(QLatin1String(c.name)).arg(k), c.x, y, c.w, 22);
            rk::Label& n = Text(band, QStringLiteral("lbl%1%2").arg(QLatin1String(c.name)).arg(k), c.x + 1,
                y + 1, QStringLiteral(" %1").arg(k), 7);
            // Overrides the 7 + 4 = 11 that Text gives this small row number.
            n.height = 9;
        }
        // Each row ends with a Y box at 675 and an N box at 695, each 17 wide, with its letter
        // centred.
        for (int yn = 0; yn < 2; ++yn) {
            const double x = yn == 0 ? 675 : 695;
            const QString letter = yn == 0 ? QStringLiteral("Y") : QStringLiteral("N");
            Box(band, QStringLiteral("shp%1%2").arg(letter).arg(k), x, y, 17, 22);
            rk::Label& l = Text(band, QStringLiteral("lbl%1%2").arg(letter).arg(k), x, y, letter, 9);
            l.autoSize = false;
            l.width = 17;
            l.height = 22;
            l.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        }
    }

    // The notice text is computed once, when the form is built.
    Text(band, QStringLiteral("lblNotice"), 226, 945, NoticeText(), 11);
}

} // namespace km::reports
