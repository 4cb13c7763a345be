/*
 * Lays out a seek arrow and a time label in a row on a translucent rounded plate. The constructor
 * fixes the look once; afterwards set changes the text and the arrow's direction, and paintEvent
 * draws the plate beneath the two child widgets.
 */
#include "desktop/tessel/controls/seek_view.h"

#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/view_helpers.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tessel {

SeekView::SeekView(QWidget* parent)
    : QWidget(parent), m_seekToViewImage(new ImageView(this)), m_seekToLabel(new UILabel(this)) {
    QFont font = m_seekToLabel->font();
    font.setPixelSize(13);
    m_seekToLabel->setFont(font);
    m_seekToLabel->setTextColor(QColor::fromRgbF(0.9098, 0.9098, 0.9098, 1));
    setBackgroundColor(this, QColor::fromRgbF(0, 0, 0, 0.7));
    setCornerRadius(this, 4);
    setVisible(false);
    m_seekToViewImage->setImage(systemImage("forward.fill"));
    // In the default fit mode the square symbol is drawn 15 wide, the shorter side, and centred in
    // the 25.
    m_seekToViewImage->setFixedSize(25, 15);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_seekToViewImage, 0, Qt::AlignVCenter);
    row->addWidget(m_seekToLabel, 1, Qt::AlignVCenter);
}

void SeekView::set(const QString& text, bool isAdd) {
    m_seekToLabel->setText(text);
    // One forward picture serves both directions: half a turn makes it point backward.
    centerRotate(m_seekToViewImage, isAdd ? 0 : 180);
}

void SeekView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(effectiveAlpha(this));
    paintBackground(painter, this);
}

}  // namespace tessel
