/*
 * Checks what opens when a catalogue item is opened through its helper, by id from a link, or by a
 * named route. A test first puts the session, profile, course list or server answers it needs in
 * place, then opens the item and reads the navigator's top route, its depth and the requests the
 * server recorded. Opening runs through the event loop, so a test awaits the helper or polls with
 * waitUntil before it looks at the top route. Course pages go on loading tabs after they are
 * shown, and several tests wait for those before they move on or end.
 */
#include <QVBoxLayout>

#include "app/models/my_course_data.h"
#include "app/models/user_profile.h"
#include "app/storage/local_repo.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/course/folder_level_courses_detail_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/course_routes.h"
#include "app/screens/profile/aadhaar_verification.h"
#include "app/screens/screen_target.h"
#include "tests/app/catalogue/catalogue_fixture.h"

namespace catalogue_test {
namespace {

using app::AllCourseData;

// What the stored profile says of the identity document, or how its fetch goes.
enum class Document { notAsked, present, awaitingReview, rejected, absent, fetchedAbsent, fetchFails };

// One row of the table below: `course` is the item as JSON text, parsed when the case runs. The
// depth tells a refusal from an opening: "Below" and "Host" make 2, so 2 means nothing was added
// and 3 means one page was pushed over the host.
struct OpenCase {
    const char* name;
    const char* course;
    Document document;
    const char* opens;  // the route on top afterwards; "Below" for none
    int depth;          // the route count afterwards (a plain host below the opener)
};

// Runs the table through TEST_P, while the TEST_F cases use the same class for its profile helper
// and must not call GetParam(), as they have no row.
class OpenCourseTest : public CatalogueTest, public ::testing::WithParamInterface<OpenCase> {
protected:
    // Stores a complete profile in which just the image and its status vary. A null image keeps
    // the template's JSON null, and the status argument replaces the template's "2" even when left
    // out, so storeProfile(nullptr) gives no image with status "1".
    static void storeProfile(const char* aadharImage, const char* status = "1") {
        Json profile =
            Json::parse(R"({"id":"42","name":"Asha","email":"","phone":"","password":"","username":"",
            "photo":"","state":null,"district":"","info_1":"","info_2":"","info_3":"","info_4":"","info_5":"",
            "refer_credits":"0","datetime":"","aadhar_image":null,"aadhar_status":"2","is_blank":false,
            "refer_code":""})");
        if (aadharImage) profile["aadhar_image"] = aadharImage;
        profile["aadhar_status"] = status;
        app::LocalRepo::setUserProfileData(app::UserProfile::fromJson(profile));
    }
};

TEST_P(OpenCourseTest, OpensThroughTheOneGate) {
    const OpenCase& c = GetParam();
    storeSession("42");
    // The cases left to `default` store no profile. For notAsked that must not matter, since no
    // request may go out; for fetchedAbsent it forces the fetch, which the fixture's server
    // answers.
    switch (c.document) {
        case Document::present:
            storeProfile("https://cdn.example/id.png");
            break;
        case Document::awaitingReview:
            storeProfile("https://cdn.example/id.png", "0");
            break;
        case Document::rejected:
            storeProfile("https://cdn.example/id.png", "2");
            break;
        case Document::absent:
            // Two spaces rather than null: a blank image address has to count as no document,
            // although the field is filled.
            storeProfile("  ");
            break;
        case Document::fetchFails:
            server.addRoute("GET", "get/get_user_dt",
                            sandbox::SandboxResponse::envelope(500, "down", nullptr));
            break;
        default:
            break;
    }
    // A plain host page: a folder opened from it is pushed, not put in its place.
    auto* host = new QWidget;
    open(host, u"Host"_qs);
    testing_support::await(
        app::FolderCourseHelper::openCourse(host, AllCourseData::fromJson(Json::parse(c.course))));
    // Lets events still queued after the await run, so that a page opened late, or one too many,
    // shows in the name and depth below.
    testing_support::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(nav.topRouteName(), QString::fromLatin1(c.opens));
    EXPECT_EQ(nav.depth(), c.depth);
    // A course page's tabs arrive before the test's API operations go.
    if (auto* page = qobject_cast<app::FolderLevelCoursesDetailScreen*>(nav.topRoute())) {
        EXPECT_TRUE(testing_support::waitUntil([&] { return !page->tabs().empty(); }));
    }
    // With no stored profile the gate has to ask the server, once, and for the session's user 42.
    if (c.document == Document::fetchedAbsent) {
        EXPECT_EQ(sent("get/get_user_dt", "userid", "42"), 1u);
    }
    if (c.document == Document::notAsked) {
        EXPECT_EQ(sent("get/get_user_dt"), 0u);
    }
}

// Both conditions of the gate hold here: the course is paid for and requires the document. The
// flag is the number 1, while other rows write it as the text "1", so both forms are covered.
constexpr const char* kBoughtNeedsDocument =
    R"({"id":"31","type":"COURSE","is_paid":"1","is_aadhar_mandatory":1,"course_name":"PO"})";

// The first and last rows require the document but are not bought, one lacking `is_paid` and the
// other having "0", so they open without a profile request. Type matching is case-sensitive:
// "course" opens as a folder. The last argument turns each row's name into the test's name, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Items, OpenCourseTest,
    ::testing::Values(
        OpenCase{"course", R"({"id":"31","type":"COURSE","is_aadhar_mandatory":"1"})", Document::notAsked,
                 "FolderLevelCoursesDetailScreen", 3},
        OpenCase{"folderWithANumberId", R"({"id":10,"type":"FOLDER","course_name":"Banking","parent_id":-1})",
                 Document::notAsked, "FolderLevelCoursesScreen", 3},
        OpenCase{"lowerCaseCourseIsAFolder",
                 R"({"id":"20","type":"course","course_name":"PO","parent_id":"10"})", Document::notAsked,
                 "FolderLevelCoursesScreen", 3},
        OpenCase{"folderWithoutAName", R"({"id":"20","type":"FOLDER","parent_id":"10"})", Document::notAsked,
                 "Host", 2},
        OpenCase{"boughtWithDocument", kBoughtNeedsDocument, Document::present,
                 "FolderLevelCoursesDetailScreen", 3},
        OpenCase{"boughtWithDocumentAwaitingReview", kBoughtNeedsDocument, Document::awaitingReview,
                 "FolderLevelCoursesDetailScreen", 3},
        OpenCase{"boughtWithRejectedDocument", kBoughtNeedsDocument, Document::rejected,
                 "AadhaarVerification", 3},
        OpenCase{"boughtWithBlankDocument", kBoughtNeedsDocument, Document::absent, "AadhaarVerification", 3},
        OpenCase{"boughtDocumentFetched", kBoughtNeedsDocument, Document::fetchedAbsent,
                 "AadhaarVerification", 3},
        OpenCase{"boughtProfileFetchFails", kBoughtNeedsDocument, Document::fetchFails, "Host", 2},
        OpenCase{"notBoughtNeedsNoDocument",
                 R"({"id":"31","type":"COURSE","is_paid":"0","is_aadhar_mandatory":"1"})", Document::notAsked,
                 "FolderLevelCoursesDetailScreen", 3}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// Status "1" is stored with a null image, so it is the missing image and not a rejected status
// that leads to the upload screen here.
TEST_F(OpenCourseTest, TheDocumentScreenIsGivenTheCoursePageAsItsNext) {
    storeSession("42");
    storeProfile(nullptr);
    auto* host = new QWidget;
    open(host, u"Host"_qs);
    testing_support::await(app::FolderCourseHelper::openCourse(
        host, AllCourseData::fromJson(Json::parse(kBoughtNeedsDocument))));
    auto* upload = qobject_cast<app::AadhaarVerification*>(nav.topRoute());
    ASSERT_TRUE(upload);
    const app::AnyRoute& next = upload->next();
    EXPECT_EQ(next.name(), u"FolderLevelCoursesDetailScreen"_qs);
    ASSERT_TRUE(next.as<app::FolderLevelCoursesDetailRoute>());
    // The id is compared as JSON text, "31"; a number 31 would not be equal.
    EXPECT_EQ(next.as<app::FolderLevelCoursesDetailRoute>()->course.id, Json("31"));
    // Once the document is on record the upload screen makes its next screen from that route.
    std::unique_ptr<QWidget> made(next.make());
    // The widget was made outside the navigator, so `made` owns it and deletes it at the end; this
    // pointer merely looks into it.
    auto* coursePage = qobject_cast<app::FolderLevelCoursesDetailScreen*>(made.get());
    ASSERT_TRUE(coursePage);
    EXPECT_EQ(coursePage->course().id, Json("31"));
}

// A deep link's course meets the same gate, and the course takes the link screen's place.
TEST_F(OpenCourseTest, ACourseByIdMeetsTheGateToo) {
    storeSession("42");
    storeProfile(nullptr);
    // The record served has id 31 although 77 is asked for, so the count of requests for "77"
    // below proves that the id sent is the one the screen was given.
    server.addRoute(
        "GET", "get/coursenew_by_idv2",
        sandbox::SandboxResponse::json(Json{
            {"message", ""}, {"status", 200}, {"data", Json::array({Json::parse(kBoughtNeedsDocument)})}}));
    open(new app::FolderCourseById(u"77"_qs), u"FolderCourseById"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"AadhaarVerification"_qs; }));
    EXPECT_EQ(sent("get/coursenew_by_idv2", "id", "77"), 1u);
}

TEST_F(OpenCourseTest, ACourseByIdOpensItsPageInItsPlaceOrSaysThereIsNone) {
    open(new app::FolderCourseById(u"31"_qs), u"FolderCourseById"_qs);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"FolderLevelCoursesDetailScreen"_qs; }));
    // "Below" and the course page: had the page been pushed over the link screen, the depth would
    // be 3.
    EXPECT_EQ(nav.depth(), 2);
    auto* page = qobject_cast<app::FolderLevelCoursesDetailScreen*>(nav.topRoute());
    ASSERT_TRUE(page && testing_support::waitUntil([&] { return !page->tabs().empty(); }));

    // An empty list is no course: the screen stays and says so.
    auto* none = new app::FolderCourseById(u"404"_qs);
    open(none, u"FolderCourseById"_qs);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<app::FolderLevelCoursesNoData>(none->bloc().state()); }));
    EXPECT_EQ(nav.topRoute(), none);
}

// A course opened by its link reads the purchase as the student's own list does: bought there
// is bought on its page (the link's record may say otherwise); not bought there, or not in the
// list, the record's own word stands.
TEST_F(OpenCourseTest, ACourseByIdIsBoughtWhereTheStudentsOwnListHasItBought) {
    storeSession("42");
    app::LocalRepo::setMyCourses({app::MyCourseData::fromJson(Json{{"id", "31"}, {"is_paid", "1"}}),
                                  app::MyCourseData::fromJson(Json{{"id", "42"}, {"is_paid", "0"}})});
    // Course 31 is in the list as paid, 42 is in it with "0", and 43 is missing from it. The 42
    // here is a course id and has nothing to do with the session's user 42.
    const std::pair<const char*, bool> cases[] = {{"31", true}, {"42", false}, {"43", false}};
    for (const auto& [id, bought] : cases) {
        SCOPED_TRACE(id);
        open(new app::FolderCourseById(QString::fromLatin1(id)), u"FolderCourseById"_qs);
        app::FolderLevelCoursesDetailScreen* page = nullptr;
        // The condition also sets `page` on each poll, so once the wait succeeds it points to the
        // course page now on top.
        ASSERT_TRUE(testing_support::waitUntil([&] {
            page = qobject_cast<app::FolderLevelCoursesDetailScreen*>(nav.topRoute());
            return page != nullptr;
        }));
        EXPECT_EQ(AllCourseData::isOn(page->course().isPaid), bought);
        ASSERT_TRUE(testing_support::waitUntil([&] { return !page->tabs().empty(); }));
        // The course page took the link screen's place, so one pop is enough to reach "Below", and
        // the next id starts from the same stack.
        nav.pop();
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"Below"_qs; }));
    }
}

// Other features reach a helper that opens after a check by its route; a name nobody registered
// yet opens its placeholder with the arguments it was given.
TEST_F(OpenCourseTest, NamedOpenersRunTheirHelperOrOpenThePlaceholder) {
    auto* host = new QWidget;
    open(host, u"Host"_qs);
    const auto course = AllCourseData::fromJson(Json{{"id", "31"}, {"type", "COURSE"}});
    // Nothing is returned here to await, so the test polls for the page instead.
    app::navigate(host, app::OpenCourseRoute{course});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"FolderLevelCoursesDetailScreen"_qs; }));
    auto* page = qobject_cast<app::FolderLevelCoursesDetailScreen*>(nav.topRoute());
    ASSERT_TRUE(page);
    // Compares the whole record, not just its id, to show that the route carried the course
    // through unchanged.
    EXPECT_EQ(page->course(), course);
    // Its tabs arrive before the test's API operations go.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !page->tabs().empty(); }));

    // The unregistered name becomes the placeholder's route name, and the argument map must reach
    // it intact: `videoId` is read back as "9".
    app::routeOf({u"NotYetBuiltHelper.open"_qs, {{u"videoId"_qs, u"9"_qs}}}).open(host);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"NotYetBuiltHelper.open"_qs; }));
    EXPECT_EQ(qobject_cast<app::PlaceholderScreen*>(nav.topRoute())->args().value(u"videoId"_qs), u"9"_qs);
}

}  // namespace
}  // namespace catalogue_test
