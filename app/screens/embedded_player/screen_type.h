#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What kind of screen the players lay themselves out for. This build runs on desktops; the phone
// and tablet layouts stay for the day it does not (tests set them).
enum class ScreenType { phone, tablet, desktop };

class PlayerScreen {
public:
    PlayerScreen() = delete;

    static ScreenType type();
    static void setTypeForTests(ScreenType type);

    // The system-interface requests a player makes when it enters or leaves full screen
    // (orientations, overlay modes). A desktop window has neither: they are only noted.
    static void request(const QString& what);
    static const QStringList& requests();
    static void clearRequests();
};

}  // namespace app
