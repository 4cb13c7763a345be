/*
 * Filters the stored course list by category name and shows the result as cards. Each showing puts
 * up the loader, reads the store in a coroutine and hands the list to showStored(), provided the
 * page still exists and no newer read has begun.
 */
#include "app/screens/course_list/category_courses.h"

#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/course_lists.h"
#include "app/storage/stored_course_lists.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

std::vector<AllCourseData> CategoryCourses::filter(const std::vector<AllCourseData>& courses,
                                                   const QString& category) {
    std::vector<AllCourseData> result;
    // This is a substring test on the text form: "Bank" is found in "SSC,Bank" but not in
    // "SSC,bank". An absent category reads as empty text and matches no named category.
    for (const AllCourseData& course : courses)
        if (AllCourseCard::text(course.examCategory).contains(category, Qt::CaseSensitive))
            result.push_back(course);
    return result;
}

CategoryCourses::CategoryCourses(QString category, QWidget* parent)
    : QWidget(parent), m_category(std::move(category)) {
    setObjectName(u"CategoryCourses"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new CourseListBody(u"No Courses"_qs);
    column->addWidget(m_body);
}

void CategoryCourses::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    m_body->showLoading();
    auto read = [](QPointer<CategoryCourses> self, std::uint64_t reading) -> QCoro::Task<> {
        std::vector<AllCourseData> stored = co_await StoredCourseLists::allCourses();
        // `self` is tested first, since the counter lives in the page. When a second showing
        // overlaps the first, only read 2 still equals `m_reads` and is drawn.
        if (self && self->m_reads == reading) self->showStored(stored);
    };
    platform::fireAndForget(read(this, ++m_reads), u"CategoryCourses"_qs);
}

void CategoryCourses::showStored(const std::vector<AllCourseData>& stored) {
    // Replaced before the empty test, so shown() agrees with the page when nothing matches.
    m_shown = filter(stored, m_category);
    if (m_shown.empty()) {
        m_body->showNoData();
        return;
    }
    m_body->showContent(CourseLists::cardList(m_shown));
}

}  // namespace app
