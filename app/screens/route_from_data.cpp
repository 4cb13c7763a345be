#include "app/screens/route_from_data.h"

#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/app_category_routes.h"
#include "app/screens/routes/dashboard_routes.h"
#include "app/screens/routes/home_routes.h"
#include "app/screens/routes/my_zone_routes.h"
#include "app/screens/routes/notification_routes.h"
#include "app/screens/routes/pedometer_routes.h"
#include "app/screens/routes/quick_links_routes.h"
#include "app/screens/routes/recent_activity_routes.h"
#include "app/screens/routes/search_routes.h"
#include "app/screens/routes/settings_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/screens/screen_registry.h"

#include <QHash>

namespace app {
namespace {

using Reader = AnyRoute (*)(const QVariantMap& fields);

const QHash<QString, Reader>& readers() {
    // By feature; within a feature, by name.
    static const QHash<QString, Reader> table{
        // Home, its menus and the profile.
        {u"AppCategoriesScreen"_qs, [](const QVariantMap&) { return anyRoute(AppCategoriesRoute{}); }},
        {u"Dashboard"_qs, [](const QVariantMap&) { return anyRoute(DashboardRoute{}); }},
        {u"Home"_qs, [](const QVariantMap&) { return anyRoute(HomeRoute{}); }},
        {u"MyWebView"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 MyWebViewRoute{.url = f.value(u"url"_qs).toString(),
                                .showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                .horizontalPadding = f.value(u"horizontalPadding"_qs, 0.0).toDouble(),
                                .roomMessages = f.value(u"roomMessages"_qs, false).toBool(),
                                .title = f.value(u"title"_qs).toString()});
         }},
        {u"MyZone"_qs,
         [](const QVariantMap& f) {
             return anyRoute(MyZoneRoute{.title = f.value(u"title"_qs, u"My Zone"_qs).toString()});
         }},
        {u"NotificationHistoryScreen"_qs,
         [](const QVariantMap&) { return anyRoute(NotificationHistoryRoute{}); }},
        {u"Opening"_qs, [](const QVariantMap&) { return anyRoute(OpeningRoute{}); }},
        {u"PedometerScreen"_qs, [](const QVariantMap&) { return anyRoute(PedometerRoute{}); }},
        {u"QuickLinks"_qs,
         [](const QVariantMap& f) {
             return anyRoute(QuickLinksRoute{.title = f.value(u"title"_qs, u"Quick Links"_qs).toString()});
         }},
        {u"RecentActivityScreen"_qs, [](const QVariantMap&) { return anyRoute(RecentActivityRoute{}); }},
        {u"Search"_qs, [](const QVariantMap&) { return anyRoute(SearchRoute{}); }},
        {u"Setting"_qs, [](const QVariantMap&) { return anyRoute(SettingRoute{}); }},
        // The catalogue, courses and study material.
        // Tests, quizzes and results.
        // Players, live classes, chats and the community.
        // The store and payments.
    };
    return table;
}

// A screen not yet given a route of its own, still made by its registered name.
class RegisteredScreen final : public AnyRoute::Model {
public:
    explicit RegisteredScreen(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        if (!options.clearRoute && !options.pushReplacement) {
            ScreenRegistry::open(context, m_target.name, m_target.args);
            return;
        }
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return ScreenRegistry::create(target); }, target.name, options);
    }
    QWidget* make() const override { return ScreenRegistry::create(m_target); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

// A name no screen answers to: the page that says so, with the fields it came with.
class Unavailable final : public AnyRoute::Model {
public:
    explicit Unavailable(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return new PlaceholderScreen(target.name, target.args); }, target.name,
            options);
    }
    QWidget* make() const override { return new PlaceholderScreen(m_target.name, m_target.args); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

}  // namespace

std::optional<AnyRoute> routeFromData(const QString& name, const QVariantMap& fields) {
    if (Reader read = readers().value(name)) return read(fields);
    if (ScreenRegistry::has(name) || ScreenRegistry::opener(name))
        return AnyRoute(std::make_shared<const RegisteredScreen>(ScreenTarget{name, fields}));
    return std::nullopt;
}

AnyRoute routeOf(const ScreenTarget& target) {
    if (auto route = routeFromData(target.name, target.args)) return *std::move(route);
    return AnyRoute(std::make_shared<const Unavailable>(target));
}

}  // namespace app
