/*
 * Draws five pieces of the player's interface at a phone and a tablet size and saves a picture of
 * each, ten PNG files in all. The server's answer, the configuration and the bloc are in place
 * before any page is built. Each page then goes through the same path: build, push on the
 * navigator, wait until it has settled, grab, save, pop. The checks cover only the picture's size
 * and that the content isn't hidden; how it looks is left to a person.
 */
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/base/timer_seam.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/screens/player/player_theme_config.h"
#include "app/screens/player/preview_timer_widget.h"
#include "app/screens/player/select_player_sheet.h"
#include "app/screens/player/video_qualities_popup.h"
#include "app/screens/player/video_timestamp.h"
#include "platform/ui/responsive.h"
#include "tests/app/player/player_screen_fixture.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;

// Renders the player's rows and sheets at phone and tablet sizes for a look.
class PlayerGalleryTest : public PlayerScreenTest {};

TEST_F(PlayerGalleryTest, RendersTheRowsAndSheetsAtPhoneAndTabletSizes) {
    AssetHelper::installFonts(KitSettings::current().fontFamily);
    // Timers behind the seam now move only when a test advances them, so a countdown can't change
    // between settling and the grab.
    TimerSeam::setManual(true);
    configure({{"VIDEO_TIMESTAMP", "1"}});
    providers.provide<VideoTimestampBloc>([this] { return std::make_shared<VideoTimestampBloc>(network); });
    server.addRoute(
        "GET", "get/get_video_timestamps",
        sandbox::SandboxResponse::json(
            {{"status", 200},
             {"data",
              {{{"from_time", "0"}, {"to_time", "300"}, {"title", "Introduction"}},
               {{"from_time", "3725"}, {"to_time", "4000"}, {"title", "Limits and continuity"}}}}}));
    const QDir dir(testing_support::artefactDir(u"players"_qs));
    struct Page {
        const char* name;
        std::function<QWidget*()> make;
        // Drawn as it will stay: its answer is in, its countdown started.
        std::function<bool(QWidget*)> settled = [](QWidget*) { return true; };
    };
    // Gives no callback for the chips, since the row is only drawn and not tapped.
    const auto actionRow = [] {
        auto* row = new QWidget;
        auto* chips = new QHBoxLayout(row);
        const PlayerThemeConfig theme;
        for (auto type : {PlayerActionType::viewPdf, PlayerActionType::attemptQuiz,
                          PlayerActionType::markAsComplete, PlayerActionType::downloadVideo})
            chips->addWidget(
                theme.buildActionWidget(type, {}, QString::fromStdString(playerActionLabel(type)), row));
        chips->addStretch(1);
        return row;
    };
    const auto qualities = [] {
        VideoQualitiesChoice choice;
        choice.videoModel = VideoPlayerModel{};
        choice.qualityLinks = std::vector<RecordedVideoQualityModel>{
            {u"Audio"_qs, u"a"_qs}, {u"144p"_qs, u"b"_qs}, {u"240p"_qs, u"c"_qs}, {u"360p"_qs, u"d"_qs}};
        return new VideoQualitiesPopup(choice, nullptr);
    };
    // A settled function casts the widget to the type that make in the same entry returns, so the
    // two must be changed together. Entries without one count as settled at once.
    const Page pages[] = {
        {"action_row", actionRow},
        {"timestamps", [] { return new VideoTimestamp("31", "v1", false, {}); },
         [](QWidget* page) { return static_cast<VideoTimestamp*>(page)->rowCount() == 2; }},
        {"preview_row", [] { return new PreviewTimerWidget("v9", std::string("31")); },
         [](QWidget* page) { return !static_cast<PreviewTimerWidget*>(page)->shownText().isEmpty(); }},
        {"quality_sheet", qualities},
        {"select_player_sheet",
         [] {
             return new SelectPlayerSheet({{}, {}, true, false}, nullptr);
         }},
    };
    const std::pair<const char*, QSize> sizes[] = {{"phone", {390, 844}}, {"tablet", {834, 1194}}};
    for (const auto& [sizeName, size] : sizes) {
        // Set before page.make() below, so that a widget which reads the size while it is being
        // built already gets the right one.
        platform::Responsive::instance().setOverrideSize(size);
        nav.resize(size);
        for (const Page& page : pages) {
            SCOPED_TRACE(page.name);
            auto* frame = new QWidget;
            frame->setObjectName(u"galleryFrame"_qs);
            frame->setAttribute(Qt::WA_StyledBackground);
            // The selector names the frame alone. A bare background rule would pass down to the
            // content and paint over its own colours.
            frame->setStyleSheet(u"#galleryFrame { background: white; }"_qs);
            auto* column = new QVBoxLayout(frame);
            QWidget* content = page.make();
            column->addWidget(content);
            column->addStretch(1);
            frame->resize(size);
            (void)nav.push(frame, QString::fromUtf8(page.name));
            // Waits up to ten seconds, because the timestamps come from the server and their rows
            // aren't there when the widget is built.
            ASSERT_TRUE(testing_support::waitUntil([&] { return page.settled(content); }, 10s));
            const QImage image = frame->grab().toImage();
            // The name joins page and size, for example action_row_phone.png, so the two sizes
            // don't overwrite each other.
            const QString file = dir.filePath(
                QStringLiteral("%1_%2.png").arg(QLatin1String(page.name), QLatin1String(sizeName)));
            ASSERT_TRUE(image.save(file)) << file.toStdString();
            // The grab is in device pixels. At a ratio of 2 the phone picture is 780 by 1688,
            // which divides back to 390 by 844.
            EXPECT_EQ(image.size() / image.devicePixelRatio(), size);
            EXPECT_FALSE(content->isHidden()) << "every row shows something";
            // Takes the page off again so that the next one starts from the first page and pages
            // don't pile up.
            nav.pop();
            QCoreApplication::processEvents();
        }
    }
    platform::Responsive::instance().clearOverrideSize();
}

}  // namespace
}  // namespace app::player_test
