/*
 * Opens the course list pages in the signed-in test app, waits until their content is shown, and
 * saves a PNG of the navigator at two sizes. SetUp stores the category, configuration and switch
 * before a page is built, and picture() does the opening, waiting, grabbing and popping for each
 * size. The tests supply a factory for the page and a condition that tells when it is ready. The
 * images are not compared with anything; a test fails when a page does not get ready in time or a
 * file cannot be saved.
 */
#include <QDir>

#include "app/api/security.h"
#include "app/screens/course_list/categorized_all_courses.h"
#include "app/screens/course_list/categorized_tab.h"
#include "app/screens/course_list/course_details.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/folder_level_course_over_view_screen.h"
#include "app/screens/course_list/linked_courses_screen.h"
#include "app/screens/course_list/my_courses.h"
#include "app/screens/course_list/paid_courses.h"
#include "tests/app/course_list/course_list_fixture.h"

namespace course_list_test {
namespace {

using namespace app;

// The name goes into the failure trace and the end of the file name; width and height are given to
// the navigator, not to the page.
struct PictureSize {
    const char* name;
    int width;
    int height;
};
constexpr PictureSize kPictureSizes[] = {{"phone", 390, 844}, {"tablet", 1024, 768}};

// Pictures of the course lists at phone and tablet sizes, for a person to look at.
class CourseListPicturesTest : public CourseListTest {
protected:
    // The base class comes first because it sets up the app and its providers; the stored values
    // are then in place before the first page opens. The category "SSC" is the one that the
    // drill-down picture asks for, and without the FlavorConfig switch the validity line would
    // stay empty.
    void SetUp() override {
        CourseListTest::SetUp();
        LocalRepo::setCourseCategories({CourseCategoryData::fromJson(Json{{"id", "5"},
                                                                          {"exam_name", "SSC"},
                                                                          {"exam_category", "SSC"},
                                                                          {"exam_logo", ""},
                                                                          {"app_category", "1"},
                                                                          {"sortingparam", "1"},
                                                                          {"enable", "1"},
                                                                          {"gif_display", "0"},
                                                                          {"examslugify", "ssc"}})});
        ConfigurationModel config;
        config.course.EXPIRY_DATE_ENABLED = "1";
        LocalRepo::setConfiguration(config);
        FlavorConfig::instance().showCourseValidityInDescription = true;
    }

    // Takes a factory instead of a widget because every size needs a page of its own. The
    // navigator is resized before the page opens, so the page is laid out at that size from the
    // start. `ready` is called again and again until it holds, so it must cope with a page that is
    // not there yet. For name "batches" the files are batches_phone.png and batches_tablet.png.
    void picture(const std::function<QWidget*()>& make, const QString& name,
                 const std::function<bool()>& ready) {
        for (const PictureSize& size : kPictureSizes) {
            SCOPED_TRACE(size.name);
            nav.resize(size.width, size.height);
            open(make(), name);
            // A timeout is reported but does not stop the run, so the picture of the unfinished
            // page is still saved and can show what was missing.
            EXPECT_TRUE(testing_support::waitUntil(ready));
            // Readiness concerns the state of the page; the extra event loop time lets pending
            // layout and painting finish before the grab.
            testing_support::spin(std::chrono::milliseconds(200));
            const QString path = QDir(testing_support::artefactDir(u"course_lists"_qs))
                                     .filePath(name + u"_"_qs + QString::fromLatin1(size.name) + u".png"_qs);
            EXPECT_TRUE(nav.grab().save(path)) << path.toStdString();
            // Takes the page off again, so that the next size finds its own new page on top.
            nav.pop();
        }
    }

    // Gives null when the top page is of another type, which is why the conditions below test the
    // pointer before they use it.
    template <typename T>
    T* topAs() const {
        return qobject_cast<T*>(nav.topRoute());
    }
};

TEST_F(CourseListPicturesTest, ListsOfTheCatalogue) {
    picture([] { return new PaidCourses; }, u"batches"_qs,
            [this] {
                // The content to wait for sits in the MyCourses list inside the page, so both
                // levels are looked up anew at each call and may be null.
                auto* batches = topAs<PaidCourses>();
                auto* mine = batches ? batches->findChild<MyCourses*>() : nullptr;
                return mine && mine->body()->shown() == CourseListBody::Shown::content;
            });
    picture([] { return new CategorizedTab(u"SSC"_qs); }, u"category_drill_down"_qs,
            [this] {
                auto* tab = topAs<CategorizedTab>();
                auto* page = tab ? tab->findChild<CategorizedAllCourses*>() : nullptr;
                return page && page->body()->shown() == CourseListBody::Shown::content;
            });
    picture([] { return new MyCourses(true, u"My Courses"_qs); }, u"my_courses"_qs,
            [this] {
                auto* mine = topAs<MyCourses>();
                return mine && mine->body()->shown() == CourseListBody::Shown::content;
            });
}

TEST_F(CourseListPicturesTest, LinkedListDetailsAndOverview) {
    const auto& keys = Security::settingsKeys();
    // Builds the `api_url` value as the ciphertext, a colon and the base64 of the signing IV,
    // using the app's own settings keys, so the reply carries an enciphered address and not a
    // plain one.
    const std::string enciphered = (Security::encrypt(u"https://linked.example/"_qs, keys) + u':' +
                                    QString::fromLatin1(keys.signingIv.toBase64()))
                                       .toStdString();
    // The route is added before the screen opens, so its list request finds this reply. The two
    // courses cover both forms of the card: one not bought with price and five features, one
    // bought and folder-wise.
    server.addRoute("GET", "get/linked_course_list",
                    sandbox::SandboxResponse::json(
                        {{"message", ""},
                         {"status", 200},
                         {"data", Json::array({Json{{"id", "70"},
                                                    {"course_name", "Physics of the partner institute"},
                                                    {"is_paid", 0},
                                                    {"price", "1499"},
                                                    {"folder_wise_course", "0"},
                                                    {"course_feature_1", "Live classes"},
                                                    {"course_feature_2", "Notes"},
                                                    {"course_feature_3", "Tests"},
                                                    {"course_feature_4", "Doubts"},
                                                    {"course_feature_5", "Mentors"},
                                                    {"api_url", enciphered},
                                                    {"linked_course_id", "900"}},
                                               Json{{"id", "71"},
                                                    {"course_name", "Chemistry, bought"},
                                                    {"is_paid", 1},
                                                    {"folder_wise_course", "1"},
                                                    {"type", "COURSE"},
                                                    {"api_url", enciphered},
                                                    {"linked_course_id", "901"}}})}}));
    picture([] { return new LinkedCoursesScreen; }, u"linked_courses"_qs,
            [this] {
                auto* list = topAs<LinkedCoursesScreen>();
                return list && list->body()->shown() == CourseListBody::Shown::content;
            });
    // No course is handed over, only the id, so the page has to get its content by looking up
    // course 54.
    picture([] { return new CourseDetails(std::nullopt, u"54"_qs); }, u"course_details"_qs,
            [this] {
                auto* page = topAs<CourseDetails>();
                return page && page->body()->shown() == CourseListBody::Shown::content;
            });
    // This course is given to the page directly, with fields for price, validity, instalments and
    // a formatted description. The pill follows from the price before tax: (1500 - 847.46) / 1500
    // is about 43.5 %, shown as "44% Off".
    const AllCourseData course = AllCourseData::fromJson(
        Json{{"id", "54"},
             {"course_name", "SSC CGL Tier 2"},
             {"price", "1000"},
             {"price_without_gst", "847.46"},
             {"mrp", "1500"},
             {"is_paid", "0"},
             {"expiry_mode", "0"},
             {"validity", "12"},
             {"validity_type", "Months"},
             {"showemipay", "1"},
             {"course_description",
              "<p>Complete <b>Tier 2</b> preparation.</p><ul><li>Quant</li><li>English</li></ul>"}});
    // The course is captured by value because the factory runs once for each size and builds a new
    // page from it every time.
    picture([course] { return new FolderLevelCourseOverViewScreen(course); }, u"course_overview"_qs,
            [this] {
                auto* overview = topAs<FolderLevelCourseOverViewScreen>();
                return overview && overview->discountPill() &&
                       overview->discountPill()->text() == u"44% Off"_qs;
            });
}

}  // namespace
}  // namespace course_list_test
