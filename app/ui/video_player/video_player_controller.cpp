/*
 * Drives one native video surface over a method channel named after the surface's view id, and
 * keeps a local value that listeners follow. Commands run outward: each operation changes the
 * value through update() and then calls send(). Reports run inward: the channel handler passes
 * them to receive(), which merges those of the current source into the value. The source id ties
 * the two together, since initialize() sends it with the open and receive() compares it with each
 * report. After dispose() the operations return early and surface() is null.
 */
#include "app/ui/video_player/video_player_controller.h"

#include <QWidget>
#include <algorithm>

#include "app/base/app_host.h"
#include "app/base/logging_helper.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/method_channel.h"
#include "platform/embedder/platform_view_registry.h"

namespace app {
namespace {

using platform::EncodableValue;

// A number may arrive as an integer or as a double, so both are taken. A double loses its fraction
// (1500.9 becomes 1500), and a value of another type gives the fallback.
std::int64_t surfaceReportWhole(const EncodableValue& value, std::int64_t fallback) {
    if (const auto* whole = value.getIf<std::int64_t>()) return *whole;
    if (const auto* real = value.getIf<double>()) return static_cast<std::int64_t>(*real);
    return fallback;
}

double surfaceReportReal(const EncodableValue& value, double fallback) {
    if (const auto* real = value.getIf<double>()) return *real;
    if (const auto* whole = value.getIf<std::int64_t>()) return static_cast<double>(*whole);
    return fallback;
}

// A report's members over the last value; a member the report leaves out keeps its value.
VideoPlayerValue mergedSurfaceReport(VideoPlayerValue value, const EncodableValue& report) {
    // The field's own count is the fallback, so a member of the wrong type leaves the field
    // unchanged, just as a missing one does.
    const auto ms = [&report](const char* key, std::chrono::milliseconds& field) {
        if (const EncodableValue* found = report.find(QString::fromLatin1(key)))
            field = std::chrono::milliseconds(surfaceReportWhole(*found, field.count()));
    };
    const auto flag = [&report](const char* key, bool& field) {
        if (const EncodableValue* found = report.find(QString::fromLatin1(key)))
            if (const bool* on = found->getIf<bool>()) field = *on;
    };
    ms("position", value.position);
    ms("duration", value.duration);
    ms("bufferedStart", value.bufferedStart);
    ms("bufferedEnd", value.bufferedEnd);
    flag("playing", value.playing);
    flag("buffering", value.buffering);
    flag("initialized", value.initialized);
    flag("completed", value.completed);
    if (const EncodableValue* found = report.find(u"volume"_qs))
        value.volume = surfaceReportReal(*found, value.volume);
    if (const EncodableValue* found = report.find(u"speed"_qs))
        value.speed = surfaceReportReal(*found, value.speed);
    if (const EncodableValue* found = report.find(u"width"_qs))
        value.width = static_cast<int>(surfaceReportWhole(*found, value.width));
    if (const EncodableValue* found = report.find(u"height"_qs))
        value.height = static_cast<int>(surfaceReportWhole(*found, value.height));
    if (const EncodableValue* found = report.find(u"error"_qs))
        if (const auto* text = found->getIf<QString>()) value.error = *text;
    return value;
}

// An empty result means the video opened. An error without a message gives its code instead, and a
// successful reply counts as opened only when it carries the boolean true.
QString surfaceOpenFailure(const platform::MethodResponse& response) {
    if (response.kind == platform::MethodResponse::Kind::Error)
        return response.message.isEmpty() ? response.code : response.message;
    if (response.kind == platform::MethodResponse::Kind::NotImplemented)
        return u"The video surface is not available"_qs;
    const bool* opened = response.value.getIf<bool>();
    return opened && *opened ? QString() : u"The video could not be opened"_qs;
}

}  // namespace

VideoPlayerController::DataSource VideoPlayerController::network(QString url,
                                                                 QMap<QString, QString> headers) {
    return {std::move(url), std::move(headers), false};
}

VideoPlayerController::DataSource VideoPlayerController::file(QString path) {
    return {std::move(path), {}, true};
}

VideoPlayerController::VideoPlayerController(DataSource source, QObject* parent)
    : QObject(parent), m_source(std::move(source)) {
    const platform::AppContext* context = AppHost::context();
    m_messenger = context ? context->messenger : nullptr;
    // Without a context, or with one that has no views, the surface is made through the shared
    // registry instance.
    platform::PlatformViewRegistry* registry = context && context->views ? context->views : nullptr;
    m_view = new platform::PlatformView(QString::fromLatin1(kViewType), EncodableValue::Map{}, nullptr,
                                        registry ? registry : &platform::PlatformViewRegistry::instance());
    m_view->setObjectName(u"videoSurface"_qs);
    // Without a messenger or a native view no handler is set; initialize() tests the same
    // conditions and reports the failure.
    if (m_messenger && m_view->nativeView()) {
        QPointer<VideoPlayerController> self(this);
        platform::MethodChannel(channelName(), m_messenger)
            .setMethodCallHandler(
                [self](const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result) {
                    if (call.method != u"value"_qs) {
                        result->notImplemented();
                        return;
                    }
                    // The reply is a success even when the controller is gone or receive() drops
                    // the report.
                    if (self) self->receive(call.arguments);
                    result->success();
                });
    }
}

VideoPlayerController::~VideoPlayerController() { dispose(); }

QWidget* VideoPlayerController::surface() const { return m_view; }

QString VideoPlayerController::channelName() const {
    return QString::fromLatin1(kChannelPrefix) + QString::number(m_view ? m_view->viewId() : -1);
}

QCoro::Task<> VideoPlayerController::initialize(std::chrono::milliseconds startAt, bool looping) {
    if (m_disposed || m_openStarted) co_return;
    // Set before the first suspension, so a second call made while the open is still waiting
    // cannot send another one.
    m_openStarted = true;
    QPointer<VideoPlayerController> self(this);
    if (!m_messenger || !m_view || !m_view->nativeView()) {
        const QString text =
            m_view && !m_view->error().isEmpty() ? m_view->error() : u"The video surface is not available"_qs;
        VideoPlayerValue failed = m_value;
        failed.error = text;
        // The value takes the error before the throw, so listeners of valueChanged see the text
        // even if the caller swallows the exception.
        update(failed);
        throw VideoPlayerException(text);
    }
    EncodableValue::Map headers;
    for (auto it = m_source.headers.cbegin(); it != m_source.headers.cend(); ++it)
        headers.emplace_back(EncodableValue(it.key()), EncodableValue(it.value()));
    // A negative start is sent as 0. The id lets receive() match later reports to this open.
    const EncodableValue::Map arguments{
        {EncodableValue("url"), EncodableValue(m_source.url)},
        {EncodableValue("headers"), EncodableValue(std::move(headers))},
        {EncodableValue("start"),
         EncodableValue(static_cast<std::int64_t>(std::max<std::int64_t>(0, startAt.count())))},
        {EncodableValue("looping"), EncodableValue(looping)},
        {EncodableValue("id"), EncodableValue(m_sourceId)}};
    // Copied because replaceSource() may raise m_sourceId during the wait below. If this open went
    // out as 1 and the member is 2 when the answer comes, the answer is dropped.
    const std::int64_t sourceId = m_sourceId;
    const platform::MethodChannel channel(channelName(), m_messenger);
    const platform::MethodResponse response = co_await channel.invoke(u"open"_qs, arguments);
    // The guarded pointer is tested first: once the controller is destroyed, its members must not
    // be read.
    if (!self || m_disposed || m_sourceId != sourceId) co_return;
    const QString failure = surfaceOpenFailure(response);
    // Copied after the wait, so reports that came in meanwhile are kept.
    VideoPlayerValue next = m_value;
    if (failure.isEmpty()) {
        next.initialized = true;
        // Until a report catches up, the position shows the requested start: 0 becomes 30000 ms
        // for a start at 30 s, while a later position stays.
        if (next.position < startAt) next.position = startAt;
        update(next);
        co_return;
    }
    next.error = failure;
    next.playing = false;  // a "play" sent behind the open found no video
    update(next);
    throw VideoPlayerException(failure);
}

void VideoPlayerController::replaceSource(DataSource source) {
    if (m_disposed) return;
    m_source = std::move(source);
    // From here receive() drops reports with the old number, and clearing m_openStarted lets the
    // next initialize() open the new source.
    ++m_sourceId;
    m_openStarted = false;
    VideoPlayerValue next;
    next.playing = m_value.playing;
    update(next);
}

void VideoPlayerController::send(const QString& method, const EncodableValue& arguments) {
    // A command that cannot be sent is dropped without an error. One that the surface answers with
    // an error is only logged; the value already changed by the caller is not rolled back here.
    if (m_disposed || !m_messenger || !m_view) return;
    platform::MethodChannel(channelName(), m_messenger)
        .invokeMethod(method, arguments, [method](const platform::MethodResponse& response) {
            if (response.kind == platform::MethodResponse::Kind::Error)
                dLog(u"Video surface: "_qs + method + u" failed: "_qs + response.message);
        });
}

void VideoPlayerController::play() {
    if (m_disposed) return;
    VideoPlayerValue next = m_value;
    next.playing = true;
    update(next);
    // Listeners run inside update() and may dispose the controller; send() tests m_disposed again
    // and then sends nothing.
    send(u"play"_qs, {});
}

void VideoPlayerController::pause() {
    if (m_disposed) return;
    VideoPlayerValue next = m_value;
    next.playing = false;
    update(next);
    send(u"pause"_qs, {});
}

void VideoPlayerController::seekTo(std::chrono::milliseconds position) {
    if (m_disposed) return;
    position = std::max(position, std::chrono::milliseconds{0});
    // A duration of 0 sets no upper bound. With 60000 ms, a seek to 75000 goes to 60000; a seek to
    // -5000 goes to 0 in either case.
    if (m_value.duration.count() > 0) position = std::min(position, m_value.duration);
    VideoPlayerValue next = m_value;
    next.position = position;
    // A seek ends the completed state at once, without waiting for the surface to report it.
    next.completed = false;
    update(next);
    send(u"seek"_qs, EncodableValue::Map{{EncodableValue("position"),
                                          EncodableValue(static_cast<std::int64_t>(position.count()))}});
}

void VideoPlayerController::setPlaybackSpeed(double speed) {
    // Zero and negative speeds are ignored, so neither the value nor the surface changes.
    if (m_disposed || speed <= 0) return;
    VideoPlayerValue next = m_value;
    next.speed = speed;
    update(next);
    send(u"speed"_qs, EncodableValue::Map{{EncodableValue("speed"), EncodableValue(speed)}});
}

void VideoPlayerController::setVolume(double volume) {
    if (m_disposed) return;
    // Values outside the range are brought to its ends: 1.5 is stored and sent as 1.0.
    volume = std::clamp(volume, 0.0, 1.0);
    VideoPlayerValue next = m_value;
    next.volume = volume;
    update(next);
    send(u"volume"_qs, EncodableValue::Map{{EncodableValue("volume"), EncodableValue(volume)}});
}

void VideoPlayerController::dispose() {
    if (m_disposed) return;
    if (m_messenger && m_view && m_view->nativeView()) {
        // Must go out before m_disposed is set, because send() refuses to work afterwards.
        send(u"dispose"_qs, {});
        platform::MethodChannel(channelName(), m_messenger).setMethodCallHandler(nullptr);
    }
    m_disposed = true;
    if (m_view) {
        // The surface may sit in a window that is going away with its own children.
        m_view->hide();
        // Taken from its parent so that the parent's destruction cannot delete it as a child; the
        // deletion then waits for the event loop.
        m_view->setParent(nullptr);
        m_view->deleteLater();
    }
    m_view = nullptr;
}

void VideoPlayerController::receive(const EncodableValue& report) {
    if (m_disposed || !report.isTextKeyedMap()) return;
    const EncodableValue* id = report.find(u"id"_qs);
    // An id that is not a number reads as 0, which matches no source because the ids start at 1
    // and rise. A report without an id is dropped too.
    if (!id || surfaceReportWhole(*id, 0) != m_sourceId) return;
    update(mergedSurfaceReport(m_value, report));
}

void VideoPlayerController::update(const VideoPlayerValue& next) {
    // An equal value emits nothing. A changed one is stored before the signal, so listeners that
    // call value() read the new state.
    if (next == m_value) return;
    m_value = next;
    Q_EMIT valueChanged();
}

}  // namespace app
