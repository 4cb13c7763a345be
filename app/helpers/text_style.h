#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace app {

// A text look: colour, size in logical pixels and weight, in the flavor's font family.
struct TextStyle {
    QColor color = Qt::black;
    double size = 14;
    int weight = 400;  // 100 to 900

    QFont font() const;
    // The same look as a style-sheet fragment, for widgets styled through a sheet.
    QString css() const;
    bool operator==(const TextStyle&) const = default;
};

// A raised button's look.
struct ButtonStyle {
    QColor background;
    int radius = 8;
    int elevation = 2;
    bool operator==(const ButtonStyle&) const = default;
};

}  // namespace app
