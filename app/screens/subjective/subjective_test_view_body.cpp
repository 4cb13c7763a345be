/*
 * Shows one page at a time, chosen by the selected tab and, on the upload tab, by the attempt
 * state. A change of either throws the page away and builds a new one, so what the student typed
 * or picked lives in members that outlast the pages: it is saved before each rebuild and put back
 * into the new form. Submitting sends those members to the submission bloc; a success asks the
 * attempt bloc to load again, and the state that follows redraws the page. Both blocs are looked
 * up from the widget tree, and submission states are acted on only while this widget awaits one.
 */
#include "app/screens/subjective/subjective_test_view_body.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/base/blank_text.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/downloads/downloads.h"
#include "app/screens/subjective/file_picker.h"
#include "app/screens/subjective/pdf_response_view.h"
#include "app/screens/subjective/subjective_test_result_widget.h"
#include "app/screens/subjective/text_response_view.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "app/ui/value_notifier.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {
namespace {

QString subjectiveText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

// The course wins when both a course and a series are given; with neither, the download goes into
// the group for others.
CourseWiseDownloadData groupFor(const SubjectiveTestViewBody::Params& params) {
    if (params.course) return CourseWiseDownloadData::fromCourse(*params.course);
    if (params.series) return CourseWiseDownloadData::fromTestSeries(*params.series);
    return CourseWiseDownloadData::others();
}

}  // namespace

// groupFor() reads m_params because params has already been moved from. Members are initialised in
// declaration order, so m_params has to stay declared before m_group.
SubjectiveTestViewBody::SubjectiveTestViewBody(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_group(groupFor(m_params)) {
    setObjectName(u"SubjectiveTestViewBody"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 12, 0, 0);
    m_attempts = platform::BlocProvider::lookup<SubjectiveTestAttemptBloc>(this);
    m_submission = platform::BlocProvider::lookup<SubjectiveSubmissionBloc>(this);
    m_attemptSubscription = m_attempts->listen([this](const SubjectiveTestAttemptState&) { rebuild(); });
    m_submissionSubscription =
        m_submission->listen([this](const SubjectiveSubmissionState& state) { applySubmission(state); });
    // Without a notifier nothing can switch tabs, and rebuild() stays on the download page.
    // Passing this as context ends the connection when the widget is destroyed.
    if (m_params.tab) connect(m_params.tab, &ValueNotifier::valueChanged, this, [this] { rebuild(); });
    rebuild();
    // Sent last, so that the listeners are in place for the states it causes. A test without an id
    // sends an empty one.
    m_attempts->add(LoadSubjectiveTestAttemptEvent{m_params.test.id.value_or(std::string())});
}

// The object name doubles as the page's identity, so each page built below has to be given one.
QString SubjectiveTestViewBody::shownPart() const { return m_content ? m_content->objectName() : QString(); }

// Copies only from fields that exist. On a page without them the stored texts stay as they were,
// which is how they survive a visit to another tab.
void SubjectiveTestViewBody::keepTypedTexts() {
    if (m_remarksField) m_remarks = m_remarksField->toPlainText();
    if (m_solutionField) m_solution = m_solutionField->toPlainText();
}

void SubjectiveTestViewBody::rebuild() {
    // Must come before the pointers are cleared: a remark "late" typed on tab 1 is stored here
    // when tab 0 is chosen, and answerForm() writes it into the new field on return.
    keepTypedTexts();
    // These point into the page about to go. Clearing them keeps later calls away from deleted
    // widgets; the builders set again those that the new page has.
    m_remarksField = m_solutionField = nullptr;
    m_pdfResponse = nullptr;
    m_reattempt = nullptr;
    if (m_content) {
        m_column->removeWidget(m_content);
        // Deferred because the rebuild may have been started by a button on this very page, such
        // as Reattempt, whose handler still has to return.
        m_content->deleteLater();
    }
    const int tab = m_params.tab ? m_params.tab->value() : 0;
    if (tab == 0) {
        m_content = downloadTab();
    } else if (tab == 1) {
        m_content = uploadTab();
    } else {
        m_content = new SubjectiveTestResultWidget;
        m_content->setObjectName(u"result"_qs);
    }
    m_column->addWidget(m_content);
}

QWidget* SubjectiveTestViewBody::downloadTab() {
    auto* page = new QWidget;
    page->setObjectName(u"download"_qs);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new QLabel(u"Assignment"_qs, page);
    card->setStyleSheet(
        u"font-size: 16px; font-weight: 600; padding: 12px; background: #F2F4F7; "
        u"border-radius: 8px;"_qs);
    column->addWidget(card);
    PrimaryButton::Params button;
    button.text = u"View and download"_qs;
    button.isFullWidth = true;
    button.onPressed = [this] { viewAndDownload(); };
    column->addWidget(new PrimaryButton(std::move(button), page));
    return page;
}

QWidget* SubjectiveTestViewBody::uploadTab() {
    const SubjectiveTestAttemptState state = m_attempts->state();
    if (const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state)) {
        // A loaded attempt counts as submitted unless the student asked to answer again, in which
        // case the same state leads to the form.
        if (!loaded->reattempt) return submittedPage(loaded->response);
        return answerForm();
    }
    // With no attempt on record, or before any state has been loaded, the student can start
    // answering straight away.
    if (std::holds_alternative<SubjectiveTestAttemptNoData>(state) ||
        std::holds_alternative<SubjectiveTestAttemptsInitial>(state))
        return answerForm();
    if (std::holds_alternative<SubjectiveTestAttemptLoading>(state)) {
        auto* loading = new Loading;
        loading->setObjectName(u"loading"_qs);
        return loading;
    }
    if (const auto* error = std::get_if<SubjectiveTestAttemptError>(&state)) {
        // Copied for the retry callback, which runs after the local state is gone.
        const std::string testId = error->testId;
        auto* failure = LoadFailureView::forMessage(
            error->error, [bloc = m_attempts, testId] { bloc->add(LoadSubjectiveTestAttemptEvent{testId}); });
        failure->setObjectName(u"error"_qs);
        return failure;
    }
    auto* offline = new Offline;
    offline->setObjectName(u"offline"_qs);
    return offline;
}

QWidget* SubjectiveTestViewBody::submittedPage(const SubjectiveTestAttemptResponse& response) {
    auto* page = new QWidget;
    page->setObjectName(u"submitted"_qs);
    auto* column = new QVBoxLayout(page);
    auto* picture = new QLabel(page);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::done(), QSize(96, 96)));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto* done = new QLabel(u"Paper submitted Successfully"_qs, page);
    done->setAlignment(Qt::AlignCenter);
    done->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    column->addWidget(done);
    auto* buttons = new QHBoxLayout;
    PrimaryButton::Params view;
    view.text = u"View"_qs;
    view.isFullWidth = true;
    view.onPressed = [this] { viewResponse(); };
    buttons->addWidget(new PrimaryButton(std::move(view), page), 1);
    // Only a status of exactly "1" counts as marked and removes the Reattempt button. A missing
    // result or a missing status compares as an empty string, so the button is offered.
    const bool marked = response.result && response.result->resultStatus.value_or(std::string()) == "1";
    if (!marked) {
        SecondaryButton::Params again;
        again.text = u"Reattempt"_qs;
        again.isFullWidth = true;
        again.onPressed = [this] { reattempt(); };
        m_reattempt = new SecondaryButton(std::move(again), page);
        buttons->addWidget(m_reattempt, 1);
    }
    column->addLayout(buttons);
    column->addStretch(1);
    return page;
}

// Fills the form from the stored members, so a rebuild in the middle of answering loses nothing.
// The text type gets a field for the solution; other types get the file view, and m_solutionField
// then stays null.
QWidget* SubjectiveTestViewBody::answerForm() {
    auto* form = new QWidget;
    form->setObjectName(u"form"_qs);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_params.test.responseType == SubjectiveTestResponseType::text) {
        auto* text = new TextResponseView(m_solution, form);
        m_solutionField = text->field();
        column->addWidget(text);
    } else {
        // section() with -1 takes what follows the last slash: "/docs/week1/answer.pdf" shows as
        // "answer.pdf", and an empty path gives an empty name.
        m_pdfResponse = new PDFResponseView(
            m_filePath.section(u'/', -1), [this] { selectFile(); }, form);
        column->addWidget(m_pdfResponse);
    }
    auto* label = new QLabel(u"Remarks (Optional)"_qs, form);
    label->setStyleSheet(u"font-weight: 600;"_qs);
    column->addWidget(label);
    m_remarksField = TextResponseView::multiLineField(u"Write here..."_qs, form);
    m_remarksField->setObjectName(u"remarks"_qs);
    m_remarksField->setPlainText(m_remarks);
    column->addWidget(m_remarksField);
    PrimaryButton::Params button;
    button.text = u"Submit"_qs;
    button.isFullWidth = true;
    button.onPressed = [this] { submit(); };
    column->addWidget(new PrimaryButton(std::move(button), form));
    return form;
}

// The question paper and the student's response both open through here, so they share the title,
// id, group and save flag; only the link differs.
void SubjectiveTestViewBody::openPdf(const QString& link) {
    navigate(this, MyPDFViewerRoute{.group = m_group,
                                    .title = subjectiveText(m_params.test.title),
                                    .id = subjectiveText(m_params.test.id),
                                    .url = link,
                                    .saveFlag = subjectiveText(m_params.test.saveFlag)});
}

void SubjectiveTestViewBody::viewAndDownload() {
    if (!m_params.test.pdfUrl || isBlank(*m_params.test.pdfUrl)) {
        UIHelper::showMessage(this, u"Pdf not available"_qs);
        return;
    }
    openPdf(subjectiveText(m_params.test.pdfUrl));
}

void SubjectiveTestViewBody::viewResponse() {
    // Reads the state at the time of the press instead of keeping the response the page was built
    // from. Anything other than a loaded attempt with a result leaves the link absent and ends in
    // the message.
    const SubjectiveTestAttemptState state = m_attempts->state();
    const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state);
    const std::optional<std::string> link =
        loaded && loaded->response.result ? loaded->response.result->responsePdfLink : std::nullopt;
    if (!link || isBlank(*link)) {
        UIHelper::showMessage(this, u"Response not available"_qs);
        return;
    }
    openPdf(QString::fromStdString(*link));
}

void SubjectiveTestViewBody::reattempt() {
    const SubjectiveTestAttemptState state = m_attempts->state();
    // Outside the loaded state there is no response to carry along, so the press does nothing. The
    // form appears once the bloc answers with a loaded state whose reattempt flag is set.
    if (const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state))
        m_attempts->add(ReattemptSubjectiveTestEvent{loaded->response});
}

void SubjectiveTestViewBody::selectFile() {
    // Checked before the picker opens and against the device's clock, so a student is not made to
    // choose a file for a test that has ended.
    if (!SubjectiveSubmissionBloc::canAttempt(m_params.test, QDateTime::currentDateTime())) {
        UIHelper::showMessage(this, u"Test has ended"_qs);
        return;
    }
    const std::optional<QString> picked = FilePicker::shared().pickFile(this, u"pdf"_qs);
    // Cancelling leaves m_filePath untouched, so a file chosen earlier is still the one submitted.
    if (!picked || picked->isEmpty()) {
        UIHelper::showMessage(this, u"No file selected"_qs);
        return;
    }
    m_filePath = *picked;
    // Only the name on the present page is updated, without a rebuild; a later form takes it from
    // m_filePath.
    if (m_pdfResponse) m_pdfResponse->setFileName(m_filePath.section(u'/', -1));
}

void SubjectiveTestViewBody::submit() {
    // A second press while an answer is still pending is dropped, so one answer is not sent twice.
    if (m_submitting) return;
    // The fields may hold text typed since the last rebuild, and the event is filled from the
    // members.
    keepTypedTexts();
    SubmitSubjectiveAnswer event;
    event.test = m_params.test;
    event.filePath = m_filePath;
    event.responseText = m_solution.toStdString();
    event.remarks = m_remarks.toStdString();
    if (m_params.course) event.courseId = AllCourseData::textOf(m_params.course->id).value_or(std::string());
    // Set before the event is added, because applySubmission() ignores every state while this is
    // false and would miss one emitted during add().
    m_submitting = true;
    m_submission->add(std::move(event));
}

void SubjectiveTestViewBody::applySubmission(const SubjectiveSubmissionState& state) {
    // Drops states that do not belong to a submission started here.
    if (!m_submitting) return;
    if (std::holds_alternative<SubjectiveSubmitting>(state)) {
        // A repeated submitting state must not open a second loader, as closeLoader() closes just
        // one.
        if (!m_loader) m_loader = UIHelper::showLoaderDialog(this);
        return;
    }
    // Idle is no outcome, so the wait goes on; every state past this point ends it.
    if (std::holds_alternative<SubjectiveSubmissionIdle>(state)) return;
    m_submitting = false;
    closeLoader();
    if (const auto* done = std::get_if<SubjectiveSubmitted>(&state)) {
        m_remarks.clear();
        // The field has to be emptied along with the member, or the next rebuild would copy the
        // old remark back through keepTypedTexts().
        if (m_remarksField) m_remarksField->clear();
        UIHelper::showMessage(this, done->message);
        m_attempts->add(LoadSubjectiveTestAttemptEvent{m_params.test.id.value_or(std::string())});
    } else if (const auto* refused = std::get_if<SubjectiveSubmitRefused>(&state)) {
        // Refused: the server's reason is shown and what the student wrote stays.
        UIHelper::showMessage(this, refused->message);
    } else if (const auto* failed = std::get_if<SubjectiveSubmitFailed>(&state)) {
        UIHelper::showMessage(this, failed->text);
    }
}

void SubjectiveTestViewBody::closeLoader() {
    if (!m_loader) return;
    // The navigator is found through the loader, so this comes before the pointer is cleared.
    // pop() names no route, so the loader has to be closed before anything else is opened above
    // it.
    auto* navigator = platform::Navigator::of(m_loader);
    m_loader = nullptr;
    if (navigator && navigator->canPop()) navigator->pop();
}

}  // namespace app
