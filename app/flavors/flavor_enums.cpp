#include "app/flavors/flavor_enums.h"

namespace app {

QString toString(Flavors value) {
    return value == Flavors::orvallis ? QStringLiteral("Flavors.orvallis")
                                      : QStringLiteral("Flavors.velmora_classes");
}
QString toString(Themes value) {
    const int position = static_cast<int>(value);
    return position == 0 ? QStringLiteral("Themes.themeOne") : QStringLiteral("Themes.theme%1").arg(position);
}
QString toString(Fonts) { return QStringLiteral("Fonts.poppins"); }
QString fontFamilyName(Fonts) { return QStringLiteral("Poppins"); }

}  // namespace app
