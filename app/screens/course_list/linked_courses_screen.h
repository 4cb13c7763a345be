#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/course_list/linked_courses_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class CourseListBody;

// The linked institutes' courses. Leaving the page, or coming back to it from a course, puts
// the app back on the home base.
class LinkedCoursesScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    explicit LinkedCoursesScreen(QWidget* parent = nullptr);
    ~LinkedCoursesScreen() override;

    CourseListBody* body() const { return m_body; }
    bool routeWillPop() override;
    void routeShownAgain() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const LinkedCoursesState& state);

    std::shared_ptr<LinkedCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    CourseListBody* m_body = nullptr;
};

}  // namespace app
