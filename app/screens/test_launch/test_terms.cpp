/*
 * Shows the instructions of an objective test and then replaces itself with the test screen. The
 * constructor asks TestTermsBloc for the instructions, and each state that comes back goes through
 * apply(), which swaps the visible part of m_stack by way of showPart(). Agreeing, having no
 * instructions and retrying from the offline part all lead to startTest(). That method resets the
 * shared question number and needs a stored configuration before it leaves; m_left keeps it from
 * leaving twice.
 */
#include "app/screens/test_launch/test_terms.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/blocs/test_run/question_number_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_paper/test_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

TestTerms::TestTerms(nlohmann::ordered_json testTitleData, std::string testSubjectId, bool testPass,
                     QWidget* parent)
    : QWidget(parent),
      m_test(std::move(testTitleData)),
      m_testSubjectId(std::move(testSubjectId)),
      m_testPass(testPass) {
    setObjectName(u"TestTerms"_qs);
    m_stack = new QStackedWidget;
    auto* loading = new Loading;
    loading->setObjectName(u"loading"_qs);
    m_stack->addWidget(loading);
    CustomScaffold::Params frame;
    frame.body = m_stack;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));

    // The bloc is looked up, not made here, so it may also carry states for other tests; apply()
    // sorts them out by id.
    m_bloc = platform::BlocProvider::lookup<TestTermsBloc>(this);
    // Listening starts before the request below is added, so no state it brings can be missed.
    m_subscription = m_bloc->listen([this](const TestTermsState& state) { apply(state); });
    // Once per opening: a repaint or a resize never asks again.
    m_bloc->add(LoadTestTerms{json::textOrEmpty(m_test, "id"), m_testPass});
}

QString TestTerms::shownPart() const {
    const QWidget* shown = m_stack->currentWidget();
    return shown ? shown->objectName() : QString();
}

// Each branch acts only when the state names this screen's test. With "15" in m_test, a loaded
// state for "12" matches no branch and leaves the screen as it is.
void TestTerms::apply(const TestTermsState& state) {
    const std::string mine = json::textOrEmpty(m_test, "id");
    if (const auto* loading = std::get_if<TestTermsLoading>(&state);
        loading && loading->testTitleId == mine) {
        // A new widget is needed each time, since showPart() deletes the part it replaces, the
        // first loading part included.
        showPart(new Loading, u"loading"_qs);
    } else if (const auto* loaded = std::get_if<TestTermsLoaded>(&state);
               loaded && loaded->testTitleId == mine) {
        showTerms(loaded->data);
    } else if (const auto* none = std::get_if<TestTermsNoData>(&state); none && none->testTitleId == mine) {
        // No instructions: straight in. Without a configuration the student stays here, told so.
        startTest();
        // m_left still being false means startTest() found no configuration. The retry here
        // repeats startTest() only; the instructions are not asked for again.
        if (!m_left) showPart(new Offline(nullptr, [this] { startTest(); }), u"offline"_qs);
    } else if (const auto* error = std::get_if<TestTermsError>(&state); error && error->testTitleId == mine) {
        // The reading error goes to the log; the student reads what happened and can ask again.
        showPart(LoadFailureView::forMessage(
                     error->error,
                     [this] {
                         // Sends the same request as the constructor; its answer comes back
                         // through apply() and replaces this error part.
                         m_bloc->add(LoadTestTerms{json::textOrEmpty(m_test, "id"), m_testPass});
                     }),
                 u"error"_qs);
    }
}

void TestTerms::showTerms(const TestTermData& data) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* title = new QLabel(QString::fromStdString(json::textOrEmpty(m_test, "title")), page);
    title->setObjectName(u"testTitle"_qs);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size: 18px; font-weight: bold;"_qs);
    column->addWidget(title);
    const std::int64_t minutes = TestHelper::getTotalTestTime(json::textOrEmpty(m_test, "time"));
    auto* duration = new QLabel(u"Duration: "_qs + QString::number(minutes), page);
    duration->setObjectName(u"duration"_qs);
    column->addWidget(duration);
    auto* marks =
        new QLabel(u"Maximum Marks: "_qs + QString::fromStdString(json::textOrEmpty(m_test, "marks")), page);
    marks->setObjectName(u"maximumMarks"_qs);
    column->addWidget(marks);
    // screenFor() gives the web page as a widget to embed here, so nothing is navigated to and the
    // title and button stay around it.
    QWidget* view = screenFor(MyWebViewRoute{
        .url = QString::fromStdString(data.termsUrl), .showAppBar = false, .horizontalPadding = 0.0});
    view->setParent(page);
    view->setObjectName(u"termsPage"_qs);
    column->addWidget(view, 1);
    PrimaryButton::Params agree;
    agree.text = u"Agree and Continue"_qs;
    agree.isFullWidth = true;
    agree.onPressed = [this] { startTest(); };
    m_agree = new PrimaryButton(std::move(agree), page);
    column->addWidget(m_agree);

    showPart(page, u"terms"_qs);
}

// The new part is made current before the old one is removed, so the stack goes straight from one
// to the other. removeWidget() does not delete, hence deleteLater(), which also waits until a
// callback of the old part, such as its retry, has returned.
void TestTerms::showPart(QWidget* part, const QString& name) {
    part->setObjectName(name);
    QWidget* old = m_stack->currentWidget();
    m_stack->addWidget(part);
    m_stack->setCurrentWidget(part);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}

void TestTerms::startTest() {
    if (m_left) return;
    // Runs on every try, also one that then stops for want of a configuration, so the numbering is
    // back at 1 before the test screen opens.
    platform::BlocProvider::lookup<QuestionNumberBloc>(this)->add(UpdateCurrentQuestionNumberEvent{1});
    // Stopping here leaves m_left false, so the agree button or the offline part's retry can try
    // again.
    if (!LocalRepo::getConfiguration()) {
        UIHelper::showMessage(this, QString::fromUtf8(kNoConfiguration));
        return;
    }
    // Set before navigating, so another press during the change of screens does nothing.
    m_left = true;
    // Leaving the test returns to the screen that opened the instructions.
    navigateReplacing(this, TestScreenRoute{.test = m_test,
                                            .subjectId = m_testSubjectId,
                                            .testMakerParams = std::nullopt,
                                            .testPass = m_testPass});
}

QWidget* makeScreen(const TestTermsRoute& route) {
    return new TestTerms(route.test, route.subjectId, route.testPass);
}

}  // namespace app
