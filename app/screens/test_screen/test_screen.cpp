/*
 * Runs the page of an objective test, from fetching its paper to locking it after submission. The
 * constructor makes a loading page and an error page, listens to three blocs and calls start(),
 * which posts the events that fetch the questions. The answers come back to onPaper(), which asks
 * for the paper model, then builds the test body once and later only refreshes it. The arrows and
 * Save & Next go through moveTo(), the tabs through tapSection(); both turn the page controller
 * and post the new question number, whose state change redraws tabs and arrows.
 */
#include "app/screens/test_screen/test_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/models/number_text.h"
#include "app/models/test_paper/test_helper.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/test_run/timer_section_widget.h"
#include "app/screens/test_screen/question_page_controller.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/screens/test_screen/test_end_drawer.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/drawer_host.h"
#include "app/ui/leave_test_dialog.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

namespace app {

namespace {

constexpr int kControlPadding = 24;

QToolButton* arrow(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setStyleSheet(u"font-size: 20px; padding: 4px 10px;"_qs);
    return button;
}

}  // namespace

TestScreen::TestScreen(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_papers(platform::BlocProvider::lookup<TestPaperBloc>(this)),
      m_numbers(platform::BlocProvider::lookup<QuestionNumberBloc>(this)),
      m_attempted(platform::BlocProvider::lookup<IsAttemptedBloc>(this)) {
    setObjectName(u"TestScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#TestScreen { background: #F2F4F7; }"_qs);
    m_controller = new QuestionPageController(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    m_loading = new QWidget(m_stack);
    auto* centre = new QVBoxLayout(m_loading);
    centre->addWidget(new Loading(m_loading), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loading);

    m_errorView = new QWidget(m_stack);
    m_errorView->setObjectName(u"testErrorView"_qs);
    auto* errorColumn = new QVBoxLayout(m_errorView);
    errorColumn->addStretch(1);
    m_errorMessage = new NoData(QString(), NoDataScreenType::defaultType, m_errorView);
    errorColumn->addWidget(m_errorMessage);
    auto* errorButtons = new QHBoxLayout;
    errorButtons->addWidget(new SecondaryButton({[this] {
                                                     if (auto* nav = platform::Navigator::of(this))
                                                         nav->maybePop();
                                                 },
                                                 u"Back"_qs},
                                                m_errorView));
    errorButtons->addWidget(new PrimaryButton({[this] { retry(); }, u"Retry"_qs}, m_errorView));
    errorColumn->addLayout(errorButtons);
    errorColumn->addStretch(1);
    m_stack->addWidget(m_errorView);

    // Listening begins before start() posts its events, so no state they cause is missed.
    m_paperSubscription = m_papers->listen([this](const TestPaperState& state) { onPaper(state); });
    m_numberSubscription = m_numbers->listen([this](const CurrentQuestionNumberState&) {
        refreshTabs();
        refreshControls();
    });
    m_attemptedSubscription =
        m_attempted->listen([this](const IsQuestionAttemptedState&) { refreshControls(); });
    start();
}

TestScreen::~TestScreen() = default;

// The route's test must be a JSON object, since the page looks up its members by name; anything
// else throws before a widget is made. The clock keeps its steady default, and the caller receives
// a widget without a parent.
QWidget* makeScreen(const TestScreenRoute& route) {
    if (!route.test.is_object()) throw std::invalid_argument("TestScreen needs its test");
    TestScreen::Params params;
    params.test = route.test;
    params.subjectId = route.subjectId;
    params.testMakerParams = route.testMakerParams;
    params.testPass = route.testPass;
    return new TestScreen(std::move(params));
}

// Serves both the first load and Retry, so it first puts the loader back on screen, then posts the
// events for one of two question sources.
void TestScreen::start() {
    m_stack->setCurrentWidget(m_loading);
    m_papers->add(UpdateTestsubmissionEvent{false});
    const nlohmann::ordered_json* maker = json::member(m_params.test, "from_test_maker");
    // Only a JSON boolean true picks the test maker. A missing field, the text "true" or the
    // number 1 all go on to the address events below.
    if (maker && maker->is_boolean() && maker->get<bool>()) {
        m_papers->add(GenerateTestMakerQuestionsEvent{
            m_params.testMakerParams.value_or(nlohmann::ordered_json::object())});
        return;
    }
    m_papers->add(UpdateQuestionDetailsEvent{
        QString::fromStdString(json::textOrEmpty(m_params.test, "test_questions_url")), m_params.testPass});
    m_papers->add(UpdateTranslationQuestionDetailsEvent{
        QString::fromStdString(json::textOrEmpty(m_params.test, "test_questions_url_2"))});
}

void TestScreen::retry() { start(); }

QString TestScreen::shownPart() const {
    if (m_stack->currentWidget() == m_errorView) return u"error"_qs;
    if (m_testBody && m_stack->currentWidget() == m_testBody) return u"test"_qs;
    return u"loading"_qs;
}

std::shared_ptr<const TestAnswerPaper> TestScreen::paper() const { return m_papers->currentPaper(); }

std::int64_t TestScreen::current() const { return m_numbers->state().currQuestionNumber; }

// Drives the load in two steps. Loaded or generated questions are answered with an event that asks
// for the paper model and one that sets up the attempted flags; the TestPaperLoaded state that
// follows shows the test. Each branch returns, so the last line handles just the states not named
// above it.
void TestScreen::onPaper(const TestPaperState& state) {
    if (const auto* rows = std::get_if<TestQuestionsLoaded>(&state)) {
        m_papers->add(GetJsonModelEvent{m_params.test});
        m_attempted->add(
            InitiateListEvent{static_cast<std::int64_t>(rows->questions ? rows->questions->size() : 0)});
        return;
    }
    if (const auto* generated = std::get_if<TestMakerQuestionsGenerated>(&state)) {
        m_papers->add(GetTestMakerJsonModelEvent{
            m_params.test, number_text::decimalText(generated->totalMarks), generated->sections});
        m_attempted->add(InitiateListEvent{
            static_cast<std::int64_t>(generated->questions ? generated->questions->size() : 0)});
        return;
    }
    if (const auto* error = std::get_if<TestPaperErrorState>(&state)) {
        // The failure's own text (the server's, the network's) is never shown.
        const QString sentence = LoadFailureView::sentenceForMessage(error->message);
        UIHelper::showMessage(this, sentence);
        auto* column = static_cast<QVBoxLayout*>(m_errorView->layout());
        auto* message = new NoData(sentence, NoDataScreenType::defaultType, m_errorView);
        // replaceWidget() hands back the old layout item, which the caller must delete, and leaves
        // the old widget alive, so that is deleted separately.
        delete column->replaceWidget(m_errorMessage, message);
        delete m_errorMessage;
        m_errorMessage = message;
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    if (const auto* loaded = std::get_if<TestPaperLoaded>(&state)) {
        if (loaded->timeOnly && m_testBody) return;  // a stopwatch second: nothing is drawn again
        if (!m_testBody) buildTest(loaded->paper);
        m_stack->setCurrentWidget(m_testBody);
        refreshTabs();
        refreshControls();
        return;
    }
    if (const auto* submission = std::get_if<TestPaperSubmission>(&state)) {
        if (submission->ended) lock();
        return;
    }
    // Once the body exists, other states leave the stack alone, so the running test is not
    // replaced by the loader.
    if (!m_testBody) m_stack->setCurrentWidget(m_loading);
}

// Builds the timer bar, section tabs, question page, controls and side panel for the first paper.
// It adds the body to the stack without showing it; onPaper() does that next. m_drawer is set near
// the end, and placePanel() does nothing without it, so a resize cannot touch half-built controls.
void TestScreen::buildTest(const std::shared_ptr<const TestAnswerPaper>& paper) {
    ++m_bodiesBuilt;
    m_testBody = new QWidget(m_stack);
    m_testBody->setObjectName(u"testBody"_qs);
    auto* column = new QVBoxLayout(m_testBody);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    TimerSectionWidget::Params bar;
    bar.answerPaper = paper;
    bar.testTitleData = m_params.test;
    bar.subjectId = m_params.subjectId;
    bar.jumpToPage = [this](std::int64_t page) { m_controller->jumpToPage(page); };
    bar.openSidePanel = [this] { openSidePanel(); };
    bar.clock = m_params.clock;
    m_timer = new TimerSectionWidget(std::move(bar), m_testBody);
    column->addWidget(m_timer);

    auto* tabs = new QScrollArea(m_testBody);
    tabs->setObjectName(u"sectionTabs"_qs);
    tabs->setFrameShape(QFrame::NoFrame);
    tabs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabs->setWidgetResizable(true);
    tabs->setFixedHeight(46);
    auto* tabStrip = new QWidget;
    m_tabRow = new QHBoxLayout(tabStrip);
    m_tabRow->setContentsMargins(8, 4, 8, 4);
    for (std::size_t i = 0; i < paper->testSections.size(); ++i) {
        auto* tab = new QToolButton(tabStrip);
        tab->setObjectName(u"sectionTab"_qs);
        const QString title = QString::fromStdString(paper->testSections[i]->sectionTitle);
        tab->setText(tab->fontMetrics().elidedText(title, Qt::ElideRight, 160));
        tab->setToolTip(title);
        connect(tab, &QToolButton::clicked, this, [this, i] { tapSection(i); });
        m_tabRow->addWidget(tab, 1);
        m_tabs.push_back(tab);
    }
    tabs->setWidget(tabStrip);
    column->addWidget(tabs);

    // The question with its controls, and the side panel beside them on a wide page.
    auto* split = new QHBoxLayout;
    split->setContentsMargins(0, 0, 0, 0);
    split->setSpacing(0);
    auto* questionColumn = new QVBoxLayout;
    questionColumn->setContentsMargins(0, 0, 0, 0);
    questionColumn->setSpacing(0);
    QuestionPageView::Params page;
    page.controller = m_controller;
    page.test = m_params.test;
    page.subjectId = m_params.subjectId;
    page.clock = m_params.clock;
    m_questionPage = new QuestionPageView(std::move(page), m_testBody);
    questionColumn->addWidget(m_questionPage, 1);

    auto* bottom = new QWidget(m_testBody);
    bottom->setObjectName(u"bottomPanel"_qs);
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(u"#bottomPanel { background: white; }"_qs);
    auto* controls = new QHBoxLayout(bottom);
    controls->setContentsMargins(8, 6, 8, 6);
    auto* back = arrow(u"\u2190"_qs, u"backArrow"_qs, bottom);
    connect(back, &QToolButton::clicked, this, [this] { goBack(); });
    controls->addWidget(back);
    // The stretches take up layout positions too: back arrow 0, spacer 1, Clear Response 2, Save &
    // Next 3, spacer 4, forward arrow 5. placePanel() sets the stretch by these positions, so an
    // item added in between must change the numbers there.
    controls->addStretch(0);
    auto* clear =
        new SecondaryButton({[this] { clearResponse(); }, u"Clear Response"_qs, nullptr, false, 11}, bottom);
    controls->addWidget(clear, 1);
    auto* next = new PrimaryButton(
        {[this] { saveAndNext(); }, u"Save & Next"_qs, nullptr, nullptr, true, false, 11}, bottom);
    controls->addWidget(next, 1);
    m_controlButtons = {clear, next};
    controls->addStretch(0);
    auto* forward = arrow(u"\u2192"_qs, u"forwardArrow"_qs, bottom);
    connect(forward, &QToolButton::clicked, this, [this] { goForward(); });
    controls->addWidget(forward);
    m_back = back;
    m_forward = forward;
    m_controls = controls;
    questionColumn->addWidget(bottom);
    split->addLayout(questionColumn, 1);

    m_panelDock = new QWidget(m_testBody);
    m_panelDock->setObjectName(u"sidePanelDock"_qs);
    m_panelDock->setAttribute(Qt::WA_StyledBackground);
    m_panelDock->setStyleSheet(u"#sidePanelDock { background: white; border-left: 1px solid #E0E0E0; }"_qs);
    m_panelDock->setFixedWidth(kPanelBesideWidth);
    auto* dock = new QVBoxLayout(m_panelDock);
    dock->setContentsMargins(1, 0, 0, 0);
    m_panelDock->hide();
    split->addWidget(m_panelDock);
    column->addLayout(split, 1);
    m_stack->addWidget(m_testBody);

    TestEndDrawer::Params panel;
    panel.controller = m_controller;
    panel.test = m_params.test;
    panel.subjectId = m_params.subjectId;
    // The panel closes itself before it jumps or submits (beside the question it stays).
    panel.close = [this] {
        if (m_drawerHost) m_drawerHost->close();
    };
    m_drawer = new TestEndDrawer(std::move(panel));
    m_drawerHost = new DrawerHost(m_drawer, this);
    m_drawerHost->setEdge(Qt::RightEdge);
    m_drawerHost->close();
    // Earlier resizes were ignored while there was no drawer, so the panel's place is settled here
    // for the width the page already has.
    placePanel();
}

void TestScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

// Moves the one panel widget between dock and drawer, so its state survives a resize. At a width
// of 960 the panel takes 320 beside the question and leaves 640 for it; at 959 it goes into the
// drawer.
void TestScreen::placePanel() {
    if (!m_drawer) return;
    const bool beside = width() >= kPanelBesideFromWidth;
    // The flag starts out false, so on a narrow page it matches before the panel was ever placed;
    // the parent check tells whether the move was really made.
    if (beside == m_panelBeside && m_drawer->parentWidget() == (beside ? m_panelDock : m_drawerHost)) return;
    m_panelBeside = beside;
    if (beside) {
        m_drawerHost->close();
        m_drawer->setParent(m_panelDock);
        m_panelDock->layout()->addWidget(m_drawer);
        // Changing a widget's parent hides it in Qt, so it has to be shown again.
        m_drawer->show();
        m_panelDock->show();
    } else {
        m_panelDock->layout()->removeWidget(m_drawer);
        m_drawer->setParent(m_drawerHost);
        m_panelDock->hide();
    }
    // Beside the panel the controls keep to their captions' width, centred under the question.
    for (QWidget* button : m_controlButtons) {
        // A caption with a size hint of 100 gets 100 + 48 = 148 as both minimum and maximum, which
        // fixes the width. In the narrow layout 0 and QWIDGETSIZE_MAX lift both limits.
        const int width = button->sizeHint().width() + 2 * kControlPadding;
        button->setMinimumWidth(beside ? width : 0);
        button->setMaximumWidth(beside ? width : QWIDGETSIZE_MAX);
    }
    // The back arrow, a spacer, the two buttons, a spacer and the forward arrow.
    m_controls->setStretch(1, beside ? 1 : 0);
    m_controls->setStretch(2, beside ? 0 : 1);
    m_controls->setStretch(3, beside ? 0 : 1);
    m_controls->setStretch(4, beside ? 1 : 0);
}

void TestScreen::openSidePanel() {
    if (!m_drawerHost || m_locked) return;
    if (!m_panelBeside) {
        m_drawerHost->open();
        return;
    }
    // Beside the question it is open already: the keyboard goes to it.
    if (QWidget* first = m_drawer->nextInFocusChain(); first && m_drawer->isAncestorOf(first))
        first->setFocus(Qt::OtherFocusReason);
}

// Takes effect once and is not undone on this page. The drawer is closed as well because its host
// is made on the page, not in the body, so disabling the body would not reach it; a docked panel
// is disabled with the body.
void TestScreen::lock() {
    if (m_locked || !m_testBody) return;
    m_locked = true;
    if (m_drawerHost) m_drawerHost->close();
    m_testBody->setEnabled(false);
}

bool TestScreen::routeWillPop() {
    // Nothing is lost before the paper is there or once the server holds the attempt.
    if (m_locked || !m_testBody || m_stack->currentWidget() != m_testBody) return true;
    return LeaveTestDialog::ask(this);
}

// Marks the section holding the current question and greys the others when the test is restricted.
// Number states can arrive before a paper or a tab exists, hence the early return.
void TestScreen::refreshTabs() {
    const auto p = paper();
    if (!p || m_tabs.empty()) return;
    const std::string currentSection = TestHelper::getTestSectionIdFromCurrentQuestion(current(), *p);
    const bool restricted = TestHelper::isTestRestricted(p->time);
    // Tabs come from the first paper and the sections from the current one, so the loop stops at
    // the shorter of the two.
    for (std::size_t i = 0; i < m_tabs.size() && i < p->testSections.size(); ++i) {
        const bool on = p->testSections[i]->sectionId == currentSection;
        m_tabs[i]->setProperty("current", on);
        m_tabs[i]->setStyleSheet(
            on ? u"QToolButton { background: #263238; color: white; border-radius: 6px; padding: 6px 12px; }"_qs
            : restricted
                ? u"QToolButton { background: #ECEFF1; color: #B0BEC5; border-radius: 6px; padding: 6px 12px; }"_qs
                : u"QToolButton { background: #ECEFF1; color: #37474F; border-radius: 6px; padding: 6px 12px; }"_qs);
    }
}

void TestScreen::refreshControls() {
    const auto p = paper();
    if (!p || !m_back) return;
    const std::int64_t n = current();
    m_back->setVisible(n != 1);
    // With a total of "100" the forward arrow disappears at question 100. A total that does not
    // read as a whole number becomes -1, which no question has, so the arrow stays and moveTo()
    // stops the step past the end.
    m_forward->setVisible(n != number_text::readWhole(p->questions).value_or(-1));
}

// Goes to the section's first question without the attempt check that moveTo() can make. An empty
// section is turned away before front() is read.
void TestScreen::tapSection(std::size_t index) {
    const auto p = paper();
    if (!p || index >= p->testSections.size()) return;
    if (p->time.find('+') != std::string::npos) {
        UIHelper::showMessage(this, QString::fromUtf8(QuestionPageView::kSectionMessage));
        return;
    }
    const auto& section = p->testSections[index];
    if (section->questions.empty()) {
        UIHelper::showMessage(this, QString::fromUtf8(kNoSectionQuestions));
        return;
    }
    // A section that begins at question 26 turns to page 25, as pages count from 0, and the number
    // posted stays 26.
    const std::int64_t first = section->questions.front()->questionNumber;
    m_controller->jumpToPage(first - 1);
    m_numbers->add(UpdateCurrentQuestionNumberEvent{first});
}

// Goes to the given question and tells whether it did. The checks run in a fixed order, attempt,
// section, then range, so the first that fails decides which message appears, and a refusal leaves
// both page and number as they were.
bool TestScreen::moveTo(std::int64_t number, bool checkAttempt, bool forward) {
    const auto p = paper();
    if (!p) return false;
    const std::int64_t n = current();
    if (checkAttempt && json::textOrEmpty(m_params.test, "attempt_mandatory") == "1") {
        const auto& flags = *m_attempted->state().flags;
        // Flags are indexed from 0, so question 5 reads flags[4]. A number outside the list counts
        // as not attempted instead of reading past the end.
        const bool attempted = n >= 1 && n <= static_cast<std::int64_t>(flags.size()) && flags[n - 1];
        if (!attempted) {
            UIHelper::showMessage(this, QString::fromUtf8(kAttemptCurrent));
            return false;
        }
    }
    if (TestHelper::isTestRestricted(p->time) && TestHelper::isSectionChanged(n, forward, *p)) {
        UIHelper::showMessage(this, QString::fromUtf8(QuestionPageView::kSectionMessage));
        return false;
    }
    // There is nothing before the first question or after the last: the student stays.
    if (number < 1 || number > questionCount()) return false;
    m_controller->jumpToPage(number - 1);
    m_numbers->add(UpdateCurrentQuestionNumberEvent{number});
    return true;
}

void TestScreen::goForward() { moveTo(current() + 1, true, true); }

void TestScreen::goBack() { moveTo(current() - 1, true, false); }

void TestScreen::saveAndNext() {
    // The last question has no next one: what is left to do is the submission.
    if (paper() && current() == questionCount()) {
        m_questionPage->openSubmission();
        return;
    }
    moveTo(current() + 1, false, true);
}

// Counts the questions held in the sections, so 25, 25 and 50 give 100; the forward arrow's
// visibility goes by the paper's own total instead. Without a paper it is 0.
std::int64_t TestScreen::questionCount() const {
    const auto p = paper();
    std::int64_t count = 0;
    if (p)
        for (const auto& section : p->testSections)
            count += static_cast<std::int64_t>(section->questions.size());
    return count;
}

// Sends two events because the answer and its attempted flag live in different blocs; with the
// paper alone changed, moveTo() would still take the question as attempted.
void TestScreen::clearResponse() {
    const std::int64_t n = current();
    m_papers->add(UpdateOptionEvent{n, 0, false, 1, std::nullopt});
    m_attempted->add(MarkQuestionAsAttempted{n, false});
}

}  // namespace app
