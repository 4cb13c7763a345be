#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class QTextBrowser;
class QPropertyAnimation;

namespace app {

struct StoreData;

// The product page's parts and price rules.
class ProductPrices {
public:
    ProductPrices() = delete;
    // The text form of a JSON value as the page shows it: a text as it is, a number as its
    // decimal text, nothing for null.
    static QString textOf(const nlohmann::ordered_json& value);
    static QString textOf(const std::optional<std::string>& value);
    // Shipping + unit price × quantity, to the nearest whole unit (halves away from zero),
    // written without a fraction; nothing when a price is no number.
    static std::optional<QString> totalPrice(const QString& priceWithoutShipping,
                                             const QString& shippingPrice, int quantity);
};

// One colour choice of a product.
struct ProductColor {
    QString value;
    QString hexCode;
    bool operator==(const ProductColor&) const = default;
};

// The colours of a product's colour text (a JSON list of {"value", "hexCode"}): objects in order,
// other elements skipped; reading stops at text that is no JSON or a member that is no text,
// keeping the colours read so far.
std::vector<ProductColor> parseColorObjects(const QString& colors);
// "#RRGGBB" opaque, "AARRGGBB" with its alpha, any other hexadecimal by its low 32 bits as
// ARGB; black for text that is no hexadecimal number.
QColor parseHexColor(const QString& text);

// "Quantity" with minus and plus; never below 1, no upper bound.
class ProductQuantitySelector : public QWidget {
    Q_OBJECT

public:
    explicit ProductQuantitySelector(std::function<void(int)> onChanged, QWidget* parent = nullptr);
    int quantity() const { return m_quantity; }
    void increase();
    void decrease();

private:
    std::function<void(int)> m_onChanged;
    int m_quantity = 1;
    QLabel* m_label = nullptr;
};

// A strip of chips, one per text, in order; the tapped one is drawn selected. Used for sizes
// ("Select Size") and colours ("Select Color", drawn as circles).
class ProductSizeSelector : public QWidget {
    Q_OBJECT

public:
    ProductSizeSelector(QStringList sizes, std::function<void(const QString&)> onChanged,
                        QWidget* parent = nullptr);
    int selectedIndex() const { return m_selected; }
    void select(int index);
    int chipCount() const { return static_cast<int>(m_chips.size()); }
    QString chipText(int index) const;

private:
    QStringList m_sizes;
    std::function<void(const QString&)> m_onChanged;
    std::vector<QPushButton*> m_chips;
    int m_selected = -1;
};

class ProductColorSelector : public QWidget {
    Q_OBJECT

public:
    ProductColorSelector(const QString& colors, std::function<void(const QString&)> onChanged,
                         QWidget* parent = nullptr);
    const std::vector<ProductColor>& colors() const { return m_colors; }
    int selectedIndex() const { return m_selected; }
    void select(int index);
    QColor fillOf(int index) const;

private:
    std::vector<ProductColor> m_colors;
    std::function<void(const QString&)> m_onChanged;
    std::vector<QPushButton*> m_circles;
    int m_selected = -1;
};

// "About this product" with the description, cut while collapsed, and "Show More" / "Show Less"
// for a text longer than 400 characters. HTML is drawn as rich text without scripts and without
// loading anything; its cut is made in the drawn text, so no tag or entity is split.
class ExpandableDescription : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLimit = 400;

    ExpandableDescription(const QString& description, bool isHtml, QWidget* parent = nullptr);
    bool isLong() const { return m_long; }
    bool isExpanded() const { return m_expanded; }
    void toggle();
    // The text drawn now, as plain text.
    QString shownText() const;
    // The drawn text of `html` cut after `limit` UTF-16 characters, as rich text.
    static QString cutHtml(const QString& html, int limit);
    // The number of drawn characters of `html`.
    static int renderedLength(const QString& html);

private:
    void refresh();

    QString m_description;
    bool m_isHtml = false;
    bool m_long = false;
    bool m_expanded = false;
    QTextBrowser* m_text = nullptr;
    QPushButton* m_more = nullptr;
    QWidget* m_fade = nullptr;
};

// A line of the price breakdown: the label at the left, "₹" and the value at the right.
class PriceDetailsRow : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString label;
        QString value;
        int fontWeight = 400;
        double fontSize = 12;
        QColor labelColor = QColor(0x61, 0x61, 0x61);
        std::optional<QColor> valueColor;
        std::optional<double> valueFontSize;
    };
    explicit PriceDetailsRow(Params params, QWidget* parent = nullptr);
    QString valueText() const;

private:
    QLabel* m_value = nullptr;
};

}  // namespace app
