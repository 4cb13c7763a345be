#pragma once

#include "desktop/tessel/views/tessel_layer.h"
#include "desktop/tessel/views/tessel_layer_delegate.h"

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace views_testing {

// Everything a controller told its delegate, in order.
class LayerLog : public tessel::TesselLayerDelegate {
public:
    struct StateCall {
        tessel::TesselState state;
        tessel::TesselState storedDuringCall;  // what the controller's `state` read while telling
    };
    struct Tick {
        double currentTime;
        double totalTime;
        double hostTime;
    };

    void player(tessel::TesselLayer& layer, tessel::TesselState state) override;
    void player(tessel::TesselLayer& layer, double currentTime, double totalTime) override;
    void player(tessel::TesselLayer& layer, const tessel::TesselError* finish) override;
    void player(tessel::TesselLayer& layer, int bufferedCount, double consumeTime) override;

    std::vector<tessel::TesselState> stateSequence() const;
    bool reached(tessel::TesselState state) const;

    std::vector<StateCall> states;
    std::vector<Tick> ticks;
    std::vector<std::optional<std::string>> finishes;  // the error text, none for the end
    std::vector<int> bufferedCounts;
};

// Keeps the GL driver that drew so far mapped to the end, so that the leak checker's suppressions
// can still name it.
void keepGlDriverLoaded();

// Clips made at test time: video (25 fps, a key frame a second) and audio of `seconds`, or audio
// only.
QUrl clipUrl(double seconds);
QUrl toneUrl(double seconds);
// A stream as the media host serves lectures: H.264 and AAC of `seconds` in 1-second segments of
// a finished HLS playlist, its sound starting a little after its picture.
QUrl hlsClipUrl(double seconds);

// The engine settings the desktop program uses (the demuxing engine both times, audio through
// SDL's disk driver, video through the null output), set again for each test.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<tessel::TesselLayer> makeLayer(const QUrl& url, bool isAutoPlay = true,
                                                   std::shared_ptr<tessel::TSOptions> options = nullptr);
    bool waitForState(tessel::TesselLayer& layer, tessel::TesselState state);
    // The engine's time once a seek under way has landed (while seeking it reads the target).
    double settledTime(tessel::TesselLayer& layer);

    LayerLog log;
};

// A session bus of the test program's own (a dbus-daemon it starts), which the player's desktop
// services use for the whole run; a second connection to it for the tests' own services and calls.
class PrivateBus {
public:
    static PrivateBus& shared();
    bool isUp() const { return !m_address.isEmpty(); }
    QDBusConnection testConnection() const;
    QDBusConnection playerConnection() const;
    ~PrivateBus();

private:
    PrivateBus();
    QProcess m_daemon;
    QString m_address;
};

}  // namespace views_testing
