/*
 * Assembles the tabbed course screen from two fixed pages and one page for each stored category.
 * All pages are created up front and handed to the tab layout.
 */
#include "app/screens/course_list/paid_courses.h"

#include <QVBoxLayout>

#include "app/screens/course_list/all_courses.h"
#include "app/screens/course_list/category_courses.h"
#include "app/screens/course_list/my_courses.h"
#include "app/storage/local_repo.h"
#include "app/ui/tab_layout.h"

namespace app {

PaidCourses::PaidCourses(QWidget* parent) : QWidget(parent) {
    setObjectName(u"PaidCourses"_qs);
    std::vector<CourseCategoryData> categories;
    // If reading the stored categories throws, the list stays empty and the two fixed tabs still
    // appear.
    try {
        categories = LocalRepo::getCourseCategories();
    } catch (...) {
    }
    TabLayout::Params params;
    params.title = u"Batches"_qs;
    params.showHeader = true;
    params.buttonTabs = true;
    // Without its own app bar, since the tab layout already shows a header.
    params.tabs.emplace_back(u"My Batches"_qs, new MyCourses(false, u"My Courses"_qs));
    params.tabs.emplace_back(u"All Batches"_qs, new AllCourses);
    for (const CourseCategoryData& category : categories) {
        const QString name = QString::fromStdString(category.examCategory);
        params.tabs.emplace_back(name, new CategoryCourses(name));
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new TabLayout(std::move(params));
    column->addWidget(m_tabs);
}

}  // namespace app
