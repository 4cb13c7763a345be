#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QUrl>

#include "app/api/security.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/course/course_content_helper.h"
#include "app/screens/course/lumcrest_sub_folder_content_screen.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/ui/tab_layout.h"
#include "tests/app/support/flavor_scope.h"
#include "app/helpers/page_route.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/player_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "tests/app/course/course_screens_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "app/screens/routes/downloads_routes.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace course_test {
namespace {

using app::CourseRecordData;

// Starts from a complete item with harmless defaults and lets `extra` overwrite or add fields, so
// a case names only what matters to it.
CourseRecordData contentItem(Json extra) {
    Json json{{"id", "5"},
              {"Title", "Item 5"},
              {"course_id", "31"},
              {"low_latency_enabled", false},
              {"livestream_links", Json::array()},
              {"links", Json::array()}};
    // A text written "plain:<link>" goes in enciphered, as the server sends links.
    for (const auto& [key, value] : extra.items()) {
        // A value that is not a string gives an empty text here, fails the prefix test and is
        // copied unchanged.
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        json[key] = text.starts_with("plain:")
                        ? Json((app::Security::encrypt(QString::fromStdString(text.substr(6))) + u':' +
                                QString::fromLatin1(app::Security::settingsKeys().signingIv.toBase64()))
                                   .toStdString())
                        : value;
    }
    return CourseRecordData::fromJson(json);
}

// Only marks the text; the enciphering happens in `contentItem`, inside a running test. The
// table's parameters are built earlier, while gtest registers the tests and no fixture is set up
// yet.
std::string enciphered(const char* plain) { return std::string("plain:") + plain; }

// What the placeholder on top was handed as `argument`: a field of the typed route it stands for,
// else the argument of a screen still opened by name.
QString dispatchHandedOver(const app::PlaceholderScreen& placeholder, const std::string& argument) {
    // Each typed route answers only for the arguments listed with it. Another name gives an empty
    // string, so a misspelt argument in a case fails its comparison.
    if (const auto* test = placeholder.route<app::OpenTestRoute>())
        return argument == "image" ? test->image : argument == "testId" ? test->testId : QString();
    if (const auto* quiz = placeholder.route<app::OpenQuizRoute>())
        return argument == "quizId" ? quiz->quizId : QString();
    if (const auto* subjective = placeholder.route<app::OpenSubjectiveTestRoute>())
        return argument == "testId" ? QString::fromStdString(subjective->testId) : QString();
    if (const auto* omr = placeholder.route<app::ValidateAndOpenOmrTestRoute>())
        return argument == "testId" ? QString::fromStdString(omr->testId) : QString();
    if (const auto* web = placeholder.route<app::MyWebViewRoute>())
        return argument == "url" ? web->url : QString();
    // Goes through QVariant so that the flag can be compared as text: true becomes "true".
    if (const auto* video = placeholder.route<app::RecordedVideoClickRoute>())
        return argument == "folderWiseCourse" ? QVariant(video->folderWiseCourse).toString() : QString();
    if (const auto* pdf = placeholder.route<app::MyPDFViewerRoute>())
        return argument == "url" ? pdf->url : QString();
    if (const auto* image = placeholder.route<app::MyImageViewerRoute>())
        return argument == "url" ? image->url : QString();
    // Reached when the placeholder holds none of the typed routes above; the value is then looked
    // up by name.
    return placeholder.args().value(QString::fromStdString(argument)).toString();
}

// One row of the table. When `argument` is null only the route on top is checked, and `value` is
// not read.
struct DispatchCase {
    const char* name;
    Json item;
    const char* opens;  // the route on top afterwards ("Host": nothing opened)
    const char* argument;
    const char* value;
};

// The openers of other features are not registered here, so each opens its placeholder, which
// keeps what it was given.
class ContentDispatchTest : public CourseScreensTest, public ::testing::WithParamInterface<DispatchCase> {
protected:
    // The quiz opens as its placeholder, with what the dispatcher handed over.
    testing_support::ScreenStandIn<app::OpenQuizRoute> quizHelper;
    // The export opens as its placeholder too: the tests here see what the dispatcher hands over.
    testing_support::ScreenStandIn<app::ExportToDeviceRoute> exporter;
    // Tests open through their launch rules, which ask the server first: they stand in as well.
    testing_support::ScreenStandIn<app::OpenTestRoute> testOpener;
    testing_support::ScreenStandIn<app::OpenSubjectiveTestRoute> subjectiveOpener;
    testing_support::ScreenStandIn<app::ValidateAndOpenOmrTestRoute> omrOpener;
    // The picture viewer stands in, keeping the link and title it was given.
    testing_support::ScreenStandIn<app::MyImageViewerRoute> imageViewer;
    // The web page and the PDF viewer open as placeholders: this program runs no browser engine.
    testing_support::ScreenStandIn<app::MyPDFViewerRoute> pdfViewer;
    testing_support::ScreenStandIn<app::MyWebViewRoute> webView;
    // The video routers stand in the same way: the recorded one would ask a web page for a token.
    testing_support::ScreenStandIn<app::RecordedVideoClickRoute> recordedRouter;
    testing_support::ScreenStandIn<app::LiveVideoClickRoute> liveRouter;

    // Opens an empty page to dispatch from. Its name on top after a dispatch means that nothing
    // was opened.
    QWidget* host() {
        auto* host = new QWidget;
        open(host, u"Host"_qs);
        return host;
    }
};

TEST_P(ContentDispatchTest, OpensEachKindWithWhatItsOpenerNeeds) {
    const DispatchCase& c = GetParam();
    QWidget* from = host();
    testing_support::await(app::CourseContentHelper::handleContentNavigation(
        contentItem(c.item), from, course("31", true, {{"course_thumbnail", "https://cdn/c.png"}}), false,
        true));
    // Gives the event loop time to put the new route on top after the dispatcher has finished.
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(nav.topRouteName(), QString::fromLatin1(c.opens));
    if (!c.argument) return;
    // Repeats the check as an assertion, so a wrong screen ends the test here and the cast below
    // is not tried on it.
    ASSERT_EQ(nav.topRouteName(), QString::fromLatin1(c.opens));
    auto* placeholder = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(dispatchHandedOver(*placeholder, c.argument), QString::fromUtf8(c.value));
}

// Several rows fix a choice and not just a route. With both ids present, an ordinary test opens by
// `quiz_title_id` (44, not 9), while subjective and OMR tests use `test_title_id`. An https link
// opens the web page, but file: and javascript: links leave the host on top, as do a PDF without a
// link and a quiz without an id. Audio, an unknown kind and a missing kind all open as folders.
// The last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContentDispatchTest,
    ::testing::Values(
        DispatchCase{"pdfUpperCase",
                     {{"material_type", "PDF"}, {"pdf_link", enciphered("https://cdn/n.pdf")}},
                     "MyPDFViewer",
                     "url",
                     "https://cdn/n.pdf"},
        DispatchCase{"pdfWithoutLink", {{"material_type", "pdf"}}, "Host", nullptr, nullptr},
        DispatchCase{
            "video", {{"material_type", "video"}}, "RecordedHelper.onVideoClick", "folderWiseCourse", "true"},
        DispatchCase{"testOpensByQuizId",
                     {{"material_type", "test"}, {"quiz_title_id", "44"}, {"test_title_id", "9"}},
                     "TestHelper.openTest",
                     "testId",
                     "44"},
        DispatchCase{"testCarriesTheCoursePicture",
                     {{"material_type", "test"}, {"quiz_title_id", "44"}},
                     "TestHelper.openTest",
                     "image",
                     "https://cdn/c.png"},
        DispatchCase{"image",
                     {{"material_type", "image"}, {"thumbnail", "https://cdn/i.png"}},
                     "MyImageViewer",
                     "url",
                     "https://cdn/i.png"},
        DispatchCase{"quiz",
                     {{"material_type", "quiz"}, {"quiz_title_id", "12"}},
                     "QuizHelper.openQuiz",
                     "quizId",
                     "12"},
        DispatchCase{"quizWithoutId", {{"material_type", "quiz"}}, "Host", nullptr, nullptr},
        DispatchCase{"subjective",
                     {{"material_type", "subjective_test"}, {"test_title_id", "8"}},
                     "TestHelper.openSubjectiveTest",
                     "testId",
                     "8"},
        DispatchCase{"omr",
                     {{"material_type", "omr_test"}, {"test_title_id", "8"}},
                     "TestHelper.validateAndOpenOMRTest",
                     "testId",
                     "8"},
        DispatchCase{"linkInside",
                     {{"material_type", "link"}, {"file_link", enciphered("https://site/page")}},
                     "MyWebView",
                     "url",
                     "https://site/page"},
        DispatchCase{"linkOfAnotherScheme",
                     {{"material_type", "link"}, {"file_link", enciphered("file:///etc/passwd")}},
                     "Host",
                     nullptr,
                     nullptr},
        DispatchCase{"scriptLink",
                     {{"material_type", "link"}, {"file_link", enciphered("javascript:alert(1)")}},
                     "Host",
                     nullptr,
                     nullptr},
        DispatchCase{
            "audioIsAFolder", {{"material_type", "audio"}}, "SubFolderContentScreen", nullptr, nullptr},
        DispatchCase{
            "unknownIsAFolder", {{"material_type", "podcast"}}, "SubFolderContentScreen", nullptr, nullptr},
        DispatchCase{"missingKindIsAFolder", Json::object(), "SubFolderContentScreen", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentDispatchTest, ALinkGoesOutsideWhenTheConfigurationSaysSo) {
    // The item below is the same as in the linkInside row, so this stored configuration is what
    // sends the link outside.
    storeContentConfiguration("0", "0", "1");
    std::vector<QUrl> launched;
    // Records the address and reports success, so no real browser is started.
    app::UrlLauncher::setOpener([&](const QUrl& url) {
        launched.push_back(url);
        return true;
    });
    QWidget* from = host();
    testing_support::await(app::CourseContentHelper::handleContentNavigation(
        contentItem({{"material_type", "link"}, {"file_link", enciphered("https://site/page")}}), from,
        course("31"), false, true));
    // Put back before the assertions: the opener refers to the local `launched`, and a failed
    // ASSERT would leave the test with that reference still installed.
    app::UrlLauncher::setOpener({});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], QUrl(u"https://site/page"_qs));
    // The host is still on top, so the link was not opened inside the program as well.
    EXPECT_EQ(nav.topRouteName(), u"Host"_qs);
}

TEST_F(ContentDispatchTest, AFolderReplacesASubFolderAndIsPushedAboveTheCoursePage) {
    QWidget* from = host();
    // Measured with the host open, so every later depth is compared with the course page's own.
    const int depth = nav.depth();
    const auto folder = contentItem({{"material_type", "folder"}, {"id", "701"}});
    testing_support::await(
        app::CourseContentHelper::handleContentNavigation(folder, from, course("31"), false, true));
    testing_support::spin(std::chrono::milliseconds(30));
    // Dispatched from the course page, the folder goes on top and the host stays below it.
    ASSERT_EQ(nav.depth(), depth + 1);
    auto* sub = qobject_cast<app::SubFolderContentScreen*>(nav.topRoute());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->params().folderId, u"701"_qs);
    EXPECT_EQ(sub->params().courseId, u"31"_qs);
    // This time the dispatch starts from the open sub-folder, with the two flags swapped. The new
    // folder takes its place, so the depth stays at one above the host while the id changes from
    // 701 to 713.
    testing_support::await(app::CourseContentHelper::handleContentNavigation(
        contentItem({{"material_type", "folder"}, {"id", "713"}}), sub, course("31"), true, false));
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(nav.depth(), depth + 1);
    auto* deeper = qobject_cast<app::SubFolderContentScreen*>(nav.topRoute());
    ASSERT_TRUE(deeper);
    EXPECT_EQ(deeper->params().folderId, u"713"_qs);

    // The Lumcrest client's builds split the next folder into tabs by content kind.
    testing_support::FlavorScope flavor;
    // Changes only the flavor; the call below has the same form as the previous one, so the
    // different screen type comes from this setting.
    flavor->flavor = app::Flavors::lumcrest2;
    testing_support::await(app::CourseContentHelper::handleContentNavigation(
        contentItem({{"material_type", "folder"}, {"id", "721"}}), deeper, course("31"), true, false));
    testing_support::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(nav.depth(), depth + 1);
    auto* tabbed = qobject_cast<app::LumcrestSubFolderContentScreen*>(nav.topRoute());
    ASSERT_TRUE(tabbed);
    ASSERT_EQ(tabbed->tabs()->pages()->count(), 4);
    // The first tab is an ordinary sub-folder screen, and it must get the same folder and course
    // ids as the tabbed screen around it.
    auto* all = qobject_cast<app::SubFolderContentScreen*>(tabbed->tabs()->pages()->widget(0));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->params().folderId, u"721"_qs);
    EXPECT_EQ(all->params().courseId, u"31"_qs);
}

TEST_F(ContentDispatchTest, AnExportSaysWhetherItSavedFailedOrWasCancelled) {
    // `shown` is the message expected for the outcome, or null when none may appear.
    struct Row {
        app::ContentExportOutcome outcome;
        const char* shown;
    };
    for (const Row& row : {Row{app::ContentExportOutcome::cancelled, nullptr},
                           Row{app::ContentExportOutcome::failed, "Failed to download file."},
                           Row{app::ContentExportOutcome::saved, "Downloaded successfully"}}) {
        // A new host for each outcome, so the message is looked for on a page that has not shown
        // one yet.
        QWidget* from = host();
        testing_support::await(app::CourseContentHelper::handleContentNavigation(
            contentItem({{"material_type", "doc"}, {"file_link", enciphered("https://cdn/a.docx")}}), from,
            course("31"), false, true));
        testing_support::spin(std::chrono::milliseconds(30));
        auto* exporter = qobject_cast<app::PlaceholderScreen*>(nav.topRoute());
        ASSERT_TRUE(exporter);
        EXPECT_EQ(nav.topRouteName(), u"DownloadHelper.exportToDevice"_qs);
        const auto* export_ = exporter->route<app::ExportToDeviceRoute>();
        ASSERT_TRUE(export_);
        EXPECT_EQ(export_->url, u"https://cdn/a.docx"_qs);
        EXPECT_EQ(export_->contentType, app::DownloadContentType::others);
        // Copies the callback before the pop. The placeholder holds the route, and once it is
        // popped `export_` may no longer be valid.
        const auto finished = export_->onFinished;
        ASSERT_TRUE(finished);
        nav.pop();
        testing_support::spin(std::chrono::milliseconds(30));
        // Called only after the placeholder has gone, as the message is expected on the host page
        // below it.
        finished(row.outcome);
        testing_support::spin(std::chrono::milliseconds(80));
        // Both texts are looked for with every outcome, so a wrong message fails as well as a
        // missing one, and a cancelled export must show neither. The null check on `row.shown`
        // comes first, which keeps a null pointer from being made into a string.
        for (const char* text : {"Failed to download file.", "Downloaded successfully"})
            EXPECT_EQ(showsText(from, QString::fromUtf8(text)), row.shown && std::string(row.shown) == text)
                << text;
        // Waiting it out also keeps this round's dialog from still being open when the next host
        // is pushed.
        testing_support::spin(std::chrono::milliseconds(2100));  // the dialog closes itself
    }
}

}  // namespace
}  // namespace course_test
