#include "app/ui/common_app_bar.h"

#include "app/helpers/kit_settings.h"
#include "app/helpers/style_helper.h"
#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace app {

CommonAppBar::CommonAppBar(QWidget* leading, const QString& titleText, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("commonAppBar"));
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
        back_ = new QToolButton(this);
        back_->setArrowType(Qt::LeftArrow);
        back_->setAutoRaise(true);
        back_->setFixedWidth(kLeadingWidth);
        back_->setAccessibleName(QStringLiteral("Back"));
        back_->setStyleSheet(QStringLiteral("color: %1;")
                                 .arg(KitSettings::current().defaultAppBarIconColor.name()));
        connect(back_, &QToolButton::clicked, this, [this] {
            if (auto* navigator = platform::Navigator::of(this)) navigator->maybePop();
        });
        row->addWidget(back_);
    }
    title_ = new QLabel(titleText, this);
    title_->setStyleSheet(StyleHelper::mainHeadingStyle().css());
    row->addWidget(title_, 1, Qt::AlignLeft | Qt::AlignVCenter);
    updateBack();
}

QString CommonAppBar::title() const {
    return title_->text();
}

void CommonAppBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateBack();
}

void CommonAppBar::updateBack() {
    if (!back_) return;
    // The page can go back when it is a route of a navigator that holds more than it.
    auto* navigator = platform::Navigator::of(this);
    bool canGoBack = false;
    for (QWidget* above = parentWidget(); navigator && above; above = above->parentWidget()) {
        if (navigator->contains(above)) {
            canGoBack = navigator->canPop();
            break;
        }
    }
    back_->setVisible(canGoBack);
}

}  // namespace app
