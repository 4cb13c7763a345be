#pragma once

#include <QWidget>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"

namespace app {

class TabLayout;

// A folder split into tabs by content kind: All, Lectures, Notes, Tests, each page a sub-folder
// list with a state machine of its own.
class LumcrestSubFolderContentScreen : public QWidget {
    Q_OBJECT

public:
    LumcrestSubFolderContentScreen(const CourseRecordData& folder, const AllCourseData& course,
                                   QWidget* parent = nullptr);

    TabLayout* tabs() const { return m_tabs; }

private:
    TabLayout* m_tabs = nullptr;
};

}  // namespace app
