#include "desktop/tessel/controls/player_tool_bar.h"
#include "desktop/tessel/controls/seek_view.h"
#include "desktop/tessel/controls/tessel_resource.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"
#include "desktop/tessel/views/button_menu.h"
#include "desktop/tessel/views/subtitle_back_view.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/desktop/tessel/views/player_view_fixture.h"
#include "tests/support/test_helpers.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using namespace tessel;
using namespace std::chrono_literals;
using views_testing::PlayerViewTest;

namespace {

// Sends one trackpad scroll event of `delta` points in `phase`.
void scroll(QWidget& view, QPointF delta, Qt::ScrollPhase phase) {
    QWheelEvent event(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), delta.toPoint(), QPoint(),
                      Qt::NoButton, Qt::NoModifier, phase, false);
    QApplication::sendEvent(&view, &event);
}

void scrollGesture(QWidget& view, QPointF first, const std::vector<QPointF>& changes) {
    scroll(view, first, Qt::ScrollBegin);
    for (QPointF change : changes) scroll(view, change, Qt::ScrollUpdate);
    scroll(view, QPointF(), Qt::ScrollEnd);
}

void press(QWidget& view, int key, const QString& text = QString()) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &event);
}

bool drop(QWidget& view, const std::unique_ptr<QMimeData>& data) {
    QDropEvent event(QPointF(50, 50), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    // Qt hands a drop only to the target of a drag under way, which a test has none of: the view's
    // own event handler takes it directly.
    static_cast<QObject&>(view).event(&event);
    return event.isAccepted();
}

class MacPlayerViewTest : public PlayerViewTest {
protected:
    // The slider commits the view makes, as seek targets.
    std::vector<double> commits() const {
        std::vector<double> targets;
        for (const auto& [value, event] : sliderCalls)
            if (event == ControlEvents::touchEnded) targets.push_back(value);
        return targets;
    }
    MacVideoPlayerView& makeRecordingView() {
        view = std::make_unique<Recording>(sliderCalls);
        view->setDelegate(&viewLog);
        view->resize(640, 360);
        view->show();
        return *view;
    }

    std::vector<std::pair<double, ControlEvents>> sliderCalls;

private:
    class Recording : public MacVideoPlayerView {
    public:
        explicit Recording(std::vector<std::pair<double, ControlEvents>>& calls) : m_calls(calls) {}
        void slider(double value, ControlEvents event) override {
            m_calls.emplace_back(value, event);
            MacVideoPlayerView::slider(value, event);
        }

    private:
        std::vector<std::pair<double, ControlEvents>>& m_calls;
    };
};

TEST_F(MacPlayerViewTest, PointerOverTheViewShowsTheControlsAndLeavingHidesThem) {
    MacVideoPlayerView& player = makeView();
    player.setIsMaskShow(false);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), player.mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(&player, &enter);
    EXPECT_TRUE(player.isMaskShow());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&player, &leave);
    EXPECT_FALSE(player.isMaskShow());
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), player.mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&player, &move);
    EXPECT_TRUE(player.isMaskShow());
}

TEST_F(MacPlayerViewTest, SidewaysTrackpadScrollSeeksByATenThousandthOfTheDurationPerPoint) {
    MacVideoPlayerView& player = makeRecordingView();
    player.set(resourceOf(QStringLiteral("Scroll"), {views_testing::clipUrl(2)}), 0, true);
    player.setTotalTime(600);
    player.toolBar()->timeSlider()->setDoubleValue(100);

    // 100 points right: 6 s on, shown while scrolling and sought once at the end.
    scrollGesture(player, QPointF(2, 0), {QPointF(40, 0), QPointF(60, 0)});
    EXPECT_EQ(commits(), std::vector<double>{106});
    EXPECT_FALSE(player.seekToView()->isVisible());

    // A classic wheel has no phase: nothing at all.
    sliderCalls.clear();
    QWheelEvent wheel(QPointF(100, 100), player.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(120, 0),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&player, &wheel);
    EXPECT_TRUE(sliderCalls.empty());

    // Without a duration the target stays where the slider was.
    player.setTotalTime(0);
    player.toolBar()->timeSlider()->setDoubleValue(0);
    scrollGesture(player, QPointF(-3, 0), {QPointF(-80, 0)});
    EXPECT_EQ(commits(), std::vector<double>{0});
}

TEST_F(MacPlayerViewTest, UpAndDownTrackpadScrollSetsTheVolumeFromItsCurrentValue) {
    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("Volume"), {views_testing::clipUrl(2)}), 0, true);
    MediaPlayerProtocol& engine = player.playerLayer()->player();
    struct Case {
        const char* label;
        float before;
        float points;  // the gesture's changes add up to this
        float after;
    };
    const Case cases[] = {
        {"+500 from full volume", 1.0f, 500, 0.5f},
        {"-500 from 0.2 rises, not from full volume", 0.2f, -500, 0.7f},
        {"-500 from 0.8 stops at full volume", 0.8f, -500, 1.0f},
        {"+500 from 0.3 stops at silence", 0.3f, 500, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine.setPlaybackVolume(c.before);
        scrollGesture(player, QPointF(0, 5), {QPointF(0, c.points / 2), QPointF(0, c.points / 2)});
        EXPECT_NEAR(engine.playbackVolume(), c.after, 1e-4);
    }
    PlayerViewOptions::enableVolumeGestures = false;
    engine.setPlaybackVolume(0.4f);
    scrollGesture(player, QPointF(0, 5), {QPointF(0, 500)});
    EXPECT_FLOAT_EQ(engine.playbackVolume(), 0.4f);
}

TEST_F(MacPlayerViewTest, ArrowsStepOnePercentAndSpacePlaysOrPauses) {
    MacVideoPlayerView& player = makeRecordingView();
    player.setTotalTime(600);
    player.toolBar()->timeSlider()->setDoubleValue(100);
    press(player, Qt::Key_Right);
    press(player, Qt::Key_Left);
    press(player, Qt::Key_Up);
    press(player, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(commits(), (std::vector<double>{106, 94}));

    TSButton* play = player.toolBar()->playButton();
    press(player, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(play->isSelected());
    press(player, Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(viewLog.presses.size(), 2u);
    EXPECT_EQ(viewLog.presses[1], PlayerButtonType::pause);
}

TEST_F(MacPlayerViewTest, DroppedFilesReplaceTheVideoOrChooseTheSubtitle) {
    MacVideoPlayerView& player = makeView();
    const QUrl first = views_testing::clipUrl(1), second = views_testing::clipUrl(2);
    player.set(resourceOf(QStringLiteral("Playing"), {second}), 0, true);

    auto videos = std::make_unique<QMimeData>();
    videos->setUrls({first, second});
    EXPECT_TRUE(drop(player, videos));
    ASSERT_TRUE(player.resource());
    ASSERT_EQ(player.resource()->definitions().size(), 1u);
    EXPECT_EQ(player.resource()->definitions()[0].url, first);
    EXPECT_EQ(player.playerLayer()->url(), first);
    EXPECT_TRUE(player.resource()->name().isEmpty());

    // Subtitle files are written to a folder of the test's own: the player offers every subtitle
    // file that lies beside its video, and the clips that other tests play share the media folder.
    QTemporaryDir own;
    const QString srtPath = own.filePath(QStringLiteral("dropped.srt"));
    QFile srt(srtPath);
    ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
    srt.write("1\n00:00:00,500 --> 00:00:01,500\nDropped line\n");
    srt.close();
    auto subtitle = std::make_unique<QMimeData>();
    subtitle->setUrls({QUrl::fromLocalFile(srtPath)});
    EXPECT_TRUE(drop(player, subtitle));
    auto chosen = std::dynamic_pointer_cast<URLSubtitleInfo>(player.srtControl().selectedSubtitleInfo());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->downloadURL(), QUrl::fromLocalFile(srtPath));
    EXPECT_EQ(player.playerLayer()->url(), first);

    // A link from a browser, or text, carries no local file: refused, nothing changes.
    auto link = std::make_unique<QMimeData>();
    link->setUrls({QUrl(QStringLiteral("https://example.test/lesson.mp4"))});
    link->setText(QStringLiteral("https://example.test/lesson.mp4"));
    EXPECT_FALSE(drop(player, link));
    EXPECT_EQ(player.playerLayer()->url(), first);
}

// A clip with a text subtitle stream of two cues.
QUrl subtitledClip() {
    QTemporaryDir sources;
    const QString srtPath = sources.filePath(QStringLiteral("embedded.srt"));
    QFile srt(srtPath);
    if (srt.open(QIODevice::WriteOnly))
        srt.write(
            "1\n00:00:00,200 --> 00:00:01,500\nEmbedded cue\n\n2\n00:00:02,000 --> 00:00:02,800\nLater "
            "cue\n");
    srt.close();
    const QString path = makeMedia(QStringLiteral("embedded-subtitle.mkv"),
                                   {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=3", "-i",
                                    srtPath, "-c:v", "mpeg4", "-c:s", "srt"});
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

TEST_F(MacPlayerViewTest, EmbeddedSubtitlesAreChosenASecondAfterTheVideoIsReady) {
    MacVideoPlayerView& player = makeView();
    const QUrl clip = subtitledClip();
    ASSERT_FALSE(clip.isEmpty());
    player.set(resourceOf(QStringLiteral("Embedded"), {clip}), 0, true);
    ASSERT_TRUE(prepare());
    testing_support::spin(500ms);
    EXPECT_EQ(player.srtControl().selectedSubtitleInfo(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return player.srtControl().selectedSubtitleInfo() != nullptr; }, 2s));
    EXPECT_FALSE(player.toolBar()->srtButton()->isHidden());
    EXPECT_TRUE(player.srtControl().selectedSubtitleInfo()->isEnabled());
}

TEST_F(MacPlayerViewTest, EmbeddedStepDoesNothingOnceTheViewIsGone) {
    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("Gone"), {subtitledClip()}), 0, true);
    ASSERT_TRUE(prepare());
    view.reset();
    testing_support::spin(1500ms);
    SUCCEED();
}

// Near-white pixels of the view's own drawing in `area`, with the controls faded out first: the
// subtitle text (white on the clip's blue) is the only white there.
int whiteIn(MacVideoPlayerView& player, QRect area) {
    player.setIsMaskShow(false);
    testing_support::spin(400ms);
    const QImage picture = player.grab().toImage();
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.red() > 220 && colour.green() > 220 && colour.blue() > 220) ++white;
        }
    return white;
}

// An MP4 with a text track, and a subtitle file lying beside it: the track shows by itself at its
// cue's time, the side file shows once it is chosen in the subtitle menu, and "Disabled" switches
// subtitles off. Read from the drawn picture, not only from the label.
TEST_F(MacPlayerViewTest, EmbeddedTrackAndSideFileShowAtTheirTimesAndSwitchOff) {
    QTemporaryDir sources;
    const QString cues = sources.filePath(QStringLiteral("track.srt"));
    QFile track(cues);
    ASSERT_TRUE(track.open(QIODevice::WriteOnly));
    track.write("1\n00:00:01,000 --> 00:00:03,000\nTRACK CUE\n");
    track.close();
    ASSERT_TRUE(QDir(mediaDir().path()).mkpath(QStringLiteral("beside")));
    const QString clip = makeMedia(QStringLiteral("beside/lecture.mp4"),
                                   {"-f", "lavfi", "-i", "color=c=blue:size=320x180:rate=25:duration=8", "-i",
                                    cues, "-c:v", "mpeg4", "-c:s", "mov_text"});
    ASSERT_FALSE(clip.isEmpty());
    QFile side(mediaDir().filePath(QStringLiteral("beside/lecture.srt")));
    ASSERT_TRUE(side.open(QIODevice::WriteOnly));
    side.write("1\n00:00:00,000 --> 00:00:07,800\nSIDE CUE\n");
    side.close();

    MacVideoPlayerView& player = makeView();
    player.set(resourceOf(QStringLiteral("Subtitled"), {QUrl::fromLocalFile(clip)}), 0, true);
    ASSERT_TRUE(prepare());
    const auto shown = [&] {
        // A file's last cue keeps the line break it ends with.
        return player.subtitleBackView()->isVisible()
                   ? player.subtitleLabel()->attributedText().string().trimmed()
                   : QString();
    };
    player.play();
    // The track is chosen a second after the video is ready, and its cue shows from 1 s.
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown() == u"TRACK CUE"; }, 5s));
    const double at = player.playerLayer()->player().currentPlaybackTime();
    EXPECT_GE(at, 0.9);
    EXPECT_LE(at, 3.1);
    const QRect box = player.subtitleBackView()->geometry();
    EXPECT_GT(whiteIn(player, box), 20);
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown().isEmpty(); }, 4s)) << "the cue ends at 3 s";
    EXPECT_EQ(whiteIn(player, box), 0);

    // The side file is offered beside the track; chosen, it shows at once (its cue spans the clip).
    QMenu* menu = buttonMenu(player.toolBar()->srtButton());
    ASSERT_TRUE(menu);
    QAction* beside = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == u"lecture.srt") beside = entry;
    ASSERT_TRUE(beside) << entryTitles(menu).join(u", ").toStdString();
    beside->trigger();
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown() == u"SIDE CUE"; }, 3s));
    EXPECT_GT(whiteIn(player, player.subtitleBackView()->geometry()), 20);

    menu->actions()[0]->trigger();  // "Disabled"
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown().isEmpty(); }, 2s));
    testing_support::spin(500ms);
    EXPECT_TRUE(shown().isEmpty()) << "switched off, nothing comes back";
    EXPECT_EQ(whiteIn(player, box), 0);
}

}  // namespace
