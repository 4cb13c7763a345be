#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The marks of a subjective submission, read from the app's one attempt machine: the total, the
// sections, the examiner's remark and each typed answer's remark. Until a result is published it
// says so.
class SubjectiveTestResultWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kNotSubmitted = "You have not submitted this test yet.";
    static constexpr const char* kAwaited = "Result will be declared soon.";

    explicit SubjectiveTestResultWidget(QWidget* parent = nullptr);

    // The texts shown, top to bottom.
    QStringList lines() const;

private:
    void apply(const SubjectiveTestAttemptState& state);
    void addLine(const QString& text, const QString& style = {});

    std::shared_ptr<SubjectiveTestAttemptBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_column = nullptr;
};

}  // namespace app
