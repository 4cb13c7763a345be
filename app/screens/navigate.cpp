#include "app/screens/navigate.h"

#include "app/core/errors/error_view.h"
#include "app/screens/placeholder_screen.h"

namespace app {

QWidget* placeholderScreen(const QString& name, AnyRoute route) {
    return new PlaceholderScreen(name, {}, std::move(route));
}

void AnyRoute::open(QWidget* context) const { open(context, MoveOptions{}); }

void AnyRoute::open(QWidget* context, const MoveOptions& options) const {
    if (m_model) m_model->open(context, options);
}

QWidget* AnyRoute::make() const {
    if (!m_model) return nullptr;
    // Screens are made in slots and timers, where an escaping exception would be neither shown
    // nor reported.
    return ErrorView::guard([this] { return m_model->make(); }, m_model->name());
}

}  // namespace app
