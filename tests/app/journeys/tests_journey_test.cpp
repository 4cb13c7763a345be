#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/screens/course/content_tile.h"
#include "app/screens/omr/omr_controls.h"
#include "app/screens/omr/omr_question_paper_screen.h"
#include "app/screens/omr/omr_test_details_screen.h"
#include "app/screens/omr/omr_test_options_builder.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/test_launch/omr_test_terms.h"
#include "app/screens/test_launch/test_terms.h"
#include "app/screens/test_result/new_test_result.h"
#include "app/screens/test_result/omr_result_screen.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "app/screens/test_run/view_result_dialog_box.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/screens/test_screen/subjective_question_input_dialog.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/ui/drawer_host.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/screens/test_series/main_test_title.h"
#include "app/screens/test_series/test_title_card.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The README's lines on the test catalogue and a test's attempt: the "Tests" tile's series and
// their cards, a test's instructions, the OMR test from its instructions to its result, the
// subjective tab's purchase card, the live and free tests, and "Mock Test 1" of the bought course
// taken to its result.
class TestsJourney : public Journey {
protected:
    // Home → "Tests" → "SSC CGL Mock Test Series 2027" → "Quantitative Aptitude".
    MainTestTitle* openQuantitativeAptitude() {
        if (!tapTestsTile(u"SSC CGL Mock Test Series 2027"_qs, u"Quantitative Aptitude"_qs)) return nullptr;
        auto* tests = waitForTop<MainTestTitle>();
        return tests && sees(u"Mock Test 1"_qs, 20s) ? tests : nullptr;
    }

    // Home → "My Courses" → "PO Prelims 2027" → Content → "Mock Test 1" → its instructions (which
    // say the test's length in minutes) agreed: the running test.
    TestScreen* openMockTest1() {
        if (!tapHomeTile("My Courses") || !tap(u"View Course"_qs, u"PO Prelims 2027"_qs) ||
            !tap(u"Content"_qs))
            return nullptr;
        ContentTile* test = contentTile(u"Mock Test 1"_qs);
        if (!test) return nullptr;
        clickWidget(test);
        if (!tap(u"Attempt"_qs, {}, 20s) || !waitForTop<TestTerms>() || !sees(u"Duration: 30"_qs, 20s) ||
            !tap(u"Agree and Continue"_qs, {}, 20s))
            return nullptr;
        return waitForTop<TestScreen>();
    }

    // The running test, once its question page shows question `number`.
    QuestionPageView* onQuestion(TestScreen* paper, int number) {
        testing_support::waitUntil(
            [&] {
                return paper->questionPage() && paper->questionPage()->headerText().startsWith(
                                                    u"Question: "_qs + QString::number(number));
            },
            10s);
        // The page turns before the test's question number follows it: a student reads first.
        testing_support::spin(300ms);
        QuestionPageView* page = paper->questionPage();
        return page && page->headerText().startsWith(u"Question: "_qs + QString::number(number)) ? page
                                                                                                 : nullptr;
    }
};

// "Mock Test 1" of the bought course: its instructions agreed, an option chosen, a typed answer
// given with the keyboard, "Save & Next" on the last question leading to the submission, and
// "VIEW RESULT" ending on the result's score.
TEST_F(TestsJourney, MockTest1FromTheCourseEndsOnItsScore) {
    ASSERT_TRUE(startSignedIn()) << where();
    auto* paper = openMockTest1();
    ASSERT_NE(paper, nullptr) << where();

    // Question 1: "42".
    QuestionPageView* page = onQuestion(paper, 1);
    ASSERT_NE(page, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->optionRows().size() == 4; }, 10s)) << where();
    clickWidget(page->optionRows()[1].row);
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->optionRows()[1].selected; }, 5s));
    ASSERT_TRUE(tap(u"Save & Next"_qs)) << where();
    // Question 2 is left open.
    ASSERT_NE(onQuestion(paper, 2), nullptr) << where();
    ASSERT_TRUE(tap(u"Save & Next"_qs)) << where();

    // Question 3 takes a typed answer: the dialog's box has the keyboard, Return keeps the answer.
    page = onQuestion(paper, 3);
    ASSERT_NE(page, nullptr) << where();
    ASSERT_NE(page->typedField(), nullptr) << where();
    clickWidget(page->typedField());
    SubjectiveQuestionInputDialog* typing = nullptr;
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return (typing = top<SubjectiveQuestionInputDialog>()) != nullptr; }, 5s))
        << where();
    testing_support::spin(300ms);
    typeKeys(u"12"_qs);
    shot(u"01_typed_answer"_qs);
    press(Qt::Key_Return);
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return top<SubjectiveQuestionInputDialog>() == nullptr; }, 5s))
        << "Return did not keep the answer: " << where();
    page = onQuestion(paper, 3);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return page->typedField() && page->typedField()->text() == u"12"_qs; }, 5s))
        << "the typed answer was not kept: " << where();
    ASSERT_TRUE(tap(u"Save & Next"_qs)) << where();

    // Question 4, the last: "car", then "Save & Next" asks for the submission.
    page = onQuestion(paper, 4);
    ASSERT_NE(page, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->optionRows().size() == 4; }, 10s));
    clickWidget(page->optionRows()[2].row);
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->optionRows()[2].selected; }, 5s));
    ASSERT_TRUE(tap(u"Save & Next"_qs)) << where();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return ConfirmSubmissionDialogBox::openInstance() != nullptr; }, 5s))
        << "\"Save & Next\" on the last question did not ask for the submission: " << where();
    ASSERT_TRUE(sees(QString::fromUtf8(ConfirmSubmissionDialogBox::kQuestion))) << where();
    shot(u"02_submit"_qs);
    ASSERT_TRUE(tap(u"YES"_qs)) << where();

    // The result: two right choices and the right typed answer, 2 marks each.
    ASSERT_TRUE(tap(u"VIEW RESULT"_qs, {}, 30s)) << where();
    ASSERT_NE(waitForTop<NewTestResult>(30s), nullptr) << where();
    EXPECT_TRUE(sees(u"6.0 / 16.0"_qs, 20s)) << where();
    EXPECT_EQ(top<TestScreen>(), nullptr);
    shot(u"03_result"_qs);
}

// On a desktop window the palette stands beside the question: an answer shows on it as it is
// given, a cell opens its question, and "Save & Next" keeps to its caption. A narrow window has
// the palette in its drawer again, behind "☰".
TEST_F(TestsJourney, MockTest1KeepsItsPaletteBesideTheQuestionOnAWideWindow) {
    ASSERT_TRUE(startSignedIn({1280, 800})) << where();
    TestScreen* paper = openMockTest1();
    ASSERT_NE(paper, nullptr) << where();
    QuestionPageView* page = onQuestion(paper, 1);
    ASSERT_NE(page, nullptr) << where();
    TestEndDrawer* palette = paper->sidePanel();
    ASSERT_NE(palette, nullptr);
    const auto inWindow = [&](QWidget* widget) {
        return QRect(widget->mapTo(root.get(), QPoint(0, 0)), widget->size());
    };
    const auto cell = [&](qlonglong number) -> QWidget* {
        for (QWidget* each : palette->findChildren<QWidget*>(u"paletteCell"_qs))
            if (each->property("questionNumber").toLongLong() == number) return each;
        return nullptr;
    };
    const auto sideBySide = [&] {
        const QRect question = inWindow(page);
        const QRect panel = inWindow(palette);
        return palette->isVisible() && !paper->sidePanelHost()->isOpen() &&
               panel.left() >= question.right() && panel.top() < question.bottom() &&
               panel.bottom() > question.top() && panel.right() <= root->width();
    };
    ASSERT_TRUE(testing_support::waitUntil(sideBySide, 5s)) << where();
    ASSERT_NE(cell(1), nullptr);

    ASSERT_TRUE(testing_support::waitUntil([&] { return page->optionRows().size() == 4; }, 10s)) << where();
    clickWidget(page->optionRows()[1].row);
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return cell(1)->property("answerState").toLongLong() == 2; }, 5s))
        << "the answer did not show on the palette";
    EXPECT_TRUE(sideBySide());
    QPushButton* next = nullptr;
    for (auto* button : paper->findChildren<QPushButton*>())
        if (button->isVisible() && button->text() == u"Save & Next"_qs) next = button;
    ASSERT_NE(next, nullptr);
    // At its caption's width with the kit's padding (it spanned the question's 1070 px).
    EXPECT_LT(next->width(), 320) << "\"Save & Next\" spans " << next->width() << " px";
    shots << program_walk::shoot(*root, u"desktop"_qs, u"test_palette_1280x800"_qs);

    clickWidget(cell(3));
    ASSERT_NE(onQuestion(paper, 3), nullptr) << "a palette cell did not open its question: " << where();
    EXPECT_TRUE(sideBySide());

    root->resize(1920, 1080);
    ASSERT_TRUE(testing_support::waitUntil([&] { return root->width() == 1920 && sideBySide(); }, 5s));
    testing_support::spin(300ms);
    shots << program_walk::shoot(*root, u"desktop"_qs, u"test_palette_1920x1080"_qs);

    root->resize(720, 900);
    ASSERT_TRUE(testing_support::waitUntil([&] { return root->width() == 720 && !palette->isVisible(); }, 5s))
        << "the palette stayed beside the question on a narrow window";
    ASSERT_TRUE(tap(u"☰"_qs)) << where();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return paper->sidePanelHost()->isOpen() && palette->isVisible(); }, 5s));
    EXPECT_EQ(cell(1)->property("answerState").toLongLong(), 2);
}

// The "Tests" tile: the series, its subject, a card for each state, and "Attempt" on "Mock Test 1"
// opening its instructions.
TEST_F(TestsJourney, TestsTileListsTheSeriesCardsAndOpensTheInstructions) {
    ASSERT_TRUE(startSignedIn()) << where();
    MainTestTitle* tests = openQuantitativeAptitude();
    ASSERT_NE(tests, nullptr) << where();
    for (const QString& tab : {u"Test Title"_qs, u"Test Pdf"_qs, u"Test Subjective"_qs})
        EXPECT_TRUE(sees(tab)) << tab.toStdString() << ": " << where();
    EXPECT_TRUE(sees(u"Test hasn't started yet"_qs)) << where();
    EXPECT_TRUE(sees(u"Test has ended"_qs)) << where();
    EXPECT_TRUE(sees(u"Reattempt"_qs)) << where();

    // The paid test of a series not bought: its lock leaves "Attempt" to be seen and pressed.
    TestTitleCard* paid = nullptr;
    for (auto* card : tests->findChildren<TestTitleCard*>())
        if (card->isVisible() && card->view().locked) paid = card;
    ASSERT_NE(paid, nullptr) << where();
    QWidget* lock = paid->findChild<QWidget*>(u"lockIcon"_qs);
    QAbstractButton* attempt = paid->button(u"Attempt"_qs);
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(attempt, nullptr);
    EXPECT_FALSE(lock->geometry().intersects(attempt->geometry())) << "the lock covers \"Attempt\"";
    shot(u"04_test_cards"_qs);

    ASSERT_TRUE(tap(u"Attempt"_qs, u"Mock Test 1"_qs)) << where();
    ASSERT_NE(waitForTop<TestTerms>(20s), nullptr) << where();
    EXPECT_TRUE(sees(u"Duration: 60"_qs, 20s)) << where();
    EXPECT_TRUE(sees(u"Agree and Continue"_qs)) << where();
    shot(u"05_instructions"_qs);
}

// The PDF tab's OMR test: "Attempt" asks the attempts check the sandbox answers and opens the
// OMR instructions; ticked, "Attempt Test" opens the answer sheet, and once submitted "View Result"
// shows the result worked out on the device against the test's key.
TEST_F(TestsJourney, OmrMockTest1FromItsInstructionsToItsResult) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_NE(openQuantitativeAptitude(), nullptr) << where();
    ASSERT_TRUE(tap(u"Test Pdf"_qs)) << where();
    ASSERT_TRUE(tap(u"Attempt"_qs, u"OMR Mock Test 1"_qs)) << where();
    auto* terms = waitForTop<OMRTestTerms>(20s);
    ASSERT_NE(terms, nullptr) << where();
    EXPECT_EQ(asked("test_omr/check_test_attempts"), 1);
    EXPECT_TRUE(sees(u"Attempt Test"_qs)) << where();
    EXPECT_TRUE(seesPart(u"I have read and understood the instruction."_qs)) << where();
    shot(u"06_omr_instructions"_qs);
    clickWidget(terms->declaration());
    ASSERT_TRUE(tap(u"Attempt Test"_qs)) << where();
    auto* sheet = waitForTop<OmrQuestionPaperScreen>(20s);
    ASSERT_NE(sheet, nullptr) << where();
    // Questions 1 to 3: A, B, A against the key A, B, C.
    for (const int letter : {0, 1, 0}) {
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return sheet->controls()->options() && !sheet->controls()->options()->bubbles().empty(); },
            10s))
            << where();
        clickWidget(sheet->controls()->options()->bubbles()[std::size_t(letter)]);
        testing_support::spin(200ms);
        clickWidget(sheet->controls()->forwardButton());
        testing_support::spin(200ms);
    }
    shot(u"07_omr_answer_sheet"_qs);
    clickWidget(sheet->menuButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return sheet->shownPart() == u"summary"_qs; }, 5s))
        << where();
    clickWidget(sheet->summary()->submitButton());
    ASSERT_TRUE(tap(u"Submit Test"_qs, {}, 10s)) << where();
    ASSERT_TRUE(tap(u"View Result"_qs, {}, 20s)) << where();
    ASSERT_NE(waitForTop<OmrResultScreen>(20s), nullptr) << where();
    EXPECT_TRUE(sees(u"Your Score"_qs)) << where();
    EXPECT_TRUE(sees(u"7.750"_qs)) << where();  // two right (4 each), one wrong (-0.25)
    EXPECT_TRUE(sees(u"Out of 40"_qs)) << where();
    shot(u"08_omr_result"_qs);
}

// The subjective tab of a series not bought offers the series' purchase card, whose "Buy" opens
// the payment sheet.
TEST_F(TestsJourney, SubjectiveTabOffersTheSeriesPurchase) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_NE(openQuantitativeAptitude(), nullptr) << where();
    ASSERT_TRUE(tap(u"Test Subjective"_qs)) << where();
    ASSERT_TRUE(sees(u"Essay Writing Practice"_qs)) << where();
    EXPECT_FALSE(seesPart(u"is not available yet"_qs, 1s)) << where();
    shot(u"09_subjective_tab"_qs);
    ASSERT_TRUE(tap(u"Buy"_qs)) << where();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return root->findChild<IndividualPaymentDialog*>() != nullptr; }, 15s))
        << where();
    shot(u"10_series_payment"_qs);
}

// The drawer's "Live Tests" and home's "Free Tests" tile list their series.
TEST_F(TestsJourney, TheDrawersLiveTestsAndTheFreeTestsTileListTheirSeries) {
    ASSERT_TRUE(startSignedIn()) << where();
    const int home = nav()->depth();
    ASSERT_TRUE(tapDrawerEntry(u"Live Tests"_qs)) << where();
    EXPECT_TRUE(sees(u"Live All-India Mock"_qs, 20s)) << where();
    shot(u"11_live_tests"_qs);
    backTo(home);
    ASSERT_TRUE(tapHomeTile("Free Tests")) << where();
    EXPECT_TRUE(sees(u"Free Previous Year Papers"_qs, 20s)) << where();
    shot(u"12_free_tests"_qs);
}

}  // namespace
}  // namespace journeys
