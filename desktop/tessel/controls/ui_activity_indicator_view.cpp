/*
 * Builds a translucent plate whose spinner image is turned by an endless animation. The
 * constructor lays out the children, passes each animation value on as the image's rotation and
 * starts the loop; starting and stopping both bring the image back to angle zero.
 */
#include "desktop/tessel/controls/ui_activity_indicator_view.h"

#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/view_helpers.h"

#include <QPainter>

namespace tessel {

namespace {
constexpr int indicatorSide = 110;
}  // namespace

UIActivityIndicatorView::UIActivityIndicatorView(QWidget* parent)
    : QWidget(parent),
      m_loadingView(new ImageView(this)),
      m_progressLabel(new UILabel(this)),
      m_loading(new QVariantAnimation(this)) {
    // This only stores the colour on the widget; paintEvent has to draw it.
    setBackgroundColor(this, QColor::fromRgbF(0, 0, 0, 0.2));
    // The indicator keeps its size whatever frame it is given.
    setFixedSize(indicatorSide, indicatorSide);
    m_loadingView->setImage(resourceImage("loading"));
    setContentMode(m_loadingView, ContentMode::scaleToFill);
    m_loadingView->setGeometry(0, 0, indicatorSide, indicatorSide);
    m_progressLabel->setTextAlignment(Qt::AlignCenter);
    QFont font = m_progressLabel->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Medium);
    m_progressLabel->setFont(font);
    // Under the spinner, outside the plate; nothing gives it a text.
    m_progressLabel->setGeometry((indicatorSide - 100) / 2, indicatorSide + 20, 100, 22);
    // One loop is a full turn in 1000 ms, so 90 degrees take 250 ms. 360 looks the same as 0,
    // which hides the jump between loops, and a loop count of -1 never ends.
    m_loading->setStartValue(0.0);
    m_loading->setEndValue(360.0);
    m_loading->setDuration(1000);
    m_loading->setLoopCount(-1);
    connect(m_loading, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& degrees) { centerRotate(m_loadingView, degrees.toDouble()); });
    startAnimating();
}

void UIActivityIndicatorView::startAnimating() {
    // Qt ignores start on a running animation, so without the stop the spinner would carry on from
    // its current angle.
    m_loading->stop();
    centerRotate(m_loadingView, 0);
    m_loading->start();
}

void UIActivityIndicatorView::stopAnimating() {
    if (m_loading->state() == QAbstractAnimation::Stopped) return;
    m_loading->stop();
    centerRotate(m_loadingView, 0);
}

bool UIActivityIndicatorView::isAnimating() const {
    return m_loading->state() == QAbstractAnimation::Running;
}

void UIActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha(this));
    paintBackground(painter, this);
}

}  // namespace tessel
