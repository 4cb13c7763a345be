#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace app {

// The last height each formula page reported, for the whole process, so a fragment shown again
// opens at its final size. Keyed by the text itself: two texts never share a height.
class HtmlHeightCache {
public:
    static HtmlHeightCache& instance();

    std::optional<double> getHeight(const QString& html) const;
    void setHeight(const QString& html, double height);

private:
    HtmlHeightCache() = default;
    QHash<QString, double> m_heights;
};

}  // namespace app
