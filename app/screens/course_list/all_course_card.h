#pragma once

#include <QFrame>

#include "app/models/all_course_data.h"

class QLabel;

namespace app {

// One course of the catalogue's plain lists: picture, name and share control, the price unless
// the course is bought or given away, the five features and the not-bought actions for a course
// not bought, else the bought actions. `is_paid` is read in its text form throughout, so "0" and
// 0 agree.
class AllCourseCard : public QFrame {
    Q_OBJECT

public:
    explicit AllCourseCard(AllCourseData course, QWidget* parent = nullptr);

    // Null where the card shows none.
    QLabel* priceLabel() const { return m_price; }
    int featureCount() const;
    bool showsNotPaidLayout() const;

    // The text form of `is_paid`: "1" bought, "0" not bought.
    static QString paidText(const AllCourseData& course);
    // The text form of a member, empty when absent.
    static QString text(const AllCourseData::Value& value);

private:
    AllCourseData m_course;
    QLabel* m_price = nullptr;
};

}  // namespace app
