/*
 * Queries a page's display list by producing name, by kind or by exact text, scanning in paint
 * order; returned pointers point into items and stay valid only while items is unchanged.
 */
#include "platform/reportkit/ReportPage.h"

namespace rk {

std::vector<const PageItem*> Page::itemsNamed(const QString& name) const
{
    std::vector<const PageItem*> out;
    for (const auto& item : items)
        if (item.name == name)
            out.push_back(&item);
    return out;
}

std::vector<const PageItem*> Page::texts() const
{
    std::vector<const PageItem*> out;
    for (const auto& item : items)
        if (item.kind == PageItem::Text)
            out.push_back(&item);
    return out;
}

const PageItem* Page::findText(const QString& text) const
{
    for (const auto& item : items)
        if (item.kind == PageItem::Text && item.text == text)
            return &item;
    return nullptr;
}

} // namespace rk
