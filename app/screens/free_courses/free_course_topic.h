#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/free_courses/free_course_subject_bloc.h"
#include "app/models/free_course_subject_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;
class TopicCard;

// The chapters of a free-class subject, titled "Select Chapter". Its own state machine loads
// them when the screen is made; a tap opens the chapter's classes.
class FreeCourseTopic : public QWidget {
    Q_OBJECT

public:
    FreeCourseTopic(FreeCourseSubjectData subject, QString examId, QWidget* parent = nullptr);
    ~FreeCourseTopic() override;

    StatePane* pane() const { return m_pane; }
    const std::vector<TopicCard*>& cards() const { return m_cards; }

private:
    void apply(const FreeCourseSubjectState& state);

    FreeCourseSubjectData m_subject;
    QString m_examId;
    std::shared_ptr<FreeCourseSubjectBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<TopicCard*> m_cards;
};

}  // namespace app
