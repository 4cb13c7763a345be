/*
 * Opens widgets as screens on a navigator. Each moveTo() ends in the overload that takes a
 * finished widget, which prepares it with pageRoute() and then clears, replaces or pushes. The
 * builder overload first runs the builder under ErrorView::guard().
 */
#include "app/helpers/page_route.h"

#include "app/core/errors/error_view.h"
#include "app/ui/keyboard_navigation.h"
#include "app/ui/slide_up_transition.h"
#include "platform/ui/navigator.h"

#include <QLoggingCategory>
#include <QWidget>

namespace app {

namespace {
Q_LOGGING_CATEGORY(lcNavigation, "velmora.navigation", QtWarningMsg)
}  // namespace

QString pageRoute(QWidget* component) {
    if (!component) return {};
    QString name = component->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(component->metaObject()->className());
        // Keeps the part after the last "::", so "app::HomePage" becomes "HomePage".
        name = name.section(QStringLiteral("::"), -1);
    }
    SlideUpTransition::attach(component);
    KeyboardNavigation::attach(component);
    return name;
}

void moveTo(QWidget* context, QWidget* component, MoveOptions options) {
    qCDebug(lcNavigation) << "Navigating to =>" << component;
    if (!component) return;
    auto* navigator = context ? platform::Navigator::of(context) : platform::Navigator::global();
    if (!navigator) {
        // This function takes over the widget, so without a navigator it must delete it here or it
        // would leak.
        delete component;
        return;
    }
    const QString name = pageRoute(component);
    // The predicate refuses every route, so the removal does not stop at an earlier screen.
    if (options.clearRoute) {
        (void)navigator->pushAndRemoveUntil(component, name, [](const QString&) { return false; });
    } else if (options.pushReplacement) {
        (void)navigator->pushReplacement(component, name);
    } else {
        (void)navigator->push(component, name);
    }
}

void moveTo(QWidget* context, const std::function<QWidget*()>& build, const QString& what,
            MoveOptions options) {
    moveTo(context, ErrorView::guard(build, what), options);
}

}  // namespace app
