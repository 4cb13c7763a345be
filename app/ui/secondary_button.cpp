/*
 * Lays out a button with an optional leading widget and a caption, centred between two stretches.
 * Height and caption size come from PrimaryButton's functions, so both kinds of button follow the
 * same scale. They are applied at construction and again whenever Responsive reports a change.
 */
#include "app/ui/secondary_button.h"

#include "app/helpers/app_colors.h"
#include "app/helpers/text_style.h"
#include "app/ui/primary_button.h"
#include "platform/ui/responsive.h"

#include <QHBoxLayout>
#include <QLabel>

namespace app {

// The base takes the text before the members are initialised, so params is moved from only
// afterwards.
SecondaryButton::SecondaryButton(Params params, QWidget* parent)
    : CaptionButton(params.text, parent), m_params(std::move(params)) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(m_params.padding.value_or(QMargins(5, 0, 5, 0)));
    row->setSpacing(0);
    row->addStretch();
    if (m_params.leading) {
        // Lets clicks on the leading widget reach the button beneath it.
        m_params.leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_params.leading);
        row->addSpacing(10);
    }
    row->addWidget(captionLabel());
    row->addStretch();
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #D9D9D9;"
                                 " border-radius: 8px; padding: 0px; }"
                                 "QPushButton:pressed { background-color: #EEEEEE; }")
                      .arg(AppColors::secondaryColor().name()));
    if (m_params.onPressed) connect(this, &QPushButton::clicked, this, [this] { m_params.onPressed(); });
    setSizePolicy(m_params.isFullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    applySize();
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this,
            &SecondaryButton::applySize);
}

void SecondaryButton::applySize() {
    setFixedHeight(qRound(PrimaryButton::defaultHeight(m_params.isFullWidth)));
    captionLabel()->setStyleSheet(
        TextStyle{AppColors::onSecondaryColor(), PrimaryButton::captionSize(m_params.fontSize), 600}.css());
}

// The width comes from the row, which holds the leading widget and caption; the height is the one
// applySize fixed.
QSize SecondaryButton::sizeHint() const { return {layout()->sizeHint().width(), height()}; }

}  // namespace app
