#pragma once

#include <QFrame>
#include <optional>

#include "app/models/all_course_data.h"

class QLabel;

namespace app {

class ImageBuilder;

// The default tile of one item of a folder level: thumbnail (with the "new" badge when asked),
// name, and for an item not owned the price row: the price, the struck list price and the
// discount chip. A click anywhere opens the item. A tile can show another item of the same shape
// in its place (a list reuses the tiles that scroll out).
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
    // Shows `course` in this tile; false (the tile unchanged) when it is made of other parts.
    bool bind(AllCourseData course);

    // Null where the tile does not show them.
    QLabel* priceLabel() const { return m_price; }
    QLabel* mrpLabel() const { return m_mrp; }
    QLabel* discountChip() const { return m_chip; }
    QLabel* newBadge() const { return m_badge; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Which parts a tile of `course` is made of.
    static int shapeOf(const AllCourseData& course);
    // The texts of the course's price row: the price when it is above nothing, the struck list
    // price and the chip when the discount holds.
    struct Prices {
        std::optional<QString> price;
        bool discount = false;
        QString mrp, chip;
    };
    static Prices pricesOf(const AllCourseData& course);

    Params m_params;
    ImageBuilder* m_thumbnail = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_mrp = nullptr;
    QLabel* m_chip = nullptr;
    QLabel* m_badge = nullptr;
};

}  // namespace app
