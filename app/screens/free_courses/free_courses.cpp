/*
 * Loads the exam list and shows a card for each exam that has classes. The constructor builds the
 * frame around the pane, subscribes, draws the held state and then asks for the list, and apply
 * handles the states that follow.
 */
#include "app/screens/free_courses/free_courses.h"

#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/ui/state_pane.h"
#include "app/screens/free_courses/free_courses_exam_card.h"
#include "app/ui/custom_scaffold.h"

namespace app {

FreeCourses::FreeCourses(QString title, QWidget* parent) : QWidget(parent), m_title(std::move(title)) {
    setObjectName(u"FreeCourses"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    // Read from m_title because title was moved from in the initializer list.
    frame.title = m_title;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    m_bloc = CourseContentSteps::ownMachine<FreeCoursesBloc>(this);
    m_subscription = m_bloc->listen([this](const FreeCoursesState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadExamList{});
}

FreeCourses::~FreeCourses() { m_bloc->close(); }

void FreeCourses::apply(const FreeCoursesState& state) {
    // The text for no exams is built from the title: "Free Classes" gives "No Free Classes".
    ListStates<ExamListLoaded, NoExamList, FreeCoursesError, ExamListLoading>::show(
        *m_pane, state, u"No "_qs + m_title, [&](const ExamListLoaded& loaded) {
            // An exam without classes is left out; a list of only such exams stays an empty list.
            std::vector<QWidget*> rows;
            m_cards.clear();
            for (const FreeCoursesExamData& exam : loaded.exams) {
                // Video counts of 5, 0 and 2 give two cards, so positions in cards() need not
                // match those in loaded.exams.
                if (exam.totalvideos == 0) continue;
                auto* card = new FreeCoursesExamCard(exam);
                m_cards.push_back(card);
                rows.push_back(card);
            }
            m_pane->show(scrollingColumn(rows, 10, 12));
        });
}

}  // namespace app
