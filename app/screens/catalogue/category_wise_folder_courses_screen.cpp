/*
 * Shows the folder courses in tabs, one for the whole list and one for each category. The
 * constructor puts up a loading view and starts the coroutine, which later replaces it through
 * show with an error, an empty view or the tabs.
 */
#include "app/screens/catalogue/category_wise_folder_courses_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/catalogue/folder_course_helper.h"
#include "app/screens/catalogue/folder_level_courses_screen.h"
#include "app/screens/catalogue/free_folder_courses_screen.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

CategoryWiseFolderCoursesScreen::CategoryWiseFolderCoursesScreen(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    show(new Loading);
    platform::fireAndForget(loadCourseCategories(), u"CategoryWiseFolderCoursesScreen"_qs);
}

void CategoryWiseFolderCoursesScreen::show(QWidget* content) {
    // There is nothing to remove on the first call. Later the old content is deleted once control
    // returns to the event loop.
    if (m_content) m_content->deleteLater();
    m_content = content;
    layout()->addWidget(content);
}

QCoro::Task<> CategoryWiseFolderCoursesScreen::loadCourseCategories() {
    // The screen can be destroyed while the load is awaited. The QPointer then turns null, and it
    // must be tested before any member is used again.
    QPointer<CategoryWiseFolderCoursesScreen> self = this;
    std::vector<CourseCategoryData> categories;
    bool failed = false;
    try {
        categories = co_await CatalogueSteps::loadFolderCourseCategories(CatalogueSteps::network(this));
    } catch (...) {
        // Only notes the failure, so that the error view is built after the test that the screen
        // still exists.
        failed = true;
    }
    if (!self) co_return;
    if (failed) {
        show(UIHelper::commonErrorMessage());
        co_return;
    }
    if (categories.empty()) {
        CustomScaffold::Params frame;
        frame.body = new NoData(QString());
        show(new CustomScaffold(std::move(frame)));
        co_return;
    }
    TabLayout::Params params;
    params.title = m_title;
    params.showHeader = true;
    FolderLevelCoursesScreen::Params all;
    all.title = u"Folder Level Courses"_qs;
    all.showTitle = false;
    all.showAppBar = false;
    // Added first, so the category at index 0 gets the second tab. The tab screens are all
    // constructed here, before any is selected.
    params.tabs.emplace_back(u"All Batches"_qs, new FolderLevelCoursesScreen(all));
    for (const CourseCategoryData& category : categories) {
        FilterFolderCoursesScreen::Params tab;
        tab.examId = QString::fromStdString(category.id);
        tab.showAppBar = false;
        tab.showTitle = false;
        tab.keepAlive = false;
        params.tabs.emplace_back(QString::fromStdString(category.examName),
                                 new FilterFolderCoursesScreen(tab));
    }
    m_tabs = new TabLayout(std::move(params));
    show(m_tabs);
}

}  // namespace app
