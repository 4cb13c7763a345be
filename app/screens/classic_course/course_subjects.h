#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;
class SubjectCard;
class SubjectGrid;

// The subjects of a classic course as a grid of tiles (no page frame: the body of a course
// tab). Its own state machine loads them when the tab is made; a tap opens the topics.
class CourseSubjects : public QWidget {
    Q_OBJECT

public:
    CourseSubjects(QString courseId, bool isPurchased, std::optional<AllCourseData> course,
                   QWidget* parent = nullptr);
    ~CourseSubjects() override;

    StatePane* pane() const { return m_pane; }
    std::vector<SubjectCard*> cards() const;
    int columns() const;

private:
    void apply(const PurchasedCourseState& state);
    void showSubjects(const std::vector<CourseSubjectData>& subjects);

    QString m_courseId;
    bool m_isPurchased = false;
    std::optional<AllCourseData> m_course;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    QPointer<SubjectGrid> m_grid;  // the pane drops it when another state shows
};

}  // namespace app
