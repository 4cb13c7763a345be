#include "app/screens/home.h"

#include "app/screens/routes/home_routes.h"

#include <QVBoxLayout>

#include "app/storage/default_config.h"
#include "app/screens/home/default_home_screen.h"
#include "platform/bloc/error_reporter.h"

namespace app {

Home::Home(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Home"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--Home { background: white; }"));
    // A stored record that does not read leaves the modes as they are, as the home frame's own
    // hooks do, rather than failing the screen.
    for (void (*read)() : {&DefaultConfig::checkForGuestUser, &DefaultConfig::checkForTestUser}) {
        try {
            read();
        } catch (...) {
            platform::reportError(u"Home: stored session modes"_qs, platform::currentExceptionText());
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_screen = new DefaultHomeScreen(this);
    layout->addWidget(m_screen);
}

QWidget* makeScreen(const HomeRoute&) { return new Home; }

}  // namespace app
