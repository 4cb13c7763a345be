/*
 * Shows three pills in a row and writes the index of the tapped one, 0 to 2, into a shared
 * ValueNotifier. The highlight is held separately in m_highlighted, so the pills also work when no
 * notifier is given.
 */
#include "app/ui/vertical_tab_bar.h"

#include "app/helpers/app_colors.h"
#include "app/ui/value_notifier.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace app {

VerticalTabBar::VerticalTabBar(ValueNotifier* selectedTab, QWidget* parent)
    : QWidget(parent), m_selectedTab(selectedTab) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const std::array<QString, 3> captions = {QStringLiteral("Download Assignment"),
                                             QStringLiteral("Upload Assignment"),
                                             QStringLiteral("View Result")};
    for (int i = 0; i < 3; ++i) {
        auto* pill = new QPushButton(captions[static_cast<std::size_t>(i)], this);
        pill->setCursor(Qt::PointingHandCursor);
        connect(pill, &QPushButton::clicked, this, [this, i] {
            // Listeners of the notifier run inside this call, before the highlight moves. A second
            // tap on the same pill sends no signal, because setValue() ignores an equal value.
            if (m_selectedTab) m_selectedTab->setValue(i);
            m_highlighted = i;
            restyle();
        });
        row->addWidget(pill);
        m_pills[static_cast<std::size_t>(i)] = pill;
    }
    row->addStretch();
    // Has to follow the loop, since restyle() touches all three entries of m_pills.
    restyle();
}

// Restyles every pill, so the one highlighted before loses its colours without being remembered.
void VerticalTabBar::restyle() {
    for (int i = 0; i < 3; ++i) {
        const bool on = i == m_highlighted;
        m_pills[static_cast<std::size_t>(i)]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; font-size: 14px;"
                           " font-weight: 600; padding: 10px 20px; margin: 0px 5px;"
                           " border: 1px solid #D9D9D9; border-radius: 18px; }")
                .arg(on ? AppColors::primaryColor().name() : AppColors::secondaryColor().name(),
                     on ? QStringLiteral("white") : AppColors::primaryColor().name()));
    }
}

}  // namespace app
