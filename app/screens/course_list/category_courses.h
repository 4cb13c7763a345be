#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/models/all_course_data.h"

namespace app {

class CourseListBody;

// A category tab of the "Batches" screen: the stored courses whose `exam_category` contains the
// category's name (same case), read each time the tab is shown (off the GUI thread: the loader
// shows meanwhile); no server call.
class CategoryCourses : public QWidget {
    Q_OBJECT

public:
    explicit CategoryCourses(QString category, QWidget* parent = nullptr);

    static std::vector<AllCourseData> filter(const std::vector<AllCourseData>& courses,
                                             const QString& category);

    CourseListBody* body() const { return m_body; }
    const std::vector<AllCourseData>& shown() const { return m_shown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStored(const std::vector<AllCourseData>& stored);

    QString m_category;
    CourseListBody* m_body = nullptr;
    std::uint64_t m_reads = 0;
    std::vector<AllCourseData> m_shown;
};

}  // namespace app
