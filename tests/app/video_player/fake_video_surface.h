#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/base/timer_seam.h"
#include "platform/embedder/app_context.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/platform_view_registry.h"
#include "platform/embedder/method_channel.h"
#include "platform/embedder/standard_codec.h"

namespace app::video_test {

// What a fake surface plays for a link: its length and picture, or the text an open fails with.
struct FakeMedia {
    std::chrono::milliseconds duration{60'000};
    int width = 1280;
    int height = 720;
    QString openError;
    // False: the open stays unanswered (the video still opening) until `answerOpen()`.
    bool answersOpen = true;
};

// Stands in for the program's bare video surface: answers the surface channel's calls and plays
// on the manual clock (a report every 100 ms while it plays), reporting its value back over the
// app's side of the same channel with the id of the open it tells of. Another open plays the new
// link from scratch, as the program's engine does.
class FakeVideoSurface : public QWidget {
    Q_OBJECT

public:
    FakeVideoSurface(std::int64_t viewId, platform::BinaryMessenger* messenger,
                     const QHash<QString, FakeMedia>* media,
                     std::shared_ptr<std::vector<platform::MethodCall>> log);
    ~FakeVideoSurface() override;

    std::int64_t viewId() const { return m_viewId; }
    // Every call the app made, in order.
    const std::vector<platform::MethodCall>& calls() const { return m_calls; }
    std::vector<platform::MethodCall> callsOf(const QString& method) const;
    QString openedUrl() const { return m_url; }

    std::chrono::milliseconds position() const { return m_position; }
    bool playing() const { return m_playing; }
    double volume() const { return m_volume; }
    double speed() const { return m_speed; }
    bool disposed() const { return m_disposed; }

    // Answers an open its media holds back.
    void answerOpen();
    // Test controls: a stall, an error while playing, a jump of the playhead, a report of the
    // video a later open replaced (one still on its way when the open came).
    void setBuffering(bool buffering);
    void failWith(const QString& error);
    void setPosition(std::chrono::milliseconds position);
    void reportAsOpen(std::int64_t id, std::chrono::milliseconds position);

private:
    void handle(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void tick();
    void report(std::optional<std::int64_t> asOpen = std::nullopt);
    QString channelName() const;

    std::int64_t m_viewId;
    QPointer<platform::BinaryMessenger> m_messenger;
    const QHash<QString, FakeMedia>* m_media;
    std::shared_ptr<std::vector<platform::MethodCall>> m_log;
    std::vector<platform::MethodCall> m_calls;
    QString m_url;
    FakeMedia m_current;
    std::chrono::milliseconds m_position{0};
    bool m_initialized = false;
    bool m_playing = false;
    bool m_buffering = false;
    bool m_completed = false;
    bool m_looping = false;
    bool m_disposed = false;
    std::int64_t m_openId = 0;
    double m_volume = 1.0;
    double m_speed = 1.0;
    QString m_error;
    std::unique_ptr<platform::MethodResult> m_pendingOpen;
    TimerSeam m_clock;
};

// The program's side for app tests: a messenger and view registry handed to the app, a fake
// "TSVideoSurface" factory, and the manual clock. Made as a member of a test fixture.
class FakeSurfaceWorld {
public:
    FakeSurfaceWorld();
    ~FakeSurfaceWorld();
    FakeSurfaceWorld(const FakeSurfaceWorld&) = delete;
    FakeSurfaceWorld& operator=(const FakeSurfaceWorld&) = delete;

    // What links play (any other link plays the default FakeMedia).
    void setMedia(const QString& url, FakeMedia media) { m_media.insert(url, std::move(media)); }
    // The surfaces made so far (a disposed one is gone once its deletion ran).
    std::vector<FakeVideoSurface*> surfaces() const;
    FakeVideoSurface* last() const;
    // Every call of every surface, also of those already gone, in order.
    std::vector<QString> methodsCalled() const;

    // Moves the manual clock in steps, letting channel calls and replies arrive between them.
    static void advance(std::chrono::milliseconds by,
                        std::chrono::milliseconds step = std::chrono::milliseconds(50));
    // Lets queued calls and replies arrive without moving the clock.
    static void settle();

    platform::BinaryMessenger messenger;
    platform::PlatformViewRegistry views;
    platform::AppContext context;

private:
    friend class FakeSurfaceFactory;
    QHash<QString, FakeMedia> m_media;
    std::shared_ptr<std::vector<QPointer<FakeVideoSurface>>> m_made;
    std::shared_ptr<std::vector<platform::MethodCall>> m_log =
        std::make_shared<std::vector<platform::MethodCall>>();
};

}  // namespace app::video_test
