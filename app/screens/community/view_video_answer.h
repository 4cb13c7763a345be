#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/view_answer_bloc.h"
#include "platform/bloc/subscription.h"

class QStackedLayout;

namespace app {

// The answer video of one matched question, with its subject and chapter.
class ViewVideoAnswer : public QWidget {
    Q_OBJECT

public:
    explicit ViewVideoAnswer(LoadAnswer request, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

private:
    void apply(const ViewAnswerState& state);
    void showLoading();
    void show(QWidget* page);

    LoadAnswer m_request;
    std::shared_ptr<ViewAnswerBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
