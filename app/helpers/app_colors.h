/*
 * Gives fixed colours through static functions; the deleted constructor keeps the class from being
 * instantiated.
 */
#pragma once

#include <QColor>

namespace app {

// The app's seven named colours; fixed, whatever the flavor.
class AppColors {
public:
    AppColors() = delete;

    static QColor primaryColor() { return QColor::fromRgba(0xFF000000); }
    static QColor onPrimaryColor() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor secondaryColor() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor onSecondaryColor() { return QColor::fromRgba(0xFF000000); }
    static QColor bgColor() { return QColor::fromRgba(0xFFF5F5F5); }
    static QColor dashboardBgColor() { return QColor::fromRgba(0xFFF5F5F5); }
    // The digits are alpha, red, green, blue: 0xFF166BF5 is opaque with red 22, green 107, blue
    // 245.
    static QColor hyperLinkColor() { return QColor::fromRgba(0xFF166BF5); }
};

}  // namespace app
