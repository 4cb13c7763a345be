/*
 * Turns a text look into a QFont or a style-sheet fragment; both read the font family from the
 * current settings on each call.
 */
#include "app/helpers/text_style.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"

namespace app {

QFont TextStyle::font() const {
    QFont f;
    f.setFamilies(AssetHelper::fontFamilies(KitSettings::current().fontFamily));
    // QFont accepts only pixel sizes above 0, so 0.3 becomes 1.
    f.setPixelSize(std::max(1, qRound(size)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

QString TextStyle::css() const {
    const QStringList families = AssetHelper::fontFamilies(KitSettings::current().fontFamily);
    return QStringLiteral("color: %1; font-family: \"%2\"; font-size: %3px; font-weight: %4;")
        .arg(color.name(QColor::HexArgb), families.join(u"\", \""_qs))
        .arg(std::max(1, qRound(size)))
        .arg(weight);
}

}  // namespace app
