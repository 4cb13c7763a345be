#pragma once

#include <QString>

#include "app/screens/catalogue/folder_courses_page.h"
#include "app/screens/routes/catalogue_routes.h"

namespace app {

// One level of the catalogue's folder tree: the children of `parentId`. Its back step climbs the
// tree one level (replacing this screen) and stops where the walk began.
class FolderLevelCoursesScreen : public FolderCoursesPage {
    Q_OBJECT

public:
    // Ids are "-1" at the top of the tree; `initialParentId` is where the walk began (going back
    // stops there), `currentFolderId` the folder just left by going back.
    using Params = FolderLevelCoursesRoute;
    explicit FolderLevelCoursesScreen(Params params, QWidget* parent = nullptr);

    const Params& params() const { return m_params; }

    // The back step: closes the screen at the top or where the walk began, else puts the level
    // above in its place. A failed parent lookup shows its failure (Retry climbs again); a back
    // step from there closes the screen.
    void moveBack();

    bool routeWillPop() override;

protected:
    FolderLevelCoursesEvent levelEvent() const override;
    QWidget* makeTile(const AllCourseData& course, QWidget* parent) const override;
    QWidget* leadingRow() const override;
    void onParentNoData() override;
    void onBack() override { moveBack(); }

private:
    QCoro::Task<> climb();

    Params m_params;
    bool m_climbing = false;
    bool m_climbFailed = false;
};

}  // namespace app
