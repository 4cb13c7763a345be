/*
 * Keeps a stack of routes and shows the topmost page with the overlays above it. Pushes, pops,
 * replacements and widgets deleted from outside all end in change, which runs the caller's
 * removal, adds the new route, lays out the stack, and only then tells listeners and completes
 * results. A result is shared between the route and whoever waits for it, so it can outlive the
 * route. A navigator that is closing refuses new routes and pops.
 */
#include "platform/ui/navigator.h"

#include "platform/ui/freed_memory.h"
#include "platform/ui/overlay_barrier.h"
#include "platform/ui/route_aware.h"

#include <QPointer>
#include <QtDebug>

namespace platform {

namespace {
// The QPointer turns null when its navigator is destroyed, so global() gives null rather than a
// dangling pointer.
QPointer<Navigator>& globalSlot() {
    static QPointer<Navigator> slot;
    return slot;
}
}  // namespace

// For an overlay whose content has been destroyed this still gives the barrier, so change can
// remove it; for a page in that state it gives null.
QWidget* Navigator::Route::frame() const {
    if (overlay) return overlay;
    return widget;
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {}

Navigator::~Navigator() {
    // Set before any result is delivered: a handler that pushes or pops in answer is then refused.
    m_closing = true;
    // Cleared ahead of the results below, so their handlers no longer reach this navigator through
    // global().
    if (globalSlot() == this) globalSlot() = nullptr;
    // Awaiting screens hear a null result rather than waiting forever; the widgets are still
    // alive here and go with this navigator's children.
    RouteList routes = std::move(m_routes);
    m_routes.clear();
    // The child widgets are destroyed after this body has run, and their destroyed signals must
    // not lead back into routeDestroyed.
    for (auto& route : routes) QObject::disconnect(route->destroyedConnection);
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) (*it)->result->complete({});
}

Navigator* Navigator::global() { return globalSlot(); }

void Navigator::setGlobal(Navigator* navigator) { globalSlot() = navigator; }

Navigator* Navigator::of(const QWidget* widget) {
    // The walk starts at the parent, so a navigator passed in gets the one around it. A null
    // widget goes straight to the global one, which may be null too.
    for (const QWidget* above = widget ? widget->parentWidget() : nullptr; above;
         above = above->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(above))) return navigator;
    }
    return global();
}

std::unique_ptr<Navigator::Route> Navigator::makeRoute(QWidget* widget, const QString& name, RouteKind kind,
                                                       bool dismissible) {
    if (!widget) {
        qWarning() << "Navigator: refused a route without a widget:" << name;
        return nullptr;
    }
    // Taking in the navigator itself or one of its ancestors would make a loop of parents. A
    // widget refused here is not deleted and stays with the caller.
    if (contains(widget) || widget == this || widget->isAncestorOf(this)) {
        qWarning() << "Navigator: refused a widget that is already on the stack:" << name;
        return nullptr;
    }
    // Nobody will take over a widget handed to a closing navigator, so one without a parent is
    // deleted here; one with a parent is left to that parent.
    if (m_closing) {
        if (!widget->parent()) widget->deleteLater();
        return nullptr;
    }
    auto route = std::make_unique<Route>();
    route->widget = widget;
    route->name = name;
    route->kind = kind;
    route->dismissible = dismissible;
    if (isOverlay(kind)) {
        // The barrier becomes the navigator's child and the content the barrier's, so deleting the
        // barrier later takes the content with it.
        auto* overlay = new OverlayBarrier(widget, kind, this);
        route->overlay = overlay;
        connect(overlay, &OverlayBarrier::barrierClicked, this,
                [this, overlay] { dismissFromBarrier(overlay); });
        connect(overlay, &OverlayBarrier::escapePressed, this,
                [this, overlay] { dismissFromBarrier(overlay); });
    } else {
        // Reparenting hides the widget; layoutRoutes shows it once it is on the stack.
        widget->setParent(this);
    }
    // By the time this signal comes the widget is mostly torn down, so routeDestroyed uses the
    // pointer only for comparison.
    route->destroyedConnection =
        connect(widget, &QObject::destroyed, this, [this, widget] { routeDestroyed(widget); });
    return route;
}

std::shared_ptr<RouteResult> Navigator::pushRoute(QWidget* widget, const QString& name, RouteKind kind,
                                                  bool dismissible, bool replaceTop) {
    auto route = makeRoute(widget, name, kind, dismissible);
    if (!route) return nullptr;
    // Copied first, because the route is moved away on the next line and may be gone before change
    // returns.
    auto result = route->result;
    change(std::move(route), [&] {
        std::vector<Removed> removed;
        // On an empty stack there is nothing to replace and this is a plain push.
        if (replaceTop && !m_routes.empty()) removed.push_back(takeAt(m_routes.size() - 1, {}));
        return removed;
    });
    return result;
}

QCoro::Task<QVariant> Navigator::resultTask(std::shared_ptr<RouteResult> result) {
    if (!result) co_return QVariant();
    co_return co_await RouteResult::wait(std::move(result));
}

QCoro::Task<QVariant> Navigator::push(QWidget* widget, const QString& name, RouteKind kind,
                                      bool dismissible) {
    return resultTask(pushRoute(widget, name, kind, dismissible, false));
}

void Navigator::push(QWidget* widget, const QString& name, ResultCallback onResult, RouteKind kind,
                     bool dismissible) {
    auto result = pushRoute(widget, name, kind, dismissible, false);
    if (!result) {
        // A refused push calls back at once, before push returns.
        if (onResult) onResult(QVariant());
        return;
    }
    result->onComplete(std::move(onResult));
}

QCoro::Task<QVariant> Navigator::pushReplacement(QWidget* widget, const QString& name, RouteKind kind,
                                                 bool dismissible) {
    return resultTask(pushRoute(widget, name, kind, dismissible, true));
}

QCoro::Task<QVariant> Navigator::pushAndRemoveUntil(QWidget* widget, const QString& name,
                                                    const NamePredicate& keep, RouteKind kind) {
    auto route = makeRoute(widget, name, kind, true);
    if (!route) return resultTask(nullptr);
    auto result = route->result;
    change(std::move(route), [&] {
        std::vector<Removed> removed;
        // With home, list and detail on the stack and a `keep` that accepts home, detail and list
        // go, and the new route lands on home. An empty `keep` takes everything off, the last
        // route included.
        while (!m_routes.empty() && !(keep && keep(m_routes.back()->name)))
            removed.push_back(takeAt(m_routes.size() - 1, {}));
        return removed;
    });
    return resultTask(std::move(result));
}

QCoro::Task<QVariant> Navigator::replaceAll(QWidget* widget, const QString& name) {
    return pushAndRemoveUntil(widget, name, {});
}

bool Navigator::pop(const QVariant& result) {
    if (m_closing || m_routes.size() <= 1) return false;
    change(nullptr, [&] {
        std::vector<Removed> removed;
        removed.push_back(takeAt(m_routes.size() - 1, result));
        return removed;
    });
    return true;
}

void Navigator::popUntil(const NamePredicate& stop) {
    if (m_closing) return;
    change(nullptr, [&] {
        std::vector<Removed> removed;
        // If the top already satisfies `stop`, nothing is taken and change returns without a
        // signal.
        while (m_routes.size() > 1 && !(stop && stop(m_routes.back()->name)))
            removed.push_back(takeAt(m_routes.size() - 1, {}));
        return removed;
    });
}

bool Navigator::canPop() const { return !m_closing && m_routes.size() > 1; }

bool Navigator::maybePop() {
    if (!canPop()) return false;
    const Route& top = *m_routes.back();
    // The flag counts for overlays only; a page pushed as not dismissible can still be left by a
    // back request.
    if (isOverlay(top.kind) && !top.dismissible) return false;
    // The route's widget is asked last, only when the pop would otherwise go ahead.
    if (auto* aware = dynamic_cast<RouteAware*>(top.widget); aware && !aware->routeWillPop()) return false;
    return pop();
}

Navigator::Removed Navigator::takeAt(std::size_t index, const QVariant& result) {
    Removed removed{std::move(m_routes[index]), result};
    m_routes.erase(m_routes.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

void Navigator::change(std::unique_ptr<Route> added, const std::function<std::vector<Removed>()>& remove) {
    // Kept only to compare addresses. The removed routes live in `removed` until the end, so no
    // other route can take over this address meanwhile.
    const Route* pageBefore = topPage();
    std::vector<Removed> removed = remove();
    const Route* addedRoute = added.get();
    if (added) m_routes.push_back(std::move(added));
    if (removed.empty() && !addedRoute) return;

    for (auto& gone : removed) {
        QObject::disconnect(gone.route->destroyedConnection);
        if (QWidget* frame = gone.route->frame()) {
            frame->hide();
            // Deleted later because the call may come from one of this widget's own handlers, such
            // as the click that closes it. Until then it has to be hidden.
            frame->deleteLater();
        }
    }
    if (!removed.empty()) FreedMemory::returnSoon();
    layoutRoutes();

    // With the focus on the barrier, Escape reaches it and typing no longer goes to the route
    // below.
    if (!m_routes.empty() && m_routes.back()->overlay) m_routes.back()->overlay->setFocus();

    // Listeners run last; each may navigate again, or even destroy this navigator, so nothing
    // below touches members. The removed routes stay alive until their results are delivered.
    const Route* pageAfter = topPage();
    QPointer<QWidget> shownAgain;
    // Popping detail from home and detail tells home it is shown again. Closing a dialog over home
    // does not, since home was the top page all along. The QPointer covers a stackChanged listener
    // that deletes the page.
    if (pageAfter && pageAfter != pageBefore && pageAfter != addedRoute) shownAgain = pageAfter->widget;
    Q_EMIT stackChanged();
    if (shownAgain) {
        if (auto* aware = dynamic_cast<RouteAware*>(shownAgain.data())) aware->routeShownAgain();
    }
    for (auto& gone : removed) gone.route->result->complete(gone.result);
}

void Navigator::layoutRoutes() {
    std::size_t firstShown = 0;
    // Counts down to 0 without wrapping the unsigned index. With no page on the stack firstShown
    // stays 0 and every route is shown.
    for (std::size_t i = m_routes.size(); i-- > 0;) {
        if (m_routes[i]->kind == RouteKind::Page) {
            firstShown = i;
            break;
        }
    }
    for (std::size_t i = 0; i < m_routes.size(); ++i) {
        QWidget* frame = m_routes[i]->frame();
        if (!frame) continue;
        if (i < firstShown) {
            frame->hide();
            continue;
        }
        frame->setGeometry(rect());
        frame->show();
        // Raising from the bottom up leaves the top route in front. For pages A and B and a
        // dialog, A is hidden, B raised, then the dialog.
        frame->raise();
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutRoutes();
}

void Navigator::dismissFromBarrier(const OverlayBarrier* overlay) {
    if (m_routes.empty()) return;
    const Route& top = *m_routes.back();
    // A barrier that lies under another route, or has left the stack and awaits deletion, is not
    // the top one and is ignored.
    if (top.overlay != overlay || !top.dismissible) return;
    pop();
}

void Navigator::routeDestroyed(QWidget* widget) {
    if (m_closing) return;
    // Deleted from outside: the route leaves the stack as if removed, with a null result.
    for (std::size_t i = 0; i < m_routes.size(); ++i) {
        if (m_routes[i]->widget != widget) continue;
        // Cleared before change runs, so that frame() cannot hand it the dying page to hide and
        // delete.
        m_routes[i]->widget = nullptr;
        change(nullptr, [&] {
            std::vector<Removed> removed;
            removed.push_back(takeAt(i, {}));
            return removed;
        });
        // The stack has changed and a listener may even have destroyed the navigator, so the loop
        // must not continue.
        return;
    }
}

const Navigator::Route* Navigator::topPage() const {
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        if ((*it)->kind == RouteKind::Page) return it->get();
    }
    return nullptr;
}

QStringList Navigator::routeNames() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_routes.size()));
    for (const auto& route : m_routes) names << route->name;
    return names;
}

QWidget* Navigator::topRoute() const { return m_routes.empty() ? nullptr : m_routes.back()->widget; }

QString Navigator::topRouteName() const { return m_routes.empty() ? QString() : m_routes.back()->name; }

// An empty stack also answers Page; depth() tells the two apart.
RouteKind Navigator::topRouteKind() const {
    return m_routes.empty() ? RouteKind::Page : m_routes.back()->kind;
}

int Navigator::depth() const { return static_cast<int>(m_routes.size()); }

bool Navigator::contains(const QWidget* widget) const {
    if (!widget) return false;
    for (const auto& route : m_routes) {
        if (route->widget == widget) return true;
    }
    return false;
}

}  // namespace platform
