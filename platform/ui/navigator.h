#pragma once

#include "platform/ui/route_kind.h"
#include "platform/ui/route_result.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace platform {

class OverlayBarrier;

// The app's route stack. Each route is a widget the navigator owns, with a name and a kind
// (page, dialog, bottom sheet). Only the top page and the overlays above it are shown; pages
// further down are hidden, not destroyed. A route that leaves the stack completes its result
// (null unless popped with one) and its widget is deleted later. The stack never loses its last
// route through pop: a screen always stays.
class Navigator : public QWidget {
    Q_OBJECT

public:
    using ResultCallback = std::function<void(const QVariant&)>;
    using NamePredicate = std::function<bool(const QString& name)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The process-wide navigator for code without a screen; the app root sets it.
    static Navigator* global();
    static void setGlobal(Navigator* navigator);
    // The nearest navigator above `widget` (not the widget itself), else the global one.
    static Navigator* of(const QWidget* widget);

    // Pushes `widget` as a new top route. The task yields the route's result once it leaves the
    // stack. A null widget, or one already on the stack, is refused and yields null at once.
    QCoro::Task<QVariant> push(QWidget* widget, const QString& name, RouteKind kind = RouteKind::Page,
                               bool dismissible = true);
    // The same with a callback for the result in place of a task.
    void push(QWidget* widget, const QString& name, ResultCallback onResult, RouteKind kind = RouteKind::Page,
              bool dismissible = true);

    // Replaces the top route with `widget`; the replaced route completes with null.
    QCoro::Task<QVariant> pushReplacement(QWidget* widget, const QString& name,
                                          RouteKind kind = RouteKind::Page, bool dismissible = true);
    // Pushes `widget`, then removes the routes below it, from the top down, until one whose name
    // satisfies `keep` (which stays, with everything under it). Removed routes complete with null.
    QCoro::Task<QVariant> pushAndRemoveUntil(QWidget* widget, const QString& name, const NamePredicate& keep,
                                             RouteKind kind = RouteKind::Page);
    // Clears the stack and pushes `widget` as its only route.
    QCoro::Task<QVariant> replaceAll(QWidget* widget, const QString& name);

    // Pops the top route with `result`. Refused (false) when it is the only route.
    bool pop(const QVariant& result = {});
    // Pops until the top route's name satisfies `stop`, never popping the last route.
    void popUntil(const NamePredicate& stop);
    bool canPop() const;
    // A back request: pops with null unless only one route is left, the top is an overlay that
    // may not be dismissed, or the route's widget declines (RouteAware::routeWillPop).
    bool maybePop();

    QStringList routeNames() const;
    QWidget* topRoute() const;
    QString topRouteName() const;
    RouteKind topRouteKind() const;
    int depth() const;
    bool contains(const QWidget* widget) const;

Q_SIGNALS:
    // The stack changed (after the new layout is in place).
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Route {
        QWidget* widget = nullptr;          // the route's own widget
        OverlayBarrier* overlay = nullptr;  // its barrier, for dialogs and sheets
        QString name;
        RouteKind kind = RouteKind::Page;
        bool dismissible = true;
        std::shared_ptr<RouteResult> result = std::make_shared<RouteResult>();
        QMetaObject::Connection destroyedConnection;
        QWidget* frame() const;  // what the navigator places: the barrier or the page
    };
    using RouteList = std::vector<std::unique_ptr<Route>>;
    struct Removed {
        std::unique_ptr<Route> route;
        QVariant result;
    };

    // Every operation is one change: `remove` takes routes off the current stack, then `added`
    // (if any) goes on top; then the layout follows, and only then do listeners run, so a
    // listener that navigates again sees a settled stack.
    void change(std::unique_ptr<Route> added, const std::function<std::vector<Removed>()>& remove);
    // The route for `widget`, or null when the widget is refused.
    std::unique_ptr<Route> makeRoute(QWidget* widget, const QString& name, RouteKind kind, bool dismissible);
    std::shared_ptr<RouteResult> pushRoute(QWidget* widget, const QString& name, RouteKind kind,
                                           bool dismissible, bool replaceTop);
    static QCoro::Task<QVariant> resultTask(std::shared_ptr<RouteResult> result);
    Removed takeAt(std::size_t index, const QVariant& result);
    void layoutRoutes();
    void dismissFromBarrier(const OverlayBarrier* overlay);
    void routeDestroyed(QWidget* widget);
    const Route* topPage() const;

    RouteList m_routes;
    bool m_closing = false;
};

}  // namespace platform
