/*
 * Gathers the values the UI kit needs into one plain struct. All of them come from the
 * FlavorConfig singleton except the review flag, which DefaultConfig answers. The colours and
 * texts are copies, so a struct already taken does not follow later changes.
 */
#include "app/helpers/kit_settings.h"

#include "app/flavors/flavor_config.h"
#include "app/storage/default_config.h"

namespace app {

KitSettings KitSettings::current() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    KitSettings kit;
    kit.alias = flavor.alias;
    kit.fontFamily = fontFamilyName(flavor.fontFamily);
    // fromRgba() keeps the alpha part of the value; the QColor constructor that takes a QRgb would
    // ignore it.
    kit.primaryColor = QColor::fromRgba(flavor.primaryColor);
    kit.primaryTextColor = QColor::fromRgba(flavor.primaryTextColor);
    kit.defaultAppBarIconColor = QColor::fromRgba(flavor.defaultAppBarIconColor);
    kit.homeAppBarColor = QColor::fromRgba(flavor.homeAppBarColor);
    kit.homeAppBarIconColor = QColor::fromRgba(flavor.homeAppBarIconColor);
    kit.showOpeningBackgroundImage = flavor.showOpeningBackgroundImage;
    kit.showThumbnailsInReviewMode = flavor.showThumbnailsInReviewMode;
    kit.inReviewMode = DefaultConfig::inReviewMode();
    kit.appId = flavor.appId;
    kit.dynamicLinkDomain = flavor.dynamicLinkDomain;
    kit.storeListingBase = flavor.storeListingBase;
    kit.chatLinkBase = flavor.chatLinkBase;
    kit.videoThumbnailHost = flavor.videoThumbnailHost;
    kit.remoteAppConfig = flavor.remoteAppConfig;
    return kit;
}

}  // namespace app
