#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <functional>

#include "app/api/network_failure.h"
#include "app/blocs/app_category/app_category_bloc.h"
#include "app/blocs/catalogue/free_paid_course_bloc.h"
#include "app/blocs/course_list/paid_courses_bloc.h"
#include "app/blocs/pedometer/pedometer_bloc.h"
#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/blocs/shorts/video_shorts_bloc.h"
#include "app/blocs/study_material/audio_bloc.h"
#include "app/blocs/study_material/notes2_bloc.h"
#include "app/blocs/study_material/notes2_pdfs_bloc.h"
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "app/screens/app_category/app_categories_screen.h"
#include "app/screens/catalogue/folder_course_by_id.h"
#include "app/screens/course_list/course_details.h"
#include "app/screens/course_list/free_paid_course.h"
#include "app/screens/payment/refer_and_earn_screen.h"
#include "app/screens/pedometer/your_walks_screen.h"
#include "app/screens/search/search.h"
#include "app/screens/settings/setting.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/shorts_routes.h"
#include "app/screens/study_material/audio.h"
#include "app/screens/study_material/notes2.h"
#include "app/screens/study_material/notes2_pdfs_by_category.h"
#include "app/screens/subjective/subjective_test_result_widget.h"
#include "app/screens/test_screen/quiz_overview.h"
#include "app/ui/back_arrow_button.h"
#include "app/ui/load_failure_view.h"
#include "tests/app/support/closed_port.h"
#include "tests/app/support/home_fixture.h"

namespace load_failure_screens_test {
namespace {

using app::LoadFailureView;
using app::NetworkFailure;
using namespace std::chrono_literals;

// The signed-in app with the root machines of the screens below, over a plain first route. The
// sandbox has no routes: every load meets its "No sandbox route for …" answer, a failing answer
// whose text must never reach the student.
class LoadFailureScreensTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        storeSession();
        providers.provide<app::Notes2Bloc>([this] { return std::make_shared<app::Notes2Bloc>(network); });
        providers.provide<app::Notes2PdfsBloc>(
            [this] { return std::make_shared<app::Notes2PdfsBloc>(network); });
        providers.provide<app::AudioBloc>([this] { return std::make_shared<app::AudioBloc>(network); });
        providers.provide<app::FreePaidCourseBloc>(
            [this] { return std::make_shared<app::FreePaidCourseBloc>(network); });
        providers.provide<app::PaidCoursesBloc>(
            [this] { return std::make_shared<app::PaidCoursesBloc>(network); });
        providers.provide<app::PedometerBloc>(
            [this] { return std::make_shared<app::PedometerBloc>(network); });
        providers.provide<app::AppCategoryBloc>(
            [this] { return std::make_shared<app::AppCategoryBloc>(network); });
        providers.provide<app::VideoShortsBloc>(
            [this] { return std::make_shared<app::VideoShortsBloc>(network); });
        providers.provide<app::DailyQuizBloc>(
            [this] { return std::make_shared<app::DailyQuizBloc>(network); });
        providers.provide<app::SubjectiveTestAttemptBloc>(
            [this] { return std::make_shared<app::SubjectiveTestAttemptBloc>(network); });
        auto* below = new QLabel(u"below"_qs);
        below->setObjectName(u"Below"_qs);
        (void)nav.replaceAll(below, u"Below"_qs);
        sandboxBase = app::FlavorConfig::instance().baseUrl;
    }

    static void pointApiAt(const QString& base) {
        app::FlavorConfig::instance().baseUrl = app::FlavorConfig::instance().baseUrlAlias = base;
    }

    // The failure view the screen shows now (an earlier one may linger hidden until it is deleted).
    static LoadFailureView* shownFailure(QWidget* screen) {
        for (LoadFailureView* view : screen->findChildren<LoadFailureView*>())
            if (view->isVisibleTo(screen)) return view;
        return nullptr;
    }

    // Every text the navigator shows (the screen and any snack bar over it).
    QStringList shownTexts() const {
        QStringList texts;
        for (const QLabel* label : nav.findChildren<QLabel*>())
            if (label->isVisibleTo(&nav)) texts << label->text();
        for (const QAbstractButton* button : nav.findChildren<QAbstractButton*>())
            if (button->isVisibleTo(&nav)) texts << button->text();
        return texts;
    }

    // The paths asked of the sandbox since it last forgot, sorted.
    std::vector<std::string> askedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests()) paths.push_back(request.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    QString sandboxBase;
};

TEST_F(LoadFailureScreensTest, AFailedLoadSaysWhatHappenedAndRetryAsksOnceAgain) {
    struct Screen {
        const char* name;
        std::function<QWidget*()> open;           // makes the screen; it starts its own load
        std::function<void(QWidget*)> load = {};  // for a screen whose load another sends
        bool appBar = true;  // false for a view inside another page, and the full-screen shorts
        // A failing answer of its own, for a screen that reads the sandbox's refusal as "none".
        std::function<void(sandbox::SandboxServer&)> failing = {};
    };
    const auto subjectiveLoad = [this](QWidget*) {
        providers.get<app::SubjectiveTestAttemptBloc>()->add(app::LoadSubjectiveTestAttemptEvent{"s1"});
    };
    const Screen screens[] = {
        {"notes by category", [] { return new app::Notes2(u"Notes"_qs, true); }},
        {"a category's PDFs", [] { return new app::Notes2PdfsByCategory(u"Maths"_qs, true); }},
        {"audio", [] { return new app::Audio(u"Audio"_qs); }},
        {"search", [] { return new app::Search; },
         [](QWidget* screen) {
             auto* field = screen->findChild<QLineEdit*>();
             field->setText(u"algebra"_qs);
             Q_EMIT field->returnPressed();
         }},
        {"settings", [] { return new app::Setting; }},
        {"free courses", [] { return new app::FreePaidCourse(u"Free Courses"_qs); }},
        {"course details", [] { return new app::CourseDetails(std::nullopt, u"77"_qs); }},
        {"walks", [] { return new app::YourWalksScreen; }},
        {"video shorts", [] { return app::screenFor(app::VideoShortsRoute{}); }, {}, false},
        {"folder course by id", [] { return new app::FolderCourseById(u"7"_qs); }},
        {"app categories", [] { return new app::AppCategoriesScreen; }},
        {"refer and earn", [] { return new app::ReferAndEarnScreen; }},
        {"quiz overview", [] { return new app::QuizOverview({.questionCount = "5", .quizId = "q1"}); }},
        {"subjective result", [] { return new app::SubjectiveTestResultWidget; }, subjectiveLoad, false,
         [](sandbox::SandboxServer& server) {
             // A reply that does not read: a refusal would mean nothing was submitted yet.
             server.addRoute("GET", "get/getsubjectivetestattempt",
                             sandbox::SandboxResponse::json({{"result", {{"id", 5}}}}));
         }},
    };
    struct Failure {
        const char* name;
        std::function<QString()> base;  // where the API is while the screen loads
        const char* sentence;
    };
    const Failure failures[] = {
        {"failing answer", [this] { return sandboxBase; }, NetworkFailure::kServerFault},
        {"no answer", [] { return testing_support::closedPortUrl(); }, NetworkFailure::kNoAnswer},
        {"no network", [] { return u"http://velmora.invalid/"_qs; }, NetworkFailure::kNoConnection},
    };
    for (const Screen& s : screens) {
        if (s.failing) s.failing(server);
        // What one load of the screen asks, read off a first opening.
        server.clearRequests();
        QWidget* first = s.open();
        (void)nav.push(first, u"Screen"_qs);
        if (s.load) s.load(first);
        ASSERT_TRUE(testing_support::waitUntil([&] { return !server.requests().empty(); }, 5s)) << s.name;
        // Its answer, over the loopback: the failure shows once the screen has handled it.
        ASSERT_TRUE(testing_support::waitUntil([&] { return shownFailure(first) != nullptr; })) << s.name;
        const std::vector<std::string> oneLoad = askedPaths();
        ASSERT_FALSE(oneLoad.empty()) << s.name;
        nav.pop();
        testing_support::spin(20ms);

        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(s.name) + ", " + f.name);
            pointApiAt(f.base());
            QWidget* screen = s.open();
            (void)nav.push(screen, u"Screen"_qs);
            if (s.load) s.load(screen);
            // A machine shared with an earlier opening may show its last failure first: the one of
            // this load follows.
            const bool told = testing_support::waitUntil(
                [&] {
                    return shownFailure(screen) &&
                           shownFailure(screen)->sentence() == QLatin1String(f.sentence);
                },
                10s);
            LoadFailureView* failure = shownFailure(screen);
            ASSERT_TRUE(failure) << shownTexts().join(u" | "_qs).toStdString();
            EXPECT_TRUE(told) << failure->sentence().toStdString();
            ASSERT_TRUE(failure->retryButton());
            EXPECT_TRUE(failure->retryButton()->isVisibleTo(screen));
            EXPECT_EQ(failure->retryButton()->text(), QString::fromLatin1(LoadFailureView::kRetry));
            // The page keeps its way back.
            const auto backs = screen->findChildren<app::BackArrowButton*>();
            EXPECT_EQ(std::any_of(backs.begin(), backs.end(),
                                  [&](const QWidget* back) { return back->isVisibleTo(screen); }),
                      s.appBar);
            for (const QString& text : shownTexts()) {
                EXPECT_FALSE(text.contains(u"sandbox"_qs, Qt::CaseInsensitive)) << text.toStdString();
                EXPECT_FALSE(text.contains(u"invalid"_qs) || text.contains(u"refused"_qs) ||
                             text.contains(u"not found"_qs))
                    << text.toStdString();
            }

            // Retry, with the API back, asks exactly what one load asks.
            pointApiAt(sandboxBase);
            server.clearRequests();
            const QPointer<LoadFailureView> retried = failure;
            failure->retryButton()->click();
            ASSERT_TRUE(
                testing_support::waitUntil([&] { return askedPaths().size() >= oneLoad.size(); }, 5s));
            // The sandbox still refuses: the load is over once a new failure shows. Anything more it
            // asked for would have reached the sandbox a short while after.
            ASSERT_TRUE(testing_support::waitUntil(
                [&] {
                    LoadFailureView* shown = shownFailure(screen);
                    return shown && shown != retried.data();
                },
                5s));
            testing_support::spin(100ms);
            EXPECT_EQ(askedPaths(), oneLoad);
            nav.pop();
            testing_support::spin(20ms);
        }
    }
}

}  // namespace
}  // namespace load_failure_screens_test
