#include "app/ui/primary_button.h"

#include "app/helpers/app_colors.h"
#include "app/helpers/style_helper.h"
#include "platform/ui/responsive.h"

#include <QHBoxLayout>
#include <QLabel>

namespace app {

namespace {
constexpr double kTabletCaptionScale = 1.4;
}

double PrimaryButton::defaultHeight(bool isFullWidth) {
    const auto& responsive = platform::Responsive::instance();
    const bool tablet = responsive.isTablet();
    if (isFullWidth) return tablet ? 50 : 47;
    return responsive.heightPercent(tablet ? 3.2 : 3.8);
}

double PrimaryButton::captionSize(double fontSize) {
    return platform::Responsive::instance().isTablet() ? fontSize * kTabletCaptionScale : fontSize;
}

PrimaryButton::PrimaryButton(Params params, QWidget* parent)
    : QPushButton(parent), params_(std::move(params)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(params_.text);
    const QMargins padding = params_.padding.value_or(QMargins(5, 0, 5, 0));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(0);
    row->addStretch();
    if (params_.leading) row->addWidget(params_.leading);
    caption_ = new QLabel(params_.text, this);
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_->setStyleSheet(
        TextStyle{AppColors::onPrimaryColor(), captionSize(params_.fontSize), 600}.css());
    row->addWidget(caption_);
    if (params_.trailing) row->addWidget(params_.trailing);
    row->addStretch();
    for (auto* side : {params_.leading, params_.trailing}) {
        if (side) side->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor background = params_.color.value_or(AppColors::primaryColor());
    if (params_.isDisabled) background.setAlphaF(0.5);
    setStyleSheet(StyleHelper::raisedButtonSheet(ButtonStyle{background, 7, 2}, TextStyle{},
                                                 QStringLiteral("padding: 0px;")) +
                  QStringLiteral("QPushButton:disabled { background-color: #BDBDBD; }"));
    if (params_.onPressed) {
        connect(this, &QPushButton::clicked, this, [this] { params_.onPressed(); });
    } else {
        setEnabled(false);
    }
    setSizePolicy(params_.isFullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    applySize();
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this,
            &PrimaryButton::applySize);
}

void PrimaryButton::applySize() {
    setFixedHeight(qRound(params_.height.value_or(defaultHeight(params_.isFullWidth))));
    caption_->setStyleSheet(
        TextStyle{AppColors::onPrimaryColor(), captionSize(params_.fontSize), 600}.css());
    updateGeometry();
}

QSize PrimaryButton::sizeHint() const {
    return {layout()->sizeHint().width(), height()};
}

QString PrimaryButton::caption() const {
    return params_.text;
}

}  // namespace app
