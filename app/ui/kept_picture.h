#pragma once

#include <QPixmap>
#include <QSize>
#include <utility>

namespace app {

// A picture a widget shows, whether a new one is on its way, and the copy of it drawn for the
// size it was last shown at: a widget painted at every frame of a scroll or a resize draws that
// copy, made again only when the picture (or what stands in for it) or the size changes.
class KeptPicture {
public:
    const QPixmap& picture() const { return m_picture; }
    bool isLoading() const { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }
    // The picture that came (null: none); it is no longer loading.
    void setPicture(QPixmap picture) {
        m_picture = std::move(picture);
        m_loading = false;
    }

    // The copy of `source` (the picture or what stands in for it) for `pixels` at `ratio`:
    // `draw()` makes it when the source or the size is not the last one's.
    template <typename Draw>
    const QPixmap& drawn(const QPixmap& source, QSize pixels, qreal ratio, Draw&& draw) {
        if (m_drawn.isNull() || m_drawnFrom != source.cacheKey() || m_drawn.size() != pixels ||
            m_drawn.devicePixelRatio() != ratio) {
            m_drawn = std::forward<Draw>(draw)();
            m_drawn.setDevicePixelRatio(ratio);
            m_drawnFrom = source.cacheKey();
        }
        return m_drawn;
    }

private:
    QPixmap m_picture;
    QPixmap m_drawn;
    qint64 m_drawnFrom = 0;
    bool m_loading = false;
};

}  // namespace app
