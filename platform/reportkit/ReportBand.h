// A band: a horizontal strip of the report that prints its controls as a unit.
#pragma once

#include "platform/reportkit/ReportControls.h"

#include <functional>
#include <memory>
#include <vector>

namespace rk {

enum class BandType {
    PageHeader, // top of every page (of page 1 only with the report's firstPageHeader)
    Title, // once, at the top of page 1 below the page header
    Detail, // once per master record of the report
    GroupHeader, // before a sub-detail's first line (when its headerBand), else before the details
    GroupFooter, // after a sub-detail's last line (when its footerBand), else after the details
    SubDetail, // lines from its own need-data sequence, after each master record
    Summary, // once, after everything else
    PageFooter, // bottom of every page (of the last only with the report's lastPageFooter)
};

class Band {
public:
    Band(QString name, BandType type, double height)
        : name(std::move(name))
        , type(type)
        , height(height)
    {
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    QString name;
    BandType type;
    double height;
    QColor color; // band background; invalid = transparent
    bool enabled = true;

    /// Before-print: may clear printBand to skip the band, may change controls,
    /// may call Report::newPage().
    std::function<void(Band&, bool& printBand)> onBeforePrint;
    /// After-print: printed tells whether the band went onto the page.
    std::function<void(Band&, bool printed)> onAfterPrint;

    // Sub-detail only.
    Band* headerBand = nullptr;
    Band* footerBand = nullptr;
    /// Need-data: moreData comes in true on the first call of a sequence and
    /// false on every later one; the band prints once per call that leaves it
    /// true, and the sequence ends at the first call that leaves it false.
    /// Without a handler a sub-detail prints one line.
    std::function<void(Band&, bool& moreData)> onNeedData;

    /// Adds a control, owned by the band.
    template <class T, class... Args> T& add(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        m_controls.push_back(std::move(c));
        return ref;
    }
    Label& addLabel(const QString& name, double x, double y, const QString& caption);
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
    Control* control(const QString& name) const;

private:
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace rk
