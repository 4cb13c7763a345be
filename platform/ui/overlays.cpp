/*
 * Opens content as a dialog or bottom sheet on a given navigator and hands back the task that
 * yields its result.
 */
#include "platform/ui/overlays.h"

#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/navigator.h"

namespace platform {

QCoro::Task<QVariant> showDialog(Navigator& navigator, QWidget* content, bool dismissible,
                                 const QString& name) {
    // Attached before the push, so that the filter is in place for the Show event that sets the
    // first focus.
    KeyboardNavigation::attach(content);
    return navigator.push(content, name, RouteKind::Dialog, dismissible);
}

QCoro::Task<QVariant> showBottomSheet(Navigator& navigator, QWidget* content, bool dismissible,
                                      const QString& name) {
    return navigator.push(content, name, RouteKind::BottomSheet, dismissible);
}

}  // namespace platform
