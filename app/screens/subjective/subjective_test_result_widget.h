#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

// The marked result of a subjective submission, read from the app's one attempt machine: marks
// and rank, the dates, the remark, the sections, the marked answers and the documents.
class SubjectiveTestResultWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kNoResult = "Result not available";

    explicit SubjectiveTestResultWidget(QWidget* parent = nullptr);

    // The texts shown, top to bottom.
    QStringList lines() const;
    // The captions of the buttons shown, in order.
    QStringList buttons() const;
    // The view drawn for the present state.
    QWidget* current() const { return m_current; }

private:
    void apply(const SubjectiveTestAttemptState& state);
    void show(QWidget* view);
    QWidget* resultView(const SubjectiveTestAttemptResult& result);

    std::shared_ptr<SubjectiveTestAttemptBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_current = nullptr;
};

}  // namespace app
