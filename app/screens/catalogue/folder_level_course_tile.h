#pragma once

#include <QFrame>
#include <optional>

#include "app/models/all_course_data.h"

class QLabel;

namespace app {

// The default tile of one item of a folder level: thumbnail (with the "new" badge when asked),
// name, and for an item not owned the price row: the price, the struck list price and the
// discount chip. A click anywhere opens the item.
class FolderLevelCourseTile : public QFrame {
    Q_OBJECT

public:
    struct Params {
        AllCourseData course;
        std::optional<int> maxLines;  // of the name; none: no limit
        bool hideOverview = false;
        bool pushReplacement = false;
    };
    explicit FolderLevelCourseTile(Params params, QWidget* parent = nullptr);

    // The price shown: the price before tax unless it is missing, empty or "-1", else the price.
    static QString shownPrice(const AllCourseData& course);

    // Null where the tile does not show them.
    QLabel* priceLabel() const { return m_price; }
    QLabel* mrpLabel() const { return m_mrp; }
    QLabel* discountChip() const { return m_chip; }
    QLabel* newBadge() const { return m_badge; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Params m_params;
    QWidget* m_thumbnail = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_mrp = nullptr;
    QLabel* m_chip = nullptr;
    QLabel* m_badge = nullptr;
};

}  // namespace app
