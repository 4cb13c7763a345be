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
    : CaptionButton(params.text, parent), m_params(std::move(params)) {
    setCursor(Qt::PointingHandCursor);
    const QMargins padding = m_params.padding.value_or(QMargins(5, 0, 5, 0));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(0);
    row->addStretch();
    if (m_params.leading) row->addWidget(m_params.leading);
    row->addWidget(captionLabel());
    if (m_params.trailing) row->addWidget(m_params.trailing);
    row->addStretch();
    for (auto* side : {m_params.leading, m_params.trailing}) {
        if (side) side->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor background = m_params.color.value_or(AppColors::primaryColor());
    if (m_params.isDisabled) background.setAlphaF(0.5);
    setStyleSheet(StyleHelper::raisedButtonSheet(ButtonStyle{background, 7, 2}, TextStyle{},
                                                 QStringLiteral("padding: 0px;")) +
                  QStringLiteral("QPushButton:disabled { background-color: #BDBDBD; }"));
    if (m_params.onPressed) {
        connect(this, &QPushButton::clicked, this, [this] { m_params.onPressed(); });
    } else {
        setEnabled(false);
    }
    setSizePolicy(m_params.isFullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    applySize();
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this,
            &PrimaryButton::applySize);
}

void PrimaryButton::applySize() {
    setFixedHeight(qRound(m_params.height.value_or(defaultHeight(m_params.isFullWidth))));
    captionLabel()->setStyleSheet(
        TextStyle{AppColors::onPrimaryColor(), captionSize(m_params.fontSize), 600}.css());
    updateGeometry();
}

QSize PrimaryButton::sizeHint() const { return {layout()->sizeHint().width(), height()}; }

QString PrimaryButton::caption() const { return m_params.text; }

}  // namespace app
