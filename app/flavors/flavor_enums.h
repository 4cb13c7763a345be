#pragma once

#include <QString>

namespace app {

// The institute flavors of this source tree; this build runs as its own, the others choose
// their client designs where a screen has one. The Lumcrest client ships three builds that share
// its designs.
enum class Flavors { velmora_classes, orvallis, lumcrest, lumcrest2, lumcrest3, plimsworth };
// One of the Lumcrest client's builds.
bool isLumcrest(Flavors value);
// Home tile themes: only a value's position (0 to 82) matters, it picks the tile look.
enum class Themes {
    themeOne,
    // clang-format off
    theme1, theme2, theme3, theme4, theme5, theme6, theme7, theme8, theme9, theme10, theme11, theme12, theme13, theme14, theme15, theme16, theme17, theme18, theme19, theme20, theme21, theme22, theme23, theme24, theme25, theme26, theme27, theme28, theme29, theme30, theme31, theme32, theme33, theme34, theme35, theme36, theme37, theme38, theme39, theme40, theme41, theme42, theme43, theme44, theme45, theme46, theme47, theme48, theme49, theme50, theme51, theme52, theme53, theme54, theme55, theme56, theme57, theme58, theme59, theme60, theme61, theme62, theme63, theme64, theme65, theme66, theme67, theme68, theme69, theme70, theme71, theme72, theme73, theme74, theme75, theme76, theme77, theme78, theme79, theme80, theme81, theme82
    // clang-format on
};
inline constexpr int kThemeCount = 83;
// Window classes the tile settings are given for.
enum class ScreenClass { phone, tablet };
// Selectable font families.
enum class Fonts { poppins };

// "<Enumeration>.<value>".
QString toString(Flavors value);
QString toString(Themes value);
QString toString(Fonts value);
// The family name a font value stands for ("Poppins").
QString fontFamilyName(Fonts value);

}  // namespace app
