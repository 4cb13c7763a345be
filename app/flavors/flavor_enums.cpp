/*
 * Turns flavor, theme and font values into text, by a switch for flavors and by arithmetic on the
 * position for themes.
 */
#include "app/flavors/flavor_enums.h"

namespace app {

QString toString(Flavors value) {
    switch (value) {
        case Flavors::orvallis:
            return QStringLiteral("Flavors.orvallis");
        case Flavors::lumcrest:
            return QStringLiteral("Flavors.lumcrest");
        case Flavors::lumcrest2:
            return QStringLiteral("Flavors.lumcrest2");
        case Flavors::lumcrest3:
            return QStringLiteral("Flavors.lumcrest3");
        case Flavors::plimsworth:
            return QStringLiteral("Flavors.plimsworth");
        case Flavors::velmora_classes:
            // Leaves the switch for the final return, which a value outside the listed enumerators
            // also reaches.
            break;
    }
    return QStringLiteral("Flavors.velmora_classes");
}
bool isLumcrest(Flavors value) {
    return value == Flavors::lumcrest || value == Flavors::lumcrest2 || value == Flavors::lumcrest3;
}
QString toString(Themes value) {
    const int position = static_cast<int>(value);
    // Position 0 has its own name, and after it position and number agree: 1 gives
    // "Themes.theme1", 82 gives "Themes.theme82". Inserting or reordering enumerators would break
    // that match.
    return position == 0 ? QStringLiteral("Themes.themeOne") : QStringLiteral("Themes.theme%1").arg(position);
}
QString toString(Fonts) { return QStringLiteral("Fonts.poppins"); }
QString fontFamilyName(Fonts) { return QStringLiteral("Poppins"); }

}  // namespace app
