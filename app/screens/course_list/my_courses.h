#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "app/blocs/course_list/paid_courses_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class CourseListBody;

// The courses the user has bought: the stored list, then the server's, always asked for on the
// home institute's base.
class MyCourses : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    MyCourses(bool showAppBar, const QString& title, QWidget* parent = nullptr);
    ~MyCourses() override;

    CourseListBody* body() const { return m_body; }
    const std::vector<MyCourseData>& shown() const { return m_shown; }
    bool showsAppBar() const { return m_showAppBar; }
    const QString& title() const { return m_title; }
    void routeShownAgain() override;

private:
    void load();
    void apply(const PaidCoursesState& state);

    std::shared_ptr<PaidCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    std::string m_request;
    CourseListBody* m_body = nullptr;
    std::vector<MyCourseData> m_shown;
    bool m_showAppBar = true;
    QString m_title;
};

}  // namespace app
