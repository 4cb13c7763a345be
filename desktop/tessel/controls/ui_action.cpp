#include "desktop/tessel/controls/ui_action.h"

#include <QMenu>

namespace tessel {

UIAction::UIAction(const QString& title, Handler handler, QObject* parent)
    : QAction(title, parent), m_handler(std::move(handler)) {
    // Checkable so a menu can mark the chosen entry, but choosing must not toggle the mark.
    setCheckable(true);
    setChecked(false);
    connect(this, &QAction::triggered, this, &UIAction::menuPressed);
}

void UIAction::menuPressed() {
    // Qt toggles a checkable entry before it reports the choice: undo that.
    setChecked(!isChecked());
    if (m_handler) m_handler(this);
}

std::unique_ptr<QMenu> makeMenu(const QString& title, const std::vector<UIAction*>& children) {
    auto menu = std::make_unique<QMenu>(title);
    for (UIAction* child : children) {
        child->setParent(menu.get());
        menu->addAction(child);
    }
    return menu;
}

}  // namespace tessel
