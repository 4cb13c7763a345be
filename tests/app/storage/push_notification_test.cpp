/*
 * Checks how a push notification is read from JSON, held as typed fields and written out again.
 * One full map goes through both the map and the text form, and bad input must throw. The kind
 * codes are run as a table, since several codes can lead to one kind.
 */
#include "app/storage/push_notification.h"

#include <gtest/gtest.h>

#include "app/models/json_read_error.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

TEST(PushNotificationTest, MapFormRoundTripsInItsKeyOrder) {
    const Json map = Json::parse(R"({"body":"New class","notification_title":"Physics","itemtype":"16",
        "url":null,"itemId":"12","notificationId":"n-1","image":"https://img/x.png","dismissAfter":"5",
        "ongoing":"0","showBuy":"1","receivedAt":1700000000123,"roomId":"Room A","courseId":"9",
        "is_folder_wise":"1","enable_click_tracking":{"any":[1,2]},"isRead":true})");
    const PushNotification n = PushNotification::fromMap(map);
    EXPECT_EQ(n.itemtype, NotificationType::groupChats);
    // This value does not fit in 32 bits, so the field has to keep a 64-bit integer.
    EXPECT_EQ(n.receivedAt, 1700000000123);
    EXPECT_EQ(n.enableClickTracking, Json::parse(R"({"any":[1,2]})"));
    // Comparing dumped text rather than values also pins the key order, which ordered_json keeps
    // as inserted.
    EXPECT_EQ(n.toMap().dump(), map.dump());
    EXPECT_EQ(PushNotification::fromJson(n.toJson()), n);
}

TEST(PushNotificationTest, ReadFailsOnMistypedMembers) {
    const char* cases[] = {
        R"({})",                         // no itemtype
        R"({"itemtype":1})",             // itemtype not a text
        R"({"itemtype":"1","body":5})",  // text member of another type
        R"({"itemtype":"1","receivedAt":"yesterday"})",
        R"({"itemtype":"1","receivedAt":1.5})",
        R"({"itemtype":"1","isRead":"true"})",
        R"(["itemtype"])",
    };
    for (const char* text : cases) EXPECT_THROW(PushNotification::fromJson(text), JsonReadError) << text;
    // Text that is not JSON at all fails in the parser with the library's own exception, whereas
    // well-formed JSON of the wrong shape gives JsonReadError.
    EXPECT_THROW(PushNotification::fromJson("not json"), nlohmann::json::exception);
}

TEST(PushNotificationTest, KindsAreReadFromTheirCodesAndWrittenBack) {
    struct Case {
        const char* read;
        NotificationType type;
        const char* written;
        const char* text;
    };
    // Reading is many-to-one, so writing need not return the code that was read: "27" and "28"
    // both become liveClassById, which is written as "28". An unknown code such as "99", or an
    // empty one, falls back to course and is written as "1", without throwing.
    const Case cases[] = {
        {"1", NotificationType::course, "1", "NotificationType.course"},
        {"2", NotificationType::testSeries, "2", "NotificationType.testSeries"},
        {"7", NotificationType::folderCourses, "7", "NotificationType.folderCourses"},
        {"27", NotificationType::liveClassById, "28", "NotificationType.liveClassById"},
        {"28", NotificationType::liveClassById, "28", "NotificationType.liveClassById"},
        {"18", NotificationType::feed, "18", "NotificationType.feed"},
        {"29", NotificationType::liveTests, "29", "NotificationType.liveTests"},
        {"99", NotificationType::course, "1", "NotificationType.course"},
        {"", NotificationType::course, "1", "NotificationType.course"},
    };
    for (const Case& c : cases) {
        const auto n = PushNotification::fromMap(Json{{"itemtype", c.read}});
        EXPECT_EQ(n.itemtype, c.type) << c.read;
        EXPECT_EQ(n.toMap()["itemtype"], c.written) << c.read;
        EXPECT_EQ(notificationTypeText(n.itemtype), c.text) << c.read;
    }
}

TEST(PushNotificationTest, UnreadWhenTheMarkIsAbsentAndDescribedAsText) {
    const auto n = PushNotification::fromJson(R"({"itemtype":"18","body":"Hello","isRead":null})");
    // An explicit null counts as unread, unlike the text "true" above, which is rejected.
    EXPECT_FALSE(n.isRead);
    // Absent members print as the word null, and each line keeps a space before its newline.
    EXPECT_EQ(n.toString(), "body: Hello \n title: null \n type: NotificationType.feed \n url: null \n");
}

}  // namespace
}  // namespace app
