/*
 * Holds the screen type and the noted requests in function-local statics, so all callers share one
 * state for the whole process; requests pile up until clearRequests() empties them.
 */
#include "app/screens/embedded_player/screen_type.h"

namespace app {
namespace {

ScreenType& currentType() {
    static ScreenType type = ScreenType::desktop;
    return type;
}

QStringList& noted() {
    static QStringList requests;
    return requests;
}

}  // namespace

ScreenType PlayerScreen::type() { return currentType(); }
void PlayerScreen::setTypeForTests(ScreenType type) { currentType() = type; }
void PlayerScreen::request(const QString& what) { noted().append(what); }
const QStringList& PlayerScreen::requests() { return noted(); }
void PlayerScreen::clearRequests() { noted().clear(); }

}  // namespace app
