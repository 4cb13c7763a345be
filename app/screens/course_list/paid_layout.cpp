/*
 * Offers one button that opens a bought course. The form chosen at construction decides which
 * action a press runs, and the course is read from m_course at that time.
 */
#include "app/screens/course_list/paid_layout.h"

#include <QVBoxLayout>

#include "app/screens/course_list/course_card_actions.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

PaidLayout::PaidLayout(AllCourseData course, bool linkedForm, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)) {
    setObjectName(u"PaidLayout"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PrimaryButton::Params params;
    params.text = u"View Course"_qs;
    params.isFullWidth = true;
    params.onPressed = [this, linkedForm] {
        if (linkedForm) {
            // This action is handed to fireAndForget because the press handler cannot wait for it;
            // the plain form's call is made directly.
            platform::fireAndForget(CourseCardActions::_viewCourse(this, m_course), u"_viewCourse"_qs);
            return;
        }
        CourseCardActions::openBoughtCourse(this, m_course);
    };
    column->addWidget(new PrimaryButton(std::move(params)));
}

}  // namespace app
