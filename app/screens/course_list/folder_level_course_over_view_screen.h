#pragma once

#include <QString>
#include <QWidget>

#include "app/models/all_course_data.h"

class QLabel;

namespace app {

// The "Overview" tab of a course not bought: demo video or picture, name, price with the struck
// MRP and the percent off, validity, the description, and the purchase bar.
class FolderLevelCourseOverViewScreen : public QWidget {
    Q_OBJECT

public:
    explicit FolderLevelCourseOverViewScreen(AllCourseData course, QWidget* parent = nullptr);

    // The price shown: the price before tax unless blank or "-1", else the price, else "0".
    static QString shownPrice(const AllCourseData& course);

    // Null where the page shows none.
    QLabel* priceLabel() const { return m_price; }
    QLabel* mrpLabel() const { return m_mrp; }
    QLabel* discountPill() const { return m_pill; }
    QWidget* footer() const { return m_footer; }

private:
    QLabel* m_price = nullptr;
    QLabel* m_mrp = nullptr;
    QLabel* m_pill = nullptr;
    QWidget* m_footer = nullptr;
};

}  // namespace app
