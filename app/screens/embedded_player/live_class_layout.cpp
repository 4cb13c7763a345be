/*
 * Arranges a picture and a panel in one box layout that changes direction with the window's width.
 * Each resize runs relayout, which sets direction, stretch and size limits anew. Each branch must
 * undo the limits set by the other, since they stay on the widgets.
 */
#include "app/screens/embedded_player/live_class_layout.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <algorithm>

namespace app {

LiveClassLayout::LiveClassLayout(QWidget* picture, double aspectRatio, QWidget* panel, QWidget* parent)
    : QWidget(parent),
      m_picture(picture),
      m_panel(panel),
      m_ratio(aspectRatio > 0 ? aspectRatio : 16.0 / 9.0) {
    setObjectName(u"liveClassLayout"_qs);
    m_box = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);
    m_box->addWidget(m_picture, 0);
    m_box->addWidget(m_panel, 1);
    relayout();
}

void LiveClassLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void LiveClassLayout::relayout() {
    m_beside = width() >= kBesideFrom;
    if (m_beside) {
        m_box->setDirection(QBoxLayout::LeftToRight);
        m_box->setStretchFactor(m_picture, 1);
        m_box->setStretchFactor(m_panel, 0);
        m_picture->setMinimumHeight(kPictureMinHeight);
        m_picture->setMaximumHeight(QWIDGETSIZE_MAX);
        // Three tenths of the width within the limits: 900 gives 270, raised to 340; 1200 gives
        // 360; 1500 gives 450, cut to 420.
        m_panel->setFixedWidth(std::clamp(width() * 3 / 10, kPanelMinWidth, kPanelMaxWidth));
        return;
    }
    m_box->setDirection(QBoxLayout::TopToBottom);
    m_box->setStretchFactor(m_picture, 0);
    m_box->setStretchFactor(m_panel, 1);
    // Lifts the fixed width left from the side-by-side arrangement; otherwise the panel could not
    // span the window.
    m_panel->setMinimumWidth(0);
    m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
    const int atFullWidth = static_cast<int>(width() / m_ratio);
    // With a 16:9 picture, 800 by 450 gives min(450, 300) = 300. At 400 by 200 the two thirds are
    // 133, so the minimum of 180 wins.
    m_picture->setFixedHeight(std::max(kPictureMinHeight, std::min(atFullWidth, height() * 2 / 3)));
}

}  // namespace app
