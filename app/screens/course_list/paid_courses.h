#pragma once

#include <QWidget>

namespace app {

class TabLayout;

// "Batches": the user's courses, all courses, then one tab per stored exam category.
class PaidCourses : public QWidget {
    Q_OBJECT

public:
    explicit PaidCourses(QWidget* parent = nullptr);

    TabLayout* tabs() const { return m_tabs; }

private:
    TabLayout* m_tabs = nullptr;
};

}  // namespace app
