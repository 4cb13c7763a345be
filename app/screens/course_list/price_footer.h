#pragma once

#include <QStringList>
#include <QWidget>

#include "app/models/all_course_data.h"

namespace app {

// The purchase bar of a course not bought: the featured coupons, "Buy Now" for a price above 0,
// "Buy for Free" for the code -10, and "Buy with EMI" when instalments are offered.
class PriceFooter : public QWidget {
    Q_OBJECT

public:
    explicit PriceFooter(AllCourseData course, QWidget* parent = nullptr);

    QStringList captions() const;

private:
    AllCourseData m_course;
};

}  // namespace app
