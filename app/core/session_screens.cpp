/*
 * Fills a SessionLifecycle::Screens with callables and moves it into SessionLifecycle, so that
 * session code can show a message, clear the routes for a new screen or build the welcome screen
 * through them.
 */
#include "app/core/session_screens.h"

#include <QString>
#include <QWidget>

#include "app/blocs/session/session_lifecycle.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/screen_choice.h"

namespace app {

void installSessionScreens() {
    SessionLifecycle::Screens screens;
    screens.showMessage = [](QWidget* context, const QString& text) { UIHelper::showMessage(context, text); };
    screens.replaceAll = [](QWidget* context, QWidget* screen) {
        moveTo(context, screen, {.clearRoute = true});
    };
    screens.welcomeScreen = &ScreenChoice::getCustomWelcomeScreen;
    SessionLifecycle::setScreens(std::move(screens));
}

}  // namespace app
