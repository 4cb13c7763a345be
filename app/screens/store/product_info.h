#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/store/product_bloc.h"
#include "app/models/store_data.h"
#include "platform/bloc/subscription.h"

class QLabel;

namespace app {

class PriceDetailsRow;
class StatePane;

// One product: pictures, prices, description, colour, size and quantity, and "Place Order",
// which opens the order form with the choices made and the total for the quantity.
class ProductInfo : public QWidget {
    Q_OBJECT

public:
    explicit ProductInfo(StoreData product, QWidget* parent = nullptr);

    int quantity() const { return m_quantity; }
    void setQuantity(int quantity);
    const QString& color() const { return m_color; }
    const QString& size() const { return m_size; }
    // The total for the quantity chosen, as the breakdown shows it (empty when a price is no number).
    QString totalText() const;
    void placeOrder();

    // The discount badge's text ("25% Off"), empty when there is no valid discount.
    static QString badgeText(const StoreData& product);

private:
    StoreData m_product;
    int m_quantity = 1;
    QString m_color;
    QString m_size;
    PriceDetailsRow* m_total = nullptr;
    QWidget* m_totalHolder = nullptr;
};

// The product page opened by id: asks for the product once when it opens (and on "Retry"),
// never on a redraw or a resize.
class ProductInfoById : public QWidget {
    Q_OBJECT

public:
    explicit ProductInfoById(QString productId, QWidget* parent = nullptr);
    StatePane* pane() const { return m_pane; }

private:
    void apply(const ProductState& state);

    QString m_productId;
    std::shared_ptr<ProductBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
};

}  // namespace app
