#pragma once

#include <QFrame>

#include "app/models/store_data.h"

namespace app {

// A product of the store: its pictures, its title and "Buy Now" (with "View Demo" when it has a
// sample), or a dimmed "Out Of Stock" that does nothing. A tap elsewhere opens the product page,
// unless the product is out of stock.
class StoreCard : public QFrame {
    Q_OBJECT

public:
    explicit StoreCard(StoreData product, QWidget* parent = nullptr);
    const StoreData& product() const { return m_product; }
    bool isOutOfStock() const;
    void openProduct();
    void openDemo();
    // The card of this build's flavor for the product.
    static QWidget* forFlavor(const StoreData& product, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    StoreData m_product;
};

}  // namespace app
