#include "app/ui/secondary_button.h"

#include "app/helpers/app_colors.h"
#include "app/helpers/text_style.h"
#include "app/ui/primary_button.h"
#include "platform/ui/responsive.h"

#include <QHBoxLayout>
#include <QLabel>

namespace app {

SecondaryButton::SecondaryButton(Params params, QWidget* parent)
    : QPushButton(parent), params_(std::move(params)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(params_.text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(params_.padding.value_or(QMargins(5, 0, 5, 0)));
    row->setSpacing(0);
    row->addStretch();
    if (params_.leading) {
        params_.leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(params_.leading);
        row->addSpacing(10);
    }
    caption_ = new QLabel(params_.text, this);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(caption_);
    row->addStretch();
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #D9D9D9;"
                                 " border-radius: 8px; padding: 0px; }"
                                 "QPushButton:pressed { background-color: #EEEEEE; }")
                      .arg(AppColors::secondaryColor().name()));
    if (params_.onPressed) connect(this, &QPushButton::clicked, this, [this] { params_.onPressed(); });
    setSizePolicy(params_.isFullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    applySize();
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this,
            &SecondaryButton::applySize);
}

void SecondaryButton::applySize() {
    setFixedHeight(qRound(PrimaryButton::defaultHeight(params_.isFullWidth)));
    caption_->setStyleSheet(TextStyle{AppColors::onSecondaryColor(),
                                      PrimaryButton::captionSize(params_.fontSize), 600}
                                .css());
}

QSize SecondaryButton::sizeHint() const {
    return {layout()->sizeHint().width(), height()};
}

}  // namespace app
