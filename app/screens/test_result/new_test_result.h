#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/test_result/test_result_bloc.h"
#include "app/models/test_result/tabbed_result.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

class AnswerSummary;
class StatePane;

// The one-page result of an objective test: the question and time statistics, the top scorers,
// the section cards, the server's analysis (mark distribution, rank predictor, comparison) once
// it arrives, and the answers. The analysis is asked for once, when the page is made; the page
// draws only answers about its own test.
class NewTestResult : public QWidget {
    Q_OBJECT

public:
    // `bloc` fetches the analysis; by default one of the page's own.
    explicit NewTestResult(std::shared_ptr<const TabbedResult> result,
                           std::shared_ptr<TestResultBloc> bloc = nullptr, QWidget* parent = nullptr);

    const TabbedResult& result() const { return *m_result; }
    TestResultBloc* bloc() const { return m_bloc.get(); }
    // The object names of the page's sections, in order.
    QStringList sectionNames() const;
    AnswerSummary* answerSummary() const { return m_answers; }
    void retry();

    static constexpr const char* kNoSections = "No Section data available";

private:
    void apply(const TestResultState& state);
    void buildPage(const TestResultState& state);

    std::shared_ptr<const TabbedResult> m_result;
    std::shared_ptr<TestResultBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    QWidget* m_page = nullptr;
    AnswerSummary* m_answers = nullptr;
    bool m_webViewInTest = false;
};

}  // namespace app
