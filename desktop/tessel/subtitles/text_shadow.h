#pragma once

#include <QColor>
#include <QPointF>
#include <optional>

namespace tessel {

// A text shadow; a fresh one is the platform default, a third-opaque black without offset or blur.
struct TextShadow {
    QPointF offset;
    double blurRadius = 0;
    std::optional<QColor> color = QColor(0, 0, 0, 85);

    bool operator==(const TextShadow&) const = default;
};

}  // namespace tessel
