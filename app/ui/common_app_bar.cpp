/*
 * Builds a one-row bar from a leading control and a title, and decides whether its own back button
 * shows. A caller's control takes the leading slot for good; without one the bar makes a back
 * button, and updateBack() runs at construction and again on each show. The second check matters
 * because the bar may be built before its page is in a navigator.
 */
#include "app/ui/common_app_bar.h"

#include "app/helpers/kit_settings.h"
#include "app/helpers/style_helper.h"
#include "app/ui/back_arrow_button.h"
#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace app {

CommonAppBar::CommonAppBar(QWidget* leading, const QString& titleText, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("commonAppBar"));
    // The selector names this one widget, so the background is not passed down to the child
    // controls.
    setStyleSheet(QStringLiteral("#commonAppBar { background: %1; }")
                      .arg(KitSettings::current().homeAppBarColor.name()));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 16, 0);
    row->setSpacing(0);
    if (leading) {
        leading->setParent(this);
        leading->setFixedWidth(kLeadingWidth);
        row->addWidget(leading);
    } else {
        m_back = new BackArrowButton(this);
        m_back->setFixedWidth(kLeadingWidth);
        row->addWidget(m_back);
    }
    m_title = new QLabel(titleText, this);
    m_title->setStyleSheet(StyleHelper::mainHeadingStyle().css());
    row->addWidget(m_title, 1, Qt::AlignLeft | Qt::AlignVCenter);
    updateBack();
}

QString CommonAppBar::title() const { return m_title->text(); }

void CommonAppBar::setTitle(const QString& titleText) { m_title->setText(titleText); }

void CommonAppBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateBack();
}

void CommonAppBar::updateBack() {
    // Null when the caller gave a leading control, which stays visible whatever the navigator
    // holds.
    if (!m_back) return;
    // The page can go back when it is a route of a navigator that holds more than it.
    auto* navigator = platform::Navigator::of(this);
    bool canGoBack = false;
    // Climbs to the nearest ancestor that is a route of the navigator. Without a navigator, or
    // with no such ancestor, the button stays hidden.
    for (QWidget* above = parentWidget(); navigator && above; above = above->parentWidget()) {
        if (navigator->contains(above)) {
            canGoBack = navigator->canPop();
            break;
        }
    }
    m_back->setVisible(canGoBack);
}

}  // namespace app
