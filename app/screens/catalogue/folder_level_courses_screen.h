#pragma once

#include <QString>

#include "app/screens/catalogue/folder_courses_page.h"

namespace app {

// One level of the catalogue's folder tree: the children of `parentId`. Its back step climbs the
// tree one level (replacing this screen) and stops where the walk began.
class FolderLevelCoursesScreen : public FolderCoursesPage {
    Q_OBJECT

public:
    struct Params {
        QString parentId = u"-1"_qs;         // "-1": the top of the tree
        QString initialParentId = u"-1"_qs;  // where the walk began; going back stops there
        QString currentFolderId = u"-1"_qs;  // the folder just left by going back, else "-1"
        QString folderParentId = u"-1"_qs;   // the parent of `parentId`
        QString title;
        QString initialTitle;  // the title where the walk began, given back when it climbs there
        bool showTitle = true;
        bool showAppBar = true;
    };
    explicit FolderLevelCoursesScreen(Params params, QWidget* parent = nullptr);
    // From a screen's arguments (deep links, home tiles); missing ids are "-1".
    static Params fromArgs(const QVariantMap& args);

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
