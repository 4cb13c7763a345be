/*
 * Declares the widget that holds one subjective test's inputs, two shared blocs with a
 * subscription for each, and the parts of the page as plain pointers. The public actions and
 * accessors sit over private builders that return a QWidget for a tab or page. Remarks, solution
 * and file path are strings of their own beside the editors, so their values do not depend on how
 * long an editor lives.
 */
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/subjective/subjective_submission_bloc.h"
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "app/models/all_course_data.h"
#include "app/models/download_object.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"
#include "platform/bloc/subscription.h"

class QPlainTextEdit;
class QVBoxLayout;

namespace app {

class PDFResponseView;
class ValueNotifier;

// The three tabs of a subjective test answered by sheet or by text: the assignment to download,
// the answer form (or the submitted answer with "View" and "Reattempt"), and the result.
class SubjectiveTestViewBody : public QWidget {
    Q_OBJECT

public:
    struct Params {
        // A plain pointer that this struct does not own, null unless the caller sets it.
        ValueNotifier* tab = nullptr;
        std::optional<AllCourseData> course;
        TestPDFData test;
        std::optional<TestSeriesData> series;
    };

    explicit SubjectiveTestViewBody(Params params, QWidget* parent = nullptr);

    // "download", "form", "submitted", "loading", "error", "offline" or "result".
    QString shownPart() const;
    const CourseWiseDownloadData& courseWiseDownloadData() const { return m_group; }
    // The widget accessors hand out the stored pointer, which starts as null, so callers must
    // check it before use.
    QPlainTextEdit* remarksField() const { return m_remarksField; }
    QPlainTextEdit* solutionField() const { return m_solutionField; }
    PDFResponseView* pdfResponse() const { return m_pdfResponse; }
    QWidget* reattemptButton() const { return m_reattempt; }

    void viewAndDownload();
    void selectFile();
    void submit();
    void viewResponse();
    void reattempt();

private:
    void rebuild();
    void keepTypedTexts();
    QWidget* downloadTab();
    QWidget* uploadTab();
    QWidget* submittedPage(const SubjectiveTestAttemptResponse& response);
    QWidget* answerForm();
    void applySubmission(const SubjectiveSubmissionState& state);
    void closeLoader();
    void openPdf(const QString& link);

    Params m_params;
    CourseWiseDownloadData m_group;
    std::shared_ptr<SubjectiveTestAttemptBloc> m_attempts;
    std::shared_ptr<SubjectiveSubmissionBloc> m_submission;
    // Declared after the blocs on purpose of order: members are destroyed in reverse, so both
    // subscriptions end before this widget lets go of the blocs they belong to.
    platform::Subscription m_attemptSubscription;
    platform::Subscription m_submissionSubscription;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QPlainTextEdit* m_remarksField = nullptr;
    QPlainTextEdit* m_solutionField = nullptr;
    PDFResponseView* m_pdfResponse = nullptr;
    QWidget* m_reattempt = nullptr;
    QString m_remarks;
    QString m_solution;
    QString m_filePath;
    bool m_submitting = false;
    // A QPointer turns null by itself when the widget it points to is deleted, which the plain
    // pointers above do not.
    QPointer<QWidget> m_loader;
};

}  // namespace app
