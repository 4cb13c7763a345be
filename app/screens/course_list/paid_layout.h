#pragma once

#include <QWidget>

#include "app/models/all_course_data.h"

namespace app {

// The action block of a bought course: one full-width "View Course". The linked card's form opens
// the course on its institute.
class PaidLayout : public QWidget {
    Q_OBJECT

public:
    explicit PaidLayout(AllCourseData course, bool linkedForm = false, QWidget* parent = nullptr);

private:
    AllCourseData m_course;
};

}  // namespace app
