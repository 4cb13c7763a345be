#include "app/ui/primary_button.h"

#include "app/helpers/app_colors.h"
#include "app/helpers/style_helper.h"
#include "platform/ui/responsive.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <algorithm>

namespace app {

namespace {
constexpr double kTabletCaptionScale = 1.4;
// A full-width button on a wider window than a phone's takes its caption's width with this much
// room at each side, and at least kMinWideWidth: one across a desktop reads as a bar, not a button.
constexpr int kWideSidePadding = 32;
constexpr int kMinWideWidth = 200;
}  // namespace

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
    applySize();
    connect(&platform::Responsive::instance(), &platform::Responsive::changed, this,
            &PrimaryButton::applySize);
}

namespace {
// The layout that holds `widget` itself: `root` or one of the layouts inside it.
QLayout* holdingLayout(QLayout* root, const QWidget* widget) {
    if (root->indexOf(widget) >= 0) return root;
    for (QLayout* inner : root->findChildren<QLayout*>())
        if (inner->indexOf(widget) >= 0) return inner;
    return nullptr;
}
}  // namespace

void PrimaryButton::alignInColumn() {
    QWidget* parent = parentWidget();
    QLayout* holder = parent && parent->layout() ? holdingLayout(parent->layout(), this) : nullptr;
    if (!holder) return;
    QLayoutItem* item = holder->itemAt(holder->indexOf(this));
    // A button kept to its caption stands centred in its column, unless placed otherwise.
    const bool centre = m_params.isFullWidth && !fillsTheWidth();
    if (centre && item->alignment() == Qt::Alignment()) {
        holder->setAlignment(this, Qt::AlignHCenter);
        m_centred = true;
    } else if (!centre && m_centred) {
        holder->setAlignment(this, Qt::Alignment());
        m_centred = false;
    }
}

void PrimaryButton::showEvent(QShowEvent* event) {
    alignInColumn();
    CaptionButton::showEvent(event);
}

bool PrimaryButton::fillsTheWidth() const {
    return m_params.isFullWidth && platform::Responsive::instance().isPhone();
}

void PrimaryButton::applySize() {
    // Fixed across, the button stands centred in a column (or where its layout aligns it).
    setSizePolicy(fillsTheWidth() ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(qRound(m_params.height.value_or(defaultHeight(m_params.isFullWidth))));
    captionLabel()->setStyleSheet(
        TextStyle{AppColors::onPrimaryColor(), captionSize(m_params.fontSize), 600}.css());
    updateGeometry();
    alignInColumn();
}

QSize PrimaryButton::sizeHint() const {
    const int content = layout()->sizeHint().width();
    if (!m_params.isFullWidth || fillsTheWidth()) return {content, height()};
    return {std::max(content + 2 * kWideSidePadding, kMinWideWidth), height()};
}

QString PrimaryButton::caption() const { return m_params.text; }

}  // namespace app
