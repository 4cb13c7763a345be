/*
 * Builds one tabbed page from two flags of the config: each set flag adds a label with its screen,
 * courses before tests. The TabLayout receives the finished parameters and fills the whole widget.
 */
#include "app/screens/my_zone/my_zone.h"

#include "app/screens/routes/my_zone_routes.h"

#include <QVBoxLayout>

#include "app/screens/navigate.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "app/ui/tab_layout.h"

namespace app {

MyZone::MyZone(QString title, MyZoneConfig config, QWidget* parent) : QWidget(parent) {
    setObjectName(u"MyZone"_qs);
    TabLayout::Params params;
    if (config.hasCourses) {
        params.tabs.emplace_back(u"Courses"_qs,
                                 screenFor(MyCoursesRoute{.showAppBar = false, .title = u"My Courses"_qs}));
    }
    if (config.hasTests) params.tabs.emplace_back(u"Tests"_qs, screenFor(MyTestSeriesRoute{}));
    // The labels are copied before params is moved into the TabLayout below; with both flags set
    // they are Courses, then Tests.
    for (const auto& tab : params.tabs) m_labels << tab.first;
    params.initialIndex = 0;
    params.title = std::move(title);
    params.showHeader = true;
    params.buttonTabs = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new TabLayout(std::move(params), this);
    layout->addWidget(m_tabs);
}

QWidget* makeScreen(const MyZoneRoute& route) { return new MyZone(route.title); }

}  // namespace app
