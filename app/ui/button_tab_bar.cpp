#include "app/ui/button_tab_bar.h"

#include "app/helpers/app_colors.h"
#include "app/ui/tab_controller.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

namespace app {

ButtonTabBar::ButtonTabBar(TabController* controller, const QStringList& tabs, QWidget* parent)
    : QScrollArea(parent), controller_(controller) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFixedHeight(kHeight + 10);
    setStyleSheet(QStringLiteral("QScrollArea, #pillRow { background: white; }"));
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("pillRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 10, 8, 0);
    layout->setSpacing(4);
    for (int i = 0; i < tabs.size(); ++i) {
        auto* pill = new QPushButton(tabs.at(i), row);
        pill->setFixedHeight(kHeight);
        pill->setCursor(Qt::PointingHandCursor);
        connect(pill, &QPushButton::clicked, this, [this, i] {
            if (controller_) controller_->animateTo(i);
        });
        layout->addWidget(pill);
        pills_.push_back(pill);
    }
    layout->addStretch();
    setWidget(row);
    if (controller_) connect(controller_, &TabController::indexChanged, this, &ButtonTabBar::restyle);
    restyle();
}

void ButtonTabBar::restyle() {
    const int selected = controller_ ? controller_->index() : 0;
    for (int i = 0; i < count(); ++i) {
        const bool on = i == selected;
        pills_[static_cast<std::size_t>(i)]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; font-weight: %3;"
                           " border: 1px solid #D9D9D9; border-radius: 23px; padding: 0px 35px; }")
                .arg(on ? AppColors::primaryColor().name() : AppColors::secondaryColor().name(),
                     on ? AppColors::onPrimaryColor().name() : AppColors::onSecondaryColor().name())
                .arg(on ? 700 : 600));
    }
    if (selected < count()) ensureWidgetVisible(pills_[static_cast<std::size_t>(selected)], 8, 0);
}

}  // namespace app
