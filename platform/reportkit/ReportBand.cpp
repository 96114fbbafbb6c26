/*
 * Adds positioned labels to a band and finds its controls by name, returning the first match or
 * null.
 */
#include "platform/reportkit/ReportBand.h"

namespace rk {

Label& Band::addLabel(const QString& name, double x, double y, const QString& caption)
{
    Label& l = add<Label>(name, caption);
    l.left = x;
    l.top = y;
    return l;
}

Control* Band::control(const QString& name) const
{
    for (const auto& c : m_controls)
        if (c->name == name)
            return c.get();
    return nullptr;
}

} // namespace rk
