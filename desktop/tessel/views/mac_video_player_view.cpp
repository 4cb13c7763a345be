/*
 * Maps desktop events to the player's own controls: the pointer to the mask, trackpad and keys to
 * the slider, volume and play button, drops to a new resource or subtitle. A scroll spans several
 * events: ScrollBegin picks the direction and start value, ScrollUpdate changes tmpPanValue, and
 * ScrollEnd applies it. scrollDirection and tmpPanValue carry the gesture between these calls, so
 * nothing else should write them meanwhile.
 */
#include "desktop/tessel/views/mac_video_player_view.h"

#include "desktop/tessel/controls/player_tool_bar.h"
#include "desktop/tessel/controls/tessel_resource.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"
#include "desktop/tessel/views/tessel_layer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace tessel {

MacVideoPlayerView::MacVideoPlayerView(QWidget* parent) : VideoPlayerView(parent) {
    // The base's construction could not reach an override: the desktop's part follows it here.
    setAcceptDrops(true);
    // Pointer moves over the view and its controls reach `mouseMoveEvent` without a button held.
    setMouseTracking(true);
}

void MacVideoPlayerView::enterEvent(QEnterEvent*) { setIsMaskShow(true); }

// Asked on moves as well as on entry, so a mask hidden with the pointer still inside comes back.
void MacVideoPlayerView::mouseMoveEvent(QMouseEvent*) { setIsMaskShow(true); }

void MacVideoPlayerView::leaveEvent(QEvent*) { setIsMaskShow(false); }

void MacVideoPlayerView::wheelEvent(QWheelEvent* event) {
    event->accept();
    // A classic wheel has no gesture phase: it does nothing here.
    const Qt::ScrollPhase phase = event->phase();
    // Pixel deltas are finer and preferred; angle deltas come in eighths of a degree, so 120
    // becomes 15.
    const QPointF delta =
        !event->pixelDelta().isNull() ? QPointF(event->pixelDelta()) : QPointF(event->angleDelta()) / 8.0;
    // Qt counts a downward scroll as negative, the way the desktop's trackpad deltas read.
    const float deltaX = float(delta.x());
    const float deltaY = float(delta.y());
    TesselLayer* layer = playerLayer();
    switch (phase) {
        case Qt::ScrollBegin:
            // Sideways wins when both deltas are set, and the direction then holds for the gesture
            // however it bends.
            if (deltaX != 0) {
                scrollDirection = TSPanDirection::horizontal;
                tmpPanValue = toolBar()->timeSlider()->floatValue();
            } else if (deltaY != 0) {
                scrollDirection = TSPanDirection::vertical;
                // From the volume it has now, not from full volume.
                tmpPanValue = layer ? layer->player().playbackVolume() : 1.0f;
            }
            break;
        case Qt::ScrollUpdate:
            if (scrollDirection == TSPanDirection::vertical) {
                if (!PlayerViewOptions::enableVolumeGestures) break;
                // A delta of -100 takes 0.5 to 0.6, one of 100 takes it to 0.4; the result is kept
                // between 0 and 1.
                tmpPanValue = std::min(tmpPanValue + deltaY / -1000.0f, 1.0f);
                if (tmpPanValue <= 0) tmpPanValue = 0;
            } else {
                // Scaled by the duration: in a 600 s video a delta of 50 moves the target by 3 s.
                // The seek itself waits for ScrollEnd.
                tmpPanValue = tmpPanValue + float(totalTime()) * (deltaX / 10000.0f);
                showSeekToView(tmpPanValue, deltaX > 0);
            }
            break;
        case Qt::ScrollEnd:
            if (scrollDirection == TSPanDirection::vertical) {
                if (PlayerViewOptions::enableVolumeGestures && layer)
                    layer->player().setPlaybackVolume(tmpPanValue);
            } else {
                // Reported as the end of a slider drag, the same path the arrow keys take.
                slider(tmpPanValue, ControlEvents::touchEnded);
                hideSeekToView();
            }
            break;
        default:
            break;
    }
}

void MacVideoPlayerView::keyPressEvent(QKeyEvent* event) {
    // Accepted for unhandled keys too, so none of them travels on to a parent widget.
    event->accept();
    const float step = float(totalTime()) * 0.01f;
    switch (event->key()) {
        case Qt::Key_Right:
            slider(toolBar()->timeSlider()->floatValue() + step, ControlEvents::touchEnded);
            return;
        case Qt::Key_Left:
            slider(toolBar()->timeSlider()->floatValue() - step, ControlEvents::touchEnded);
            return;
        default:
            break;
    }
    // The qualified call runs PlayerView's own onButtonPressed, past an override in a subclass.
    if (event->text().startsWith(QLatin1Char(' '))) PlayerView::onButtonPressed(toolBar()->playButton());
}

// Each drag is let in here without a look at its data; dropEvent does the sorting.
void MacVideoPlayerView::dragEnterEvent(QDragEnterEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

std::optional<QUrl> MacVideoPlayerView::getUrl(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url;
    return std::nullopt;
}

void MacVideoPlayerView::dropEvent(QDropEvent* event) {
    const std::optional<QUrl> url = getUrl(event->mimeData());
    if (!url) {
        event->ignore();
        return;
    }
    if (isMovie(*url) || isAudio(*url)) {
        std::vector<TesselResourceDefinition> definitions{
            TesselResourceDefinition(*url, QString(), std::make_shared<TSOptions>())};
        set(std::make_shared<TesselResource>(QString(), std::move(definitions), std::nullopt, nullptr,
                                             std::nullopt),
            0, true);
    } else {
        srtControl().setSelectedSubtitleInfo(URLSubtitleInfo::make(*url));
    }
    // Copy tells the source to keep its file, even if a move was proposed.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

}  // namespace tessel
