#pragma once

#include "desktop/tessel/views/mac_video_player_view.h"
#include "desktop/tessel/views/player_controller_delegate.h"
#include "desktop/tessel/subtitles/subtitle_info.h"
#include "tests/desktop/tessel/views/player_fixture.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

class QMenu;

namespace views_testing {

// What a player view told its outward delegate.
class ViewLog : public tessel::PlayerControllerDelegate {
public:
    void playerView(tessel::TesselState state) override { states.push_back(state); }
    void playerView(double, double) override { ++ticks; }
    void playerViewFinish(const tessel::TesselError*) override { ++finishes; }
    void playerView(bool isMaskShow) override { masks.push_back(isMaskShow); }
    void playerViewDidPress(tessel::PlayerButtonType type) override { presses.push_back(type); }
    void playerView(int, double) override {}
    void playerViewDidSeekTo(double time) override { seeks.push_back(time); }

    std::vector<tessel::TesselState> states;
    int ticks = 0;
    int finishes = 0;
    std::vector<bool> masks;
    std::vector<tessel::PlayerButtonType> presses;
    std::vector<double> seeks;
};

// A subtitle choice whose parts the test sets.
class PartsInfo : public tessel::SubtitleInfo {
public:
    explicit PartsInfo(QString id) : m_id(std::move(id)) {}
    QString subtitleID() const override { return m_id; }
    QString name() const override { return m_id; }
    double delay() const override { return 0; }
    void setDelay(double) override {}
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool value) override { enabled = value; }
    std::vector<tessel::SubtitlePartPtr> search(double time) const override;

    std::vector<tessel::SubtitlePartPtr> parts;
    bool enabled = false;

private:
    QString m_id;
};

// The desktop player view as the bridge makes it, shown in a window of its own, with the engine
// settings of the program. Auto-play is off unless a test turns it on.
class PlayerViewTest : public PlayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A view of `size`, shown, with its log as delegate.
    tessel::MacVideoPlayerView& makeView(QSize size = QSize(640, 360));
    // A resource of these addresses, labelled by their index.
    static std::shared_ptr<tessel::TesselResource> resourceOf(const QString& name,
                                                              const std::vector<QUrl>& urls);
    bool waitForLayerState(tessel::TesselState state);
    // Opens the view's controller (auto-play is off) and waits until it is ready.
    bool prepare();
    static QStringList entryTitles(const QMenu* menu);
    static QStringList markedTitles(const QMenu* menu);

    std::unique_ptr<tessel::MacVideoPlayerView> view;
    ViewLog viewLog;

private:
    bool m_wasAutoPlay = true;
    double m_hideDelay = 5.0;
};

}  // namespace views_testing
