/*
 * Shows a headed column of course tiles, fed by the dashboard bloc. The widget starts hidden and
 * appears with the first loaded list; other states leave the current tiles alone.
 */
#include "app/screens/course_list/recent_courses.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/style_helper.h"
#include "app/screens/catalogue/folder_level_course_tile.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

RecentCourses::RecentCourses(QWidget* parent) : QWidget(parent) {
    setObjectName(u"RecentCourses"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    hide();
    try {
        m_bloc = platform::BlocProvider::lookup<DashboardBloc>(this);
    } catch (const std::logic_error&) {
        return;  // outside the app's root: nothing to draw
    }
    // Draws a list the bloc already holds, without waiting for the next load.
    if (const auto* loaded = std::get_if<RecentCoursesLoaded>(&m_bloc->state())) showCourses(loaded->courses);
    m_subscription = m_bloc->listen([this](const DashboardState& state) {
        if (const auto* loaded = std::get_if<RecentCoursesLoaded>(&state)) showCourses(loaded->courses);
    });
}

RecentCourses::~RecentCourses() = default;

void RecentCourses::showCourses(const std::vector<AllCourseData>& courses) {
    // takeAt() hands over the layout item, which must be deleted here, but not its widget.
    // deleteLater() puts off the widget's end until control returns to the event loop.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    m_tiles = 0;
    auto* heading = new QLabel(u"Trending"_qs);
    heading->setStyleSheet(StyleHelper::mainHeadingStyle().css());
    m_column->addWidget(heading);
    for (const AllCourseData& course : courses) {
        FolderLevelCourseTile::Params params;
        params.course = course;
        m_column->addWidget(new FolderLevelCourseTile(std::move(params)));
        ++m_tiles;
    }
    // Also runs for an empty list, which shows the heading alone.
    setVisible(true);
}

}  // namespace app
