// Paints generated pages: on screen at a zoom, into a printer, into PDF.
#pragma once

#include "platform/reportkit/ReportPage.h"

#include <QString>

class QPainter;
class QPrinter;

namespace rk {

class Printer;

struct PageRenderer {
    /// Paints page with its top left at the painter's origin, scale device
    /// pixels per report pixel. The paper itself is not filled.
    static void paint(QPainter& painter, const Page& page, double scale);
    /// Paints pages from..to (1-based, 0 = all) into printer, one sheet each,
    /// copies times when the device cannot make copies itself. False when
    /// the printer could not be opened.
    static bool print(QPrinter& printer, const Printer& pages, int from = 0, int to = 0);
    /// Writes every page into a PDF file.
    static bool writePdf(const QString& fileName, const Printer& pages);
};

} // namespace rk
