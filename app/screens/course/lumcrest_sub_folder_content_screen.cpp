/*
 * Builds four lists of the same folder and puts them in tabs, all in the constructor. The lists
 * differ only in the content kind that each adds to its own queries.
 */
#include "app/screens/course/lumcrest_sub_folder_content_screen.h"

#include <QVBoxLayout>

#include "app/screens/course/content_tile_rules.h"
#include "app/screens/course/sub_folder_content_screen.h"
#include "app/ui/tab_layout.h"

namespace app {

LumcrestSubFolderContentScreen::LumcrestSubFolderContentScreen(const CourseRecordData& folder,
                                                               const AllCourseData& course, QWidget* parent)
    : QWidget(parent) {
    // Runs only inside this constructor, so capturing by reference is enough. Each page sends its
    // first load as it is made, so all four lists load at once and not when their tab is opened.
    const auto page = [&](std::optional<FolderContentType> kind) {
        SubFolderContentScreen::Params params;
        params.showAppBar = false;
        params.courseId = ContentTileRules::text(folder.courseId);
        params.folderId = ContentTileRules::text(folder.id);
        params.course = course;
        params.contentKind = kind;
        return new SubFolderContentScreen(params);
    };
    TabLayout::Params params;
    params.buttonTabs = true;
    // An empty kind leaves "type" out of the query, so the first list is not narrowed.
    params.tabs = {{u"All"_qs, page(std::nullopt)},
                   {u"Lectures"_qs, page(FolderContentType::video)},
                   {u"Notes"_qs, page(FolderContentType::pdf)},
                   {u"Tests"_qs, page(FolderContentType::test)}};
    m_tabs = new TabLayout(std::move(params));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tabs);
}

}  // namespace app
