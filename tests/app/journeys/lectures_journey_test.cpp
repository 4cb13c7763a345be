#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "app/screens/course/content_tile.h"
#include "app/screens/downloads/download_card.h"
#include "app/screens/embedded_player/vexel_recorded_player.h"
#include "app/screens/home.h"
#include "app/screens/pdf_viewer/pdf_web_view.h"
#include "app/screens/test_launch/test_terms.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "app/screens/test_run/test_submission_button.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/screens/video_player/downloaded_video_player.h"
#include "app/screens/video_player/recorded_video_player.h"
#include "app/ui/loading.h"
#include "app/ui/my_web_view.h"
#include "app/ui/video_player/action_sheet.h"
#include "app/ui/video_player/video_player_controller.h"
#include "app/ui/video_player/video_player_host.h"
#include "tests/app/downloads/pdf_web/page_pixels.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The strongest frequency of the last second of sound on the disk device's file (32-bit float,
// interleaved stereo at 48 kHz, as the engine opens it), counted by the left channel's sign
// changes; 0 when less than a second of sound reached it.
double loudestFrequency(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    constexpr std::size_t kRate = 48000, kChannels = 2;
    std::vector<float> left;
    for (std::size_t i = 0; i + 1 < samples.size(); i += kChannels)
        if (std::abs(samples[i]) > 1e-4f) left.push_back(samples[i]);
    if (left.size() < kRate) return 0;
    const std::size_t from = left.size() - kRate;
    int changes = 0;
    for (std::size_t i = from + 1; i < left.size(); ++i) changes += (left[i - 1] < 0) != (left[i] < 0);
    return changes / 2.0;
}

// A new student's first run on scripts/run's data: sign in, open the bought course, watch its
// lecture (picture and sound) and switch it to 360p, read its notes, take its test, and download
// the lecture to watch it with the server gone. It runs for one to two minutes: the media is made
// with ffmpeg first, each step waits for real playback, a real browser page or a real download,
// and the steps build on one signed-in run, as a student's do. Subtitles are not walked: Debian
// 12's FFmpeg skips the subtitle renditions of an HLS master playlist, so no player shows them.
class LecturesJourney : public Journey {};

TEST_F(LecturesJourney, SignInCourseVideoQualityPdfTestAndOfflineDownload) {
    ASSERT_TRUE(startSignedIn()) << where();
    shot(u"02_home"_qs);

    // The bought course, from home.
    ASSERT_TRUE(tapHomeTile("My Courses")) << where();
    ASSERT_TRUE(tap(u"View Course"_qs, u"PO Prelims 2027"_qs)) << where();
    ASSERT_TRUE(tap(u"Content"_qs)) << where();
    ContentTile* lecture = contentTile(u"Orientation lecture"_qs);
    ASSERT_NE(lecture, nullptr) << where();
    shot(u"03_course_content"_qs);
    const int contentDepth = nav()->depth();

    // The lecture plays: a picture, and the tone on the sound device.
    clickWidget(lecture);
    // The item offers its qualities first.
    ASSERT_TRUE(tap(u"720p"_qs, u"Select Quality"_qs, 20s)) << where();
    RecordedVideoPlayer* player = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            player = top<RecordedVideoPlayer>();
            return player && player->playerHost();
        },
        20s))
        << where();
    VideoPlayerHost* host = player->playerHost();
    ASSERT_TRUE(playsPast(host, 2s)) << host->controller().value().error.toStdString();
    EXPECT_EQ(host->controller().value().height, 720);
    const QString audio = app::embedded_test::WalkStream::scratchFile(u"journey-audio.raw"_qs);
    EXPECT_TRUE(testing_support::waitUntil([&] { return std::abs(loudestFrequency(audio) - 440) < 10; }, 10s))
        << "the lecture's 440 Hz tone was not heard: " << loudestFrequency(audio) << " Hz";
    videoShot(u"04_video_720p"_qs);

    // 360p from the player's options.
    auto* options = host->playerArea()->findChild<QToolButton*>(u"optionsButton"_qs);
    ASSERT_NE(options, nullptr);
    options->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return sheetRow(u"Playback quality"_qs) != nullptr; }, 5s));
    sheetRow(u"Playback quality"_qs)->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return sheetRow(u"360p"_qs) != nullptr; }, 5s));
    testing_support::spin(400ms);  // the sheet slides in
    videoShot(u"05_quality_sheet"_qs);
    sheetRow(u"360p"_qs)->click();
    host = player->playerHost();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->controller().dataSource().url.endsWith(u"360p.m3u8"_qs))
        << host->controller().dataSource().url.toStdString();
    ASSERT_TRUE(playsPast(host, 0ms)) << host->controller().value().error.toStdString();
    EXPECT_EQ(host->controller().value().height, 360);
    videoShot(u"06_video_360p"_qs);
    backTo(contentDepth);

    // The notes: the app's viewer page draws the first page (its blue band).
    ContentTile* notes = contentTile(u"Percentages notes (PDF)"_qs);
    ASSERT_NE(notes, nullptr) << where();
    clickWidget(notes);
    PdfWebView* viewer = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            viewer = top<PdfWebView>();
            return viewer && viewer->documentShown();
        },
        40s))
        << where();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return testing_support::bandPixels(root->grab().toImage()) > 2000; }, 15s))
        << "the first page was not drawn";
    shot(u"07_pdf_page"_qs);
    backTo(contentDepth);

    // The test: its instructions, agreed; a question answered; submitted.
    ContentTile* test = contentTile(u"Mock Test 1"_qs);
    ASSERT_NE(test, nullptr) << where();
    clickWidget(test);
    // The test's card, then its instructions.
    ASSERT_TRUE(tap(u"Attempt"_qs, {}, 20s)) << where();
    auto* terms = waitForTop<TestTerms>();
    ASSERT_NE(terms, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return terms->shownPart() == u"terms"_qs; }, 20s))
        << where();
    // The instructions are a web page: the engine draws its text before it reports the load done,
    // so the picture waits for that report (and the indicator it hides), not for a set time.
    auto* instructions = terms->findChild<MyWebView*>();
    ASSERT_NE(instructions, nullptr);
    testing_support::spin(500ms);  // the load starts
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return !instructions->loading() && !instructions->loadingIndicator()->isVisible(); }, 20s))
        << "the instructions page never finished loading";
    testing_support::spin(300ms);
    shot(u"08_test_instructions"_qs);
    clickWidget(terms->agreeButton());
    auto* paper = waitForTop<TestScreen>();
    ASSERT_NE(paper, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return paper->questionPage() && !paper->questionPage()->optionRows().empty(); }, 20s))
        << where();
    clickWidget(paper->questionPage()->optionRows()[0].row);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return paper->questionPage()->optionRows()[0].selected; }, 5s));
    shot(u"09_question_answered"_qs);
    paper->openSidePanel();
    paper->sidePanel()->submitTest();
    ConfirmSubmissionDialogBox* confirm = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return (confirm = ConfirmSubmissionDialogBox::openInstance()) != nullptr; }, 5s));
    testing_support::spin(300ms);
    shot(u"10_submit_question"_qs);
    auto* submit = confirm->findChild<TestSubmissionButton*>();
    ASSERT_NE(submit, nullptr);
    submit->press();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return ConfirmSubmissionDialogBox::openInstance() == nullptr && top<TestScreen>() == nullptr; },
        20s))
        << where();
    testing_support::spin(600ms);
    shot(u"11_submitted"_qs);
    backTo(contentDepth);

    // The lecture's download, from the web player's button.
    ContentTile* webLecture = contentTile(u"Orientation lecture (web player)"_qs);
    ASSERT_NE(webLecture, nullptr) << where();
    clickWidget(webLecture);
    VexelRecordedPlayer* webPlayer = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            webPlayer = top<VexelRecordedPlayer>();
            return webPlayer != nullptr;
        },
        20s))
        << where();
    ASSERT_TRUE(tap(u"Download Video"_qs, {}, 20s)) << where();
    DownloadCard* card = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            card = top<DownloadCard>();
            return card && card->isVisible() && card->isCompleted();
        },
        30s))
        << where();
    testing_support::spin(500ms);
    shot(u"12_downloads"_qs);

    // With the sandbox stopped, the downloaded lecture plays.
    server.stop();
    clickWidget(card);
    DownloadedVideoPlayer* offline = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            offline = top<DownloadedVideoPlayer>();
            return offline && offline->playerHost();
        },
        20s))
        << where();
    ASSERT_TRUE(playsPast(offline->playerHost(), 1s))
        << offline->playerHost()->controller().value().error.toStdString();
    videoShot(u"13_offline_playback"_qs);

    for (const QString& picture : shots) EXPECT_GT(QFileInfo(picture).size(), 0) << picture.toStdString();
}

}  // namespace
}  // namespace journeys
