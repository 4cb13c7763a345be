#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/blocs/course_list/paid_courses_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class CourseListBody;

// Every course of the catalogue: the stored list at once, then the server's, each time the list
// is shown anew.
class AllCourses : public QWidget {
    Q_OBJECT

public:
    explicit AllCourses(QWidget* parent = nullptr);
    ~AllCourses() override;

    CourseListBody* body() const { return m_body; }
    // The courses the list shows.
    const std::vector<AllCourseData>& shown() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const PaidCoursesState& state);

    std::shared_ptr<PaidCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    std::string m_request;
    CourseListBody* m_body = nullptr;
    std::vector<AllCourseData> m_shown;
};

}  // namespace app
