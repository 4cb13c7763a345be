#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/blocs/test_run/save_question_status_cubit.h"
#include "platform/bloc/subscription.h"

class QToolButton;

namespace app {

class Loading;

// The bookmark of a question's statistics row, drawn only where the configuration enables
// bookmarks. Taps while a request runs are ignored.
class SaveQuestionStatusWidget : public QWidget {
    Q_OBJECT
public:
    SaveQuestionStatusWidget(QuestionDetails question, std::string testId, std::string testSeriesId,
                             SaveQuestionStatusCubit::OnRemove onRemove = {}, QWidget* parent = nullptr);

    static bool isEnabled();
    bool isBusy() const { return m_cubit && m_cubit->state().busy; }
    bool showsSaved() const { return m_cubit && m_cubit->state().saved; }
    QToolButton* button() const { return m_button; }
    void tap();

private:
    void draw(const SaveQuestionStatus& status);

    std::shared_ptr<SaveQuestionStatusCubit> m_cubit;
    platform::Subscription m_subscription;
    QToolButton* m_button = nullptr;
    Loading* m_loading = nullptr;
};

}  // namespace app
