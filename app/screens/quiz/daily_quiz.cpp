/*
 * Lists quizzes in a Latest tab and one tab per stored exam, and opens the questions of the one
 * chosen. DailyQuiz builds the tabs; each QuizTabTitles asks for its titles and turns them into
 * cards. A tap goes through attemptDailyQuiz, which checks the time window, to the tab's
 * QuizQuestionsOpener, which loads the questions and moves to the question page. Tabs and openers
 * listen for the same state type and hear answers meant for others, so titles are matched by exam
 * and questions by requester id.
 */
#include "app/screens/quiz/daily_quiz.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/clock.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_date_time.h"
#include "app/models/json_read.h"
#include "app/screens/quiz/quiz_series.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/test_screen/quiz_questions_page.h"
#include "app/storage/local_repo.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

namespace app {

// --- Opener ---------------------------------------------------------------------------------

QuizQuestionsOpener::QuizQuestionsOpener(QWidget* screen, bool standaloneQuiz)
    : QObject(screen),
      m_screen(screen),
      m_bloc(platform::BlocProvider::lookup<DailyQuizBloc>(screen)),
      m_requester(u"quizOpener-%1"_qs.arg(reinterpret_cast<quintptr>(this))),
      m_standaloneQuiz(standaloneQuiz) {
    // Each tab has its own opener listening for these states. The id made from this object's
    // address tells their answers apart, since two living openers cannot share an address.
    m_subscription = m_bloc->listen([this](const DailyQuizState& state) { apply(state); });
}

void QuizQuestionsOpener::open(const QuizTitlesData& quiz) {
    if (m_dialog) return;  // one quiz at a time; the dialog blocks further taps
    // The wait dialog is not opened here but in apply, once the loading state with this requester
    // arrives.
    m_bloc->add(LoadQuizQuestions{u"-1"_qs, QString::fromStdString(quiz.exam), quiz, m_requester});
}

void QuizQuestionsOpener::closeDialog() {
    QWidget* dialog = m_dialog.data();
    // Cleared ahead of the early returns, as open() refuses a quiz while it is set.
    m_dialog.clear();
    if (!dialog) return;
    auto* navigator = platform::Navigator::of(m_screen);
    QWidget* top = navigator ? navigator->topRoute() : nullptr;
    // pop() takes whatever is on top, so the top route must be the dialog or a widget that
    // contains it; otherwise another screen would be closed.
    if (top && (top == dialog || top->isAncestorOf(dialog))) navigator->pop();
}

void QuizQuestionsOpener::apply(const DailyQuizState& state) {
    if (const auto* loading = std::get_if<QuizQuestionsLoading>(&state);
        loading && loading->requester == m_requester) {
        if (!m_dialog) m_dialog = UIHelper::showLoaderDialog(m_screen);
    } else if (const auto* none = std::get_if<QuizQuestionsNoData>(&state);
               none && none->requester == m_requester) {
        closeDialog();
        UIHelper::showMessage(m_screen, QString::fromUtf8(kNoQuestions));
    } else if (const auto* error = std::get_if<QuizQuestionsError>(&state);
               error && error->requester == m_requester) {
        closeDialog();
        UIHelper::showMessage(m_screen, QString::fromUtf8(kFailed));
    } else if (const auto* loaded = std::get_if<QuizQuestionsLoaded>(&state);
               loaded && loaded->requester == m_requester) {
        // The dialog goes before the page comes: closeDialog pops only from the top, and the new
        // page would lie above it.
        closeDialog();
        QuizQuestionsPage::Params params;
        params.questions = loaded->questions;
        params.title = loaded->title;
        params.quizData = loaded->quiz.toJson();
        params.standaloneQuiz = m_standaloneQuiz;
        params.quizId = loaded->quiz.id;
        // params is local to this branch, so the builder takes a copy and does not depend on when
        // it is run.
        moveTo(
            m_screen, [params] { return new QuizQuestionsPage(params); }, u"QuizQuestionsPage"_qs);
    }
}

// --- Card -----------------------------------------------------------------------------------

DailyQuizCard::DailyQuizCard(QuizTitlesData quiz, std::function<void(const QuizTitlesData&)> attempt,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"DailyQuizCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#DailyQuizCard { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* picture = new QLabel;
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::dailyQuizContent(), {50, 50}));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    auto* title = new QLabel(QString::fromStdString(quiz.title));
    title->setObjectName(u"quizTitle"_qs);
    title->setStyleSheet(u"font-size: 15px; font-weight: 600; color: #212121;"_qs);
    title->setWordWrap(true);
    // Room for two lines of text: a line spacing of 18 gives 38 pixels, and what goes beyond is
    // cut.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(title);
    // Read once: the card keeps this status until it is built anew, while attemptDailyQuiz checks
    // the time again at the tap.
    const QuizWindow::Status status = QuizWindow::checkStatus(quiz, Clock::now());
    m_status = new QLabel;
    m_status->setObjectName(u"quizStatus"_qs);
    if (status == QuizWindow::Status::upcoming) {
        m_status->setText(QuizWindow::liveAt(quiz));
        m_status->setStyleSheet(u"color: #FFB300;"_qs);
    } else if (status == QuizWindow::Status::ended) {
        m_status->setText(QString::fromUtf8(QuizWindow::kTestEnded));
        m_status->setStyleSheet(u"color: #E96648;"_qs);
    }
    m_status->setVisible(status != QuizWindow::Status::none);
    column->addWidget(m_status);
    PrimaryButton::Params button;
    button.text = u"Attempt"_qs;
    button.padding = QMargins(16, 0, 16, 0);
    // Holds copies of the quiz and the callback, since the constructor's parameters end with it.
    // The check inside matters: calling an empty std::function throws.
    button.onPressed = [quiz, attempt] {
        if (attempt) attempt(quiz);
    };
    m_attempt = new PrimaryButton(std::move(button));
    m_attempt->setObjectName(u"attempt"_qs);
    // Only an ended quiz loses the button; an upcoming one keeps it, and the window is judged at
    // the tap.
    m_attempt->setVisible(status != QuizWindow::Status::ended);
    column->addWidget(m_attempt, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
}

QWidget* makeScreen(const DailyQuizCardRoute& route) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* opener = new QuizQuestionsOpener(holder);
    // Card and opener are both children of holder, so the pointers caught here last as long as the
    // card can be tapped.
    column->addWidget(new DailyQuizCard(route.quiz, [holder, opener](const QuizTitlesData& quiz) {
        attemptDailyQuiz(holder, opener, quiz);
    }));
    return holder;
}

// Unlike DailyQuizCard, this one looks at no time window: the arrow passes the quiz straight to
// the callback.
QuizCard::QuizCard(QuizTitlesData quiz, std::function<void(const QuizTitlesData&)> open, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"QuizCard"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    auto* icon = new QLabel;
    icon->setPixmap(AssetHelper::pixmap(AssetHelper::quiz(), {40, 40}));
    row->addWidget(icon);
    auto* title = new QLabel(QString::fromStdString(quiz.title));
    title->setObjectName(u"quizTitle"_qs);
    title->setWordWrap(true);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    row->addWidget(title, 1);
    m_forward = new QPushButton(QString::fromUtf8("\u2192"));
    m_forward->setObjectName(u"quizForward"_qs);
    m_forward->setFixedSize(28, 28);
    m_forward->setStyleSheet(u"background: #E53935; color: white; border: none; border-radius: 4px;"_qs);
    connect(m_forward, &QPushButton::clicked, this, [quiz, open] {
        if (open) open(quiz);
    });
    row->addWidget(m_forward);
}

// Judges the window at the moment of the tap, not by what the card shows: a card built as upcoming
// can start the quiz once its time has come, and one built before the end can be refused after it.
// Questions are loaded only when the verdict is start.
void attemptDailyQuiz(QWidget* context, QuizQuestionsOpener* opener, const QuizTitlesData& quiz) {
    switch (QuizWindow::attempt(quiz, Clock::now())) {
        case QuizWindow::Attempt::ended:
            return UIHelper::showMessage(context, QString::fromUtf8(QuizWindow::kEnded));
        case QuizWindow::Attempt::notLive:
            return UIHelper::showMessage(context, QString::fromUtf8(QuizWindow::kNotLive));
        case QuizWindow::Attempt::start:
            return opener->open(quiz);
    }
}

// --- One tab ----------------------------------------------------------------------------------

QuizTabTitles::QuizTabTitles(QString exam, QWidget* parent) : QWidget(parent), m_exam(std::move(exam)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane;
    column->addWidget(m_pane);
    m_bloc = platform::BlocProvider::lookup<DailyQuizBloc>(this);
    m_opener = new QuizQuestionsOpener(this);
    m_pane->showLoading();
    // Subscribed before the request, so that its answer is not missed; the loader above covers the
    // wait.
    m_subscription = m_bloc->listen([this](const DailyQuizState& state) { apply(state); });
    reload();
}

// Serves the first load, the return to a hidden tab and another try after an error. apply compares
// the exam sent here with the one in the answer; the Latest tab sends an empty one.
void QuizTabTitles::reload() { m_bloc->add(LoadQuizTitles{u"-1"_qs, m_exam}); }

void QuizTabTitles::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_hidden = true;
}

void QuizTabTitles::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The constructor has already asked for the first list; only a show after a hide asks again,
    // and the cards built from the answer get a fresh time status.
    if (m_hidden) reload();
    m_hidden = false;
}

void QuizTabTitles::apply(const DailyQuizState& state) {
    if (const auto* loading = std::get_if<QuizTitlesLoading>(&state); loading && loading->exam == m_exam) {
        // With cards on show, a reload leaves them in place until the answer comes. After an error
        // or no data m_cards is empty, so the loader appears.
        if (m_cards.empty()) m_pane->showLoading();
    } else if (const auto* none = std::get_if<NoQuizTitles>(&state); none && none->exam == m_exam) {
        m_cards.clear();
        m_pane->showNoData(u"No Quizes"_qs);
    } else if (const auto* error = std::get_if<DailyQuizError>(&state); error && error->exam == m_exam) {
        m_cards.clear();
        m_pane->showError(error->message, [this] { reload(); });
    } else if (const auto* loaded = std::get_if<QuizTitlesLoaded>(&state); loaded && loaded->exam == m_exam) {
        m_cards.clear();
        std::vector<QWidget*> rows;
        for (const QuizTitlesData& quiz : loaded->quizzes) {
            auto* card = new DailyQuizCard(
                quiz, [this](const QuizTitlesData& chosen) { attemptDailyQuiz(this, m_opener, chosen); });
            m_cards.push_back(card);
            rows.push_back(card);
        }
        m_pane->show(scrollingColumn(rows));
    }
}

// --- Screen -----------------------------------------------------------------------------------

DailyQuiz::DailyQuiz(QWidget* parent) : QWidget(parent) {
    setObjectName(u"DailyQuiz"_qs);
    TabLayout::Params params;
    params.title = u"Quiz"_qs;
    params.showHeader = true;
    // One call keeps m_pages, m_labels and params.tabs in step, so an index means the same tab in
    // all three. Creating the page already sends its request.
    const auto add = [&](const QString& label, const QString& exam) {
        auto* page = new QuizTabTitles(exam);
        m_pages.push_back(page);
        m_labels << label;
        params.tabs.emplace_back(label, page);
    };
    add(u"Latest"_qs, QString());
    for (const auto& stored : LocalRepo::geQuizUniqueExams()) {
        // Takes only a record that is an object with a text under exam: {"exam": "A"} makes tab A,
        // while {"exam": 5} and a bare "A" are passed over.
        const auto* exam = stored.is_object() && stored.contains("exam") ? &stored["exam"] : nullptr;
        if (!exam || !exam->is_string()) continue;
        const QString name = QString::fromStdString(exam->get<std::string>());
        add(name, name);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Comes after the last add, which writes to params through a reference; the move here gives
    // its contents away.
    column->addWidget(new TabLayout(std::move(params), this));
}

QWidget* makeScreen(const DailyQuizRoute&) { return new DailyQuiz; }

QWidget* makeScreen(const QuizSeriesRoute& route) { return new QuizSeries(route.title); }

}  // namespace app
