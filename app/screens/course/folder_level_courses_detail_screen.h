#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/course/folder_course_content_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QStackedWidget;
class QVBoxLayout;

namespace app {

class TabController;

// A folder-wise course's page: its title, the tabs the root's machine computes for this opening
// and the selected tab's screen. A tab's screen is made when the tab is first shown and then
// kept. Leaving the page sets the API's base back home.
class FolderLevelCoursesDetailScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    FolderLevelCoursesDetailScreen(AllCourseData course, bool hideOverview, QWidget* parent = nullptr);
    ~FolderLevelCoursesDetailScreen() override;

    const AllCourseData& course() const { return m_course; }
    // The tab titles in order, once the tabs are known.
    QStringList tabTitles() const;
    const std::vector<CourseTab>& tabs() const { return m_tabs; }
    // The page of tab `index` if it has been made, else null.
    QWidget* tabPage(int index) const;
    void selectTab(int index);
    // The tab bar while there is more than one tab, else null.
    QWidget* tabBar() const { return m_tabBar; }
    // The body's current view (loader, error text, tabs).
    QWidget* currentView() const;

    bool routeWillPop() override;

private:
    void apply(const FolderCourseContentState& state);
    void showTabs(const FolderLevelCourseContentLoaded& loaded);
    void showTab(int index);
    QWidget* makeTabPage(const CourseTab& tab);
    void leave();

    AllCourseData m_course;
    unsigned m_request = 0;
    std::shared_ptr<FolderCourseContentBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedWidget* m_views = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_tabBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    TabController* m_controller = nullptr;
    std::vector<CourseTab> m_tabs;
    std::vector<QWidget*> m_made;
    FolderLevelCourseContentLoaded m_loaded;
};

}  // namespace app
