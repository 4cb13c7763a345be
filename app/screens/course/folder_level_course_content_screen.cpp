/*
 * Lists the first level of a course's content through a state machine the screen makes for itself.
 * States go to the base page's applyState(), and the overrides here supply the tiles, the search
 * bar and the requests for further pages. m_parentId links these steps: a listing sets it, and
 * later page requests and the search bar use it.
 */
#include "app/screens/course/folder_level_course_content_screen.h"

#include <QLineEdit>

#include "app/blocs/course/course_content_steps.h"
#include "app/screens/course/content_tile.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/screens/course/folder_course_content_based_search_bar.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

FolderLevelCourseContentScreen::FolderLevelCourseContentScreen(
    AllCourseData course, std::optional<QString> courseId, bool /*keepAlive: a hidden tab keeps its widget*/,
    QWidget* parent)
    : ContentFolderPage(parent), m_course(std::move(course)) {
    m_courseId = courseId ? *courseId : ContentTileRules::text(m_course.id);
    m_bloc = CourseContentSteps::ownMachine<FolderInitialContentBloc>(this);
    auto* provider = new platform::BlocProvider(this);
    provider->provideValue(m_bloc);
    // Kept hidden until makeSearchBar() hands it to the bar, which shows it again.
    m_searchField = new QLineEdit(this);
    m_searchField->hide();
    buildFrame(nullptr);
    // Provider, frame and listener are in place before the first load is sent, so none of its
    // states is missed.
    m_subscription = m_bloc->listen(
        [this](const FolderInitialContentState& state) { applyState<FolderInitialContentKind>(state); });
    m_bloc->add(LoadFolderInitialContent{
        {{"start", "0"}, {"course_id", m_courseId.toStdString()}, {"parent_id", "-1"}}});
}

FolderLevelCourseContentScreen::~FolderLevelCourseContentScreen() {
    // Listening stops before the machine closes, so no state reaches a page being destroyed.
    m_subscription = {};
    m_bloc->close();
}

QWidget* FolderLevelCourseContentScreen::makeTile(const CourseRecordData& item,
                                                  const std::vector<std::string>& completedIds,
                                                  QWidget* parent) const {
    return new FolderCourseContentTile(item, m_course, completedIds, parent);
}

QString FolderLevelCourseContentScreen::tileShape(const CourseRecordData& item,
                                                  const std::vector<std::string>& completedIds) const {
    return ContentTile::shapeOf(item, m_course, completedIds, false);
}

// The bar copies m_parentId as it stands at this call; later changes do not reach it. A second
// call would pass a null field, and that bar would make its own.
QWidget* FolderLevelCourseContentScreen::makeSearchBar() {
    auto* bar = new FolderCourseContentBasedSearchBar(true, m_courseId, m_parentId, m_searchField, this);
    m_searchField = nullptr;  // the bar owns it now
    return bar;
}

// front() needs at least one item, so this must not be called with an empty listing. An item
// without a parent id leaves the earlier value in place.
void FolderLevelCourseContentScreen::listingArrived(const ContentFolderListing& listing) {
    const QString parentId = ContentTileRules::text(listing.items.front().parentId);
    if (!parentId.isEmpty()) m_parentId = parentId;
}

// Returns whether a request was sent. Search results are not paged: this query carries no search
// text and would add items of the plain listing to them.
bool FolderLevelCourseContentScreen::requestNextPage() {
    const auto* loaded = std::get_if<FolderInitialContentLoaded>(&m_bloc->state());
    if (!loaded || !loaded->hasMore || loaded->isSearchResult) return false;
    m_bloc->add(LoadFolderInitialContent{{{"start", std::to_string(m_start)},
                                          {"course_id", m_courseId.toStdString()},
                                          {"parent_id", m_parentId.toStdString()}}});
    return true;
}

}  // namespace app
