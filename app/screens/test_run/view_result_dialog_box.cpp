/*
 * Takes a student from a finished test to its result, through a dialog that switches between a
 * text with a button, a progress row and a failure view. A request goes to the result bloc with a
 * ticket, and apply acts only on states carrying that ticket and this test's id. A loaded result
 * or a final message closes the dialog together with the test's screen, while an error keeps it
 * open for Retry. The navigator is fetched before anything is closed, because it is still needed
 * afterwards.
 */
#include "app/screens/test_run/view_result_dialog_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/test_run/test_submission.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/helpers/page_route.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

namespace {

// Only a value whose text form is "0" counts as not declared. A record with no "show_result", or
// with null there, is treated as declared.
bool gatewayResultDeclared(const nlohmann::ordered_json& test) {
    const nlohmann::ordered_json* value = json::member(test, "show_result");
    return !(value && !value->is_null() && json::textForm(*value) == "0");
}

// Only a real boolean true counts; a text such as "true" or a number 1 gives false.
bool gatewayFromTestMaker(const nlohmann::ordered_json& test) {
    const nlohmann::ordered_json* value = json::member(test, "from_test_maker");
    return value && value->is_boolean() && value->get<bool>();
}

// A field of the card's record read as a text: a text or number as it is, anything else empty.
std::string gatewayCardText(const nlohmann::ordered_json& test, std::string_view key) {
    const nlohmann::ordered_json* value = json::member(test, key);
    if (!value || !(value->is_string() || value->is_number())) return {};
    return json::textForm(*value);
}

// Tickets start at 1, which leaves 0 to mean that nothing has been asked yet. The counter is
// shared by all dialogs, so two of them never hold the same ticket.
std::uint64_t nextGatewayTicket() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

ViewResultDialogBox::ViewResultDialogBox(Params params, std::shared_ptr<TestResultDataBloc> bloc,
                                         QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_bloc(std::move(bloc)) {
    setObjectName(u"ViewResultDialogBox"_qs);
    setStyleSheet(u"ViewResultDialogBox { background: white; border-radius: 12px; }"_qs);
    setMinimumWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);

    m_generating = new QWidget(this);
    m_generating->setObjectName(u"generatingReport"_qs);
    auto* row = new QHBoxLayout(m_generating);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new Loading(m_generating));
    auto* generating = new QLabel(QString::fromUtf8(kGenerating), m_generating);
    generating->setWordWrap(true);
    row->addWidget(generating, 1);
    column->addWidget(m_generating);

    // Decided once here: it picks the sentence, the caption and what the button does.
    const bool declared = gatewayResultDeclared(m_params.testTitleData);
    m_text = new QLabel(QString::fromUtf8(declared ? kEnded : kNotDeclared), this);
    m_text->setObjectName(u"resultGatewayText"_qs);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text);
    const QString caption = declared ? u"VIEW RESULT"_qs : u"Dismiss"_qs;
    m_button = new PrimaryButton({.onPressed =
                                      [this, declared] {
                                          if (declared)
                                              viewResult();
                                          else
                                              closeWithTest();
                                      },
                                  .text = caption,
                                  .isFullWidth = true},
                                 this);
    m_button->setObjectName(caption);
    column->addWidget(m_button);

    // A failed assembly: its sentence and Retry, and "Close" for a student who gives up.
    m_failure = new QWidget(this);
    m_failure->setObjectName(u"resultFailure"_qs);
    auto* failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(0, 0, 0, 0);
    auto* close =
        new SecondaryButton({.onPressed = [this] { closeWithTest(); }, .text = u"Close"_qs}, m_failure);
    close->setObjectName(u"closeButton"_qs);
    failure->addWidget(close, 0, Qt::AlignHCenter);
    column->addWidget(m_failure);
    m_failure->hide();
    showGenerating(false);
    // An undeclared result needs no bloc and no subscription, so nothing is requested even when
    // the dialog was opened from a card.
    if (!declared) return;

    if (!m_bloc) {
        try {
            m_bloc = m_params.testPass ? makeTestPassResultBloc(this) : TestResultDataBloc::create(this);
        } catch (const std::exception&) {
            m_bloc = nullptr;  // no network operations: the button closes with the failure
        }
    }
    // Listening starts before the first request below, so that no state of its answer is missed.
    if (m_bloc) m_subscription = m_bloc->listen([this](const TestResultDataState& state) { apply(state); });
    // From a card the result is asked for at once, and only once.
    if (!m_params.afterSubmission) request();
}

QString ViewResultDialogBox::text() const {
    // isVisibleTo asks whether the part would show if the dialog itself did, so the answer is
    // right even before the dialog is on screen.
    if (m_failure->isVisibleTo(this) && m_failureView) return m_failureView->sentence();
    return m_generating->isVisibleTo(this) ? QString::fromUtf8(kGenerating) : m_text->text();
}

QWidget* ViewResultDialogBox::retryButton() const {
    return m_failure->isVisibleTo(this) && m_failureView ? m_failureView->retryButton() : nullptr;
}

QWidget* ViewResultDialogBox::closeButton() const {
    return m_failure->isVisibleTo(this) ? m_failure->findChild<QWidget*>(u"closeButton"_qs) : nullptr;
}

void ViewResultDialogBox::showGenerating(bool generating) {
    m_failure->hide();
    m_generating->setVisible(generating);
    m_text->setVisible(!generating);
    m_button->setVisible(!generating);
}

void ViewResultDialogBox::showFailure(const QString& message) {
    m_generating->hide();
    m_text->hide();
    m_button->hide();
    // The old view is deleted later through the event loop, since its own Retry press may still be
    // running. Without this removal, repeated failures would pile up above Close.
    if (m_failureView) m_failureView->deleteLater();
    m_failureView = LoadFailureView::forMessage(
        message, [this] { request(); }, m_failure);
    // Position 0 puts the sentence and Retry above Close. The cast holds because the constructor
    // gives m_failure a QVBoxLayout.
    static_cast<QVBoxLayout*>(m_failure->layout())->insertWidget(0, m_failureView);
    m_failure->show();
}

void ViewResultDialogBox::request() {
    if (!m_bloc) return closeWith(QString::fromUtf8(kFailed));
    showGenerating(true);
    // Every request, a Retry included, takes a new ticket, and it is stored before the event is
    // added so that even an immediate answer matches. The parameters below are copied, not moved,
    // because a Retry needs them again.
    m_ticket = nextGatewayTicket();
    ResultRequest request{.testId = m_params.testId,
                          .test = m_params.testTitleData,
                          .answerPaper = m_params.answerPaper,
                          .partialMarking = m_params.partialMarking,
                          .questionsUrl = m_params.questionsUrl,
                          .translatedQuestionsUrl = m_params.translatedQuestionsUrl,
                          .testSeriesId = m_params.testSeriesId};
    m_bloc->add(GetTestResultDataEvent{std::move(request), m_ticket});
}

void ViewResultDialogBox::viewResult() {
    // The test list of the series shows the attempt as done once the result is asked for.
    if (!gatewayFromTestMaker(m_params.testTitleData)) {
        try {
            const auto titles = platform::BlocProvider::lookup<TestTitleBloc>(this);
            titles->add(LoadTestTitle{u"-1"_qs, QString::fromStdString(m_params.testSeriesId),
                                      QString::fromStdString(m_params.testSubjectId), m_params.testPass});
        } catch (const std::logic_error&) {
            // No test list in this window: nothing to refresh.
        }
    }
    request();
}

void ViewResultDialogBox::apply(const TestResultDataState& state) {
    // Another dialog's request, or an earlier one of this dialog: not ours to act on.
    if (m_navigated || m_ticket == 0 || ticketOf(state) != m_ticket) return;
    const std::string* testId = testIdOf(state);
    if (!testId || *testId != m_params.testId) return;
    // Loading keeps the dialog open, no data closes it with a message, an error offers Retry, and
    // a loaded result moves on.
    if (std::holds_alternative<TestResultDataLoading>(state)) return showGenerating(true);
    if (std::holds_alternative<TestResultDataNoData>(state)) return closeWith(QString::fromUtf8(kNoData));
    if (const auto* error = std::get_if<TestResultDataError>(&state)) return showFailure(error->error);
    if (const auto* loaded = std::get_if<TestResultDataLoaded>(&state)) finish(*loaded);
}

void ViewResultDialogBox::finish(const TestResultDataLoaded& loaded) {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator || !loaded.result) return;
    // Set before anything closes, so a further state arriving meanwhile can't navigate a second
    // time.
    m_navigated = true;
    QPointer<ViewResultDialogBox> self(this);
    closeWithTest();
    if (loaded.screen == ResultScreenKind::tabbed) {
        // The tabbed result takes the place of the screen that is then on top.
        moveTo(navigator,
               screenFor(TestResultRoute{loaded.result, loaded.result->testId, loaded.result->testSeriesId}),
               {.pushReplacement = true});
    } else {
        // Any other kind of result is pushed on top, so the screen that was below the test stays
        // under it.
        moveTo(navigator, screenFor(NewTestResultRoute{loaded.result}));
    }
}

void ViewResultDialogBox::closeWith(const QString& message) {
    m_navigated = true;
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    // A submitted test's screen takes no more input: it goes with the dialog.
    closeWithTest();
    // Shown on the navigator, since the dialog has just been closed and can't carry the message.
    UIHelper::showMessage(navigator, message);
}

void ViewResultDialogBox::closeWithTest() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    // Copied to a local before the pop, which may take the dialog and its m_params with it. The
    // guarded pointer also turns null if the test's screen goes away in the meantime.
    const QPointer<QWidget> test = m_params.testScreen;
    // Pops only when the dialog is on top; otherwise the pop would remove another route.
    if (navigator->topRoute() == this) navigator->pop();
    // The paper is submitted: nothing is left to do on it.
    if (!test || !navigator->contains(test)) return;
    // The same care for the test's screen: on top it is popped, but under another route it is
    // deleted directly, leaving the route above in place.
    if (navigator->topRoute() == test)
        navigator->pop();
    else
        test->deleteLater();
}

void ViewResultDialogBox::open(QWidget* context, Params params) {
    platform::Navigator* navigator = platform::Navigator::of(context);
    if (!navigator) navigator = platform::Navigator::global();
    // The dialog is created only after a navigator is found, so giving up here leaves nothing to
    // clean up.
    if (!navigator) return;
    auto* dialog = new ViewResultDialogBox(std::move(params));
    platform::fireAndForget(platform::showDialog(*navigator, dialog, false, u"ViewResultDialogBox"_qs),
                            u"ViewResultDialogBox"_qs);
}

// Builds the parameters from a card of the test list, where no answers were just given, so the
// answer paper is not set. The whole record is kept as well, because the declared and test-maker
// checks read it later. Fields that are absent or neither text nor number become empty texts.
ViewResultDialogBox::Params ViewResultDialogBox::paramsOfCard(const nlohmann::ordered_json& test,
                                                              const std::string& testSeriesId,
                                                              const std::string& subjectId) {
    Params params;
    params.testId = gatewayCardText(test, "id");
    params.testTitleData = test;
    params.partialMarking = gatewayCardText(test, "partial_marking");
    params.questionsUrl = gatewayCardText(test, "test_questions_url");
    params.translatedQuestionsUrl = gatewayCardText(test, "test_questions_url_2");
    // Makes the constructor ask for a declared result at once, without waiting for VIEW RESULT.
    params.afterSubmission = false;
    params.testSubjectId = subjectId;
    params.testSeriesId = testSeriesId;
    return params;
}

}  // namespace app
