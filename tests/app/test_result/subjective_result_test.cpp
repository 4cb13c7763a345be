/*
 * Checks the widget that shows a marked subjective attempt, in each state of the attempt machine.
 * A reply is put on the server, a load event drives the machine, and the widget, built without
 * arguments, takes the machine from the nearest provider above it. The tests then read the
 * widget's text lines and buttons in the order shown. The machine is shared through the root
 * provider, so a widget already open follows later loads.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "app/screens/subjective/subjective_test_result_widget.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/offline.h"
#include "tests/app/test_result/result_screens_fixture.h"

namespace app::result_screens_test {
namespace {

class SubjectiveResultTest : public ResultScreensTest {
protected:
    // Serves this attempt and loads it into the app's machine.
    SubjectiveTestResultWidget* show(Json result) {
        server.addRoute("GET", "get/getsubjectivetestattempt",
                        SandboxResponse::json({{"result", std::move(result)}}));
        subjective->add(LoadSubjectiveTestAttemptEvent{"s1"});
        EXPECT_TRUE(testing_support::waitUntil(
            [&] {
                // Initial is ruled out along with loading, because the event may not have been
                // handled yet when the wait begins; testing for loading alone could pass too
                // early.
                return !std::holds_alternative<SubjectiveTestAttemptLoading>(subjective->state()) &&
                       !std::holds_alternative<SubjectiveTestAttemptsInitial>(subjective->state());
            },
            5s));
        return push(new SubjectiveTestResultWidget, u"SubjectiveResult"_qs);
    }
    // The smallest full attempt, which tests add to or erase from. Marks come as text and the rank
    // as a number.
    static Json attempt() {
        return {{"id", "31"},
                {"user_id", "42"},
                {"test_id", "s1"},
                {"marks_obtained", "42"},
                {"attempt_datetime", "2026-03-02 10:00:00"},
                {"result_datetime", "2026-03-09 10:00:00"},
                {"remark", "Well argued."},
                {"rank", 3}};
    }
};

TEST_F(SubjectiveResultTest, TheResultShowsItsBlocksInOrderAndOnlyTheSectionsWithNameAndMarks) {
    Json result = attempt();
    // Section 2 gets a name without marks and section 4 gets both, so one section is left to show.
    // The gap in the numbers must not end the search for sections.
    result["section_2_name"] = "Essay";
    result["section_4_name"] = "Letter";
    result["section_4_marks"] = "18";
    result["QNA"] =
        Json::array({{{"question", "<p>Define GDP.</p>"}, {"answer", "Output."}, {"remarks", "Good"}}});
    result["solutions_video"] = "https://cdn.invalid/discussion.mp4";
    result["solution_pdf_link"] = "https://cdn.invalid/solution.pdf";
    result["result_pdf_link"] = "https://cdn.invalid/result.pdf";
    SubjectiveTestResultWidget* widget = show(result);
    const QStringList lines = widget->lines();
    // Stops the test with all the lines printed if the widget came out nearly empty.
    ASSERT_GE(lines.size(), 10) << lines.join(u" | "_qs).toStdString();
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"Result:", "Marks Obtained", "42", "Rank", "3"}));
    EXPECT_TRUE(lines.contains(u"Attempted On"_qs));
    EXPECT_TRUE(lines.contains(u"Mar 2, 2026"_qs)) << lines.join(u" | "_qs).toStdString();
    EXPECT_TRUE(lines.contains(u"Well argued."_qs));
    EXPECT_TRUE(lines.contains(u"Sections"_qs));
    EXPECT_TRUE(lines.contains(u"Letter"_qs));
    EXPECT_FALSE(lines.contains(u"Essay"_qs)) << "a section without marks";
    EXPECT_EQ(widget->current()->findChildren<QWidget*>(u"sectionEntry"_qs).size(), 1);
    EXPECT_TRUE(lines.contains(u"Questions : "_qs));
    EXPECT_TRUE(lines.contains(u"Remarks : Good"_qs));
    // One button for each of the three links set above.
    EXPECT_EQ(widget->buttons(), (QStringList{"Discussion Video", "View Solution", "View Result PDF"}));
    picture(widget, u"subjective-result"_qs);
}

TEST_F(SubjectiveResultTest, MissingPartsAreLeftOut) {
    Json result = attempt();
    result.erase("rank");
    // An empty date and one that cannot be read must not keep the rest of the result from showing.
    result["attempt_datetime"] = "";
    result["result_datetime"] = "soon";
    result["result_pdf_link"] = "https://cdn.invalid/result.pdf";
    SubjectiveTestResultWidget* widget = show(result);
    const QStringList lines = widget->lines();
    // The rank row stays when the reply has no rank and reads 0, unlike the sections and
    // questions, which vanish with their data.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"Result:", "Marks Obtained", "42", "Rank", "0"}));
    EXPECT_FALSE(lines.contains(u"Sections"_qs));
    EXPECT_FALSE(lines.contains(u"Questions : "_qs));
    EXPECT_EQ(widget->buttons(), (QStringList{"View Result PDF"}));
}

TEST_F(SubjectiveResultTest, EachStateHasItsView) {
    server.addRoute("GET", "get/getsubjectivetestattempt", SandboxResponse::json({{"result", nullptr}}));
    subjective->add(LoadSubjectiveTestAttemptEvent{"s1"});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<SubjectiveTestAttemptNoData>(subjective->state()); }, 5s));
    // This widget stays open, and the next load changes its view in place.
    auto* empty = push(new SubjectiveTestResultWidget, u"SubjectiveResult"_qs);
    ASSERT_NE(empty->current()->findChild<NoData*>(), nullptr);
    EXPECT_EQ(empty->current()->findChild<NoData*>()->message(), u"Result not available"_qs);

    // A reply that does not read.
    server.addRoute("GET", "get/getsubjectivetestattempt", SandboxResponse::json({{"result", {{"id", 5}}}}));
    subjective->add(LoadSubjectiveTestAttemptEvent{"s1"});
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return std::holds_alternative<SubjectiveTestAttemptError>(subjective->state()); }, 5s));
    // The machine has reached its error state, but the widget may not have followed yet; one turn
    // of the event loop lets it swap its view before current() is read.
    QCoreApplication::processEvents();
    auto* failure = qobject_cast<LoadFailureView*>(empty->current());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->sentence(), u"Something went wrong on our side"_qs);

    // A machine that never loaded: the offline view.
    auto* holder = new QWidget;
    // A provider inside the holder is nearer to the widget than the root one, so the widget sees a
    // fresh machine although the root's has already loaded. The widget and the provider are
    // children of the holder and go with it.
    auto* local = new platform::BlocProvider(holder);
    local->provideValue<SubjectiveTestAttemptBloc>(std::make_shared<SubjectiveTestAttemptBloc>(network));
    auto* offline = new SubjectiveTestResultWidget(holder);
    EXPECT_NE(qobject_cast<Offline*>(offline->current()), nullptr);
    delete holder;
}

}  // namespace
}  // namespace app::result_screens_test
