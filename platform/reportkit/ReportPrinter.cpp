/*
 * Holds one generation's pages and status: beginGeneration clears the pages and sets Busy, addPage
 * appends and marks Finished on the last page, and endGeneration turns a still-Busy status into
 * Ready when cancelled, otherwise Finished.
 */
#include "platform/reportkit/ReportPrinter.h"

namespace rk {

Printer::Printer(Destination destination, QObject* parent)
    : QObject(parent)
    , m_destination(destination)
{
}

Printer::~Printer() = default;

const Page* Printer::page(int n) const
{
    // Page n lives at index n - 1; 0 and counts past the end give null.
    if (n < 1 || n > pageCount())
        return nullptr;
    return &m_pages[static_cast<size_t>(n - 1)];
}

void Printer::setShowingPreview(bool showing)
{
    // Only a change acts, and previewEnded fires only when showing stops.
    if (m_showingPreview == showing)
        return;
    m_showingPreview = showing;
    if (!showing)
        emit previewEnded();
}

void Printer::endPreview()
{
    if (m_status == PrinterStatus::Busy)
        m_cancelled = true; // the generator stops after the current page
    setShowingPreview(false);
}

void Printer::beginGeneration(const QSizeF& paperSize)
{
    m_paperSize = paperSize;
    m_pages.clear();
    m_cancelled = false;
    m_status = PrinterStatus::Busy;
}

void Printer::addPage(Page page, bool last)
{
    m_pages.push_back(std::move(page));
    if (last)
        m_status = PrinterStatus::Finished;
    emit pageAvailable(pageCount());
}

void Printer::endGeneration()
{
    if (m_status == PrinterStatus::Busy)
        m_status = m_cancelled ? PrinterStatus::Ready : PrinterStatus::Finished;
    emit generationEnded();
}

} // namespace rk
