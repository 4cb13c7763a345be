/*
 * Builds the widgets a product page is put together from, and the text, colour and price rules
 * beneath them. The selectors keep their own choice, redraw themselves and tell their owner
 * through a callback handed over at construction, so they need to know nothing of the page. Colour
 * text is read once, when the colour selector is made, and each circle's fill is worked out from
 * it on every redraw. The description measures its text first, decides whether it counts as long,
 * and then leaves all drawing to refresh(). Prices stay text until a total is needed, and the
 * total goes back to text.
 */
#include "app/screens/store/product_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/models/money.h"

namespace app {
namespace product_parts {

// Rich text that loads nothing: no pictures, no style sheets, from anywhere.
class QuietBrowser : public QTextBrowser {
public:
    // Scroll bars are off because ExpandableDescription::refresh() sets the height from the text
    // itself. With both ways of opening links turned off, a click on one does not leave the
    // description.
    explicit QuietBrowser(QWidget* parent) : QTextBrowser(parent) {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setStyleSheet(u"QTextBrowser { background: transparent; color: #616161; }"_qs);
    }
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// A document that loads nothing either, for measuring and cutting.
class QuietDocument : public QTextDocument {
public:
    QuietDocument() = default;

protected:
    // The base version would try to read the URL as a local file; with this one a picture named in
    // the HTML simply has no data while the text is measured or cut.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Returns a box owned by `parent`, with the heading above a row that scrolls sideways. `chips`
// comes without a parent and is taken over by the scroll area in setWidget(), so its layout must
// already be set by then, as both selectors do.
QWidget* chipStrip(const QString& heading, QWidget* chips, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 8, 16, 8);
    auto* title = new QLabel(heading, box);
    title->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    column->addWidget(title);
    auto* scroll = new QScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One fixed height serves both users of the strip, circles of 50 pixels and chips at least 40
    // high, so a change of either size has to be weighed against this number.
    scroll->setFixedHeight(58);
    scroll->setWidget(chips);
    column->addWidget(scroll);
    return box;
}

}  // namespace product_parts

using namespace product_parts;

// A string is returned bare because dump() would put quotes around it. The number 499.5 becomes
// 499.5 through dump(), and null gives an empty text. Booleans, lists and objects also reach
// dump() and come out as their JSON text.
QString ProductPrices::textOf(const nlohmann::ordered_json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QString ProductPrices::textOf(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// Adds in minor units, a hundred to the whole: a unit price of 199.50 is 19950, three of them are
// 59850, and 40.00 shipping makes 63850, shown as 639. If either text does not parse the result is
// nullopt, which a caller can tell from a total of zero.
std::optional<QString> ProductPrices::totalPrice(const QString& priceWithoutShipping,
                                                 const QString& shippingPrice, int quantity) {
    const std::optional<Money> unit = Money::parse(priceWithoutShipping.toStdString());
    const std::optional<Money> shipping = Money::parse(shippingPrice.toStdString());
    if (!unit || !shipping) return std::nullopt;
    const Money total =
        (*shipping + Money::fromMinor(unit->minor() * quantity)).rounded(Money::Rounding::nearestHalfAway);
    // Rounding has to come before this integer division, which only cuts the fraction off: 63850 /
    // 100 on its own would give 638.
    return QString::number(total.minor() / 100);
}

std::vector<ProductColor> parseColorObjects(const QString& colors) {
    std::vector<ProductColor> found;
    const QString text = colors.trimmed();
    if (text.isEmpty()) return found;
    // The null callback and the false turn exceptions off, so malformed text comes back as a
    // discarded value and gives an empty list instead of a throw.
    const nlohmann::ordered_json decoded = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_array()) return found;
    for (const nlohmann::ordered_json& element : decoded) {
        if (!element.is_object()) continue;
        ProductColor color;
        // Pairing each key with the field it fills lets one loop body read both. A missing or null
        // key leaves its field empty and the colour is still kept; an empty hexCode is later drawn
        // black by parseHexColor().
        for (const auto& [key, member] : {std::pair<const char*, QString*>{"value", &color.value},
                                          std::pair<const char*, QString*>{"hexCode", &color.hexCode}}) {
            if (!element.contains(key) || element[key].is_null()) continue;
            // Returning here drops the half-read colour and everything after it: of three objects
            // whose second has the number 5 as its hexCode, only the first is returned.
            if (!element[key].is_string()) return found;  // the reading ends here
            *member = QString::fromStdString(element[key].get<std::string>());
        }
        found.push_back(std::move(color));
    }
    return found;
}

// "#FF5722" loses its # and gains FF in front, so it is read as FFFF5722, opaque. "80FF5722"
// already has eight digits and keeps its alpha of 80. Shorter forms are not widened: "#FFF" is
// read as 00000FFF, whose alpha is 0.
QColor parseHexColor(const QString& text) {
    QString digits = text;
    digits.remove(u'#');
    digits = digits.trimmed();
    if (digits.size() == 6) digits.prepend(u"FF"_qs);
    bool ok = false;
    // A number too large for 64 bits clears `ok` and ends as black. Between 9 and 16 digits the
    // reading succeeds, and the mask below keeps the last eight.
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok || digits.isEmpty()) return QColor(Qt::black);
    const auto argb = static_cast<quint32>(value & 0xFFFFFFFFull);
    return QColor::fromRgba(argb);
}

// --- Quantity ----------------------------------------------------------------------------------

ProductQuantitySelector::ProductQuantitySelector(std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)) {
    setObjectName(u"ProductQuantitySelector"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->addWidget(new QLabel(u"Quantity"_qs, this));
    row->addStretch(1);
    const auto button = [this](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFixedSize(36, 41);
        b->setStyleSheet(u"QPushButton { background: #EEEEEE; border-radius: 6px; font-size: 18px; }"_qs);
        return b;
    };
    QPushButton* minus = button(u"\u2212"_qs, u"quantityMinus"_qs);
    connect(minus, &QPushButton::clicked, this, &ProductQuantitySelector::decrease);
    row->addWidget(minus);
    // The "1" matches the initial m_quantity. The callback is not run for it, so an owner that
    // keeps its own count has to start at 1 as well.
    m_label = new QLabel(u"1"_qs, this);
    m_label->setObjectName(u"quantityValue"_qs);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumWidth(40);
    m_label->setStyleSheet(u"font-size: 20px; font-weight: 600;"_qs);
    row->addWidget(m_label);
    QPushButton* plus = button(u"+"_qs, u"quantityPlus"_qs);
    connect(plus, &QPushButton::clicked, this, &ProductQuantitySelector::increase);
    row->addWidget(plus);
}

// Count and label change before the callback runs, so a listener that asks quantity() gets the new
// value. The callback is tested first because calling an empty std::function throws.
void ProductQuantitySelector::increase() {
    ++m_quantity;
    m_label->setText(QString::number(m_quantity));
    if (m_onChanged) m_onChanged(m_quantity);
}

void ProductQuantitySelector::decrease() {
    // At 1 the press is dropped before anything changes, and the listener is not told, so it hears
    // of real changes only.
    if (m_quantity <= 1) return;
    --m_quantity;
    m_label->setText(QString::number(m_quantity));
    if (m_onChanged) m_onChanged(m_quantity);
}

// --- Sizes and colours -------------------------------------------------------------------------

ProductSizeSelector::ProductSizeSelector(QStringList sizes, std::function<void(const QString&)> onChanged,
                                         QWidget* parent)
    : QWidget(parent), m_sizes(std::move(sizes)), m_onChanged(std::move(onChanged)) {
    setObjectName(u"ProductSizeSelector"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without sizes the widget stays empty, heading included; chipCount() is then 0 and select()
    // refuses every index.
    if (m_sizes.isEmpty()) return;
    auto* chips = new QWidget;
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_sizes.size(); ++i) {
        auto* chip = new QPushButton(m_sizes[i], chips);
        chip->setObjectName(u"sizeChip"_qs);
        chip->setMinimumHeight(40);
        // The index is captured by value and serves for both m_sizes and m_chips, which are filled
        // in step. Reordering one without the other would report the wrong size for a tap.
        connect(chip, &QPushButton::clicked, this, [this, i] { select(i); });
        row->addWidget(chip);
        m_chips.push_back(chip);
    }
    row->addStretch(1);
    layout->addWidget(chipStrip(u"Select Size"_qs, chips, this));
    // Draws all chips unselected without going through select(), so no callback runs and
    // m_selected stays -1 until a choice is made.
    for (int i = 0; i < chipCount(); ++i)
        m_chips[static_cast<std::size_t>(i)]->setStyleSheet(
            u"QPushButton { background: white; color: black; border: 1px solid black; border-radius: 8px;"
            " padding: 4px 14px; font-size: 16px; font-weight: 500; }"_qs);
}

QString ProductSizeSelector::chipText(int index) const {
    return index >= 0 && index < m_sizes.size() ? m_sizes[index] : QString();
}

// The callback runs before m_selected changes, so a listener must use the text it is passed:
// selectedIndex() still gives the earlier choice at that moment. Choosing the same chip again
// reports it again. An index out of range does nothing.
void ProductSizeSelector::select(int index) {
    if (index < 0 || index >= chipCount()) return;
    if (m_onChanged) m_onChanged(m_sizes[index]);
    m_selected = index;
    // Every chip is restyled, which returns the earlier choice to white without having to remember
    // which one it was.
    for (int i = 0; i < chipCount(); ++i) {
        const bool chosen = i == m_selected;
        m_chips[static_cast<std::size_t>(i)]->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: %1; color: %2; border: 1px solid black; border-radius: 8px;"
                " padding: 4px 14px; font-size: 16px; font-weight: 500; }")
                .arg(chosen ? u"black"_qs : u"white"_qs, chosen ? u"white"_qs : u"black"_qs));
    }
}

ProductColorSelector::ProductColorSelector(const QString& colors,
                                           std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_colors(parseColorObjects(colors)), m_onChanged(std::move(onChanged)) {
    setObjectName(u"ProductColorSelector"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_colors.empty()) return;
    auto* circles = new QWidget;
    auto* row = new QHBoxLayout(circles);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        auto* circle = new QPushButton(circles);
        circle->setObjectName(u"colorCircle"_qs);
        circle->setFixedSize(50, 50);
        circle->setToolTip(m_colors[i].value);
        connect(circle, &QPushButton::clicked, this, [this, i] { select(static_cast<int>(i)); });
        row->addWidget(circle);
        m_circles.push_back(circle);
    }
    row->addStretch(1);
    layout->addWidget(chipStrip(u"Select Color"_qs, circles, this));
    // Draws the circles for the first time with nothing chosen: for -1, select() skips both the
    // callback and the assignment and goes straight to the styling.
    select(-1);
}

// An index outside the list gives an invalid QColor, not black, so it can be told apart from a
// listed colour whose text could not be read.
QColor ProductColorSelector::fillOf(int index) const {
    if (index < 0 || index >= static_cast<int>(m_colors.size())) return {};
    return parseHexColor(m_colors[static_cast<std::size_t>(index)].hexCode);
}

void ProductColorSelector::select(int index) {
    // Only the upper bound is refused. A negative index must get through to the redraw, which the
    // constructor relies on; it does not clear an earlier choice.
    if (index >= static_cast<int>(m_colors.size())) return;
    if (index >= 0) {
        if (m_onChanged) m_onChanged(m_colors[static_cast<std::size_t>(index)].value);
        m_selected = index;
    }
    for (std::size_t i = 0; i < m_circles.size(); ++i) {
        const bool chosen = static_cast<int>(i) == m_selected;
        // HexArgb carries the alpha into the style sheet, where a plain name() would lose it. The
        // radius of 25 is half the fixed size of 50, which makes the button round; the two have to
        // change together.
        m_circles[i]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border-radius: 25px; border: %2; }")
                .arg(fillOf(static_cast<int>(i)).name(QColor::HexArgb),
                     chosen ? u"3px solid #FFC107"_qs : u"1px solid black"_qs));
    }
}

// --- Description -------------------------------------------------------------------------------

int ExpandableDescription::renderedLength(const QString& html) {
    QuietDocument document;
    document.setHtml(html);
    // characterCount() includes the paragraph separator that even an empty document has, so one is
    // taken off: the word "Hi" in bold counts 3 and gives 2.
    return std::max(0, document.characterCount() - 1);
}

// Lets Qt parse the HTML, deletes the drawn characters past the limit and writes the document out
// again, so the result is well formed wherever the cut falls. Even uncut text comes back as Qt's
// own HTML and will not equal the input.
QString ExpandableDescription::cutHtml(const QString& html, int limit) {
    QuietDocument document;
    document.setHtml(html);
    const int length = std::max(0, document.characterCount() - 1);
    if (length <= limit) return document.toHtml();
    int at = limit;
    // Never between the halves of a character outside the basic plane.
    const QString plain = document.toRawText();
    // The raw text has one UTF-16 unit per cursor position, so at - 1 is the unit just before the
    // cut. With a limit of 400 and an emoji in units 399 and 400, the cut moves back to 399 and
    // the emoji goes as a whole.
    if (at > 0 && at < plain.size() && plain.at(at - 1).isHighSurrogate()) --at;
    QTextCursor cursor(&document);
    // The first call puts the anchor at the cut; the move with KeepAnchor then selects from there
    // to the end.
    cursor.setPosition(at);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return document.toHtml();
}

ExpandableDescription::ExpandableDescription(const QString& description, bool isHtml, QWidget* parent)
    : QWidget(parent), m_description(description), m_isHtml(isHtml) {
    setObjectName(u"ExpandableDescription"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#ExpandableDescription { background: white; border-radius: 10px; }"_qs);
    // HTML is measured by what is drawn, so long markup around a short text does not count.
    // Exactly 400 is not long. The answer is fixed here, and m_more stays null when it is false.
    m_long = (isHtml ? renderedLength(description) : static_cast<int>(description.size())) > kLimit;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(u"About this product"_qs, this);
    heading->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    column->addWidget(heading);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: #E0E0E0;"_qs);
    column->addWidget(line);
    m_text = new QuietBrowser(this);
    m_text->setObjectName(u"descriptionText"_qs);
    column->addWidget(m_text);
    // The fade is a child of the text view and in no layout, so it lies over the text and
    // refresh() has to place it by hand. Mouse events pass through it to the text.
    m_fade = new QWidget(m_text);
    m_fade->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setStyleSheet(
        u"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(255,255,255,0), stop:1 white);"_qs);
    if (m_long) {
        m_more = new QPushButton(this);
        m_more->setObjectName(u"descriptionMore"_qs);
        m_more->setFlat(true);
        m_more->setStyleSheet(u"QPushButton { color: #D32F2F; border: none; }"_qs);
        connect(m_more, &QPushButton::clicked, this, &ExpandableDescription::toggle);
        column->addWidget(m_more, 0, Qt::AlignHCenter);
    }
    // Has to come last, since refresh() uses m_text and m_fade and sets the label of m_more.
    refresh();
}

void ExpandableDescription::toggle() {
    m_expanded = !m_expanded;
    refresh();
}

QString ExpandableDescription::shownText() const { return m_text->toPlainText(); }

void ExpandableDescription::refresh() {
    // Only HTML is cut at kLimit. Plain text is set whole, and while collapsed it is limited by
    // the height alone.
    if (m_isHtml)
        m_text->setHtml(m_expanded || !m_long ? m_description : cutHtml(m_description, kLimit));
    else
        m_text->setPlainText(m_description);
    const bool collapsed = m_long && !m_expanded;
    // The width must be set before the height is read, because the document breaks its lines to
    // this width and its height follows from them.
    m_text->document()->setTextWidth(std::max(100, m_text->viewport()->width()));
    const int natural = static_cast<int>(m_text->document()->size().height()) + 8;
    // With a natural height of 650 the view is 200 high while collapsed and 650 when expanded; a
    // natural height of 10 is raised to 24.
    m_text->setFixedHeight(std::min(collapsed ? 200 : 10000, std::max(24, natural)));
    if (m_more) m_more->setText(m_expanded ? u"Show Less"_qs : u"Show More"_qs);
    m_fade->setVisible(collapsed);
    // Reads the height just fixed above, so it must stay after it: at 200 the fade starts at 110
    // and covers the bottom 90 pixels.
    m_fade->setGeometry(0, std::max(0, m_text->height() - 90), m_text->width(), 90);
}

// --- Price lines -------------------------------------------------------------------------------

PriceDetailsRow::PriceDetailsRow(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(u"PriceDetailsRow"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 5, 0, 0);
    const auto style = [](const QColor& color, double size, int weight) {
        return QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
            .arg(color.name())
            .arg(size)
            .arg(weight);
    };
    auto* label = new QLabel(params.label, this);
    label->setStyleSheet(style(params.labelColor, params.fontSize, params.fontWeight));
    row->addWidget(label);
    row->addStretch(1);
    // The currency sign is added here, so params.value must come without it, while valueText()
    // returns it included.
    m_value = new QLabel(Strings::rupeeSymbol() + params.value, this);
    m_value->setObjectName(u"priceValue"_qs);
    // The value takes the label's colour and size unless it was given its own; the weight is
    // shared by both.
    m_value->setStyleSheet(style(params.valueColor.value_or(params.labelColor),
                                 params.valueFontSize.value_or(params.fontSize), params.fontWeight));
    row->addWidget(m_value);
}

QString PriceDetailsRow::valueText() const { return m_value->text(); }

}  // namespace app
