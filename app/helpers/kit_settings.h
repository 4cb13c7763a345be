#pragma once

#include "app/config/configuration_model.h"

#include <QColor>
#include <QString>

namespace app {

// The flavor's values that the UI kit draws with, read from FlavorConfig in the kit's own types
// (colours as QColor, the font as its family name). FlavorConfig stays their one source: every
// current() reads it afresh, so a change there shows at the next read.
struct KitSettings {
    QString alias;
    QString fontFamily;
    QColor primaryColor;
    QColor primaryTextColor;
    QColor defaultAppBarIconColor;
    QColor homeAppBarColor;
    QColor homeAppBarIconColor;
    bool showOpeningBackgroundImage = true;
    bool showThumbnailsInReviewMode = false;
    bool inReviewMode = false;
    QString appId;
    QString dynamicLinkDomain;
    QString storeListingBase;
    QString chatLinkBase;
    QString videoThumbnailHost;
    // The server configuration in memory; none until start-up has one.
    ConfigurationHandle remoteAppConfig;

    // The values in force. FlavorConfig must have been created (the flavor entry does it first).
    static KitSettings current();
};

}  // namespace app
