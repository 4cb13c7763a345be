/*
 * Plays a video surface in memory for app tests: calls that arrive on the native end of a per-view
 * channel change plain fields, and the new state goes back to the app as one "value" message.
 * `handle()` logs a call before acting on it, `tick()` moves the playhead from a 100 ms periodic
 * timer, and `report()` sends the state until the surface is disposed. The world hands a messenger
 * and a view registry to AppHost, and its factory gives the surfaces one shared call log and media
 * table. With the timers manual, playback moves through `advance()`, which also lets queued events
 * run after each step.
 */
#include "tests/app/video_player/fake_video_surface.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <utility>

#include "app/base/app_host.h"
#include "platform/embedder/method_channel.h"

namespace app::video_test {
namespace {

using platform::EncodableValue;

const EncodableValue* fakeSurfaceArg(const platform::MethodCall& call, const char* key) {
    return call.arguments.find(QString::fromLatin1(key));
}

// Accepts both number types, since a whole number may arrive as a real; a real is cut towards
// zero, so 2.9 gives 2. A missing key and a value of another type both give 0, so a caller can't
// tell them from a sent 0.
std::int64_t fakeSurfaceWhole(const platform::MethodCall& call, const char* key) {
    const EncodableValue* found = fakeSurfaceArg(call, key);
    if (!found) return 0;
    if (const auto* whole = found->getIf<std::int64_t>()) return *whole;
    if (const auto* real = found->getIf<double>()) return static_cast<std::int64_t>(*real);
    return 0;
}

// The callers pass the current value as the fallback, so a speed or volume call without a usable
// number leaves the setting as it was.
double fakeSurfaceReal(const platform::MethodCall& call, const char* key, double fallback) {
    const EncodableValue* found = fakeSurfaceArg(call, key);
    if (!found) return fallback;
    if (const auto* real = found->getIf<double>()) return *real;
    if (const auto* whole = found->getIf<std::int64_t>()) return static_cast<double>(*whole);
    return fallback;
}

}  // namespace

class FakeSurfaceFactory final : public platform::PlatformViewFactory {
public:
    FakeSurfaceFactory(FakeSurfaceWorld* world) : m_world(world) {}
    QWidget* create(std::int64_t viewId, const EncodableValue&) override {
        // The surface keeps plain pointers into the world, so it must be gone before the world's
        // members are. It gets no parent here; the world's destructor deletes whatever is still
        // alive by then.
        auto* surface = new FakeVideoSurface(viewId, &m_world->messenger, &m_world->m_media, m_world->m_log);
        // Held as a QPointer, so the entry turns null by itself when the widget is deleted
        // elsewhere.
        m_world->m_made->push_back(surface);
        return surface;
    }

private:
    FakeSurfaceWorld* m_world;
};

FakeVideoSurface::FakeVideoSurface(std::int64_t viewId, platform::BinaryMessenger* messenger,
                                   const QHash<QString, FakeMedia>* media,
                                   std::shared_ptr<std::vector<platform::MethodCall>> log)
    : m_viewId(viewId), m_messenger(messenger), m_media(media), m_log(std::move(log)) {
    setObjectName(QStringLiteral("fakeVideoSurface"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background: #102030;"));
    // The channel object is a temporary, yet the handler stays registered under the channel's
    // name. That is why the destructor has to clear it through a second channel object of the same
    // name.
    platform::MethodChannel(channelName(), m_messenger, platform::BinaryMessenger::End::native)
        .setMethodCallHandler(
            [this](const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result) {
                handle(call, std::move(result));
            });
}

FakeVideoSurface::~FakeVideoSurface() {
    // The handler captures `this`, so leaving it registered would let a late call reach a deleted
    // surface. The QPointer is null when the messenger went first, and then there is nothing to
    // clear.
    if (m_messenger)
        platform::MethodChannel(channelName(), m_messenger, platform::BinaryMessenger::End::native)
            .setMethodCallHandler(nullptr);
}

QString FakeVideoSurface::channelName() const { return QStringLiteral("ts_player/surface/%1").arg(m_viewId); }

std::vector<platform::MethodCall> FakeVideoSurface::callsOf(const QString& method) const {
    std::vector<platform::MethodCall> found;
    for (const auto& call : m_calls)
        if (call.method == method) found.push_back(call);
    return found;
}

void FakeVideoSurface::answerOpen() {
    // Does nothing unless an open is held back, so calling it twice is harmless.
    if (!m_pendingOpen) return;
    m_initialized = true;
    // The member is emptied before the reply is sent, so one open can't be answered twice.
    // `m_initialized` is already true here, which lets the report that follows carry the real
    // duration and size.
    std::exchange(m_pendingOpen, {})->success(true);
    report();
}

void FakeVideoSurface::handle(const platform::MethodCall& call,
                              std::unique_ptr<platform::MethodResult> result) {
    // Logged before any check, so calls refused after a dispose and unknown methods count as well.
    // The second log is shared and outlives this surface.
    m_calls.push_back(call);
    m_log->push_back(call);
    const QString& method = call.method;
    if (m_disposed) {
        result->error(QStringLiteral("DISPOSED"), QStringLiteral("The surface is closed"));
        return;
    }
    if (method == QStringLiteral("open")) {
        // A held open is answered with an error before its slot is reused, so its caller isn't
        // left waiting when a new link replaces it.
        if (m_pendingOpen)
            std::exchange(m_pendingOpen, {})
                ->error(QStringLiteral("SUPERSEDED"), QStringLiteral("Another video"));
        const EncodableValue* url = fakeSurfaceArg(call, "url");
        m_url = url && url->is<QString>() ? url->as<QString>() : QString();
        // Copied, so changing the media table later doesn't alter the video already open.
        m_current = m_media->value(m_url, FakeMedia{});
        m_openId = fakeSurfaceWhole(call, "id");
        // A new open starts paused at normal volume and speed; the app has to send play again. The
        // clock of an earlier open may still be running, but `tick()` ignores it while
        // `m_initialized` is false.
        m_initialized = m_playing = m_buffering = m_completed = false;
        m_error.clear();
        m_volume = m_speed = 1.0;
        if (!m_current.openError.isEmpty()) {
            m_error = m_current.openError;
            result->error(QStringLiteral("OPEN_FAILED"), m_current.openError);
            report();
            return;
        }
        const EncodableValue* looping = fakeSurfaceArg(call, "looping");
        m_looping = looping && looping->is<bool>() && looping->as<bool>();
        // A start past the end is cut to the duration: 90000 in a 20-second video becomes 20000,
        // while 5000 stays.
        m_position = std::min(std::chrono::milliseconds(fakeSurfaceWhole(call, "start")), m_current.duration);
        // The clock runs from here on, also while paused or still opening; `tick()` decides
        // whether the time counts.
        m_clock.startPeriodic(std::chrono::milliseconds(100), [this] { tick(); });
        if (!m_current.answersOpen) {
            // No report is sent now. A play call may still set `m_playing`, but the playhead
            // stands until `answerOpen()`.
            m_pendingOpen = std::move(result);
            return;
        }
        m_initialized = true;
        result->success(true);
        report();
        return;
    }
    if (method == QStringLiteral("play")) {
        m_playing = true;
        // At the end the playhead rests on the duration, so playing again starts from zero. A seek
        // clears the flag, and play then goes on from the sought place.
        if (m_completed) {
            m_completed = false;
            m_position = std::chrono::milliseconds{0};
        }
    } else if (method == QStringLiteral("pause")) {
        m_playing = false;
    } else if (method == QStringLiteral("seek")) {
        m_position = std::clamp(std::chrono::milliseconds(fakeSurfaceWhole(call, "position")),
                                std::chrono::milliseconds{0}, m_current.duration);
        m_completed = false;
    } else if (method == QStringLiteral("speed")) {
        m_speed = fakeSurfaceReal(call, "speed", m_speed);
    } else if (method == QStringLiteral("volume")) {
        m_volume = fakeSurfaceReal(call, "volume", m_volume);
    } else if (method == QStringLiteral("dispose")) {
        // Returns without a report, and from now on calls get the DISPOSED error.
        m_disposed = true;
        m_playing = false;
        m_clock.stop();
        result->success();
        return;
    } else {
        result->notImplemented();
        return;
    }
    result->success();
    report();
}

void FakeVideoSurface::tick() {
    if (!m_initialized || !m_playing || m_buffering || m_disposed) return;
    // At speed 2 a tick adds 200 ms, at 1.5 it adds 150; fractions of a millisecond are dropped.
    m_position += std::chrono::milliseconds(static_cast<std::int64_t>(100 * m_speed));
    if (m_position >= m_current.duration) {
        if (m_looping) {
            // The overshoot isn't carried over: in a 20000 ms video, 19950 plus 100 wraps to 0,
            // not to 50.
            m_position = std::chrono::milliseconds{0};
        } else {
            m_position = m_current.duration;
            m_playing = false;
            m_completed = true;
        }
    }
    report();
}

void FakeVideoSurface::setBuffering(bool buffering) {
    // `m_playing` is left alone: the playhead stands during the stall and goes on by itself when
    // it ends.
    m_buffering = buffering;
    report();
}

void FakeVideoSurface::failWith(const QString& error) {
    m_error = error;
    m_playing = false;
    report();
}

void FakeVideoSurface::setPosition(std::chrono::milliseconds position) {
    m_position = position;
    report();
}

void FakeVideoSurface::reportAsOpen(std::int64_t id, std::chrono::milliseconds position) {
    // The given position is lent to one report and then put back. The other fields of that report
    // still describe the current video.
    const std::chrono::milliseconds now = std::exchange(m_position, position);
    report(id);
    m_position = now;
}

void FakeVideoSurface::report(std::optional<std::int64_t> asOpen) {
    if (!m_messenger || m_disposed) return;
    // Duration and size read 0 until the open succeeds. The buffered end is simply 5 seconds ahead
    // of the playhead and may lie past the duration.
    const EncodableValue::Map value{
        {EncodableValue("position"), EncodableValue(static_cast<std::int64_t>(m_position.count()))},
        {EncodableValue("duration"),
         EncodableValue(static_cast<std::int64_t>(m_initialized ? m_current.duration.count() : 0))},
        {EncodableValue("bufferedStart"), EncodableValue(std::int64_t{0})},
        {EncodableValue("bufferedEnd"), EncodableValue(static_cast<std::int64_t>(m_position.count() + 5000))},
        {EncodableValue("playing"), EncodableValue(m_playing)},
        {EncodableValue("buffering"), EncodableValue(m_buffering)},
        {EncodableValue("initialized"), EncodableValue(m_initialized)},
        {EncodableValue("completed"), EncodableValue(m_completed)},
        {EncodableValue("volume"), EncodableValue(m_volume)},
        {EncodableValue("speed"), EncodableValue(m_speed)},
        {EncodableValue("width"), EncodableValue(m_initialized ? m_current.width : 0)},
        {EncodableValue("height"), EncodableValue(m_initialized ? m_current.height : 0)},
        {EncodableValue("error"), EncodableValue(m_error)},
        {EncodableValue("id"), EncodableValue(asOpen.value_or(m_openId))}};
    platform::MethodChannel(channelName(), m_messenger, platform::BinaryMessenger::End::native)
        .invokeMethod(QStringLiteral("value"), value, {});
}

FakeSurfaceWorld::FakeSurfaceWorld() : m_made(std::make_shared<std::vector<QPointer<FakeVideoSurface>>>()) {
    views.registerViewFactory(QStringLiteral("TSVideoSurface"), std::make_unique<FakeSurfaceFactory>(this));
    context.messenger = &messenger;
    context.views = &views;
    AppHost::attach(&context);
    // The manual mode is static and so shared by the whole process; the destructor switches it off
    // again for the tests that follow.
    TimerSeam::setManual(true);
}

FakeSurfaceWorld::~FakeSurfaceWorld() {
    // Views already closed are deleted first, then their queued calls run. What is left is deleted
    // by hand while the messenger and media still exist; entries already gone are null, and
    // deleting null does nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    for (const auto& surface : *m_made) delete surface.data();
    TimerSeam::setManual(false);
    AppHost::attach(nullptr);
}

std::vector<FakeVideoSurface*> FakeSurfaceWorld::surfaces() const {
    std::vector<FakeVideoSurface*> alive;
    for (const auto& surface : *m_made)
        if (surface) alive.push_back(surface);
    return alive;
}

std::vector<QString> FakeSurfaceWorld::methodsCalled() const {
    std::vector<QString> methods;
    for (const auto& call : *m_log) methods.push_back(call.method);
    return methods;
}

FakeVideoSurface* FakeSurfaceWorld::last() const {
    const auto alive = surfaces();
    return alive.empty() ? nullptr : alive.back();
}

void FakeSurfaceWorld::advance(std::chrono::milliseconds by, std::chrono::milliseconds step) {
    // The last step is shortened to fit: 120 ms in steps of 50 runs as 50, 50 and 20. The step
    // must be above zero for the loop to end.
    for (std::chrono::milliseconds done{0}; done < by; done += step) {
        TimerSeam::advance(std::min(step, by - done));
        settle();
    }
}

void FakeSurfaceWorld::settle() {
    // A delivered call can queue a reply, and that reply another call, so one pass may not be
    // enough. Deferred deletions need their own line because `processEvents()` leaves them
    // pending.
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace app::video_test
