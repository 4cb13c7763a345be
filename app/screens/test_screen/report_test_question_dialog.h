#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "app/blocs/test_run/report_question_cubit.h"
#include "platform/bloc/subscription.h"

class QButtonGroup;
class QPlainTextEdit;
class QRadioButton;

namespace app {

// Lets the student report a faulty question: one of three issues, an optional note kept on the
// device, and "Submit". The outcome is told in a snack bar; a failed request leaves the dialog
// open.
class ReportTestQuestionDialog : public QWidget {
    Q_OBJECT
public:
    ReportTestQuestionDialog(QuestionDetails question, std::string testId, QWidget* parent = nullptr);

    static ReportTestQuestionDialog* open(QWidget* context, QuestionDetails question, std::string testId);

    void choose(const QString& issue);
    QString issue() const { return m_issue; }
    void submit();
    QRadioButton* radio(const QString& issue) const;

private:
    void onState(const ReportQuestionState& state);

    QuestionDetails m_question;
    std::string m_testId;
    QString m_issue;
    std::shared_ptr<ReportQuestionCubit> m_cubit;
    platform::Subscription m_subscription;
    QButtonGroup* m_group = nullptr;
    QPlainTextEdit* m_note = nullptr;
};

}  // namespace app
