#pragma once

#include <QWidget>

namespace app {

// "Select Category": one row per stored exam category, opening its sub-categories.
class CategorizedCourses : public QWidget {
    Q_OBJECT

public:
    explicit CategorizedCourses(QWidget* parent = nullptr);

    int rowCount() const { return m_rows; }

private:
    int m_rows = 0;
};

}  // namespace app
