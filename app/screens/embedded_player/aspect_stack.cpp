#include "app/screens/embedded_player/aspect_stack.h"

#include <QGridLayout>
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
    QSizePolicy policy(QSizePolicy::Expanding, m_ratio > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    policy.setHeightForWidth(m_ratio > 0);
    setSizePolicy(policy);
    updateGeometry();
}

int AspectStack::heightForWidth(int width) const {
    return m_ratio > 0 ? static_cast<int>(std::lround(width / m_ratio)) : -1;
}

QSize AspectStack::sizeHint() const {
    const int width = 640;
    return {width, m_ratio > 0 ? heightForWidth(width) : 360};
}

}  // namespace app
