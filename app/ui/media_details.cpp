/*
 * Lays two widgets side by side when there is room and stacks them otherwise. placesAt() works out
 * both rectangles, and heightForWidth() and place() both use it, so the reported height matches
 * the layout.
 */
#include "app/ui/media_details.h"

#include <algorithm>

namespace app {

MediaDetails::MediaDetails(QWidget* media, QWidget* details, QWidget* parent)
    : SelfPlacingWidget(parent), m_media(media), m_details(details) {
    setObjectName(u"MediaDetails"_qs);
    for (QWidget* part : {m_media, m_details}) {
        // setParent() hides a widget, hence the show() that follows.
        part->setParent(this);
        part->show();
    }
}

std::pair<QRect, QRect> MediaDetails::placesAt(int width) const {
    if (width >= kSideBySideFrom) {
        // Half the width at most beside the details, so that they keep a readable column.
        const int mediaWidth = std::min(kMaxMediaWidth, (width - kSpacing) / 2);
        const int detailsLeft = mediaWidth + kSpacing;
        return {QRect(0, 0, mediaWidth, heightAtWidth(m_media, mediaWidth)),
                QRect(detailsLeft, 0, width - detailsLeft, heightAtWidth(m_details, width - detailsLeft))};
    }
    const int mediaWidth = std::min(kMaxMediaWidth, width);
    const int mediaHeight = heightAtWidth(m_media, mediaWidth);
    // Stacked, the media is centred while the details take the full width.
    return {QRect((width - mediaWidth) / 2, 0, mediaWidth, mediaHeight),
            QRect(0, mediaHeight + kSpacing, width, heightAtWidth(m_details, width))};
}

int MediaDetails::heightForWidth(int width) const {
    const auto [media, details] = placesAt(width);
    // QRect::bottom() is top + height - 1, so a 100 pixel part at 0 gives 99, and the 1 restores
    // the height.
    return std::max(media.bottom(), details.bottom()) + 1;
}

void MediaDetails::place() {
    const auto [media, details] = placesAt(width());
    m_media->setGeometry(media);
    m_details->setGeometry(details);
}

}  // namespace app
