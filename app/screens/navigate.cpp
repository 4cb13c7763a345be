/*
 * Gives the route templates plain functions for placeholder and guarded screens, and lets a
 * type-erased route forward to the model it holds.
 */
#include "app/screens/navigate.h"

#include "app/core/errors/error_view.h"
#include "app/screens/placeholder_screen.h"

namespace app {

QWidget* placeholderScreen(const QString& name, AnyRoute route) {
    return new PlaceholderScreen(name, {}, std::move(route));
}

QWidget* guardedScreen(const QString& name, const std::function<QWidget*()>& build) {
    return ErrorView::guard(build, name);
}

void AnyRoute::open(QWidget* context) const { open(context, MoveOptions{}); }

void AnyRoute::open(QWidget* context, const MoveOptions& options) const {
    // Without a model, opening does nothing and make() returns null.
    if (m_model) m_model->open(context, options);
}

QWidget* AnyRoute::make() const {
    return m_model ? m_model->make() : nullptr;
}

}  // namespace app
