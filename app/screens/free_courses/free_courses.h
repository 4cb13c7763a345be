#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/free_courses/free_courses_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class FreeCoursesExamCard;
class StatePane;

// The free-class section's exam list, under the title it was opened with. Its own state machine
// loads the exams when the screen is made; exams without classes are not listed.
class FreeCourses : public QWidget {
    Q_OBJECT

public:
    explicit FreeCourses(QString title, QWidget* parent = nullptr);
    ~FreeCourses() override;

    StatePane* pane() const { return m_pane; }
    const std::vector<FreeCoursesExamCard*>& cards() const { return m_cards; }

private:
    void apply(const FreeCoursesState& state);

    QString m_title;
    std::shared_ptr<FreeCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<FreeCoursesExamCard*> m_cards;
};

}  // namespace app
