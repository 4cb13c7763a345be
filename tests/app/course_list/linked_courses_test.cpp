#include <QLabel>
#include <QPushButton>

#include "app/api/security.h"
#include "app/blocs/course_list/course_list_steps.h"
#include "app/models/user_profile.h"
#include "app/storage/local_repo.h"
#include "app/screens/course_list/course_card_actions.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/linked_course_card.h"
#include "app/screens/course_list/linked_courses_screen.h"
#include "app/screens/course_list/my_course_card.h"
#include "app/screens/course_list/my_courses.h"
#include "app/screens/placeholder_screen.h"
#include "app/ui/lazy_list_view.h"
#include "tests/app/course_list/course_list_fixture.h"
#include "app/screens/routes/course_purchase_routes.h"
#include "tests/app/support/screen_stand_in.h"

namespace course_list_test {
namespace {

using namespace app;

// The home institute lists one linked course of a second institute, whose own sandbox serves it.
// Whether a switch to `base` for `linkedId` went through.
QCoro::Task<bool> switched(NetworkHelper* network, QString base, QString linkedId) {
    try {
        co_await CourseListSteps::switchToLinkedCourse(*network, std::move(base), std::move(linkedId), false);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

class LinkedCoursesTest : public CourseListTest {
protected:
    void SetUp() override {
        CourseListTest::SetUp();
        linked.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        linked.start();
        home = server.baseUrl();
        vouch(200);
    }
    void TearDown() override {
        linked.stop();
        CourseListTest::TearDown();
    }

    void vouch(int status) {
        Json details = Json::object();
        for (const char* key : {"apiKey", "authDomain", "firebaseurl", "projectId", "storageBucket",
                                "messagingSenderId", "appId", "measurementId", "topicurl", "key"})
            details[key] = "x";
        details["databaseURL"] = "https://linked-db.example";
        server.addRoute("GET", "get/get_client_firebase_details",
                        status == 200
                            ? sandbox::SandboxResponse::json(
                                  {{"status", 200}, {"msg", ""}, {"message", "ok"}, {"data", details}})
                            : sandbox::SandboxResponse::envelope(status, "refused", nullptr));
    }

    // The linked base as the server sends it, enciphered, and without its last "/".
    std::string encipheredLinkedBase() const {
        const auto& keys = Security::settingsKeys();
        QString base = QString::fromStdString(linked.baseUrl());
        base.chop(1);
        return (Security::encrypt(base, keys) + u':' + QString::fromLatin1(keys.signingIv.toBase64()))
            .toStdString();
    }

    void listLinked(Json course) {
        course["api_url"] = encipheredLinkedBase();
        server.addRoute("GET", "get/linked_course_list",
                        sandbox::SandboxResponse::json(
                            {{"message", ""}, {"status", 200}, {"data", Json::array({course})}}));
    }

    LinkedCoursesScreen* openList() {
        auto* screen = new LinkedCoursesScreen;
        open(screen, u"LinkedCoursesScreen"_qs);
        EXPECT_TRUE(testing_support::waitUntil(
            [&] { return screen->body()->shown() == CourseListBody::Shown::content; }));
        return screen;
    }

    // Presses the button captioned `caption` of the list's first card.
    void press(LinkedCoursesScreen* screen, const QString& caption) {
        auto* list = qobject_cast<LazyListView*>(screen->body()->content());
        ASSERT_TRUE(list);
        QWidget* card = list->rowWidget(0);
        ASSERT_TRUE(card);
        for (QPushButton* button : card->findChildren<QPushButton*>()) {
            auto* label = button->findChild<QLabel*>();
            if (label && label->text() == caption) {
                button->click();
                return;
            }
        }
        FAIL() << "no button " << caption.toStdString();
    }

    // What a page inside the course asks: the catalogue list, on whatever base is current.
    void pageRequest() { (void)testing_support::await(network.getAllCourse()); }

    static std::size_t count(const sandbox::SandboxServer& on, const std::string& path) {
        std::size_t n = 0;
        for (const auto& request : on.requests())
            if (request.path == "/" + path) ++n;
        return n;
    }

    sandbox::SandboxServer linked;
    std::string home;
};

TEST_F(LinkedCoursesTest, ALinkedCourseRunsOnItsInstituteUntilItsPageCloses) {
    listLinked({{"id", "70"},
                {"course_name", "Linked Physics"},
                {"linked_course_id", "900"},
                {"folder_wise_course", "1"},
                {"type", "COURSE"},
                {"is_paid", 1}});
    LinkedCoursesScreen* list = openList();
    ASSERT_EQ(count(server, "get/linked_course_list"), 1u);
    EXPECT_EQ(server.requests().back().param("start"), "-1");

    press(list, u"View Course"_qs);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"FolderLevelCoursesDetailScreen"_qs; }));
    FlavorConfig& flavor = FlavorConfig::instance();
    EXPECT_EQ(flavor.baseUrl.toStdString(), linked.baseUrl());
    EXPECT_EQ(flavor.currentLinkedCourseId, u"900"_qs);
    EXPECT_EQ(flavor.temporaryFirebaseUrl, u"https://linked-db.example"_qs);
    // The home API vouched for the base before the page opened.
    EXPECT_EQ(count(server, "get/get_client_firebase_details"), 1u);

    pageRequest();
    ASSERT_EQ(count(linked, "get/courselist"), 1u);
    EXPECT_EQ(linked.requests().back().param("lc_app_api_url"), home);
    EXPECT_EQ(linked.requests().back().param("linked_course_id"), "900");

    // Restore points reached inside the course leave it on its institute: a details page opened
    // and closed by its back action, and the user's course list made there.
    CourseCardActions::openDetails(nav.topRoute(), AllCourseData::fromJson(Json{{"id", "1"}}));
    ASSERT_EQ(nav.topRouteName(), u"CourseDetails"_qs);
    ASSERT_TRUE(nav.maybePop());
    delete new MyCourses(false, u"My Courses"_qs);
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(flavor.baseUrl.toStdString(), linked.baseUrl());
    pageRequest();
    EXPECT_EQ(count(linked, "get/courselist"), 2u);

    // Leaving the course's page puts the home base back; the list, shown again, asks at home.
    ASSERT_TRUE(nav.maybePop());
    EXPECT_EQ(flavor.baseUrl.toStdString(), home);
    EXPECT_TRUE(flavor.currentLinkedCourseId.isEmpty());
    EXPECT_TRUE(flavor.temporaryFirebaseUrl.isEmpty());
    ASSERT_TRUE(testing_support::waitUntil([&] { return count(server, "get/linked_course_list") == 2; }));
    EXPECT_FALSE(server.requests().back().param("linked_course_id"));
    pageRequest();

    // Counted over the whole session: the linked institute heard only what was asked inside the
    // course (its two page requests, the course list made there, the course page's own live
    // classes and its live tab's previous classes, the details page's featured coupons), each
    // marked as linked; home heard nothing marked as linked but the vouching.
    EXPECT_EQ(linked.requests().size(), 6u);
    EXPECT_EQ(count(linked, "get/featured_discounts_by_courseid"), 1u);
    EXPECT_EQ(count(linked, "get/course_contents_by_live_status"), 1u);
    EXPECT_EQ(count(linked, "get/get_previous_live_videos"), 1u);
    EXPECT_EQ(count(linked, "get/mycoursev2"), 1u);
    for (const auto& request : linked.requests()) EXPECT_EQ(request.param("linked_course_id"), "900");
    for (const auto& request : server.requests())
        if (request.param("linked_course_id") && request.path != "/get/get_client_firebase_details")
            ADD_FAILURE() << request.path << " reached home as a linked request";
    EXPECT_EQ(count(server, "get/courselist"), 1u);
}

TEST_F(LinkedCoursesTest, NothingThatDoesNotOpenSwitchesTheBase) {
    // A folder-wise item that is not a course opens nothing, and so switches nothing.
    listLinked({{"id", "71"},
                {"linked_course_id", "901"},
                {"folder_wise_course", "1"},
                {"type", "FOLDER"},
                {"is_paid", 1}});
    LinkedCoursesScreen* list = openList();
    press(list, u"View Course"_qs);
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(nav.topRouteName(), u"LinkedCoursesScreen"_qs);
    EXPECT_EQ(count(server, "get/get_client_firebase_details"), 0u);
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), home);

    // A base the home API does not vouch for opens nothing either.
    vouch(500);
    listLinked({{"id", "72"},
                {"linked_course_id", "902"},
                {"folder_wise_course", "0"},
                {"is_paid", 0},
                {"price", "499"}});
    nav.pop();
    list = openList();
    press(list, u"View Details"_qs);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return count(server, "get/get_client_firebase_details") == 1; }));
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(nav.topRouteName(), u"LinkedCoursesScreen"_qs);
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), home);
    EXPECT_TRUE(FlavorConfig::instance().currentLinkedCourseId.isEmpty());
}

// A linked course behind the identity-document gate: the gate and the course page it gives way
// to are one visit, on the linked institute until the student is back on the list.
TEST_F(LinkedCoursesTest, TheDocumentGateAndTheCoursePageAfterItAreOneVisit) {
    LocalRepo::setUserProfileData(UserProfile::fromJson(Json::parse(
        R"({"id":"42","name":"Asha","email":"","phone":"","password":"","username":"","photo":"","state":null,
        "district":"","info_1":"","info_2":"","info_3":"","info_4":"","info_5":"","refer_credits":"0","datetime":"",
        "aadhar_image":null,"aadhar_status":"0","is_blank":false,"refer_code":""})")));
    listLinked({{"id", "74"},
                {"course_name", "Linked Law"},
                {"linked_course_id", "904"},
                {"folder_wise_course", "1"},
                {"type", "COURSE"},
                {"is_paid", 1},
                {"is_aadhar_mandatory", "1"}});
    LinkedCoursesScreen* list = openList();
    press(list, u"View Course"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"AadhaarVerification"_qs; }))
        << "the folder-wise course meets the gate";
    FlavorConfig& flavor = FlavorConfig::instance();
    EXPECT_EQ(flavor.baseUrl.toStdString(), linked.baseUrl());

    // The gate gives way to the course page, as it does once the document is on record.
    (void)nav.pushReplacement(new QLabel(u"course"_qs), u"FolderLevelCoursesDetailScreen"_qs);
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(flavor.baseUrl.toStdString(), linked.baseUrl());
    EXPECT_EQ(flavor.currentLinkedCourseId, u"904"_qs);
    pageRequest();
    EXPECT_EQ(count(linked, "get/courselist"), 1u);

    ASSERT_TRUE(nav.maybePop());
    EXPECT_EQ(nav.topRouteName(), u"LinkedCoursesScreen"_qs);
    EXPECT_EQ(flavor.baseUrl.toStdString(), home);
    EXPECT_TRUE(flavor.currentLinkedCourseId.isEmpty());
}

// A linked course given away is taken on its institute while its purchase is open, and the base
// is home again once the student is back.
TEST_F(LinkedCoursesTest, AFreeLinkedCourseIsTakenOnItsInstituteWhileItsPageIsOpen) {
    listLinked({{"id", "75"},
                {"linked_course_id", "905"},
                {"folder_wise_course", "0"},
                {"is_paid", 0},
                {"price", "-10"}});
    // The purchase itself is not this test's: its screen name stands in for it.
    testing_support::ScreenStandIn<FreeCoursePurchaseRoute> free;
    LinkedCoursesScreen* list = openList();
    press(list, u"Buy for Free"_qs);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"CoursePurchaseHelper.buyCourseForFree"_qs; }));
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), linked.baseUrl());
    ASSERT_TRUE(nav.maybePop());
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), home);
}

// A bought course of a linked institute opens on its deciphered base; any other bought course at
// home, with no lookup of a linked institute.
TEST_F(LinkedCoursesTest, BoughtCoursesOpenOnTheirOwnInstitute) {
    auto pressView = [](MyCourseCard& card) {
        for (QPushButton* button : card.findChildren<QPushButton*>()) button->click();
    };
    MyCourseCard linkedCard(MyCourseData::fromJson(Json{{"id", "80"},
                                                        {"course_name", "Linked"},
                                                        {"linked_course_id", "910"},
                                                        {"api_url", encipheredLinkedBase()},
                                                        {"folder_wise_course", 1},
                                                        {"type", "COURSE"},
                                                        {"is_paid", "1"}}),
                            std::nullopt, u"0"_qs);
    pressView(linkedCard);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"FolderLevelCoursesDetailScreen"_qs; }));
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), linked.baseUrl());
    EXPECT_EQ(FlavorConfig::instance().currentLinkedCourseId, u"910"_qs);
    ASSERT_TRUE(nav.maybePop());
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), home);

    const std::size_t lookups = count(server, "get/get_client_firebase_details");
    MyCourseCard homeCard(MyCourseData::fromJson(Json{{"id", "81"},
                                                      {"course_name", "Home"},
                                                      {"folder_wise_course", "1"},
                                                      {"type", "COURSE"},
                                                      {"is_paid", "1"}}),
                          std::nullopt, u"0"_qs);
    pressView(homeCard);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"FolderLevelCoursesDetailScreen"_qs; }));
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), home);
    EXPECT_EQ(count(server, "get/get_client_firebase_details"), lookups);
}

// Two switches in quick succession: the one asked for last wins, whichever answer comes last.
TEST_F(LinkedCoursesTest, AnOvertakenSwitchNeverSetsTheBase) {
    server.addRoute(
        "GET", "get/get_client_firebase_details",
        [](const sandbox::RecordedRequest& request) -> sandbox::SandboxResponse {
            Json details{
                {"databaseURL", "https://db-" + request.param("linked_course_id").value_or("") + ".example"}};
            for (const char* key : {"apiKey", "authDomain", "firebaseurl", "projectId", "storageBucket",
                                    "messagingSenderId", "appId", "measurementId", "topicurl", "key"})
                details[key] = "x";
            auto reply = sandbox::SandboxResponse::json(
                {{"status", 200}, {"msg", ""}, {"message", "ok"}, {"data", details}});
            if (request.param("linked_course_id") == "1") reply.delay = std::chrono::milliseconds(300);
            return reply;
        });
    QCoro::Task<bool> slow = switched(&network, u"https://first.example/"_qs, u"1"_qs);
    QCoro::Task<bool> fast = switched(&network, u"https://second.example/"_qs, u"2"_qs);
    EXPECT_TRUE(testing_support::await(std::move(fast)));
    EXPECT_FALSE(testing_support::await(std::move(slow)));
    EXPECT_EQ(FlavorConfig::instance().baseUrl, u"https://second.example/"_qs);
    EXPECT_EQ(FlavorConfig::instance().temporaryFirebaseUrl, u"https://db-2.example"_qs);
    CourseListSteps::restoreBaseUrl();
}

TEST_F(LinkedCoursesTest, BuyNowBuysAtHomeMarkedAsLinked) {
    listLinked({{"id", "73"},
                {"linked_course_id", "903"},
                {"folder_wise_course", "0"},
                {"is_paid", 0},
                {"price", "499"}});
    testing_support::ScreenStandIn<CoursePurchaseRoute> purchasing;
    LinkedCoursesScreen* list = openList();
    press(list, u"Buy Now"_qs);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"CoursePurchaseHelper.startPurchase"_qs; }));
    auto* purchase = qobject_cast<PlaceholderScreen*>(nav.topRoute());
    ASSERT_TRUE(purchase);
    ASSERT_TRUE(purchase->route<CoursePurchaseRoute>());
    EXPECT_TRUE(purchase->route<CoursePurchaseRoute>()->isLinkedCourse);
    EXPECT_EQ(FlavorConfig::instance().baseUrl.toStdString(), home);
    EXPECT_EQ(count(server, "get/get_client_firebase_details"), 0u);
}

}  // namespace
}  // namespace course_list_test
