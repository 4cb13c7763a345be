#include "app/ui/button_tab_bar.h"

#include "app/helpers/app_colors.h"
#include "app/ui/tab_controller.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include "platform/ui/pressable.h"

namespace app {

ButtonTabBar::ButtonTabBar(TabController* controller, const QStringList& tabs, QWidget* parent)
    : QScrollArea(parent), m_controller(controller) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The pills are the keyboard's stops; the strip around them is none, or Right and Left would
    // scroll it instead of going from pill to pill.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setFixedHeight(kHeight + 10);
    setStyleSheet(QStringLiteral("QScrollArea, #pillRow { background: white; }"));
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("pillRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 10, 8, 0);
    layout->setSpacing(4);
    for (int i = 0; i < tabs.size(); ++i) {
        // A "&" in a label is shown, not taken as a shortcut mark.
        auto* pill = new QPushButton(QString(tabs.at(i)).replace(u'&', u"&&"_qs), row);
        pill->setFixedHeight(kHeight);
        pill->setCursor(Qt::PointingHandCursor);
        // Left and Right go from pill to pill.
        platform::Pressable::attach(pill, [pill] { pill->click(); });
        connect(pill, &QPushButton::clicked, this, [this, i] {
            if (m_controller) m_controller->animateTo(i);
        });
        layout->addWidget(pill);
        m_pills.push_back(pill);
    }
    layout->addStretch();
    setWidget(row);
    if (m_controller) connect(m_controller, &TabController::indexChanged, this, &ButtonTabBar::restyle);
    restyle();
}

void ButtonTabBar::restyle() {
    const int selected = m_controller ? m_controller->index() : 0;
    for (int i = 0; i < count(); ++i) {
        const bool on = i == selected;
        m_pills[static_cast<std::size_t>(i)]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; font-weight: %3;"
                           " border: 1px solid #D9D9D9; border-radius: 23px; padding: 0px 35px; }")
                .arg(on ? AppColors::primaryColor().name() : AppColors::secondaryColor().name(),
                     on ? AppColors::onPrimaryColor().name() : AppColors::onSecondaryColor().name())
                .arg(on ? 700 : 600));
    }
    if (selected < count()) ensureWidgetVisible(m_pills[static_cast<std::size_t>(selected)], 8, 0);
}

}  // namespace app
