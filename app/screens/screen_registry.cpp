#include "app/screens/screen_registry.h"

#include "app/core/errors/error_view.h"
#include "app/screens/home.h"
#include "app/screens/my_zone/my_zone.h"
#include "app/screens/opening.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/settings/setting.h"
#include "app/ui/my_web_view.h"

#include <QHash>

namespace app {
namespace {
QHash<QString, ScreenRegistry::Factory>& factories() {
    static QHash<QString, ScreenRegistry::Factory> table{
        {u"Home"_qs, [](const QVariantMap&) -> QWidget* { return new Home; }},
        {u"Opening"_qs, [](const QVariantMap&) -> QWidget* { return new Opening; }},
        {u"Setting"_qs, [](const QVariantMap&) -> QWidget* { return new Setting; }},
        {u"MyZone"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new MyZone(args.value(u"title"_qs, u"My Zone"_qs).toString());
         }},
        {u"MyWebView"_qs,
         [](const QVariantMap& args) -> QWidget* {
             return new MyWebView(args.value(u"url"_qs).toString(),
                                  args.value(u"showAppBar"_qs, true).toBool(),
                                  args.value(u"horizontalPadding"_qs, 0.0).toDouble());
         }},
    };
    return table;
}
}  // namespace

void ScreenRegistry::registerScreen(const QString& name, Factory factory) {
    factories().insert(name, std::move(factory));
}

bool ScreenRegistry::has(const QString& name) { return factories().contains(name); }

QWidget* ScreenRegistry::create(const ScreenTarget& target) {
    // Screens are made in slots and timers, where an escaping exception would be neither shown
    // nor reported.
    return ErrorView::guard(
        [&target]() -> QWidget* {
            auto it = factories().constFind(target.name);
            if (it != factories().constEnd()) return (*it)(target.args);
            return new PlaceholderScreen(target.name, target.args);
        },
        target.name);
}

}  // namespace app
