#pragma once

#include "app/screens/catalogue/folder_courses_page.h"
#include "app/screens/routes/catalogue_routes.h"

namespace app {

// The top level of the free folder courses. It keeps the same topic list as the folder tree.
class FreeFolderCoursesScreen : public FolderCoursesPage {
    Q_OBJECT

public:
    explicit FreeFolderCoursesScreen(const QString& title, QWidget* parent = nullptr);

protected:
    FolderLevelCoursesEvent levelEvent() const override;
    QWidget* makeTile(const AllCourseData& course, QWidget* parent) const override;
};

// The top level of the folder courses of one exam: from a filter tile with its own app bar, or
// as a tab of the category-wise screen without one.
class FilterFolderCoursesScreen : public FolderCoursesPage {
    Q_OBJECT

public:
    // `keepAlive`: kept alive while its tab is not shown (the page stays built either way here;
    // it asks for its list again whenever it is shown).
    using Params = FilterFolderCoursesRoute;
    explicit FilterFolderCoursesScreen(Params params, QWidget* parent = nullptr);

protected:
    FolderLevelCoursesEvent levelEvent() const override;
    QWidget* makeTile(const AllCourseData& course, QWidget* parent) const override;
    QWidget* leadingRow() const override;

private:
    Params m_params;
};

}  // namespace app
