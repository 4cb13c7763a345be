#include "app/screens/embedded_player/aspect_stack.h"

#include <QEvent>
#include <QGridLayout>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace app {

AspectStack::AspectStack(double aspectRatio, QWidget* parent) : QWidget(parent), m_ratio(aspectRatio) {
    m_layers = new QGridLayout(this);
    m_layers->setContentsMargins(0, 0, 0, 0);
    m_layers->setSpacing(0);
    setAspectRatio(aspectRatio);
}

void AspectStack::addLayer(QWidget* layer, Qt::Alignment alignment) {
    // A layer that fills the box takes the box's size, whatever its own least size: a web page
    // or a picture must never grow past the box over the title and buttons below it.
    if (!alignment) layer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_layers->addWidget(layer, 0, 0, alignment);
    layer->raise();
}

void AspectStack::setAspectRatio(double aspectRatio) {
    m_ratio = aspectRatio;
    if (m_ratio <= 0) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        fitHeight();
    }
    QSizePolicy policy(QSizePolicy::Expanding, m_ratio > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    policy.setHeightForWidth(m_ratio > 0);
    setSizePolicy(policy);
    updateGeometry();
}

// Layouts inside stacked pages do not always ask for the height of a width: the height is set
// from the width each time it changes.
void AspectStack::fitHeight() {
    int wanted = heightForWidth(width());
    if (m_below && parentWidget()) {
        const int page = parentWidget()->height();
        const int room = std::min(m_below->minimumSizeHint().height(), page / 3);
        wanted = std::min(wanted, page - room);
    }
    if (wanted > 0 && wanted != height()) setFixedHeight(wanted);
}

void AspectStack::keepRoomFor(QWidget* below) {
    m_below = below;
    if (parentWidget()) parentWidget()->installEventFilter(this);
    below->installEventFilter(this);
    fitHeight();
}

bool AspectStack::eventFilter(QObject* watched, QEvent* event) {
    const bool pageResized = watched == parentWidget() && event->type() == QEvent::Resize;
    const bool belowChanged = watched == m_below && event->type() == QEvent::LayoutRequest;
    if (m_ratio > 0 && (pageResized || belowChanged)) fitHeight();
    return QWidget::eventFilter(watched, event);
}

void AspectStack::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_ratio > 0) fitHeight();
}

int AspectStack::heightForWidth(int width) const {
    return m_ratio > 0 ? static_cast<int>(std::lround(width / m_ratio)) : -1;
}

QSize AspectStack::sizeHint() const {
    const int width = 640;
    return {width, m_ratio > 0 ? heightForWidth(width) : 360};
}

QIcon fullScreenIcon(const QWidget* button, bool leave) {
    return button->style()->standardIcon(leave ? QStyle::SP_TitleBarNormalButton
                                               : QStyle::SP_TitleBarMaxButton);
}

}  // namespace app
