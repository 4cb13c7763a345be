#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/result_pages.h"
#include "app/screens/test_result/saved_questions_screen.h"
#include "app/screens/test_result/test_result.h"
#include "app/screens/test_series/main_test_title.h"
#include "app/screens/test_series/test_title.h"
#include "app/screens/test_series/test_title_card.h"
#include "app/ui/my_web_view.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The README's lines on results: "View Result" on "Mock Test 3 (completed)" (the one-page
// analysis, the tabbed result under the configuration that asks for it), the saved questions and
// the student report. The OMR result ends the OMR test's walk of TestsJourney.
class ResultsJourney : public Journey {
protected:
    // Home → "Tests" → "SSC CGL Mock Test Series 2027" → "Quantitative Aptitude".
    MainTestTitle* openQuantitativeAptitude() {
        if (!tapTestsTile(u"SSC CGL Mock Test Series 2027"_qs, u"Quantitative Aptitude"_qs)) return nullptr;
        auto* tests = waitForTop<MainTestTitle>();
        return tests && sees(u"Mock Test 3 (completed)"_qs, 20s) ? tests : nullptr;
    }
    // The card titled `title` on the tests page, seen whole in its list's view.
    static bool shownWhole(TestTitle* page, const QString& title) {
        auto* area = page->findChild<QScrollArea*>();
        if (!area) return false;
        for (TestTitleCard* card : page->cards()) {
            if (card->findChild<QWidget*>(u"testTitle"_qs)->property("text").toString() != title) continue;
            const QRect box(card->mapTo(area->viewport(), QPoint(0, 0)), card->size());
            return area->viewport()->rect().contains(box);
        }
        return false;
    }
    // Drags `bar`'s handle with the mouse to the end of its groove.
    static void dragToEnd(QScrollBar* bar) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect handle =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QPointF from = handle.center();
        const QPointF to(from.x(), bar->height() + 40);
        QMouseEvent press(QEvent::MouseButtonPress, from, bar->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        for (int step = 1; step <= 10; ++step) {
            const QPointF at = from + (to - from) * step / 10.0;
            QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
            testing_support::spin(10ms);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
        testing_support::spin(100ms);
    }
};

// "View Result" on "Mock Test 3 (completed)": the one-page analysis with its score and every
// card; back on the list, the wheel and the scroll bar still reach its last test.
TEST_F(ResultsJourney, MockTest3OpensTheOnePageAnalysisAndTheListScrollsAfter) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_NE(openQuantitativeAptitude(), nullptr) << where();
    const int listDepth = nav()->depth();
    ASSERT_TRUE(tap(u"View Result"_qs, u"Mock Test 3 (completed)"_qs)) << where();
    auto* result = waitForTop<NewTestResult>(30s);
    ASSERT_NE(result, nullptr) << where();
    EXPECT_TRUE(sees(u"3.5 / 16.0"_qs, 20s)) << where();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] {
            const QStringList sections = result->sectionNames();
            return sections.contains(u"MarkDistribution"_qs) && sections.contains(u"RankPredictor"_qs) &&
                   sections.contains(u"CompareWithToppers"_qs) && sections.contains(u"AnswerSummary"_qs);
        },
        20s))
        << result->sectionNames().join(u", "_qs).toStdString();
    shot(u"01_one_page_analysis"_qs);

    press(Qt::Key_Escape);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav()->depth() == listDepth; }, 10s)) << where();
    auto* tests = waitForTop<MainTestTitle>();
    ASSERT_NE(tests, nullptr);
    TestTitle* page = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            page = qobject_cast<TestTitle*>(tests->page(TestTitleTab::Kind::tests));
            return page && page->isVisible() && page->cards().size() == 6;
        },
        10s))
        << where();
    testing_support::spin(300ms);
    auto* area = page->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    wheel(page->cards().front(), 30);
    EXPECT_TRUE(testing_support::waitUntil([&] { return shownWhole(page, u"Mock Test 6 (paid)"_qs); }, 5s))
        << "the wheel stops short of the last test: " << area->verticalScrollBar()->value() << " of "
        << area->verticalScrollBar()->maximum();
    wheel(page->cards().back(), -30);
    ASSERT_TRUE(testing_support::waitUntil([&] { return area->verticalScrollBar()->value() == 0; }, 5s));
    // What the screen shows of the list, not what the widgets would draw: a list that scrolls its
    // bar but not its picture still shows the top.
    const auto onScreen = [&] {
        const QRect view(area->viewport()->mapTo(root.get(), QPoint(0, 0)), area->viewport()->size());
        return QGuiApplication::primaryScreen()->grabWindow(root->winId()).toImage().copy(view);
    };
    testing_support::spin(300ms);
    const QImage top = onScreen();
    dragToEnd(area->verticalScrollBar());
    EXPECT_TRUE(shownWhole(page, u"Mock Test 6 (paid)"_qs))
        << "the bar dragged to its end does not show the last test: " << area->verticalScrollBar()->value()
        << " of " << area->verticalScrollBar()->maximum();
    testing_support::spin(300ms);
    EXPECT_NE(onScreen(), top) << "the bar is at its end but the screen still shows the top of the list";
    shot(u"02_list_after_the_result"_qs);
}

// Signed in with the password "tabbed1", the program's next start loads the configuration that
// asks for the tabbed result: the same "View Result" opens the overview and the answers by outcome.
TEST_F(ResultsJourney, TheTabbedResultUnderItsConfigurationSwitch) {
    ASSERT_TRUE(startSignedIn({1280, 800}, u"tabbed1"_qs)) << where();
    ASSERT_TRUE(restart()) << where();
    ASSERT_NE(openQuantitativeAptitude(), nullptr) << where();
    ASSERT_TRUE(tap(u"View Result"_qs, u"Mock Test 3 (completed)"_qs)) << where();
    auto* result = waitForTop<TestResult>(30s);
    ASSERT_NE(result, nullptr) << where();
    EXPECT_EQ(result->tabLabels(),
              (QStringList{u"Overview"_qs, u"Correct"_qs, u"Incorrect"_qs, u"Unattempted"_qs}));
    EXPECT_TRUE(sees(u"Question Stats"_qs)) << where();
    EXPECT_TRUE(seesPart(u"3.5 / 16.0"_qs)) << where();
    shot(u"03_tabbed_result"_qs);
    ASSERT_TRUE(tapTab(u"Correct"_qs)) << where();
    EXPECT_TRUE(seesPart(u"Quantitative Aptitude"_qs)) << where();
    shot(u"04_tabbed_correct"_qs);
}

// The "Saved Questions" tile lists the student's saved question; it opens to be answered again,
// with its solution.
TEST_F(ResultsJourney, SavedQuestionsTileListsTheSavedQuestion) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapHomeTile("Saved Questions")) << where();
    ASSERT_NE(waitForTop<SavedQuestionsScreen>(), nullptr) << where();
    ASSERT_TRUE(sees(u"Question 1"_qs, 20s)) << where();
    EXPECT_TRUE(sees(u"SSC Mock Series -> Mock Test 1"_qs)) << where();
    shot(u"05_saved_questions"_qs);
    // The card that shows the question opens it.
    clickWidget(program_walk::shownText(nav()->topRoute(), u"Question 1"_qs)->parentWidget());
    ASSERT_NE(waitForTop<SavedQuestionPage>(), nullptr) << where();
    auto* second = nav()->topRoute()->findChild<QWidget*>(u"option2"_qs);
    ASSERT_NE(second, nullptr) << where();
    clickWidget(second);
    EXPECT_TRUE(seesPart(u"Solution : "_qs)) << where();
    shot(u"06_saved_question_answered"_qs);
}

// The drawer's "Student Report" opens the student's progress page.
TEST_F(ResultsJourney, StudentReportFromTheDrawer) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapDrawerEntry(u"Student Report"_qs)) << where();
    auto* report = waitForTop<StudentReport>();
    ASSERT_NE(report, nullptr) << where();
    MyWebView* page = nullptr;
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return (page = report->findChild<MyWebView*>()) != nullptr; }, 10s))
        << where();
    EXPECT_TRUE(page->url().endsWith(u"files/report/progress.html"_qs)) << page->url().toStdString();
    EXPECT_TRUE(testing_support::waitUntil([&] { return !page->loading(); }, 30s));
    EXPECT_GE(asked("files/report/progress.html"), 1) << where();
    testing_support::spin(500ms);
    shot(u"07_student_report"_qs);
}

}  // namespace
}  // namespace journeys
