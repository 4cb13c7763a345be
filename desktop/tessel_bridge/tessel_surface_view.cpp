#include "desktop/tessel_bridge/tessel_surface_view.h"

#include "desktop/tessel/engine/core/log_redaction.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/core/video_output.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel/views/tessel_state.h"
#include "desktop/tessel_bridge/bridge_player_options.h"
#include "platform/embedder/heap_policy.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QPalette>
#include <QResizeEvent>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <utility>

using platform::EncodableValue;
using platform::MethodCall;
using platform::MethodResult;

namespace tessel_bridge {

namespace {

const QString kInvalidArguments = QStringLiteral("INVALID_ARGS");
const QString kNoPlayer = QStringLiteral("NO_PLAYER");
const QString kDisposed = QStringLiteral("DISPOSED");

// A number sent as an integer or a double; none for anything else or a value that is not finite.
std::optional<double> surfaceNumber(const EncodableValue* value) {
    if (!value) return std::nullopt;
    if (const auto* whole = value->getIf<std::int64_t>()) return double(*whole);
    if (const auto* real = value->getIf<double>(); real && std::isfinite(*real)) return *real;
    return std::nullopt;
}

// The argument `key` of a call's map as a number, or none (the arguments are no map, or it is
// missing or of another kind).
std::optional<double> surfaceArgument(const MethodCall& call, const char* key) {
    if (!call.arguments.isTextKeyedMap()) return std::nullopt;
    return surfaceNumber(call.arguments.find(QString::fromLatin1(key)));
}

std::int64_t milliseconds(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? std::int64_t(std::llround(seconds * 1000.0)) : 0;
}

}  // namespace

std::optional<SurfaceOpenRequest> SurfaceOpenRequest::read(const EncodableValue& arguments, QString& error) {
    if (!arguments.isTextKeyedMap()) {
        error = QStringLiteral("The open arguments are not a map");
        return std::nullopt;
    }
    SurfaceOpenRequest request;
    const EncodableValue* link = arguments.find(QStringLiteral("url"));
    const QString* text = link ? link->getIf<QString>() : nullptr;
    if (!text || text->isEmpty()) {
        error = QStringLiteral("The video link is missing");
        return std::nullopt;
    }
    const QUrl address(*text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (address.isValid() && (scheme == u"http" || scheme == u"https") && !address.host().isEmpty()) {
        request.url = address;
    } else if (QDir::isAbsolutePath(*text) && !text->contains(QLatin1String("://"))) {
        // Only a plain path opens a file: a link never reaches this machine's files.
        request.url = QUrl::fromLocalFile(*text);
        request.isLocalFile = true;
    } else {
        error = QStringLiteral("The video link is neither a web address nor a file path");
        return std::nullopt;
    }

    if (const EncodableValue* headers = arguments.find(QStringLiteral("headers"));
        headers && !headers->isNull()) {
        if (!headers->isTextKeyedMap()) {
            error = QStringLiteral("The headers are not a map of texts");
            return std::nullopt;
        }
        for (const auto& [key, value] : headers->as<EncodableValue::Map>()) {
            const QString* headerValue = value.getIf<QString>();
            if (!headerValue) {
                error = QStringLiteral("The headers are not a map of texts");
                return std::nullopt;
            }
            const QString& name = key.as<QString>();
            // The demuxer's own option, so that the stream's every request carries it once.
            if (name.trimmed().compare(QLatin1String("Referer"), Qt::CaseInsensitive) == 0)
                request.referer = *headerValue;
            else
                request.headers.emplace_back(name, *headerValue);
        }
    }

    if (const EncodableValue* start = arguments.find(QStringLiteral("start")); start && !start->isNull()) {
        const std::optional<double> ms = surfaceNumber(start);
        if (!ms || *ms < 0) {
            error = QStringLiteral("The start position is not a number of milliseconds");
            return std::nullopt;
        }
        request.startSeconds = *ms / 1000.0;
    }
    if (const EncodableValue* looping = arguments.find(QStringLiteral("looping"));
        looping && !looping->isNull()) {
        const bool* flag = looping->getIf<bool>();
        if (!flag) {
            error = QStringLiteral("Looping is not a Boolean");
            return std::nullopt;
        }
        request.looping = *flag;
    }
    if (const EncodableValue* id = arguments.find(QStringLiteral("id")); id && !id->isNull()) {
        const std::int64_t* whole = id->getIf<std::int64_t>();
        if (!whole) {
            error = QStringLiteral("The open's id is not a whole number");
            return std::nullopt;
        }
        request.id = *whole;
    }
    return request;
}

EncodableValue SurfaceValue::toEncodable() const {
    EncodableValue::Map map;
    const auto add = [&](const char* key, EncodableValue entry) {
        map.emplace_back(EncodableValue(key), std::move(entry));
    };
    add("position", position);
    add("duration", duration);
    add("bufferedStart", bufferedStart);
    add("bufferedEnd", bufferedEnd);
    add("playing", playing);
    add("buffering", buffering);
    add("initialized", initialized);
    add("volume", volume);
    add("speed", speed);
    add("width", width);
    add("height", height);
    add("error", error);
    add("completed", completed);
    add("id", id);
    return EncodableValue(std::move(map));
}

QString TesselSurfaceView::channelName(std::int64_t viewId) {
    return QStringLiteral("ts_player/surface/%1").arg(viewId);
}

TesselSurfaceView::TesselSurfaceView(std::int64_t viewId, platform::BinaryMessenger* messenger,
                                     QWidget* parent)
    : QWidget(parent), m_channel(channelName(viewId), messenger, platform::BinaryMessenger::End::native) {
    // Black where no picture is drawn yet, as any video area.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    m_pollTimer.setInterval(kValueInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { reportValue(); });
    m_trailTimer.setSingleShot(true);
    m_trailTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_trailTimer, &QTimer::timeout, this, [this] { reportValue(); });
    m_seekFrameTimer.setInterval(kSeekFrameInterval);
    connect(&m_seekFrameTimer, &QTimer::timeout, this, [this] {
        auto* output = m_layer ? dynamic_cast<tessel::VideoOutput*>(m_layer->player().view()) : nullptr;
        if (!output || tessel::isPlaying(m_layer->state()) || m_seekFrameWait.hasExpired(kSeekFrameWaitMs)) {
            m_seekFrameTimer.stop();
            return;
        }
        output->readNextFrame();
        if (output->pixelBuffer().get() != m_frameBeforeSeek) m_seekFrameTimer.stop();
    });

    QPointer<TesselSurfaceView> weakView(this);
    m_channel.setMethodCallHandler([weakView](const MethodCall& call, std::unique_ptr<MethodResult> result) {
        if (!weakView) {
            result->error(QStringLiteral("DEALLOCATED"), QStringLiteral("Platform view deallocated"));
            return;
        }
        weakView->handle(call, std::move(result));
    });
}

TesselSurfaceView::~TesselSurfaceView() {
    // The name is this view's alone: nothing else will answer on it.
    m_channel.setMethodCallHandler(nullptr);
    m_isDisposed = true;
    // Before the widget's own teardown: the engine owns its picture, a child of this view.
    releasePlayer(kDisposed, QStringLiteral("The video surface was destroyed"));
}

void TesselSurfaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_picture) m_picture->setGeometry(rect());
}

SurfaceValue TesselSurfaceView::value() const { return valueIn(std::nullopt); }

SurfaceValue TesselSurfaceView::valueIn(std::optional<tessel::TesselState> told) const {
    SurfaceValue value;
    value.initialized = m_isOpened;
    value.error = m_error;
    value.id = m_openId;
    if (!m_layer) return value;
    const tessel::MediaPlayerProtocol& engine = m_layer->player();
    const tessel::TesselState state = told.value_or(m_layer->state());
    value.volume = engine.playbackVolume();
    value.speed = engine.playbackRate();
    value.playing = tessel::isPlaying(state);
    value.buffering = state == tessel::TesselState::preparing || state == tessel::TesselState::buffering;
    value.completed = state == tessel::TesselState::playedToTheEnd;
    if (!engine.isReadyToPlay()) return value;
    value.duration = milliseconds(engine.duration());
    value.position =
        value.completed && value.duration > 0 ? value.duration : milliseconds(engine.currentPlaybackTime());
    if (value.duration > 0) value.position = std::min(value.position, value.duration);
    value.bufferedStart = value.position;
    value.bufferedEnd = std::max(value.position, milliseconds(engine.playableTime()));
    const QSizeF size = engine.naturalSize();
    value.width = std::int64_t(std::lround(size.width()));
    value.height = std::int64_t(std::lround(size.height()));
    return value;
}

void TesselSurfaceView::reportValue(std::optional<tessel::TesselState> state) {
    if (m_isDisposed) return;
    const SurfaceValue current = valueIn(state);
    if (m_hasReported && current == m_lastReported) return;
    // A change that comes too soon goes out as soon as the interval has passed; the value that
    // answers an open goes at once, since the app's player waits for that answer to start.
    const bool answersOpen = current.initialized && m_pendingOpen;
    if (!answersOpen && m_sinceReport.isValid() && m_sinceReport.elapsed() < kValueInterval) {
        if (!m_trailTimer.isActive()) m_trailTimer.start(int(kValueInterval - m_sinceReport.elapsed()));
        return;
    }
    m_lastReported = current;
    m_hasReported = true;
    m_sinceReport.restart();
    m_channel.invokeMethod(QStringLiteral("value"), current.toEncodable(), {});
    // The open is answered after the first value of the open video, so the app has its duration
    // and size when it hears of it.
    if (answersOpen) std::exchange(m_pendingOpen, {})->success(true);
}

// --- calls ---------------------------------------------------------------------------------------

void TesselSurfaceView::handle(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    const QString& method = call.method;
    if (m_isDisposed) {
        result->error(kDisposed, QStringLiteral("The video surface was disposed"));
        return;
    }
    if (method == u"open") {
        open(call, std::move(result));
        return;
    }
    if (method == u"dispose") {
        m_isDisposed = true;
        releasePlayer(kDisposed, QStringLiteral("The video surface was disposed while opening"));
        result->success();
        return;
    }
    if (!m_layer) {
        result->error(kNoPlayer, QStringLiteral("No video is open"));
        return;
    }
    if (method == u"play") {
        m_layer->play();
    } else if (method == u"pause") {
        m_layer->pause();
    } else if (method == u"seek") {
        seek(call, std::move(result));
        return;
    } else if (method == u"speed") {
        setSpeed(call, std::move(result));
        return;
    } else if (method == u"volume") {
        setVolume(call, std::move(result));
        return;
    } else {
        result->notImplemented();
        return;
    }
    result->success();
    reportValue();
}

void TesselSurfaceView::open(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    QString invalid;
    const std::optional<SurfaceOpenRequest> request = SurfaceOpenRequest::read(call.arguments, invalid);
    if (!request) {
        result->error(kInvalidArguments, invalid);
        return;
    }
    endVideo(QStringLiteral("SUPERSEDED"), QStringLiteral("Another video was opened on this surface"));
    m_error.clear();
    m_openId = request->id;

    applyBridgeEngineSettings();
    std::shared_ptr<tessel::TSOptions> options = makeBridgeOptions(request->referer, request->isLocalFile);
    if (!request->isLocalFile) options->appendHeader(request->headers);
    options->isLoopPlay = request->looping;
    options->startPlayTime = request->startSeconds;
    // Several surfaces play at once, driven by the app: none takes the media keys.
    options->registerRemoteControll = false;

    m_pendingOpen = std::move(result);
    if (m_layer) {
        // Only the media item is new: the picture, its GL context and the window's composition of
        // it stay, so another quality costs no new surface and no first composition of one.
        m_layer->reopen(request->url, std::move(options));
    } else {
        m_layer = std::make_unique<tessel::TesselLayer>(request->url, false, std::move(options), this);
        // The picture's GL context is made as it is first shown: the engine opens meanwhile.
        m_layer->prepareToPlay();
    }
    attachPicture();
    m_pollTimer.start();
    reportValue();
}

void TesselSurfaceView::seek(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    const std::optional<double> ms = surfaceArgument(call, "position");
    if (!ms) {
        result->error(kInvalidArguments, QStringLiteral("The position is not a number of milliseconds"));
        return;
    }
    if (!m_isOpened) {
        result->error(QStringLiteral("NOT_OPENED"), QStringLiteral("The video is not open yet"));
        return;
    }
    double seconds = std::max(0.0, *ms / 1000.0);
    const double duration = m_layer->player().duration();
    if (std::isfinite(duration) && duration > 0) seconds = std::min(seconds, duration);
    const bool keepPlaying = tessel::isPlaying(m_layer->state());
    std::shared_ptr<MethodResult> pending(std::move(result));
    QPointer<TesselSurfaceView> weakView(this);
    QPointer<tessel::TesselLayer> weakLayer(m_layer.get());
    m_layer->seek(seconds, keepPlaying, [weakView, weakLayer, pending](bool finished) {
        // The reply goes out from the event loop, after the seek's own reports.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakView, weakLayer, pending, finished] {
                if (weakLayer && finished && weakLayer->state() == tessel::TesselState::playedToTheEnd)
                    // Moved away from the end: a later play goes on from here, not from 0.
                    weakLayer->pause();
                if (weakView && weakLayer && finished && !tessel::isPlaying(weakLayer->state()))
                    weakView->drawFrameAfterSeek();
                // The engine's own answer: false for a seek it refused or a newer one replaced.
                pending->success(finished);
                if (weakView) weakView->reportValue();
            },
            Qt::QueuedConnection);
    });
}

void TesselSurfaceView::setSpeed(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    const std::optional<double> speed = surfaceArgument(call, "speed");
    if (!speed || *speed <= 0) {
        result->error(kInvalidArguments, QStringLiteral("The speed is not a positive number"));
        return;
    }
    m_layer->player().setPlaybackRate(float(*speed));
    result->success();
    reportValue();
}

void TesselSurfaceView::setVolume(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    const std::optional<double> volume = surfaceArgument(call, "volume");
    if (!volume) {
        result->error(kInvalidArguments, QStringLiteral("The volume is not a number"));
        return;
    }
    m_layer->player().setPlaybackVolume(float(std::clamp(*volume, 0.0, 1.0)));
    result->success();
    reportValue();
}

void TesselSurfaceView::drawFrameAfterSeek() {
    auto* output = m_layer ? dynamic_cast<tessel::VideoOutput*>(m_layer->player().view()) : nullptr;
    if (!output) return;
    m_frameBeforeSeek = output->pixelBuffer().get();
    m_seekFrameWait.start();
    m_seekFrameTimer.start();
}

// --- the player ----------------------------------------------------------------------------------

void TesselSurfaceView::endVideo(const QString& code, const QString& message) {
    if (std::unique_ptr<MethodResult> open = std::move(m_pendingOpen)) open->error(code, message);
    m_pollTimer.stop();
    m_trailTimer.stop();
    m_seekFrameTimer.stop();
    m_frameBeforeSeek = nullptr;
    m_isOpened = false;
}

void TesselSurfaceView::releasePlayer(const QString& code, const QString& message) {
    endVideo(code, message);
    if (!m_layer) return;
    // Reports still on their way find no controller.
    std::unique_ptr<tessel::TesselLayer> layer = std::move(m_layer);
    layer->setDelegate(nullptr);
    layer->player().pause();
    // The engine takes its picture along, while it is still this view's child.
    layer.reset();
    m_picture = nullptr;
    platform::HeapPolicy::giveFreedMemoryBack();
}

void TesselSurfaceView::attachPicture() {
    QWidget* picture = m_layer ? m_layer->player().view() : nullptr;
    if (!picture || (picture == m_picture && picture->parentWidget() == this)) return;
    m_picture = picture;
    picture->setParent(this);
    picture->setGeometry(rect());
    picture->show();
}

// --- the controller's reports --------------------------------------------------------------------

void TesselSurfaceView::player(tessel::TesselLayer& layer, tessel::TesselState state) {
    if (&layer != m_layer.get()) return;
    // The engine makes its picture once it knows the video.
    attachPicture();
    if (state == tessel::TesselState::readyToPlay && m_pendingOpen) m_isOpened = true;
    // The open is answered now, not a turn later behind the window's next repaint: the app's
    // player and its first frame wait for it. An auto-playing controller goes on from ready to its
    // playing state within this call; the answer tells that one.
    if (m_isOpened && m_pendingOpen && !(state == tessel::TesselState::readyToPlay && layer.isAutoPlay()))
        reportValue(state);
    // Told before the controller stores the new state: read on the next turn.
    QMetaObject::invokeMethod(
        this, [this] { reportValue(); }, Qt::QueuedConnection);
}

void TesselSurfaceView::player(tessel::TesselLayer& layer, double, double) {
    if (&layer == m_layer.get()) reportValue();
}

void TesselSurfaceView::player(tessel::TesselLayer& layer, const tessel::TesselError* finish) {
    if (&layer != m_layer.get()) return;
    if (finish) {
        // Shown by the app: the link's path and query (tokens) stay out of it.
        m_error = QString::fromStdString(tessel::redactUrls(finish->localizedDescription()));
        if (m_error.isEmpty()) m_error = QStringLiteral("The video cannot be played");
        if (std::unique_ptr<MethodResult> open = std::move(m_pendingOpen))
            open->error(QStringLiteral("OPEN_FAILED"), m_error);
    }
    QMetaObject::invokeMethod(
        this, [this] { reportValue(); }, Qt::QueuedConnection);
}

void TesselSurfaceView::player(tessel::TesselLayer& layer, int, double) {
    if (&layer == m_layer.get()) reportValue();
}

}  // namespace tessel_bridge
