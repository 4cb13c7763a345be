#pragma once

#include <QFrame>

#include "app/models/all_course_data.h"

class QLabel;

namespace app {

// One linked institute's course: picture, name, the features unless it is folder-wise, the price
// row for a course not bought, and the linked forms of the card actions.
class LinkedCourseCard : public QFrame {
    Q_OBJECT

public:
    explicit LinkedCourseCard(AllCourseData course, QWidget* parent = nullptr);

    QLabel* priceLabel() const { return m_price; }
    int featureCount() const;
    bool showsNotPaidLayout() const;

private:
    AllCourseData m_course;
    QLabel* m_price = nullptr;
};

}  // namespace app
