#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/models/free_courses_exam_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;
class SubjectCard;
class SubjectGrid;

// An exam's "Recorded" tab: its subjects as a grid of tiles (no frame of its own). Its own state
// machine loads them when the page is made; a tap opens the subject's chapters.
class FreeCourseSubject : public QWidget {
    Q_OBJECT

public:
    explicit FreeCourseSubject(FreeCoursesExamData exam, QWidget* parent = nullptr);
    ~FreeCourseSubject() override;

    StatePane* pane() const { return m_pane; }
    std::vector<SubjectCard*> cards() const;

private:
    void apply(const FreeCoursesState& state);

    FreeCoursesExamData m_exam;
    std::shared_ptr<FreeCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    QPointer<SubjectGrid> m_grid;  // the pane drops it when another state shows
};

}  // namespace app
