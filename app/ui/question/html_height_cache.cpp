/*
 * Remembers page heights by their HTML text in one process-wide table; a missing text gives no
 * value, and a new height replaces the old one.
 */
#include "app/ui/question/html_height_cache.h"

namespace app {

HtmlHeightCache& HtmlHeightCache::instance() {
    static HtmlHeightCache cache;
    return cache;
}

std::optional<double> HtmlHeightCache::getHeight(const QString& html) const {
    const auto it = m_heights.constFind(html);
    if (it == m_heights.constEnd()) return std::nullopt;
    return *it;
}

void HtmlHeightCache::setHeight(const QString& html, double height) { m_heights.insert(html, height); }

}  // namespace app
