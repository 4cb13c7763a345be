#pragma once

#include <functional>
#include <utility>

#include "app/helpers/page_route.h"
#include "app/screens/routes/any_route.h"
#include "app/screens/routes/route.h"

namespace app {

// While set, the screen of route type R is made by this in place of its makeScreen, and a route
// that opens itself pushes it in place of running its opener (tests use it through ScreenStandIn).
template <Route R>
inline std::function<QWidget*(const R&)> routeStandIn;

template <class R>
concept OpensItself = requires(QWidget* context, const R& route) {
    openRoute(context, route);
};

// A screen for a route that names no screen of its own: "<name> is not available yet".
QWidget* placeholderScreen(const QString& name, AnyRoute route = {});

// Makes a screen with `build`; when that throws, the failure is reported and an error view takes
// the screen's place (screens are made in slots and timers, where an exception would be lost).
QWidget* guardedScreen(const QString& name, const std::function<QWidget*()>& build);

// The screen of `route`, for a page that embeds it or a navigator that pushes it.
template <Route R>
QWidget* screenFor(const R& route) {
    return guardedScreen(R::name.toString(), [&route]() -> QWidget* {
        if (const auto& standIn = routeStandIn<R>) return standIn(route);
        if constexpr (OpensItself<R>) {
            return placeholderScreen(R::name.toString());
        } else {
            return makeScreen(route);
        }
    });
}

// Opens the screen of `route` on the navigator of `context` (the global one without a context):
// pushed, or by `options` replacing the top screen or clearing the stack. A screen that throws
// while it is made is reported and an error view opens in its place.
template <Route R>
void navigate(QWidget* context, R route, MoveOptions options = {}) {
    if constexpr (OpensItself<R>) {
        if (!routeStandIn<R>) {
            openRoute(context, route);
            return;
        }
    }
    moveTo(context, screenFor(route), options);
}

template <Route R>
void navigateReplacing(QWidget* context, R route) {
    navigate(context, std::move(route), {.pushReplacement = true});
}

template <Route R>
void navigateClearing(QWidget* context, R route) {
    navigate(context, std::move(route), {.clearRoute = true});
}

namespace detail {
template <Route R>
struct RouteModel final : AnyRoute::Model {
    explicit RouteModel(R r) : route(std::move(r)) {}
    QString name() const override { return R::name.toString(); }
    void open(QWidget* context, const MoveOptions& options) const override {
        navigate(context, route, options);
    }
    QWidget* make() const override { return screenFor(route); }
    const std::type_info& type() const override { return typeid(R); }
    const void* value() const override { return &route; }
    R route;
};
}  // namespace detail

template <Route R>
AnyRoute anyRoute(R route) {
    return AnyRoute(std::make_shared<const detail::RouteModel<R>>(std::move(route)));
}

}  // namespace app
