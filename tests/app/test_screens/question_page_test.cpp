/*
 * Drives the question page and its helpers, with a paper built in memory and a test server
 * standing in for the real one. Tests build questions with questionWith, put them into sections
 * and hand these to showPage, which loads the paper and pushes the view. A tap on the view then
 * travels through the fixture's shared state, and the result is read back from the paper with
 * question(n) rather than from the widget alone. These updates arrive through the event loop, so a
 * check on a changed value comes after waitUntil or a spin. The bookmark is tested as a widget
 * without a page, and the report dialog on top of the current route.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include "app/screens/test_screen/question_page_controller.h"
#include "app/screens/test_screen/report_test_question_dialog.h"
#include "app/screens/test_screen/save_question_status_widget.h"
#include "app/screens/test_screen/subjective_question_input_dialog.h"
#include "tests/app/test_screens/test_screens_fixture.h"

namespace app::test_screens_test {
namespace {

// A question of the answer paper with options of the given texts and numbers.
std::shared_ptr<const QuestionDetails> questionWith(
    const std::string& id, std::int64_t number,
    const std::vector<std::pair<std::string, std::int64_t>>& options, const std::string& answer = "1",
    std::set<std::int64_t> chosen = {}) {
    // Starts from the shared helper's question and replaces its options, number, test id and
    // state, so other fields keep the helper's values.
    QuestionDetails q = *papers_test::question(id, answer, {});
    q.options.clear();
    for (const auto& [text, optionNumber] : options) {
        Option option;
        option.option = text;
        option.optionNumber = optionNumber;
        option.optionval = "";
        // Chosen options are matched by their number and not by their position in the list, so a
        // gap in the numbering is fine.
        option.selected = chosen.contains(optionNumber);
        q.options.push_back(std::make_shared<const Option>(option));
    }
    q.questionNumber = number;
    q.testId = "t1";
    // The state follows from the selection: an empty set gives 1, while {1} gives 2. MarkAndNext
    // later in this file moves a question to state 3.
    q.state = chosen.empty() ? 1 : 2;
    return std::make_shared<const QuestionDetails>(std::move(q));
}

class QuestionPageTest : public TestScreensTest {
protected:
    QuestionPageView* showPage(const Json& test, TestAnswerPaper::Sections sections) {
        // Questions are numbered across the whole paper, so the attempted list is sized by the sum
        // over the sections. The sum has to be taken here, because load below moves the sections
        // away.
        std::int64_t count = 0;
        for (const auto& section : sections) count += static_cast<std::int64_t>(section->questions.size());
        attempted->add(InitiateListEvent{count});
        load(test, std::move(sections));
        QuestionPageView::Params params;
        // The view gets the address of the fixture's own controller, which lets showQuestion turn
        // the page without going through the view.
        params.controller = &controller;
        params.test = test;
        params.subjectId = "-1";
        params.clock = clock.clock();
        auto* page = new QuestionPageView(std::move(params));
        (void)nav.push(page, u"QuestionPage"_qs);
        // Lets the event loop run so that the pushed page is built before a test reads its rows.
        testing_support::spin(20ms);
        return page;
    }
    // Takes the question number, which starts at 1, while the controller counts pages from 0:
    // question 3 is page 2. The page and the current number are set separately, so both have to be
    // sent to stay in step.
    void showQuestion(std::int64_t number) {
        controller.jumpToPage(number - 1);
        numbers()->add(UpdateCurrentQuestionNumberEvent{number});
        testing_support::spin(20ms);
    }
    QuestionPageController controller;
};

TEST_F(QuestionPageTest, LabelsAreLettersOrNumbersAsConfigured) {
    // The letters run on like spreadsheet columns: 26 is the last single letter, 27 starts again
    // with two, and 28 moves the last letter on.
    const std::pair<std::int64_t, const char*> letters[] = {{1, "A."}, {26, "Z."}, {27, "AA."}, {28, "AB."}};
    for (const auto& [number, label] : letters) {
        EXPECT_EQ(QuestionPageView::optionLabel(number, true), QString::fromUtf8(label));
        EXPECT_EQ(QuestionPageView::optionLabel(number, false), QString::number(number) + u'.');
    }
    // Labels follow the options' own numbers, and a tap sends that number.
    configure([](ConfigurationModel& m) { m.test.APLHABETIC_TEST_OPTIONS = "1"; });
    auto* page = showPage(
        test_run_test::testTitle(),
        {papers_test::answerSection("s1", "One", {questionWith("q1", 1, {{"x", 1}, {"y", 2}, {"z", 4}})})});
    // The third option carries number 4, so its label is the fourth letter. A label made from the
    // row's position would read "C." instead.
    const auto rows = page->optionRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].label, u"D."_qs);
    // tapOption takes the row index from 0; the page translates it to the option's number, here
    // row 2 to number 4.
    page->tapOption(2);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).options[2]->selected; }));
    EXPECT_EQ(question(1).options[2]->optionNumber, 4);
}

TEST_F(QuestionPageTest, ATypedAnswerQuestionShowsItsFieldAndTheDialogFiltersLetters) {
    auto* page =
        showPage(test_run_test::testTitle(),
                 {papers_test::answerSection("s1", "One",
                                             {questionWith("q1", 1, {{"", 1}, {"12.5", 2}, {" ", 3}}, "2"),
                                              questionWith("q2", 2, {{"a", 1}, {"12.5", 2}}, "2")})});
    // Options 1 and 3 hold an empty and a blank text, which leaves "12.5" as the one real text.
    // That makes the question a typed one: a field appears and no option rows.
    ASSERT_TRUE(page->typedField());
    EXPECT_TRUE(page->optionRows().empty());
    EXPECT_EQ(page->typedField()->placeholderText(), u"Write your answer"_qs);

    page->openTypedAnswer();
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return nav.topRouteName() == u"SubjectiveQuestionInputDialog"_qs; }));
    auto* dialog = qobject_cast<SubjectiveQuestionInputDialog*>(nav.topRoute());
    ASSERT_TRUE(dialog);
    // The box has the keyboard as the dialog opens: what the student types goes into it.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return dialog->window()->focusWidget() == dialog->editor(); }));
    // Real key events are needed here to exercise the filter: the "a" is dropped and the rest of
    // the number stays in order.
    QTest::keyClicks(dialog->window()->focusWidget(), u"12a.5"_qs);
    EXPECT_EQ(dialog->editor()->toPlainText(), u"12.5"_qs);
    dialog->editor()->setPlainText(u"   "_qs);
    QTest::keyClick(dialog->editor(), Qt::Key_Return);  // blanks only: nothing happens
    testing_support::spin(20ms);
    EXPECT_EQ(nav.topRoute(), dialog);
    EXPECT_EQ(dialog->editor()->toPlainText(), u"   "_qs) << "Return breaks no line in a number";
    // The blanks around the 7 show that an answer is refused when it is blank throughout, but is
    // otherwise stored as typed, without trimming.
    dialog->editor()->setPlainText(u" 7 "_qs);
    QTest::keyClick(dialog->editor(), Qt::Key_Return);  // Return keeps the answer
    // isAnswered gives a null pointer while there is no answer, so this wait must succeed before
    // the next line dereferences it.
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).isAnswered() != nullptr; }));
    EXPECT_EQ(question(1).isAnswered()->optionval, " 7 ");
    EXPECT_TRUE(attemptedFlag(1));
    // The answer comes back to the page from the paper, which is why the field is checked after a
    // wait as well.
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->typedField()->text() == u" 7 "_qs; }));

    // A text answer: Return breaks the line, Ctrl+Return keeps the answer.
    auto* text = SubjectiveQuestionInputDialog::open(&nav, QString(), 0, true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return text->window()->focusWidget() == text->editor(); }));
    QTest::keyClicks(text->editor(), u"ab"_qs);
    QTest::keyClick(text->editor(), Qt::Key_Return);
    QTest::keyClicks(text->editor(), u"c"_qs);
    EXPECT_EQ(text->editor()->toPlainText(), u"ab\nc"_qs);
    QTest::keyClick(text->editor(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).isAnswered()->optionval == "ab\nc"; }));
    // Keeping the answer also closes the dialog, which leaves the page as the top route for the
    // steps below.
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.topRoute() == page; }));

    // Two texts: the options are offered.
    showQuestion(2);
    // Question 2 differs from question 1 in having two texts that are not blank, "a" and "12.5",
    // so rows replace the field.
    EXPECT_FALSE(page->typedField());
    EXPECT_EQ(page->optionRows().size(), 2u);
}

TEST_F(QuestionPageTest, TheSectionLimitRefusesAThirdQuestionOnly) {
    // Sections are shared as const, so the limit is set on a copy that is then wrapped again.
    auto limited = [](const std::string& id, TestAnswerSection::Questions questions, std::int64_t max) {
        TestAnswerSection section = *papers_test::answerSection(id, id, std::move(questions));
        section.maxQuestion = max;
        return std::make_shared<const TestAnswerSection>(std::move(section));
    };
    // Questions 1 and 2 start with a chosen option, which already fills the limit of 2 in the
    // first section. The second section has a limit of 0, which stands for no limit.
    auto* page = showPage(test_run_test::testTitle(),
                          {limited("s1",
                                   {questionWith("q1", 1, {{"a", 1}, {"b", 2}}, "1", {1}),
                                    questionWith("q2", 2, {{"a", 1}, {"b", 2}}, "1", {2}),
                                    questionWith("q3", 3, {{"a", 1}, {"b", 2}})},
                                   2),
                           limited("s2", {questionWith("q4", 4, {{"a", 1}, {"b", 2}})}, 0)});
    showQuestion(3);
    // A third answer would make 3 of 2, so the tap is refused with a message and the paper stays
    // unchanged.
    page->tapOption(0);
    EXPECT_EQ(takeMessage(), u"Please attempt only 2 questions in this section"_qs);
    EXPECT_FALSE(question(3).options[0]->selected);
    // The section is still full at this point, so this shows that the limit does not block taking
    // an answer back.
    showQuestion(1);
    page->tapOption(0);  // de-selecting an answered question is accepted
    ASSERT_TRUE(testing_support::waitUntil([&] { return !question(1).options[0]->selected; }));
    showQuestion(4);
    page->tapOption(1);  // no limit in the other section
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(4).options[1]->selected; }));
    // Covers both accepted taps at once: a message from either would still be waiting here. The
    // short time keeps the wait for nothing brief.
    EXPECT_EQ(takeMessage(200ms), QString());
}

TEST_F(QuestionPageTest, TheTranslationShowsOnlyWhenBothListsMatch) {
    auto english = questionWith("q1", 1, {{"Red", 1}, {"Blue", 2}});
    auto hindi = questionWith("q1", 1, {{"Laal", 1}, {"Neela", 2}});
    // Only the question text has to differ from the helper's, so the shared question is copied and
    // changed. The options keep the numbers 1 and 2 of the English ones, which lets a translated
    // row stand for the same option.
    QuestionDetails translated = *hindi;
    translated.question = "Prashn";
    auto* page =
        showPage(test_run_test::testTitle(),
                 {papers_test::answerSection("s1", "One", {english},
                                             {std::make_shared<const QuestionDetails>(translated)})});
    auto translation = providers.get<TranslationQuestionBloc>();
    translation->add(TranslateLanguageEvent{true});
    testing_support::spin(30ms);
    // Collects the text of the browsers inside the page, so the test sees what is shown and not
    // what the paper holds.
    auto texts = [&] {
        QStringList shown;
        for (auto* view : page->findChildren<QTextBrowser*>()) shown << view->toPlainText();
        return shown;
    };
    EXPECT_TRUE(texts().contains(u"Laal"_qs));
    // A tap on a translated row selects the same option of the paper, and the highlight follows.
    page->tapOption(1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).options[1]->selected; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->optionRows()[1].selected; }));
    page->tapOption(1);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !question(1).options[1]->selected; }));

    // A translation of another length is not shown.
    auto* other =
        showPage(test_run_test::testTitle(),
                 {papers_test::answerSection("s1", "One", {english, questionWith("q2", 2, {{"x", 1}})},
                                             {std::make_shared<const QuestionDetails>(translated)})});
    QStringList shown;
    for (auto* view : other->findChildren<QTextBrowser*>()) shown << view->toPlainText();
    EXPECT_TRUE(shown.contains(u"Red"_qs));
    // Switches the translation off again, so the bloc is left as it was before the test.
    translation->add(TranslateLanguageEvent{false});
}

TEST_F(QuestionPageTest, MarkAndNextMarksMovesAndStaysOnTheLastQuestion) {
    auto* page = showPage(test_run_test::testTitle(),
                          {papers_test::answerSection("s1", "One", {questionWith("q1", 1, {{"a", 1}})}),
                           papers_test::answerSection("s2", "Two", {questionWith("q2", 2, {{"a", 1}})})});
    // Question 1 is the last of its section, so the move to question 2 crosses into the second
    // section. The header counts over the whole paper, hence 2/2 and not 1/1.
    page->markAndNext();  // across sections, in a test without section times
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(1).state == 3; }));
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(page->headerText(), u"Question: 2/2"_qs);
    // There is no question 3 to move to: the mark is still set, and both the number and the header
    // stay.
    page->markAndNext();
    ASSERT_TRUE(testing_support::waitUntil([&] { return question(2).state == 3; }));
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(page->headerText(), u"Question: 2/2"_qs);
}

TEST_F(QuestionPageTest, TheBookmarkSendsOneRequestForQuickTapsAndRecoversFromAFailure) {
    configure([](ConfigurationModel& m) { m.test.ENABLE_TEST_BOOKMARK = "1"; });
    // The reply maps the question's id to its new state, and "1" means saved.
    server.addRoute("POST", "Test_Series/toggleSaveQuestion",
                    SandboxResponse::json({{"status", 200}, {"data", {{"q1", "1"}}}, {"message", "ok"}}));
    auto question1 = questionWith("q1", 1, {{"a", 1}});
    SaveQuestionStatusWidget bookmark(*question1, "t1", "ts1");
    EXPECT_FALSE(bookmark.showsSaved());
    bookmark.tap();
    // The second tap falls while the first request is still running and is dropped, which is why
    // one request is expected below. Without that, quick taps would toggle the bookmark back and
    // forth.
    bookmark.tap();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !bookmark.isBusy(); }));
    EXPECT_EQ(requestsTo("Test_Series/toggleSaveQuestion").size(), 1u);
    EXPECT_TRUE(bookmark.showsSaved());
    // The saved list lives in the FlavorConfig singleton, not in the widget, so widgets created
    // later read their state from it.
    ASSERT_EQ(FlavorConfig::instance().savedQuestionsList.size(), 1u);
    EXPECT_EQ(FlavorConfig::instance().savedQuestionsList[0]->questionId, "q1");
    const auto body = Json::parse(requestsTo("Test_Series/toggleSaveQuestion")[0].body);
    EXPECT_EQ(body, (Json{{"question_id", "q1"}, {"test_series_id", "ts1"}, {"test_id", "t1"}}));
    // Saved only for its own test.
    SaveQuestionStatusWidget elsewhere(*question1, "t9", "ts1");
    EXPECT_FALSE(elsewhere.showsSaved());

    // A failure changes nothing and the toggle can be tapped again.
    server.addRoute("POST", "Test_Series/toggleSaveQuestion",
                    SandboxResponse::text("down", "text/plain", 500));
    bookmark.tap();
    // Waits for the request itself before waiting for the widget to become idle, so the idle state
    // seen next belongs to this tap.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return requestsTo("Test_Series/toggleSaveQuestion").size() == 2; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !bookmark.isBusy(); }));
    EXPECT_TRUE(bookmark.showsSaved());
    // Any other value removes it.
    server.addRoute("POST", "Test_Series/toggleSaveQuestion",
                    SandboxResponse::json({{"status", 200}, {"data", {{"q1", 0}}}, {"message", "ok"}}));
    bookmark.tap();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return requestsTo("Test_Series/toggleSaveQuestion").size() == 3; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !bookmark.isBusy(); }));
    EXPECT_FALSE(bookmark.showsSaved());

    configure([](ConfigurationModel& m) { m.test.ENABLE_TEST_BOOKMARK = "0"; });
    SaveQuestionStatusWidget hidden(*question1, "t1", "ts1");
    // With the setting at "0" the widget still exists but creates no button, so code that uses
    // button() must allow for null.
    EXPECT_FALSE(hidden.button());
}

TEST_F(QuestionPageTest, TheReportToldByItsStatus) {
    auto question1 = questionWith("q1", 1, {{"a", 1}});
    struct Case {
        int status;
        const char* message;
        bool closes;
    };
    // Three outcomes: 200 thanks and closes, 201 closes with an error text, and 500 stays open
    // without a message, so the student can try again.
    for (const Case c : {Case{200, "Question Reported Successfully", true},
                         Case{201, "An unexpected error occurred", true}, Case{500, "", false}}) {
        SCOPED_TRACE(c.status);
        // The status is given both in the body and as the HTTP status, so the two agree in each
        // case.
        server.addRoute("POST", "Test_Series/report_question",
                        SandboxResponse::json({{"status", c.status}, {"message", "x"}}, c.status));
        auto* dialog = ReportTestQuestionDialog::open(nav.topRoute(), *question1, "t1");
        ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRoute() == dialog; }));
        // A dialog that closes may be deleted while the loop spins. The QPointer turns null then,
        // so the checks below do not follow a dangling pointer.
        QPointer<ReportTestQuestionDialog> guard(dialog);
        // Nothing is chosen yet, so this submit ends in a message asking for an issue.
        dialog->submit();
        EXPECT_EQ(takeMessage(), u"Select an issue"_qs);
        dialog->radio(u"Formatting Issue"_qs)->click();
        // The second choice replaces the first, so the request must carry "Other" alone.
        dialog->radio(u"Other"_qs)->click();
        // Requests from the previous round are dropped, so the count of 1 below belongs to this
        // submit.
        server.clearRequests();
        dialog->submit();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return requestsTo("Test_Series/report_question").size() == 1; }));
        EXPECT_EQ(Json::parse(requestsTo("Test_Series/report_question")[0].body),
                  (Json{{"user_id", "42"}, {"test_id", "t1"}, {"question_id", "q1"}, {"issue", "Other"}}));
        EXPECT_EQ(takeMessage(c.closes ? 2s : 300ms), QString::fromUtf8(c.message));
        testing_support::spin(30ms);
        // Closed means either deleted or no longer on top, since deletion may come later than the
        // pop.
        EXPECT_EQ(guard.isNull() || nav.topRoute() != dialog, c.closes);
        // The 500 case leaves its dialog open, and it has to go before the next test starts from
        // the top route.
        if (guard && nav.topRoute() == dialog) nav.pop();
        testing_support::spin(10ms);
    }
}

}  // namespace
}  // namespace app::test_screens_test
