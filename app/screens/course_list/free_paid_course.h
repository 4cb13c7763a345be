#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "app/blocs/catalogue/free_paid_course_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class CourseListBody;

// The free and paid courses tile's list, asked for each time it is shown.
class FreePaidCourse : public QWidget {
    Q_OBJECT

public:
    explicit FreePaidCourse(const QString& title, QWidget* parent = nullptr);
    ~FreePaidCourse() override;

    CourseListBody* body() const { return m_body; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply(const FreePaidCourseState& state);

    std::shared_ptr<FreePaidCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    CourseListBody* m_body = nullptr;
};

}  // namespace app
