#include "app/screens/home.h"

#include <QVBoxLayout>

#include "app/storage/default_config.h"
#include "app/screens/home/default_home_screen.h"

namespace app {

Home::Home(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Home"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--Home { background: white; }"));
    DefaultConfig::checkForGuestUser();
    DefaultConfig::checkForTestUser();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    screen_ = new DefaultHomeScreen(this);
    layout->addWidget(screen_);
}

}  // namespace app
