// The screen printout: a window's image under its caption.
#pragma once

#include "reports/ReportForm.h"

#include <QImage>

namespace km::reports {

class TfrmPrintScreen : public ReportForm {
public:
    /// Takes copies of the caption and the image.
    TfrmPrintScreen(const QString& caption, const QImage& image);
    /// Places the image centred over the first 715 pixels of the band, the
    /// caption left-aligned 20 pixels above it.
    void PlaceImageAndCaption();
    void QuickRep1Preview(rk::Printer* sender) override;

    rk::Image* QRImage1 = nullptr;
    rk::Label* QRLabel1 = nullptr;
};

} // namespace km::reports
