#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/models/upsell_item.h"
#include "app/models/money.h"

class QCheckBox;
class QLabel;

namespace app {

// The course's upsell items with a check box each and the running total. "Proceed to Payment"
// closes the sheet with the positions of the ticked items (a QVariantList, possibly empty).
class UpsellSheet : public QWidget {
    Q_OBJECT

public:
    // `total` gives the amount for the ticked items.
    UpsellSheet(std::vector<UpsellItem> items, std::function<Money(const std::vector<UpsellItem>&)> total,
                QWidget* parent = nullptr);

    void toggle(int index);
    std::vector<UpsellItem> chosen() const;
    QString totalText() const;
    void proceed();

private:
    void refresh();

    std::vector<UpsellItem> m_items;
    std::function<Money(const std::vector<UpsellItem>&)> m_total;
    std::vector<int> m_chosen;  // positions, in the order ticked
    std::vector<QCheckBox*> m_boxes;
    QLabel* m_totalLabel = nullptr;
};

// The offer of a course's study material or book: its picture, title and prices, "Skip" and
// "Add". Closes with true for "Add", false for "Skip" (null when dismissed).
class MaterialOfferSheet : public QWidget {
    Q_OBJECT

public:
    struct Offer {
        QString image;
        QString title;
        QString price;
        QString discountPrice;  // empty: not shown
    };
    explicit MaterialOfferSheet(Offer offer, QWidget* parent = nullptr);
};

}  // namespace app
