/*
 * Keeps a tab bar and a TabController on one index in both directions: a selection in the bar
 * animates the controller, and an index change in the controller selects the tab.
 */
#include "app/ui/underline_tab_bar.h"

#include "app/helpers/app_colors.h"
#include "app/ui/tab_controller.h"

namespace app {

UnderlineTabBar::UnderlineTabBar(TabController* controller, const QStringList& tabs, QWidget* parent)
    : QTabBar(parent) {
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(false);
    // A "&" in a label is shown, not taken as a shortcut mark.
    for (const auto& tab : tabs) addTab(QString(tab).replace(u'&', u"&&"_qs));
    setStyleSheet(QStringLiteral("QTabBar::tab { background: white; border: none; font-size: 16px;"
                                 " font-weight: 500; padding: 10px 0px 10px 16px; margin: 0px; }"
                                 "QTabBar::tab:selected { color: %1; border-bottom: 2px solid %1; }")
                      .arg(AppColors::primaryColor().name()));
    if (!controller) return;
    // Taken over before the signals are connected, so this first selection does not start an
    // animation. Later echoes die out because QTabBar emits currentChanged only when its index
    // really changes.
    setCurrentIndex(controller->index());
    connect(this, &QTabBar::currentChanged, controller, &TabController::animateTo);
    connect(controller, &TabController::indexChanged, this,
            [this](int index, bool) { setCurrentIndex(index); });
}

}  // namespace app
