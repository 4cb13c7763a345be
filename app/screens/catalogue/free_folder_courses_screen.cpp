/*
 * Builds two top-level course pages over one shared base, which differ in the slugs list they
 * keep, the request they make and the tile they draw. Each constructor hands the base its storage
 * key and then builds the frame, while the overrides supply the request and the tiles.
 */
#include "app/screens/catalogue/free_folder_courses_screen.h"

#include "app/helpers/style_helper.h"
#include "app/screens/catalogue/folder_course_cards.h"
#include "app/screens/catalogue/folder_level_course_tile.h"
#include "app/storage/local_repo_keys.h"

namespace app {

FreeFolderCoursesScreen::FreeFolderCoursesScreen(const QString& title, QWidget* parent)
    : FolderCoursesPage(QString::fromLatin1(LocalRepoKeys::folderCoursesSlugsList), parent) {
    buildFrame(true, title);
}

FolderLevelCoursesEvent FreeFolderCoursesScreen::levelEvent() const {
    return LoadFreeFolderCourses{nlohmann::ordered_json{{"parent_id", "-1"}}};
}

QWidget* FreeFolderCoursesScreen::makeTile(const AllCourseData& course, QWidget* parent) const {
    // Only the course is set, so the tile's other parameters keep their defaults.
    FolderLevelCourseTile::Params params;
    params.course = course;
    return new FolderLevelCourseTile(std::move(params), parent);
}

FilterFolderCoursesScreen::FilterFolderCoursesScreen(Params params, QWidget* parent)
    : FolderCoursesPage(QString::fromLatin1(LocalRepoKeys::filterCoursesSlugsList), parent),
      m_params(std::move(params)) {
    // Reads m_params and not params, which was moved from in the initializer list and may no
    // longer hold the title.
    buildFrame(m_params.showAppBar, m_params.showTitle ? m_params.title : QString());
}

// Its own query also when a parent lookup comes back empty: answers to other requests never
// reach this page, so its list stays filtered by its exam.
FolderLevelCoursesEvent FilterFolderCoursesScreen::levelEvent() const {
    return LoadFilterFolderCourses{
        nlohmann::ordered_json{{"start", "-1"}, {"exam_id", m_params.examId.toStdString()}}};
}

QWidget* FilterFolderCoursesScreen::makeTile(const AllCourseData& course, QWidget* parent) const {
    return FolderCourseCards::folderLevelCourseCard(course, u"-1"_qs, parent);
}

QWidget* FilterFolderCoursesScreen::leadingRow() const {
    return StyleHelper::getLeadingCustomWidgetForFolderCourses();
}

}  // namespace app
