/*
 * Runs one embedded player from creation to teardown. The constructor reads the arguments, enters
 * the view in a table of live views by id, builds the player and then starts answering calls. The
 * channel handler picks the view a call is meant for, and handle either answers it directly or
 * passes it to a method that needs a player. Teardown can be reached by several routes and leaves
 * m_playerView null, which the other methods test before they touch the player.
 */
#include "desktop/tessel_bridge/tessel_platform_view.h"

#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/controls/tessel_resource.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/mac_video_player_view.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel_bridge/bridge_player_options.h"
#include "desktop/tessel_bridge/tessel_bridge_plugin.h"
#include "platform/embedder/heap_policy.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QUrl>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <locale.h>

using platform::EncodableValue;
using platform::MethodCall;
using platform::MethodResult;

namespace tessel_bridge {

namespace {

constexpr const char* kChannelName = "ts_player/method_channel";
// The whole text as a number the way the C library reads it in the C locale; none for a leading
// blank, trailing characters or no number at all.
std::optional<double> readSeconds(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // strtod skips leading blanks by itself, so they are refused here. The cast matters because
    // isspace is undefined for negative values, which UTF-8 bytes above 127 would be where char is
    // signed.
    if (bytes.isEmpty() || std::isspace(static_cast<unsigned char>(bytes.front()))) return std::nullopt;
    // Made once and kept for the life of the process. Plain strtod follows the current locale, and
    // one with a decimal comma would stop reading "2.5" at the point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    // An end still at the start means no number was read; an end short of the last byte means
    // something follows it. "2.5s" stops at the "s" and gives none.
    if (end == bytes.constData() || end != bytes.constData() + bytes.size()) return std::nullopt;
    return value;
}

QString stateName(tessel::MediaPlaybackState state) {
    switch (state) {
        case tessel::MediaPlaybackState::playing:
            return QStringLiteral("playing");
        case tessel::MediaPlaybackState::paused:
            return QStringLiteral("paused");
        case tessel::MediaPlaybackState::seeking:
            return QStringLiteral("seeking");
        case tessel::MediaPlaybackState::finished:
            return QStringLiteral("finished");
        // Both states are told to the app as "unknown". They are listed instead of left to a
        // default, so that a compiler can warn when a new state is not handled.
        case tessel::MediaPlaybackState::idle:
        case tessel::MediaPlaybackState::stopped:
            break;
    }
    return QStringLiteral("unknown");
}

// The views alive, by the id the registry gave them.
QHash<std::int64_t, TesselPlatformView*>& liveViews() {
    // Holds bare pointers and owns nothing: each view has to take itself out before it is gone,
    // which the destructor does.
    static QHash<std::int64_t, TesselPlatformView*> views;
    return views;
}

void replyNoPlayer(MethodResult& result) {
    result.error(QStringLiteral("NO_PLAYER"), QStringLiteral("Player is not initialized"));
}

}  // namespace

PlayerViewParameters PlayerViewParameters::read(const EncodableValue& arguments) {
    PlayerViewParameters parameters;
    // Other arguments are no failure: the view is made with the defaults, so without an address
    // and with a delay of 2 seconds.
    if (!arguments.isTextKeyedMap()) return parameters;
    const auto text = [&](const char* key) -> std::optional<QString> {
        const EncodableValue* value = arguments.find(QString::fromLatin1(key));
        if (!value || !value->is<QString>()) return std::nullopt;
        return value->as<QString>();
    };
    parameters.videoUrl = text("videoUrl");
    // Only the text "1" counts. A missing key, "true" or a Boolean leaves the address to be read
    // as a link.
    parameters.isDownloaded = text("isDownloaded") == QStringLiteral("1");
    parameters.name = text("title");
    parameters.watermarkText = text("watermark");
    if (auto referer = text("referer")) parameters.referer = *referer;
    // A text that is not wholly a number keeps the default: "5" gives 5.0, while "5s" leaves 2.0.
    if (auto delay = text("delay"))
        if (auto seconds = readSeconds(*delay)) parameters.delay = *seconds;
    return parameters;
}

TesselPlatformView::TesselPlatformView(const EncodableValue& arguments, platform::BinaryMessenger* messenger,
                                       QWidget* parent, std::int64_t viewId)
    : QWidget(parent), m_viewId(viewId), m_methodChannel(QString::fromLatin1(kChannelName), messenger) {
    m_parameters = PlayerViewParameters::read(arguments);
    // A negative id, the default, stays out of the table, so such a view is reached only by calls
    // that name no view.
    if (m_viewId >= 0) liveViews().insert(m_viewId, this);
    setupPlayer();
    setupMethodChannel();
}

TesselPlatformView::~TesselPlatformView() {
    // Inserting under an id already in use replaces the entry, so a view removes it only while it
    // is still its own. Otherwise it would cut off the calls of the newer view.
    if (liveViews().value(m_viewId) == this) liveViews().remove(m_viewId);
    teardownPlayer();
}

tessel::TesselLayer* TesselPlatformView::playerLayer() const {
    // Callers must test the result: there is no layer to ask for once teardown has destroyed the
    // player view.
    return m_playerView ? m_playerView->playerLayer() : nullptr;
}

void TesselPlatformView::setupPlayer() {
    m_playerView = std::make_unique<tessel::MacVideoPlayerView>(this);
    // The keys belong to the player view: focus given to this view goes on to it.
    setFocusProxy(m_playerView.get());
    m_playerView->setUpWatermark(m_parameters.watermarkText.value_or(QString()), m_parameters.delay);
    m_playerView->setGeometry(rect());
    m_playerView->show();

    applyBridgeEngineSettings();
    std::shared_ptr<tessel::TSOptions> options =
        makeBridgeOptions(m_parameters.referer, m_parameters.isDownloaded);

    // A missing or invalid address does not fail the creation: the player view stays on show with
    // its watermark set, but no resource is given to it.
    if (!m_parameters.videoUrl) {
        tessel::TSLog(tessel::LogLevel::warning, [] { return "Video URL is nil"; });
        return;
    }
    // A path goes through fromLocalFile so that characters such as "#" or "%" stay part of the
    // file name. Strict mode rejects a malformed link where the default mode would try to correct
    // it.
    const QUrl url = m_parameters.isDownloaded ? QUrl::fromLocalFile(*m_parameters.videoUrl)
                                               : QUrl(*m_parameters.videoUrl, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty()) {
        tessel::TSLog(tessel::LogLevel::warning, [] { return "Invalid remote video URL"; });
        return;
    }
    auto resource = std::make_shared<tessel::TesselResource>(url, std::move(options),
                                                             m_parameters.name.value_or(QString()),
                                                             std::nullopt, std::nullopt, std::nullopt);
    m_playerView->set(std::move(resource), 0, true);
}

void TesselPlatformView::teardownPlayer() {
    if (m_isTornDown) return;
    // Set before the work starts, so that a teardown asked for while this one runs returns at
    // once.
    m_isTornDown = true;
    if (!m_playerView) return;
    if (tessel::TesselLayer* layer = m_playerView->playerLayer()) layer->player().pause();
    m_playerView->resetPlayer();
    // Destroyed while still a child: moving the engine's GL picture to a window of its own first
    // would make it a new GL context just to drop it. It takes its controller and engine along.
    m_playerView.reset();
    // Comes after the reset, since the player's memory is only free to give back once the player
    // is destroyed.
    platform::HeapPolicy::giveFreedMemoryBack();
}

bool TesselPlatformView::event(QEvent* event) {
    // Qt sends this event after the change, so parentWidget() is already the new parent. A move to
    // another parent keeps the player; only the loss of any parent ends it.
    if (event->type() == QEvent::ParentChange && !parentWidget()) teardownPlayer();
    return QWidget::event(event);
}

void TesselPlatformView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can still arrive after teardown, when there is no player view to fit.
    if (m_playerView) m_playerView->setGeometry(rect());
}

void TesselPlatformView::setupMethodChannel() {
    // The handler may be called after this view is destroyed; the guarded pointer then reads as
    // null.
    QPointer<TesselPlatformView> weakView(this);
    m_methodChannel.setMethodCallHandler(
        [weakView](const MethodCall& call, std::unique_ptr<MethodResult> result) {
            TesselPlatformView* view = weakView;
            const EncodableValue* named =
                call.arguments.isTextKeyedMap() ? call.arguments.find("viewId") : nullptr;
            // A named id replaces the default view even when the lookup finds nothing, which leads
            // to the error below and not to another view's player. An id that is not an integer is
            // ignored. A view that is torn down but not yet destroyed is still found, and answers
            // for itself.
            if (named && named->is<std::int64_t>()) view = liveViews().value(named->as<std::int64_t>());
            if (!view) {
                result->error(QStringLiteral("DEALLOCATED"), QStringLiteral("Platform view deallocated"));
                return;
            }
            view->handle(call, std::move(result));
        });
}

void TesselPlatformView::handle(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    const QString& method = call.method;
    // The three methods up to "pause" also succeed without a player, so a repeated or late call is
    // harmless to the app. Every other name, known or not, gets NO_PLAYER in that case.
    if (method == QLatin1String("dispose")) {
        teardownPlayer();
        result->success(true);
        return;
    }
    if (method == QLatin1String("disposeAndGetTime")) {
        tessel::TesselLayer* layer = playerLayer();
        // Read before the teardown, which destroys the engine that knows the time. Without a
        // player the answer is -1, as for a second "disposeAndGetTime".
        const double time = layer ? layer->player().currentPlaybackTime() : -1.0;
        teardownPlayer();
        result->success(time);
        return;
    }
    if (method == QLatin1String("pause")) {
        if (tessel::TesselLayer* layer = playerLayer()) layer->player().pause();
        result->success(true);
        return;
    }
    if (!playerLayer()) {
        replyNoPlayer(*result);
        return;
    }
    using Answer = void (TesselPlatformView::*)(const MethodCall&, std::unique_ptr<MethodResult>);
    static const std::pair<const char*, Answer> playerMethods[] = {
        {"getCurrentPlaybackTime", &TesselPlatformView::answerCurrentPlaybackTime},
        {"seekToTimestamp", &TesselPlatformView::answerSeek},
        {"getVideoDuration", &TesselPlatformView::answerDuration},
        {"play", &TesselPlatformView::answerPlay},
        {"getPlayerState", &TesselPlatformView::answerPlayerState},
    };
    for (const auto& [name, answer] : playerMethods) {
        // The reply is moved only into the method that matches, so it is still here for
        // notImplemented when none does.
        if (method == QLatin1String(name)) {
            (this->*answer)(call, std::move(result));
            return;
        }
    }
    result->notImplemented();
}

void TesselPlatformView::answerCurrentPlaybackTime(const MethodCall&, std::unique_ptr<MethodResult> result) {
    result->success(playerLayer()->player().currentPlaybackTime());
}

void TesselPlatformView::answerSeek(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    const EncodableValue* timestamp =
        call.arguments.isTextKeyedMap() ? call.arguments.find("timestamp") : nullptr;
    std::optional<double> seconds;
    if (timestamp && timestamp->is<double>()) seconds = timestamp->as<double>();
    // A whole number may arrive as an integer: 90 is taken as 90.0 seconds.
    if (timestamp && timestamp->is<std::int64_t>()) seconds = double(timestamp->as<std::int64_t>());
    if (!seconds) {
        result->error(QStringLiteral("INVALID_ARGS"), QStringLiteral("Invalid timestamp argument"));
        return;
    }
    // A seek before the player is ready is answered with false, not with an error, and is not kept
    // for later.
    if (!playerLayer()->player().isReadyToPlay()) {
        result->success(false);
        return;
    }
    // The reply goes out from the event loop, after the seek's own report.
    std::shared_ptr<MethodResult> pending(std::move(result));
    // The reply is shared because both lambdas hold a copy of it. It is queued on the application
    // object and captures no view, so it still goes out if this view is destroyed after the seek
    // has reported.
    m_playerView->seek(*seconds, [pending](bool finished) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [pending, finished] { pending->success(finished); },
            Qt::QueuedConnection);
    });
}

void TesselPlatformView::answerDuration(const MethodCall&, std::unique_ptr<MethodResult> result) {
    result->success(playerLayer()->player().duration());
}

void TesselPlatformView::answerPlay(const MethodCall&, std::unique_ptr<MethodResult> result) {
    playerLayer()->player().play();
    // True says that the player was told to play, not that playback has begun.
    result->success(true);
}

void TesselPlatformView::answerPlayerState(const MethodCall&, std::unique_ptr<MethodResult> result) {
    result->success(stateName(playerLayer()->player().playbackState()));
}

}  // namespace tessel_bridge
