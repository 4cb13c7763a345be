#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/screen_registry.h"

namespace testing_support {

// While it lives, the screen of route type R (or the opener of a route that opens itself) opens as
// a placeholder that keeps the route it was handed, so a test can read what a screen gives another
// feature's screen without building that screen: `standIn.last()`, or `placeholder->route<R>()`.
template <app::Route R>
class ScreenStandIn {
public:
    ScreenStandIn()
        : m_real(std::exchange(app::routeStandIn<R>, [this](const R& route) -> QWidget* {
              m_last = route;
              ++m_count;
              return app::placeholderScreen(R::name.toString(), app::anyRoute(route));
          })) {}
    // The same, the screen made by `make` (nothing opens when it returns nullptr).
    explicit ScreenStandIn(std::function<QWidget*(const R&)> make)
        : m_real(
              std::exchange(app::routeStandIn<R>, [this, make = std::move(make)](const R& route) -> QWidget* {
                  m_last = route;
                  ++m_count;
                  return make(route);
              })) {}
    ~ScreenStandIn() { app::routeStandIn<R> = std::move(m_real); }
    ScreenStandIn(const ScreenStandIn&) = delete;
    ScreenStandIn& operator=(const ScreenStandIn&) = delete;

    // The route the last screen was made with, and how many were made.
    const std::optional<R>& last() const { return m_last; }
    int count() const { return m_count; }

private:
    std::function<QWidget*(const R&)> m_real;
    std::optional<R> m_last;
    int m_count = 0;
};

// The same for a screen still known by its registered name.
class NamedScreenStandIn {
public:
    explicit NamedScreenStandIn(QString name)
        : m_name(std::move(name)), m_real(app::ScreenRegistry::factory(m_name)) {
        app::ScreenRegistry::registerScreen(m_name, placeholder(m_name));
    }
    // A screen that was not registered stays a placeholder, as it opened before.
    ~NamedScreenStandIn() {
        app::ScreenRegistry::registerScreen(m_name, m_real ? m_real : placeholder(m_name));
    }
    NamedScreenStandIn(const NamedScreenStandIn&) = delete;
    NamedScreenStandIn& operator=(const NamedScreenStandIn&) = delete;

private:
    static app::ScreenRegistry::Factory placeholder(const QString& name) {
        return [name](const QVariantMap& args) -> QWidget* { return new app::PlaceholderScreen(name, args); };
    }

    QString m_name;
    app::ScreenRegistry::Factory m_real;
};

}  // namespace testing_support
