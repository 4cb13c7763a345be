#include <QLabel>

#include "app/models/course_record_data.h"
#include "app/screens/recent_activity/recent_activity_screen.h"
#include "app/screens/routes/player_routes.h"
#include "tests/app/support/screen_stand_in.h"
#include "app/storage/local_repo.h"
#include "app/ui/no_data.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/home_extras/home_extras_fixture.h"

namespace home_extras_test {
namespace {

using app::WatchedProgress;

// A stored video record as the record writes it, with `fields`.
Json videoJson(Json fields) {
    // Starts from what an empty record writes, so keys that a test does not name are still present
    // with their default values.
    Json map = app::CourseRecordData{}.toJson();
    for (auto& [key, value] : fields.items()) map[key] = value;
    return map;
}

// A null argument leaves the record's default in place and does not write a null over it.
app::CourseRecordData video(Json duration, Json position) {
    Json map = videoJson({{"Title", "Lecture"}});
    if (!duration.is_null()) map["duration"] = std::move(duration);
    if (!position.is_null()) map["current_position"] = std::move(position);
    return app::CourseRecordData::fromJson(map);
}

TEST(WatchedProgressTest, TheDurationAndPositionGiveWhatIsLeft) {
    struct Case {
        const char* duration;
        Json position;
        const char* text;  // empty: no line
        double fraction;
    };
    // In the first case 1 hr 30 mins is 5400 seconds. With 600 watched, 4800 are left, which reads
    // 1 hr 20 mins, and the fraction is 600 / 5400 = 1/9. Positions may be numbers or numeric
    // text, and a word such as "later" counts as zero. With 5 seconds left the text still says 1
    // min. A position of 4000 in a video of 1200 seconds is capped at a fraction of 1.
    const Case cases[] = {
        {"1 hr 30 mins", 600, "1 hr 20 mins left", 1.0 / 9},
        {"45 min", "2700", "", 1.0},
        {"2 hrs", 0, "2 hr left", 0.0},
        {"10 sec", 5, "1 min left", 0.5},
        {"1:05:00", 10, "", 0.0},       // a clock time has no unit words
        {"20 minutes", 4000, "", 1.0},  // past the end
        {"3 mins", "later", "3 mins left", 0.0},
        {"", 5, "", 0.0},
    };
    for (const Case& c : cases) {
        WatchedProgress progress(video(c.duration, c.position));
        // Compared with a tolerance because values such as 1/9 have no exact binary form.
        EXPECT_NEAR(progress.fraction(), c.fraction, 1e-9) << c.duration;
        if (*c.text) {
            ASSERT_TRUE(progress.remainingLabel()) << c.duration;
            EXPECT_EQ(progress.remainingLabel()->text(), QString::fromUtf8(c.text));
        } else {
            // A video that is finished or has no readable duration gets no label at all, not an
            // empty one.
            EXPECT_FALSE(progress.remainingLabel()) << c.duration;
        }
    }
    EXPECT_EQ(WatchedProgress::durationSeconds(u"1 hr 30 mins"_qs), 5400);
    // A duration of zero counts as unknown, which keeps it from being used as a divisor.
    EXPECT_EQ(WatchedProgress::durationSeconds(u"0 min"_qs), std::nullopt);
    EXPECT_EQ(WatchedProgress::remainingText(60), u"1 mins left"_qs);
    // A full hour drops the minutes part.
    EXPECT_EQ(WatchedProgress::remainingText(3600), u"1 hr left"_qs);
}

class RecentActivityTest : public HomeExtrasTest {
protected:
    // Takes raw text and not a Json value, so that a test can also store something that does not
    // parse.
    static void storeHistory(const std::string& text) {
        app::LocalRepo::sharedPreferences().setString(u"VIDEO_HISTORY"_qs, QString::fromStdString(text));
    }
};

TEST_F(RecentActivityTest, TheHistoryShowsInStoredOrderAndABrokenEntryAsAnEmptyBox) {
    // The second entry has text where a flag belongs, so it cannot be read. It keeps its place as
    // an empty box, and the entries around it are not affected.
    Json history = Json::array({
        {{"videoData",
          videoJson({{"Title", "Ratios"}, {"duration", "1 hr 30 mins"}, {"current_position", 600}})},
         {"courseData", {{"id", "31"}, {"folder_wise_course", 1}}},
         {"timestamp", "2026-12-10T10:00:00"}},
        {{"videoData", {{"low_latency_enabled", "not a flag"}}}, {"courseData", Json::object()}},
        {{"videoData", videoJson({{"id", "8"}})},
         {"courseData", {{"id", "32"}}},
         {"timestamp", "2026-12-11T10:00:00"}},
    });
    storeHistory(history.dump());
    // The router is stood in for here: it keeps what it is handed and opens nothing.
    const testing_support::ScreenStandIn<app::RecordedVideoClickRoute> router(
        [](const app::RecordedVideoClickRoute&) -> QWidget* { return nullptr; });
    auto* screen = openScreen(new app::RecentActivityScreen, u"RecentActivityScreen"_qs);
    const auto tiles = screen->tiles();
    ASSERT_EQ(tiles.size(), 3);
    ASSERT_TRUE(tiles[0]->findChild<QLabel*>(u"historyTitle"_qs));
    EXPECT_EQ(tiles[0]->findChild<QLabel*>(u"historyTitle"_qs)->text(), u"Ratios"_qs);
    EXPECT_EQ(tiles[1]->objectName(), u"emptyHistoryTile"_qs);
    ASSERT_TRUE(tiles[2]->findChild<QLabel*>(u"historyTitle"_qs));
    // The third record was written without a title, so the tile falls back to a fixed text.
    EXPECT_EQ(tiles[2]->findChild<QLabel*>(u"historyTitle"_qs)->text(), u"Unknown Video"_qs);

    click(tiles[0]);
    ASSERT_TRUE(router.last());
    EXPECT_EQ(router.last()->item.title, Json("Ratios"));
    ASSERT_TRUE(router.last()->course);
    EXPECT_EQ(router.last()->course->id, Json("31"));
    // The flag was stored as the number 1 and arrives as true. The third entry's course has no
    // such key and arrives as false below.
    EXPECT_TRUE(router.last()->folderWiseCourse);
    click(tiles[2]);
    // Both taps reached the router, so last() now describes the third tile.
    EXPECT_EQ(router.count(), 2);
    EXPECT_FALSE(router.last()->folderWiseCourse);
}

TEST_F(RecentActivityTest, NoHistoryOrAnUnreadableOneSaysNoRecentActivity) {
    // The three texts stand for nothing stored, an empty list and text that is not JSON. The user
    // sees the same message for each.
    for (const char* stored : {"", "[]", "{not json"}) {
        storeHistory(stored);
        auto* screen = openScreen(new app::RecentActivityScreen, u"RecentActivityScreen"_qs);
        auto* empty = screen->findChild<app::NoData*>();
        ASSERT_TRUE(empty) << stored;
        EXPECT_EQ(empty->message(), u"No recent activity"_qs) << stored;
        EXPECT_TRUE(screen->tiles().isEmpty());
        nav.pop();
        testing_support::spin(std::chrono::milliseconds(10));
    }
}

}  // namespace
}  // namespace home_extras_test
