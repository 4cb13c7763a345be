/*
 * An app-bar button that opens its target screen on click and hides itself by a switch in the
 * stored server configuration. The constructor sets the first visibility through refresh, and home
 * calls refresh again when a new configuration arrives.
 */
#include "app/screens/home/home_app_bar_button.h"

#include "app/helpers/asset_helper.h"
#include "app/storage/default_config.h"
#include "app/helpers/page_route.h"
#include "app/storage/local_repo.h"
#include "app/screens/route_from_data.h"

namespace app {

HomeAppBarButton::HomeAppBarButton(const QIcon& icon, Switch toolbarSwitch, ScreenTarget target,
                                   QWidget* parent)
    : QToolButton(parent), m_switch(toolbarSwitch), m_target(std::move(target)) {
    // A target named Search gives the object name SearchButton.
    setObjectName(m_target.name + u"Button"_qs);
    setIcon(icon);
    setIconSize({24, 24});
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] { moveTo(this, routeOf(m_target).make()); });
    refresh();
}

HomeAppBarButton* HomeAppBarButton::search(QWidget* parent) {
    return new HomeAppBarButton(AssetHelper::searchIconImage(), &Sections::TOOLBAR_SEARCH, {u"Search"_qs, {}},
                                parent);
}

void HomeAppBarButton::refresh() {
    ConfigurationHandle configuration;
    try {
        configuration = LocalRepo::getConfiguration();
    } catch (...) {
        // A stored copy this build cannot read is no configuration: the button stays hidden.
    }
    // The pointer may be null here; isShown checks it before reading a switch.
    setVisible(isShown(configuration.get(), m_switch, DefaultConfig::inReviewMode()));
}

bool HomeAppBarButton::isShown(const ConfigurationModel* configuration, Switch toolbarSwitch,
                               bool inReviewMode) {
    if (!configuration || inReviewMode) return false;
    const ConfigText& value = configuration->sections.*toolbarSwitch;
    // Only the exact text 1 shows the button: an unset switch, 0 or true hides it.
    return value && *value == "1";
}

}  // namespace app
