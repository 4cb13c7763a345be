#pragma once

#include <QWidget>
#include <memory>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class MarkAsCompleteCubit;

// "Mark as complete" / "Mark as incomplete" for a video of a bought course; nothing for a course
// that is not bought. The server's answer to a tap decides the new label.
class MarkAsCompleteButton : public QWidget {
    Q_OBJECT

public:
    MarkAsCompleteButton(const CourseRecordData& content, const AllCourseData& course,
                         QWidget* parent = nullptr);
    ~MarkAsCompleteButton() override;

    // The shown label; empty when the button shows nothing.
    QString label() const;
    void tap();

private:
    void draw();

    std::shared_ptr<MarkAsCompleteCubit> m_cubit;
    platform::Subscription m_subscription;
    QWidget* m_chip = nullptr;
    std::uint64_t m_failuresShown = 0;
};

}  // namespace app
