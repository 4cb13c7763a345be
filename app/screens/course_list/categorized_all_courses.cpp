/*
 * Narrows the course list to one category and sub-category on the client, whatever the server was
 * asked. Each showing starts a read of the stored list and a server request side by side. The
 * stored list fills the page only while the bloc holds no final state for this page's request, and
 * the server's answer then replaces it. A request key and a read counter keep foreign states and
 * outdated reads away from the page.
 */
#include "app/screens/course_list/categorized_all_courses.h"

#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/course_lists.h"
#include "app/storage/local_repo_keys.h"
#include "app/storage/stored_course_lists.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// Used for both the request key and the event sent, so the two cannot drift apart; if they did,
// apply() would drop the page's own answers. Without `askBySubCategory` the query stays empty, and
// only the filter tells the sub-categories apart.
LoadAllCourses categorizedQuery(bool askBySubCategory, const QString& subCategory) {
    LoadAllCourses event;
    if (askBySubCategory) event.query["exam_name"] = subCategory.toStdString();
    return event;
}

bool inSubCategory(const AllCourseData& course, const QString& category, const QString& subCategory) {
    const QString name = subCategory.trimmed();
    // A blank name, or the category standing in for its own sub-category, sets no further
    // condition.
    if (name.isEmpty() || subCategory == category) return true;
    for (const auto* member : {&course.subExamCategory, &course.examName})
        if (AllCourseCard::text(*member).trimmed().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QStringList CategorizedAllCourses::separateString(const QString& text) { return text.split(u','); }

std::vector<AllCourseData> CategorizedAllCourses::filter(const std::vector<AllCourseData>& courses,
                                                         const QString& category,
                                                         const QString& subCategory) {
    std::vector<AllCourseData> result;
    for (const AllCourseData& course : courses) {
        if (!course.examCategory || !course.examCategory->is_string()) continue;
        const QString names = QString::fromStdString(course.examCategory->get<std::string>());
        // For the category "Bank", the list "SSC,Bank" matches through its second piece while
        // "SSC,bank" does not; the single name "bank" does match.
        const bool matches = names.contains(u',') ? separateString(names).contains(category)
                                                  : names.toLower() == category.toLower();
        if (matches && inSubCategory(course, category, subCategory)) result.push_back(course);
    }
    return result;
}

// The request key is built from the members, as the parameters are moved from by then. This relies
// on `m_request` being declared after the three fields it reads.
CategorizedAllCourses::CategorizedAllCourses(QString category, QString subCategory, bool askBySubCategory,
                                             QWidget* parent)
    : QWidget(parent),
      m_category(std::move(category)),
      m_subCategory(std::move(subCategory)),
      m_askBySubCategory(askBySubCategory),
      m_request(requestKey(categorizedQuery(m_askBySubCategory, m_subCategory))) {
    setObjectName(u"CategorizedAllCourses"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new CourseListBody(u"No Courses"_qs);
    column->addWidget(m_body);
    m_bloc = platform::BlocProvider::lookup<PaidCoursesBloc>(this);
    m_subscription = m_bloc->listen([this](const PaidCoursesState& state) { apply(state); });
}

CategorizedAllCourses::~CategorizedAllCourses() = default;

void CategorizedAllCourses::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // Until its own answer arrives the page shows the stored list through its filter; the list is
    // read off the GUI thread and shown when it is there, unless the answer came first.
    auto readKept = [](QPointer<CategorizedAllCourses> self, std::uint64_t read) -> QCoro::Task<> {
        std::vector<AllCourseData> kept = co_await StoredCourseLists::allCourses();
        // The page may have been destroyed during the wait, or shown again. If reads 1 and 2
        // overlap, read 1 finds the counter at 2 and drops its list, however late it ends.
        if (!self || self->m_keptReads != read) co_return;
        self->m_kept = std::move(kept);
        self->showKeptUnlessAnswered();
    };
    // The page and read number go in as arguments, not captures: a coroutine's frame keeps its
    // parameters, while captures would die with the lambda object.
    platform::fireAndForget(readKept(this, ++m_keptReads), u"CategorizedAllCourses"_qs);
    // Draws at once from the list an earlier showing read; on the first showing that list is
    // normally still empty, so the loader appears.
    showKeptUnlessAnswered();
    m_bloc->add(categorizedQuery(m_askBySubCategory, m_subCategory));
}

void CategorizedAllCourses::showKeptUnlessAnswered() {
    // The bloc holds one current state. The stored list is drawn if that state belongs to another
    // request, or to this one without being a list, an empty answer or an error yet.
    const PaidCoursesState& current = m_bloc->state();
    if (requestOf(current) != m_request ||
        (!std::holds_alternative<AllCoursesLoaded>(current) && !std::holds_alternative<NoCourses>(current) &&
         !std::holds_alternative<CourseError>(current)))
        show(filter(m_kept, m_category, m_subCategory), true);
}

// An empty stored list says nothing about the server, so it shows as the loader; an empty filtered
// answer is final and is shown as a list without cards.
void CategorizedAllCourses::show(std::vector<AllCourseData> courses, bool emptyAsLoader) {
    m_shown = std::move(courses);
    if (m_shown.empty() && emptyAsLoader) {
        m_body->showLoading();
        return;
    }
    m_body->showContent(CourseLists::cardList(m_shown));
}

void CategorizedAllCourses::apply(const PaidCoursesState& state) {
    if (requestOf(state) != m_request) return;
    if (const auto* loaded = std::get_if<AllCoursesLoaded>(&state)) {
        std::vector<AllCourseData> passing = filter(loaded->courses, m_category, m_subCategory);
        // The topics must be taken before `passing` is moved into show().
        CourseLists::syncTopics(CourseLists::topics(passing), LocalRepoKeys::categorizedCoursesSlugsList);
        show(std::move(passing), false);
    } else if (std::holds_alternative<NoCourses>(state)) {
        m_body->showNoData();
    } else if (const auto* error = std::get_if<CourseError>(&state)) {
        m_body->showError(error->message);
    } else {
        show(filter(m_kept, m_category, m_subCategory), true);
    }
}

}  // namespace app
