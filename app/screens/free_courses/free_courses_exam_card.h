#pragma once

#include <QWidget>

#include "app/models/free_courses_exam_data.h"

namespace app {

class CardFrame;

// One exam of the free-class section: its category in bold above a bordered tile with its logo
// and name. A tap on the tile opens the exam's tabbed page.
class FreeCoursesExamCard : public QWidget {
    Q_OBJECT

public:
    explicit FreeCoursesExamCard(FreeCoursesExamData exam, QWidget* parent = nullptr);

    const FreeCoursesExamData& exam() const { return m_exam; }
    CardFrame* tile() const { return m_tile; }
    void tap();

    // The exam's tabbed page: "Live and Upcoming", "Recorded", "Live", as the flavor's switches
    // allow, titled with the exam's name.
    static QWidget* examPage(const FreeCoursesExamData& exam);

private:
    FreeCoursesExamData m_exam;
    CardFrame* m_tile = nullptr;
};

}  // namespace app
