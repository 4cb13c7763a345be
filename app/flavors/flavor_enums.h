#pragma once

#include <QString>

namespace app {

// The institute flavors of this source tree; this build carries only its own.
enum class Flavors { velmora_classes };
// Home tile themes, in the tile builder's order.
enum class Themes { themeOne };
// Selectable font families.
enum class Fonts { poppins };

// "<Enumeration>.<value>".
QString toString(Flavors value);
QString toString(Themes value);
QString toString(Fonts value);
// The family name a font value stands for ("Poppins").
QString fontFamilyName(Fonts value);

}  // namespace app
