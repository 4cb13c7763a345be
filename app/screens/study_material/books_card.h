#pragma once

#include <QWidget>
#include <optional>

#include "app/models/study_material_data.h"

class QLabel;
class QPushButton;

namespace app {

// A book with its picture: the price while it is for sale, "View" or "Buy Now", and "View Demo"
// when it has a demo. An external book that is neither bought nor free opens its link outside.
class BooksCard : public QWidget {
    Q_OBJECT

public:
    BooksCard(StudyMaterialData item, bool external, std::optional<int> maxLines = std::nullopt,
              QWidget* parent = nullptr);

    // Bought ("purchased_status" "1") or free ("free_status" "1").
    static bool isViewable(const StudyMaterialData& item);
    // The price line shows for a book of our own, not free, priced above 0 and not bought. A price
    // that is not a number counts as no price.
    static bool showsPrice(const StudyMaterialData& item, bool external);

    QPushButton* mainButton() const { return m_main; }
    QPushButton* demoButton() const { return m_demo; }
    QLabel* priceLabel() const { return m_price; }

private:
    void onMain();

    StudyMaterialData m_item;
    bool m_external;
    QPushButton* m_main = nullptr;
    QPushButton* m_demo = nullptr;
    QLabel* m_price = nullptr;
};

}  // namespace app
