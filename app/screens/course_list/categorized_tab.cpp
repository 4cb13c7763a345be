/*
 * Loads the sub-categories of an exam and swaps its single body widget as the answer comes in:
 * loader, error text, one course page or tabs. The base class does all the work, and the two
 * derived pages differ only in the event, title and query mode they pass. The course pages it
 * creates listen to the same kind of bloc and load their own lists. Once an answer has arrived,
 * being shown again sends no new request.
 */
#include "app/screens/course_list/categorized_tab.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/screens/course_list/categorized_all_courses.h"
#include "app/screens/course_list/course_lists.h"
#include "app/ui/loading.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

// The key is taken from `m_event`, which is declared before `m_request` and so already holds the
// moved event.
SubCategoryPage::SubCategoryPage(PaidCoursesEvent event, QString exam, QString title, bool askBySubCategory,
                                 QWidget* parent)
    : QWidget(parent),
      m_event(std::move(event)),
      m_exam(std::move(exam)),
      m_title(std::move(title)),
      m_askBySubCategory(askBySubCategory),
      m_request(requestKey(m_event)) {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    showBody(CourseLists::page(QString(), new Loading));
    m_bloc = platform::BlocProvider::lookup<PaidCoursesBloc>(this);
    m_subscription = m_bloc->listen([this](const PaidCoursesState& state) { apply(state); });
}

SubCategoryPage::~SubCategoryPage() = default;

void SubCategoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked once the page opens, and again when shown anew only while it has no tabs to keep.
    if (!event->spontaneous() && !m_answered) m_bloc->add(m_event);
}

void SubCategoryPage::showBody(QWidget* body) {
    if (m_body) {
        m_column->removeWidget(m_body);
        // The old body may contain pages listening to the bloc whose state is being handled, so it
        // is deleted from the event loop and not in the middle of that call.
        m_body->deleteLater();
    }
    m_body = body;
    m_column->addWidget(m_body);
}

void SubCategoryPage::apply(const PaidCoursesState& state) {
    if (requestOf(state) != m_request) return;
    // Only the single-page layouts use this title; lists asked for by sub-category get none.
    const QString single = m_askBySubCategory ? QString() : m_title;
    if (const auto* loaded = std::get_if<SubCategoriesLoaded>(&state)) {
        m_answered = true;
        m_error.clear();
        // Cleared first, so a repeated answer replaces the names instead of adding to them.
        m_names.clear();
        for (const CourseSubCategoryDataModel& sub : loaded->subCategories)
            m_names << QString::fromStdString(sub.subExamCategory);
        // The exam "SSC" with only "CGL" gives one page titled "SSC" in the plain tab; with "CGL"
        // and "CHSL" it gives two tabs.
        if (m_names.size() == 1) {
            showBody(CourseLists::page(
                single, new CategorizedAllCourses(m_exam, m_names.front(), m_askBySubCategory)));
            return;
        }
        TabLayout::Params tabs;
        tabs.showHeader = true;
        tabs.buttonTabs = true;
        for (const QString& name : m_names)
            tabs.tabs.emplace_back(name, new CategorizedAllCourses(m_exam, name, m_askBySubCategory));
        showBody(new TabLayout(std::move(tabs)));
    } else if (std::holds_alternative<NoSubCategories>(state)) {
        m_answered = true;
        m_error.clear();
        // The exam is passed as its own sub-category, which the course filter takes as no further
        // condition, so the page keeps all courses of the exam that its list request returns.
        m_names = QStringList{m_exam};
        showBody(CourseLists::page(single, new CategorizedAllCourses(m_exam, m_exam, m_askBySubCategory)));
    } else if (const auto* error = std::get_if<CourseError>(&state)) {
        // Shown, not a loader for ever; the next showing asks again.
        m_error = error->message;
        auto* text = new QLabel(m_error);
        text->setObjectName(u"courseListError"_qs);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        showBody(CourseLists::page(QString(), text));
    } else if (!m_answered) {
        showBody(CourseLists::page(QString(), new Loading));
    }
}

// Exam and title are both the category, and `false` makes the course pages request the unnarrowed
// list and filter it themselves.
CategorizedTab::CategorizedTab(const QString& category, QWidget* parent)
    : SubCategoryPage(LoadSubCategories{category.toStdString()}, category, category, false, parent) {
    setObjectName(u"CategorizedTab"_qs);
}

namespace {
LoadKorvelFilterCourses korvelQuery(const QString& exam) {
    LoadKorvelFilterCourses event;
    event.query["exam"] = exam.toStdString();
    return event;
}
}  // namespace

// The tile's exam goes into the query, and `true` makes each course page send its sub-category to
// the server as well.
KorvelFilterCourses::KorvelFilterCourses(const QString& exam, QWidget* parent)
    : SubCategoryPage(korvelQuery(exam), exam, QString(), true, parent) {
    setObjectName(u"KorvelFilterCourses"_qs);
}

}  // namespace app
