#pragma once

#include <QWidget>

#include "app/models/all_course_data.h"

namespace app {

// The action block of a course not bought: "View Details", "Buy for Free" for a course given away
// (price code "-10") or else "View Demo", and "Buy Now". The linked card's form stacks the three,
// hides "View Details" for a folder-wise course, and switches to the course's institute for all
// but "Buy Now", which buys at home.
class NotPaidLayout : public QWidget {
    Q_OBJECT

public:
    explicit NotPaidLayout(AllCourseData course, bool linkedForm = false, QWidget* parent = nullptr);

    // The captions in order, for the card tables.
    QStringList captions() const;

private:
    AllCourseData m_course;
};

}  // namespace app
