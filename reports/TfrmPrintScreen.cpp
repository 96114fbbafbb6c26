#include "reports/TfrmPrintScreen.h"

#include "platform/UiFont.h"

namespace km::reports {

namespace {
    constexpr int PlacementWidth = 715; // the image is centred over this, not the band's 720
    constexpr int ImageTop = 30;
    constexpr int BandHeight = 715;
} // namespace

TfrmPrintScreen::TfrmPrintScreen(const QString& caption, const QImage& image)
    : ReportForm(false)
{
    rk::Report& r = QuickRep1;
    SetUpPage(r, QString(), HalfInchMargins());

    rk::Band& band = r.addBand(QStringLiteral("QRBand1"), rk::BandType::Title, BandHeight);
    QRImage1 = &band.add<rk::Image>(QStringLiteral("QRImage1"));
    QRImage1->autoSize = true;
    QRImage1->center = true;
    // An image larger than the band is scaled down to it.
    QImage picture = image.copy();
    const QSize room(PlacementWidth, BandHeight - ImageTop);
    if (picture.width() > room.width() || picture.height() > room.height())
        picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRImage1->setPicture(picture);

    QRLabel1 = &band.add<rk::Label>(QStringLiteral("QRLabel1"), QString(caption));
    // The window's own face, with its stand-ins where Segoe UI is missing.
    QFont f = UiFont(UiDialogPointSize);
    f.setPixelSize(12);
    QRLabel1->font = f;
    QRLabel1->height = 16;
    QRLabel1->transparent = false;
    QRLabel1->color = Qt::white;
}

void TfrmPrintScreen::PlaceImageAndCaption()
{
    const int w = static_cast<int>(QRImage1->width);
    QRImage1->left = (PlacementWidth - w) / 2; // integer division toward zero
    QRImage1->top = ImageTop;
    QRLabel1->top = QRImage1->top - 20;
    QRLabel1->left = QRImage1->left;
}

void TfrmPrintScreen::QuickRep1Preview(rk::Printer* sender)
{
    PlaceImageAndCaption();
    ReportForm::QuickRep1Preview(sender);
}

} // namespace km::reports
