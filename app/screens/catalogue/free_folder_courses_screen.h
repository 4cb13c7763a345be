#pragma once

#include "app/screens/catalogue/folder_courses_page.h"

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
    struct Params {
        QString examId;
        QString title;
        bool showAppBar = true;
        bool showTitle = true;
        // Kept alive while its tab is not shown (the page stays built either way here; it asks
        // for its list again whenever it is shown).
        bool keepAlive = true;
    };
    explicit FilterFolderCoursesScreen(Params params, QWidget* parent = nullptr);

protected:
    FolderLevelCoursesEvent levelEvent() const override;
    QWidget* makeTile(const AllCourseData& course, QWidget* parent) const override;
    QWidget* leadingRow() const override;

private:
    Params m_params;
};

}  // namespace app
