/*
 * Shows a course's subjects and leads from a tapped subject to its topics. The widget makes its
 * own state machine, subscribes to it, draws its current state and then asks for the subjects.
 * Each later state passes through apply(), which hands a loaded list to showSubjects() to build a
 * fresh grid. The grid belongs to the pane, so the accessors must cope with it being absent.
 */
#include "app/screens/classic_course/course_subjects.h"

#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/page_route.h"
#include "app/screens/classic_course/course_topics.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/ui/state_pane.h"
#include "app/screens/classic_course/subject_grid.h"

namespace app {

CourseSubjects::CourseSubjects(QString courseId, bool isPurchased, std::optional<AllCourseData> course,
                               QWidget* parent)
    : QWidget(parent),
      m_courseId(std::move(courseId)),
      m_isPurchased(isPurchased),
      m_course(std::move(course)) {
    setObjectName(u"CourseSubjects"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane(this);
    column->addWidget(m_pane);
    m_bloc = PurchasedCourseBloc::forScreen(*CourseContentSteps::sharedNetwork(this));
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
    // Draws the state the machine holds now, so the pane is filled before the load requested below
    // reports anything.
    apply(m_bloc->state());
    m_bloc->add(LoadCourseSubjects{m_courseId});
}

// The machine was made for this widget alone, so it is closed along with it.
CourseSubjects::~CourseSubjects() { m_bloc->close(); }

// Empty before the first list arrives and after the pane has dropped the grid, because m_grid then
// reads as null. columns() gives 0 in the same cases.
std::vector<SubjectCard*> CourseSubjects::cards() const {
    return m_grid ? m_grid->cards() : std::vector<SubjectCard*>();
}

int CourseSubjects::columns() const { return m_grid ? m_grid->columns() : 0; }

void CourseSubjects::apply(const PurchasedCourseState& state) {
    ListStates<SubjectsLoaded, NoSubjects, void, SubjectsLoading>::show(
        *m_pane, state, u"No Subjects"_qs,
        [this](const SubjectsLoaded& loaded) { showSubjects(loaded.subjects); });
}

void CourseSubjects::showSubjects(const std::vector<CourseSubjectData>& subjects) {
    std::vector<SubjectCard*> cards;
    for (const CourseSubjectData& subject : subjects) {
        // Taken as a value for the tap handler, since the subject reference belongs to the loaded
        // state and may be gone by the time of a tap.
        const QString subjectId = QString::fromStdString(subject.subjectid);
        cards.push_back(
            new SubjectCard(QString::fromStdString(subject.subjectLogo),
                            QString::fromStdString(subject.subjectName), [this, subjectId] {
                                // These local copies let the page builder capture plain values.
                                // Using the members directly inside it would capture this widget's
                                // pointer instead and tie the builder to its lifetime.
                                const QString courseId = m_courseId;
                                const bool paid = m_isPurchased;
                                const std::optional<AllCourseData> course = m_course;
                                moveTo(
                                    this, [=] { return new CourseTopics(courseId, subjectId, paid, course); },
                                    u"CourseTopics"_qs);
                            }));
    }
    m_grid = new SubjectGrid(std::move(cards));
    m_pane->show(m_grid);
}

}  // namespace app
