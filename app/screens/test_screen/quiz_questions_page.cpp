/*
 * Runs a quiz from a list of questions held in memory. The state of the current visit (index,
 * chosen option, correct option, solution flag) sits in members, and redraw rebuilds the whole
 * question from them, so each action changes the members first and redraws afterwards. A tap goes
 * to checkAnswer, which records the answer and reveals the check; moving to another question
 * clears the visit but keeps the recorded answers. Submit, or going forward from the last
 * question, leads to finish, which hands the answers to the overview once.
 */
#include "app/screens/test_screen/quiz_questions_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/helpers/page_route.h"
#include "app/models/json_read.h"
#include "app/screens/test_screen/quiz_overview.h"
#include "app/screens/test_screen/quiz_question_option_card.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/image_builder.h"
#include "app/ui/leave_test_dialog.h"
#include "app/ui/primary_button.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/ui/secondary_button.h"

namespace app {

namespace {

// Wraps quiz HTML in the widget that renders it, with the default text colour; the option cards
// set their own.
QWidget* quizHtml(const std::string& html, QWidget* parent) {
    TestHtmlWidgetSelector::Params params;
    params.html = QString::fromStdString(html);
    return new TestHtmlWidgetSelector(std::move(params), parent);
}

// Reads a flag from the quiz data: on just when the field's text form is "1". Missing data, a
// missing field and null all count as off, so a caller that wants another default for missing data
// has to test for that itself, as checkAnswer does.
bool quizFlagOn(const std::optional<nlohmann::ordered_json>& data, std::string_view key) {
    if (!data) return false;
    const nlohmann::ordered_json* value = json::member(*data, key);
    return value && !value->is_null() && json::textForm(*value) == "1";
}

// The option number an answer names; 0 (no option) when it is not a whole number.
int answerNumber(const std::string& answer) {
    // Options are numbered from 1, so 0 can stand for "none": an answer such as "b" gives 0 and no
    // card is marked as correct.
    bool ok = false;
    const int number = QString::fromStdString(answer).toInt(&ok);
    return ok ? number : 0;
}

}  // namespace

QuizQuestionsPage::QuizQuestionsPage(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"QuizQuestionsPage"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#QuizQuestionsPage { background: #F3F4F6; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CommonAppBar(nullptr, m_params.title, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget below makes the scroll area its owner.
    auto* area = new QWidget;
    area->setObjectName(u"quizArea"_qs);
    m_column = new QVBoxLayout(area);
    m_column->setContentsMargins(12, 12, 12, 12);
    scroll->setWidget(area);
    column->addWidget(scroll, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(u"quizActionBar"_qs);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(u"#quizActionBar { background: white; }"_qs);
    auto* actions = new QHBoxLayout(bar);
    actions->setContentsMargins(8, 6, 8, 6);
    auto* back = new QToolButton(bar);
    back->setObjectName(u"quizBack"_qs);
    back->setText(u"\u2190"_qs);
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] { goBack(); });
    auto* forward = new QToolButton(bar);
    forward->setObjectName(u"quizForward"_qs);
    forward->setText(u"\u2192"_qs);
    forward->setAutoRaise(true);
    connect(forward, &QToolButton::clicked, this, [this] { goForward(); });
    actions->addWidget(back);
    actions->addWidget(new SecondaryButton({[this] { clear(); }, u"Clear"_qs}, bar), 1);
    actions->addWidget(new PrimaryButton({[this] { submit(); }, u"Submit"_qs, nullptr, nullptr, true}, bar),
                       1);
    actions->addWidget(forward);
    column->addWidget(bar);
    // The first draw comes last, since redraw adds its content to m_column, which has to exist by
    // then.
    redraw();
}

QString QuizQuestionsPage::counterText() const { return m_counter ? m_counter->text() : QString(); }

// Replaces the shown question with one built from the current members. The old cards, counter and
// solution box die with m_content, so pointers obtained from optionCards() or solutionBox() are
// not valid after this call. With an empty question list just an empty widget is placed, and
// m_questionIndex is not used.
void QuizQuestionsPage::redraw() {
    if (m_content) {
        m_column->removeWidget(m_content);
        delete m_content;
    }
    // The cards were children of the content deleted above, so the list has to be emptied before
    // new ones are added.
    m_cards.clear();
    m_solution = nullptr;
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_params.questions.empty()) {
        m_column->addWidget(m_content);
        return;
    }
    const QuizQuestionsData& q = m_params.questions[static_cast<std::size_t>(m_questionIndex)];
    auto* card = new QWidget(m_content);
    card->setObjectName(u"quizCard"_qs);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#quizCard { background: white; border-radius: 10px; }"_qs);
    auto* body = new QVBoxLayout(card);
    body->setContentsMargins(14, 12, 14, 14);
    body->setSpacing(10);
    // The index starts at 0 and the counter at 1: index 2 of 10 questions reads "Question 3 / 10".
    m_counter = new QLabel(u"Question "_qs + QString::number(m_questionIndex + 1) + u" / "_qs +
                               QString::number(m_params.questions.size()),
                           card);
    m_counter->setObjectName(u"quizCounter"_qs);
    m_counter->setStyleSheet(u"font-weight: bold;"_qs);
    body->addWidget(m_counter);
    body->addWidget(quizHtml(q.question, card));
    if (!q.questionImage.empty()) {
        ImageBuilder::Params picture;
        picture.photo = QString::fromStdString(q.questionImage);
        picture.aspectRatio = 16.0 / 9.0;
        picture.fit = BoxFit::contain;
        body->addWidget(new ImageBuilder(picture, card));
    }
    body->addWidget(new QLabel(u"Choose Option:"_qs, card));
    const std::pair<const std::string*, const std::string*> options[] = {{&q.option1, &q.optionImage1},
                                                                         {&q.option2, &q.optionImage2},
                                                                         {&q.option3, &q.optionImage3},
                                                                         {&q.option4, &q.optionImage4},
                                                                         {&q.option5, &q.optionImage5}};
    for (int n = 1; n <= 5; ++n) {
        const auto& [text, image] = options[n - 1];
        // A question may have four options, so the fifth card is left out when it has neither text
        // nor picture. The first four are shown even when empty.
        if (n == 5 && text->empty() && image->empty()) break;
        QuizQuestionOptionCard::Params option;
        option.text = QString::fromStdString(*text);
        option.image = QString::fromStdString(*image);
        // n is captured by value, so each card keeps its own option number after the loop has
        // moved on.
        option.onTap = [this, n] { checkAnswer(n); };
        // Before a tap both members are 0, which matches no n, so all cards get "0". After tapping
        // 3 where 2 is right, card 3 gets "2", card 2 gets "0" with isCorrectOption set, and the
        // others stay plain. After tapping 2, card 2 gets "1".
        option.status = m_chosenOption != n ? u"0"_qs : m_correctOption == n ? u"1"_qs : u"2"_qs;
        option.isCorrectOption = m_correctOption == n;
        auto* optionCard = new QuizQuestionOptionCard(std::move(option), card);
        body->addWidget(optionCard);
        m_cards.push_back(optionCard);
    }
    body->addWidget(new PrimaryButton({[this] { goForward(); }, u"Skip"_qs}, card));
    column->addWidget(card);
    if (m_showSolution) {
        auto* box = new QWidget(m_content);
        box->setObjectName(u"quizSolution"_qs);
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(u"#quizSolution { background: #E0E0E0; border-radius: 10px; }"_qs);
        auto* solution = new QVBoxLayout(box);
        solution->setContentsMargins(14, 12, 14, 12);
        auto* title = new QLabel(u"Solution : "_qs, box);
        title->setStyleSheet(u"font-weight: bold;"_qs);
        solution->addWidget(title);
        if (!q.solutionHeading.empty()) solution->addWidget(quizHtml(q.solutionHeading, box));
        if (!q.solutionText.empty()) solution->addWidget(quizHtml(q.solutionText, box));
        if (!q.solutionImage.empty()) {
            ImageBuilder::Params picture;
            picture.photo = QString::fromStdString(q.solutionImage);
            picture.aspectRatio = 16.0 / 9.0;
            picture.fit = BoxFit::contain;
            solution->addWidget(new ImageBuilder(picture, box));
        }
        column->addWidget(box);
        m_solution = box;
    }
    column->addStretch(1);
    m_column->addWidget(m_content);
}

// Records the tapped option for the current question and reveals the check. It needs a question at
// m_questionIndex, which holds for taps because cards exist just for a drawn question.
void QuizQuestionsPage::checkAnswer(int option) {
    if (m_chosenOption != 0 || m_finished) return;  // one answer per visit
    const QuizQuestionsData& q = m_params.questions[static_cast<std::size_t>(m_questionIndex)];
    // One entry per question: answering again on a later visit replaces the earlier answer, so
    // going back cannot count a question twice.
    std::erase_if(m_answeredQuestions, [&](const QuizQuestionsData& entry) { return entry.id == q.id; });
    // Stores a copy of the question carrying the option number as text, the form in which the
    // overview's getScore compares it with the right answer.
    m_answeredQuestions.push_back(q.copyWith(std::to_string(option)));
    // Without quiz data the solution is shown at once; with it, show_instant_solution has to be
    // on.
    m_showSolution = !m_params.quizData || quizFlagOn(m_params.quizData, "show_instant_solution");
    m_chosenOption = option;
    m_correctOption = answerNumber(q.answer);
    redraw();
}

// Forgets the current visit but leaves m_answeredQuestions alone, so a question visited again
// looks unanswered and can be answered anew, while its earlier answer still counts until replaced.
// It does not redraw; callers do that once the index is set.
void QuizQuestionsPage::resetOptions() {
    m_showSolution = false;
    m_chosenOption = 0;
    m_correctOption = 0;
}

void QuizQuestionsPage::goBack() {
    resetOptions();
    // Stops at the first question: going back from index 0 draws it again as a new visit.
    m_questionIndex = std::max(0, m_questionIndex - 1);
    redraw();
}

void QuizQuestionsPage::clear() {
    resetOptions();
    m_questionIndex = 0;
    redraw();
}

void QuizQuestionsPage::goForward() {
    resetOptions();
    // With 10 questions, index 8 moves on to 9, and index 9 ends the quiz because 9 + 1 is not
    // below 10. An empty list also ends at once.
    if (m_questionIndex + 1 >= static_cast<int>(m_params.questions.size())) {
        finish();
        return;
    }
    ++m_questionIndex;
    redraw();
}

void QuizQuestionsPage::submit() {
    resetOptions();
    finish();
}

// Once m_finished is set the dialog is skipped, because the answers have been handed on; before
// that, the reply to the dialog decides.
bool QuizQuestionsPage::routeWillPop() { return m_finished || LeaveTestDialog::ask(this); }

void QuizQuestionsPage::finish() {
    if (m_finished) return;
    // Set before moveTo, so that from here on a second Submit does nothing, further taps are
    // ignored and leaving this page raises no question.
    m_finished = true;
    QuizOverview::Params overview;
    // Holds answered questions only, so a skipped one costs no marks, while the count and the
    // question list below cover the whole quiz.
    overview.answeredQuestions = m_answeredQuestions;
    overview.questionCount = std::to_string(m_params.questions.size());
    overview.quizId = m_params.quizId;
    overview.questions = m_params.questions;
    overview.showQuizLinks = !m_params.standaloneQuiz;
    overview.quizData = m_params.quizData;
    // The overview takes the quiz page's place: backing out returns to where the quiz began.
    moveTo(this, new QuizOverview(std::move(overview)), {false, true});
}

}  // namespace app
