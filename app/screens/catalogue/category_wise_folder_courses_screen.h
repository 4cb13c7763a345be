#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace app {

// All folder courses in one tab ("All Batches") and one tab per exam category. The categories
// are the stored ones, else the server's, read once per screen.
class CategoryWiseFolderCoursesScreen : public QWidget {
    Q_OBJECT

public:
    explicit CategoryWiseFolderCoursesScreen(const QString& title, QWidget* parent = nullptr);

    // The tab layout once the categories are there, else null.
    QWidget* tabs() const { return m_tabs; }

private:
    QCoro::Task<> loadCourseCategories();
    void show(QWidget* content);

    QString m_title;
    QWidget* m_content = nullptr;
    QWidget* m_tabs = nullptr;
};

}  // namespace app
