#include "app/flavors/flavor_enums.h"

namespace app {

QString toString(Flavors) { return QStringLiteral("Flavors.velmora_classes"); }
QString toString(Themes) { return QStringLiteral("Themes.themeOne"); }
QString toString(Fonts) { return QStringLiteral("Fonts.poppins"); }
QString fontFamilyName(Fonts) { return QStringLiteral("Poppins"); }

}  // namespace app
