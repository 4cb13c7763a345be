/*
 * Fits the content to the view's width; with the sideways bar off, content with a larger minimum
 * width is cut off.
 */
#include "app/ui/vertical_scroll_area.h"

namespace app {

VerticalScrollArea::VerticalScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
}

}  // namespace app
