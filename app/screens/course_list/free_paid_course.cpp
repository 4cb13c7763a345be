/*
 * Shows a list page whose content follows the states of a bloc. Being shown adds a load event, the
 * bloc answers with states, and apply() turns each into a view of the shared list body. The retry
 * action of the error view adds the same event again.
 */
#include "app/screens/course_list/free_paid_course.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/course_lists.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

FreePaidCourse::FreePaidCourse(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"FreePaidCourse"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The body has to exist before listen() below, because apply() uses it without a null check.
    m_body = new CourseListBody(u"No"_qs);
    column->addWidget(CourseLists::page(title, m_body));
    m_bloc = platform::BlocProvider::lookup<FreePaidCourseBloc>(this);
    m_subscription = m_bloc->listen([this](const FreePaidCourseState& state) { apply(state); });
}

FreePaidCourse::~FreePaidCourse() = default;

void FreePaidCourse::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; those do not load the list again.
    if (!event->spontaneous()) m_bloc->add(LoadFreePaidCourse{});
}

void FreePaidCourse::apply(const FreePaidCourseState& state) {
    if (std::holds_alternative<FreePaidCourseLoading>(state)) {
        m_body->showLoading();
    } else if (const auto* loaded = std::get_if<FreePaidCourseLoaded>(&state)) {
        m_body->showContent(CourseLists::cardList(loaded->courses));
    } else if (std::holds_alternative<FreePaidCourseNoData>(state)) {
        m_body->showNoData();
    } else if (const auto* error = std::get_if<FreePaidCourseError>(&state)) {
        m_body->showError(error->message, [this] { m_bloc->add(LoadFreePaidCourse{}); });
    } else {
        m_body->showLoading();  // before the first load
    }
}

}  // namespace app
