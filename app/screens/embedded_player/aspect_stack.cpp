#include "app/screens/embedded_player/aspect_stack.h"

#include <QGridLayout>
#include <QStyle>
#include <cmath>

namespace app {

AspectStack::AspectStack(double aspectRatio, QWidget* parent) : QWidget(parent), m_ratio(aspectRatio) {
    m_layers = new QGridLayout(this);
    m_layers->setContentsMargins(0, 0, 0, 0);
    m_layers->setSpacing(0);
    setAspectRatio(aspectRatio);
}

void AspectStack::addLayer(QWidget* layer, Qt::Alignment alignment) {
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
    const int wanted = heightForWidth(width());
    if (wanted > 0 && wanted != height()) setFixedHeight(wanted);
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
