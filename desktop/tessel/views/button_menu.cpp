/*
 * Keeps a button's menu as a direct child under a fixed object name, which is how it is found
 * again.
 */
#include "desktop/tessel/views/button_menu.h"

#include <QAction>

namespace tessel {

namespace {
const char* const kButtonMenuName = "tessel-button-menu";
}

QMenu* buttonMenu(const TSButton* button) {
    if (!button) return nullptr;
    return button->findChild<QMenu*>(QLatin1String(kButtonMenuName), Qt::FindDirectChildrenOnly);
}

void setButtonMenu(TSButton* button, std::unique_ptr<QMenu> menu) {
    if (QMenu* old = buttonMenu(button)) {
        // It may be the menu whose entry is being chosen right now.
        old->setObjectName(QString());
        old->hide();
        // Its cleared name keeps buttonMenu from finding it while the deletion is pending.
        old->deleteLater();
    }
    if (!menu) return;
    menu->setObjectName(QLatin1String(kButtonMenuName));
    // Passing the flags keeps the menu a pop-up window, since setParent without them resets them.
    menu->setParent(button, menu->windowFlags());
    menu.release();
}

void markEntries(QMenu& menu, const QString& title) {
    for (QAction* entry : menu.actions())
        if (auto* action = qobject_cast<UIAction*>(entry)) action->setChecked(action->text() == title);
}

}  // namespace tessel
