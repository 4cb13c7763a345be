/*
 * Provides two sheets that offer extras during a purchase and return the answer through the
 * navigator. On the upsell sheet a tap on a row or its box goes to toggle(), which edits m_chosen;
 * refresh() then derives every box and the total from that list, so the widgets hold no choice of
 * their own. It pops a list of positions in the items passed to the constructor, so they mean
 * something only against that same order. The material offer sheet keeps no state and pops true or
 * false.
 */
#include "app/screens/course_purchase/purchase_offer_sheets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/ui/navigator.h"

namespace app {
namespace purchase_offer_sheets {

// Gives the same text for the number 499 and the string "499", which the price comparison further
// down relies on. Null becomes empty instead of the word "null".
QString offerText(const UpsellItem::Value& value) {
    if (!value || value->is_null()) return {};
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

QLabel* offerHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"sheetHeading"_qs);
    label->setStyleSheet(u"font-size: 18px; font-weight: 600;"_qs);
    return label;
}

QFrame* offerDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: #E0E0E0;"_qs);
    return line;
}

// The strike comes from the font and the style sheet sets just the colour.
QLabel* offerStruckLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setStrikeOut(true);
    label->setFont(font);
    label->setStyleSheet(u"color: grey;"_qs);
    return label;
}

// A row that toggles its item on a tap anywhere but the box (the box toggles by itself).
class UpsellTapRow : public QWidget {
public:
    // Takes a plain callback instead of a signal, so the class needs no Q_OBJECT. The callback may
    // be empty.
    UpsellTapRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Presses on the labels and the picture's surroundings land here. The base handler is not
    // called because it would ignore the event and pass it on to the parent.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

}  // namespace purchase_offer_sheets

using namespace purchase_offer_sheets;

// total works out the amount for the chosen items and is called again on every change; it may be
// empty.
UpsellSheet::UpsellSheet(std::vector<UpsellItem> items,
                         std::function<Money(const std::vector<UpsellItem>&)> total, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_total(std::move(total)) {
    setObjectName(u"UpsellSheet"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    const QString sign = Strings::rupeeSymbol();
    // Has no parent until setWidget() below hands it to the scroll area.
    auto* rows = new QWidget;
    auto* list = new QVBoxLayout(rows);
    list->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const UpsellItem& item = m_items[i];
        // Copied into both callbacks below, so each row keeps its own position after the loop
        // moves on.
        const int at = static_cast<int>(i);
        auto* row = new UpsellTapRow([this, at] { toggle(at); }, rows);
        row->setObjectName(u"upsellRow"_qs);
        auto* line = new QHBoxLayout(row);
        auto* box = new QCheckBox(row);
        box->setObjectName(u"upsellBox"_qs);
        // Must be clicked and not toggled: refresh() calls setChecked(), which emits toggled, and
        // that would call toggle() again. Qt has flipped the box by now, and refresh() sets it to
        // match m_chosen.
        connect(box, &QCheckBox::clicked, this, [this, at] { toggle(at); });
        line->addWidget(box);
        // Boxes are stored in item order, so refresh() can use one index for both.
        m_boxes.push_back(box);
        ImageBuilder::Params picture;
        picture.photo = offerText(item.image);
        picture.width = 60;
        picture.height = 40;
        line->addWidget(new ImageBuilder(std::move(picture), row));
        auto* title = new QLabel(offerText(item.title), row);
        title->setObjectName(u"upsellTitle"_qs);
        title->setWordWrap(true);
        // Caps the title at two lines plus 2 pixels: a line spacing of 18 gives 38.
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
        line->addWidget(title, 1);
        const QString price = offerText(item.price);
        auto* priceLabel = new QLabel(sign + price, row);
        priceLabel->setObjectName(u"upsellPrice"_qs);
        line->addWidget(priceLabel);
        // Compares the texts, not the amounts, so "499" and "499.0" count as different and the
        // list price is shown.
        if (price != offerText(item.discountPrice)) {
            auto* mrp = offerStruckLabel(sign + offerText(item.mrp), row);
            mrp->setObjectName(u"upsellMrp"_qs);
            line->addWidget(mrp);
        }
        list->addWidget(row);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    m_totalLabel = new QLabel(this);
    m_totalLabel->setObjectName(u"upsellTotal"_qs);
    m_totalLabel->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    column->addWidget(m_totalLabel);
    PrimaryButton::Params proceed;
    proceed.text = u"Proceed to Payment"_qs;
    proceed.isFullWidth = true;
    // The local Params variable hides the method, hence the explicit this.
    proceed.onPressed = [this] { this->proceed(); };
    auto* button = new PrimaryButton(std::move(proceed), this);
    button->setObjectName(u"upsellProceed"_qs);
    column->addWidget(button);
    // Shows the total for an empty choice from the start; it needs the boxes and the total label
    // in place.
    refresh();
}

// Keeps positions in the order they were ticked, without duplicates: ticking 2 and then 0 gives 2,
// 0, and a second tap on 2 leaves 0. An index outside the list changes nothing.
void UpsellSheet::toggle(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return;
    const auto found = std::find(m_chosen.begin(), m_chosen.end(), index);
    if (found != m_chosen.end())
        m_chosen.erase(found);
    else
        m_chosen.push_back(index);
    refresh();
}

// Returns copies in ticking order, not in list order. The positions need no check here because
// toggle() admits valid ones only.
std::vector<UpsellItem> UpsellSheet::chosen() const {
    std::vector<UpsellItem> items;
    for (int at : m_chosen) items.push_back(m_items[static_cast<std::size_t>(at)]);
    return items;
}

QString UpsellSheet::totalText() const { return m_totalLabel->text(); }

// Recomputes everything from m_chosen, so it can be called at any time after the constructor has
// built the widgets.
void UpsellSheet::refresh() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(std::find(m_chosen.begin(), m_chosen.end(), static_cast<int>(i)) !=
                               m_chosen.end());
    // Without a callback the label shows a default Money.
    const Money total = m_total ? m_total(chosen()) : Money();
    // The amount is in minor units, a hundred to the rupee: 49900 shows as 499.
    m_totalLabel->setText(u"Total Amount: "_qs + Strings::rupeeSymbol() +
                          QString::number(total.minor() / 100));
}

// Unlike the plan sheets, this one closes with nothing ticked as well and then pops an empty list.
void UpsellSheet::proceed() {
    QVariantList positions;
    for (int at : m_chosen) positions << at;
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop(positions);
}

// The offer is read during construction and not kept, since the answer is a plain yes or no. Its
// prices arrive as ready text and get just the currency sign in front.
MaterialOfferSheet::MaterialOfferSheet(Offer offer, QWidget* parent) : QWidget(parent) {
    setObjectName(u"MaterialOfferSheet"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(offerHeading(u"Get special discount on book(s)"_qs, this));
    column->addWidget(offerDivider(this));
    ImageBuilder::Params picture;
    picture.photo = offer.image;
    picture.aspectRatio = 16.0 / 9.0;
    picture.height = 180;
    column->addWidget(new ImageBuilder(std::move(picture), this));
    auto* title = new QLabel(offer.title, this);
    title->setObjectName(u"offerTitle"_qs);
    title->setWordWrap(true);
    column->addWidget(title);
    auto* prices = new QHBoxLayout;
    const QString sign = Strings::rupeeSymbol();
    auto* price = new QLabel(sign + offer.price, this);
    price->setObjectName(u"offerPrice"_qs);
    price->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    prices->addWidget(price);
    // An empty discount price leaves the label out, so no lone currency sign appears.
    if (!offer.discountPrice.isEmpty()) {
        auto* discount = new QLabel(sign + u" "_qs + offer.discountPrice, this);
        discount->setObjectName(u"offerDiscountPrice"_qs);
        discount->setStyleSheet(u"color: grey;"_qs);
        prices->addWidget(discount);
    }
    prices->addStretch(1);
    column->addLayout(prices);
    auto* buttons = new QHBoxLayout;
    SecondaryButton::Params skip;
    skip.text = u"Skip"_qs;
    // The navigator is looked up at the press, because the sheet need not be inside one while it
    // is being built. Outside a navigator the press does nothing.
    skip.onPressed = [this] {
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop(false);
    };
    auto* skipButton = new SecondaryButton(std::move(skip), this);
    skipButton->setObjectName(u"offerSkip"_qs);
    buttons->addWidget(skipButton, 1);
    PrimaryButton::Params add;
    add.text = u"Add"_qs;
    // Adds nothing by itself; true is the whole answer, as false is for "Skip".
    add.onPressed = [this] {
        if (auto* navigator = platform::Navigator::of(this)) navigator->pop(true);
    };
    auto* addButton = new PrimaryButton(std::move(add), this);
    addButton->setObjectName(u"offerAdd"_qs);
    buttons->addWidget(addButton, 1);
    column->addLayout(buttons);
}

}  // namespace app
