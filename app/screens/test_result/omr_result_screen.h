#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/test_result/omr_result_bloc.h"
#include "platform/bloc/subscription.h"

class QStackedLayout;

namespace app {

class TabLayout;

// The result of a stored OMR attempt, scored on the device by its own state machine: the overview
// and the key rows of the correct, incorrect and unattempted answers.
class OmrResultScreen : public QWidget {
    Q_OBJECT

public:
    explicit OmrResultScreen(std::shared_ptr<const TestOmrModel> model, QWidget* parent = nullptr);
    ~OmrResultScreen() override;

    const OmrResultState& state() const;
    TabLayout* tabs() const { return m_tabs; }
    // Opens a solution link by the configuration's rule: the read-only answer sheet beside the
    // PDF, or the PDF viewer.
    void openSolution(const QString& link);

private:
    void apply(const OmrResultState& state);
    void show(QWidget* view);

    std::shared_ptr<const TestOmrModel> m_model;
    std::shared_ptr<OmrResultBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_current = nullptr;
    TabLayout* m_tabs = nullptr;
};

}  // namespace app
