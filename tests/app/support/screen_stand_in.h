#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"

namespace testing_support {

// While it lives, the screen of route type R (or the opener of a route that opens itself) opens as
// a placeholder that keeps the route it was handed, so a test can read what a screen gives another
// feature's screen without building that screen: `standIn.last()`, or `placeholder->route<R>()`.
template <app::Route R>
class ScreenStandIn {
public:
    ScreenStandIn()
        : ScreenStandIn([](const R& route) -> QWidget* {
              return app::placeholderScreen(R::name.toString(), app::anyRoute(route));
          }) {}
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

}  // namespace testing_support
