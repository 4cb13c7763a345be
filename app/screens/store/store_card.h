#pragma once

#include <QColor>
#include <QFrame>

#include "app/models/store_data.h"

class QLabel;

namespace app {

class ProductThumbnailSlider;

// A product of the store: its pictures, its title and "Buy Now" (with "View Demo" when it has a
// sample), or a dimmed "Out Of Stock" that does nothing. A tap elsewhere opens the product page,
// unless the product is out of stock.
class StoreCard : public QFrame {
    Q_OBJECT

public:
    explicit StoreCard(StoreData product, QWidget* parent = nullptr);
    const StoreData& product() const { return m_product; }
    // Shows another product in place of a new card: refused (false, card unchanged) for one with
    // other buttons (out of stock, with or without a demo) or where either has several pictures.
    bool bind(StoreData product);
    bool isOutOfStock() const;
    void openProduct();
    void openDemo();
    // The card of this build's flavor for the product: the Orvallis card there, else this one.
    static QWidget* forFlavor(const StoreData& product, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static bool isOutOfStock(const StoreData& product);
    static bool hasDemo(const StoreData& product);

    StoreData m_product;
    ProductThumbnailSlider* m_pictures = nullptr;
    QLabel* m_title = nullptr;
};

// The Orvallis flavor's product card: a pastel head (chosen by the product id) with the discount
// badge, the share control and the picture; below it the title, the price and one button. The
// button and a tap anywhere on the card open the product page, also when out of stock.
class OrvallisStoreCard : public QFrame {
    Q_OBJECT

public:
    struct Palette {
        QColor background;
        QColor accent;
    };

    explicit OrvallisStoreCard(StoreData product, QWidget* parent = nullptr);
    const StoreData& product() const { return m_product; }
    void openProduct();

    // The head's colours for a product id: one of four, the same for the same id on every run.
    static int paletteIndex(const std::string& id);
    static Palette palette(int index);
    // Whether the student already bought the product.
    static bool isBought(const StoreData& product);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    StoreData m_product;
};

}  // namespace app
