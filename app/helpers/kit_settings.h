#pragma once

#include "app/config/configuration_model.h"

#include <QColor>
#include <QString>

namespace app {

// The flavor's build settings that the UI kit reads, in one place: the flavor key of the asset
// folders, the brand colours, and the outside addresses the link helpers build on.
struct KitSettings {
    QString flavor = QStringLiteral("velmora_classes");
    QString alias = QStringLiteral("velmora_classes");
    QString theme = QStringLiteral("themeOne");
    QString fontFamily = QStringLiteral("Poppins");
    QColor primaryColor = QColor(0xF3, 0x8D, 0x1B);
    QColor primaryTextColor = Qt::white;
    QColor defaultAppBarIconColor = Qt::black;
    QColor homeAppBarColor = Qt::white;
    QColor homeAppBarIconColor = Qt::black;
    bool showOpeningBackgroundImage = true;
    bool allowInternationalPhoneNumberForLogin = true;
    bool showThumbnailsInReviewMode = false;
    bool inReviewMode = false;
    QString appId;
    QString dynamicLinkDomain;
    QString storeListingBase = QStringLiteral("https://apps.apple.com/app/id");
    QString chatLinkBase = QStringLiteral("https://wa.me/");
    QString videoThumbnailHost = QStringLiteral("https://img.youtube.com");
    // The server configuration in memory; none until start-up has one.
    ConfigurationHandle remoteAppConfig;

    // The settings in force; tests change them through mutable().
    static const KitSettings& current();
    static KitSettings& mutableCurrent();
};

}  // namespace app
