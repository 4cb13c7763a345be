/*
 * Draws one product as a card in one of two designs, with forFlavor() choosing between them. Both
 * keep the product, build their widgets in the constructor according to its stock, price or demo,
 * and open the product page from a button or from a left click released within the card. A
 * StoreCard can also take over another product through bind(), as long as that product needs the
 * same widgets. Button handlers hold the card and not the product, so they act on whatever
 * m_product is at the time of the press.
 */
#include "app/screens/store/store_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <array>
#include <cstdint>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/models/download_object.h"
#include "app/models/money.h"
#include "app/screens/store/product_info.h"
#include "app/screens/store/product_parts.h"
#include "app/screens/store/product_thumbnail_slider.h"
#include "app/ui/elided_text.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "app/screens/routes/store_routes.h"

namespace app {

StoreCard::StoreCard(StoreData product, QWidget* parent) : QFrame(parent), m_product(std::move(product)) {
    setObjectName(u"StoreCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#StoreCard { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    m_pictures = new ProductThumbnailSlider(QString::fromStdString(m_product.image), this);
    column->addWidget(m_pictures);
    m_title = new QLabel(QString::fromStdString(m_product.title), this);
    m_title->setObjectName(u"storeCardTitle"_qs);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(u"font-weight: bold; font-size: 15px;"_qs);
    column->addWidget(m_title);
    // The early return leaves this card without buy and demo buttons. bind() counts on that when
    // it decides whether a card can be reused.
    if (isOutOfStock()) {
        PrimaryButton::Params out;
        out.text = u"Out Of Stock"_qs;
        out.isFullWidth = true;
        out.isDisabled = true;
        out.onPressed = [] {};
        auto* button = new PrimaryButton(std::move(out), this);
        button->setObjectName(u"storeCardOutOfStock"_qs);
        column->addWidget(button);
        return;
    }
    auto* row = new QHBoxLayout;
    PrimaryButton::Params buy;
    buy.text = Strings::buy(u" Now"_qs);
    buy.onPressed = [this] { openProduct(); };
    auto* buyButton = new PrimaryButton(std::move(buy), this);
    buyButton->setObjectName(u"storeCardBuy"_qs);
    row->addWidget(buyButton, 1);
    if (hasDemo(m_product)) {
        row->addSpacing(10);
        PrimaryButton::Params demo;
        demo.text = u"View Demo"_qs;
        demo.onPressed = [this] { openDemo(); };
        auto* demoButton = new PrimaryButton(std::move(demo), this);
        demoButton->setObjectName(u"storeCardDemo"_qs);
        row->addWidget(demoButton, 1);
    }
    column->addLayout(row);
}

// Only the exact text "1" means out of stock; a missing value becomes an empty text and counts as
// in stock.
bool StoreCard::isOutOfStock(const StoreData& product) { return product.isOutOfStock.value_or("") == "1"; }

bool StoreCard::isOutOfStock() const { return isOutOfStock(m_product); }

bool StoreCard::hasDemo(const StoreData& product) {
    // Trimmed first, so a text of blanks alone does not bring up a demo button.
    return !QString::fromStdString(product.demoPdf).trimmed().isEmpty();
}

// Takes another product only if the widgets already built suit it: the stock state must match and,
// for a card in stock, so must the presence of a demo. Two products out of stock are not compared
// by demo, since neither has the button. False means the card is unchanged and the caller has to
// make another one.
bool StoreCard::bind(StoreData product) {
    if (isOutOfStock(product) != isOutOfStock() ||
        (!isOutOfStock() && hasDemo(product) != hasDemo(m_product)))
        return false;
    // This is the last check because it changes the picture when it succeeds. Placed before the
    // others, it could leave the new picture beside the old title after a refusal.
    if (!m_pictures->bind(QString::fromStdString(product.image))) return false;
    // The buttons read the product when pressed.
    m_product = std::move(product);
    // Reads from m_product because `product` has just been moved from.
    m_title->setText(QString::fromStdString(m_product.title));
    return true;
}

void StoreCard::openProduct() {
    // Clicks on the card itself also arrive here through mouseReleaseEvent(), so the disabled
    // button alone would not keep the page closed.
    if (isOutOfStock()) return;
    navigate(this, ProductInfoRoute{.product = m_product});
}

void StoreCard::openDemo() {
    navigate(this, MyPDFViewerRoute{.group = CourseWiseDownloadData::others(),
                                    .title = QString::fromStdString(m_product.title),
                                    .id = QString::fromStdString(m_product.id),
                                    .url = QString::fromStdString(m_product.demoPdf)});
}

QWidget* StoreCard::forFlavor(const StoreData& product, QWidget* parent) {
    if (FlavorConfig::instance().flavor == Flavors::orvallis) return new OrvallisStoreCard(product, parent);
    return new StoreCard(product, parent);
}

void StoreCard::mouseReleaseEvent(QMouseEvent* event) {
    // The release has to fall inside the card, so dragging out before letting go cancels the
    // click. Other mouse buttons only reach the base class.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openProduct();
    QFrame::mouseReleaseEvent(event);
}

namespace orvallis_store_card {

constexpr int kHeadHeight = 133;
const QString kPlaceholder = u"assets/images/flavors/orvallis/store_placeholder.png"_qs;

// A blank image text gives a label with the placeholder tinted in the accent colour, anything else
// an ImageBuilder. The two share only their base type, hence the QWidget returned; either way it
// belongs to `parent`.
QWidget* headPicture(const StoreData& product, const QColor& accent, QWidget* parent) {
    const QString image = QString::fromStdString(product.image);
    if (image.trimmed().isEmpty()) {
        auto* placeholder = new QLabel(parent);
        placeholder->setObjectName(u"orvallisStorePlaceholder"_qs);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setPixmap(AssetHelper::tinted(kPlaceholder, accent).pixmap(QSize(72, 72)));
        return placeholder;
    }
    ImageBuilder::Params params;
    params.photo = image;  // the whole text is one link on this card
    params.height = 90;
    params.fit = BoxFit::contain;
    params.radius = 0;
    auto* picture = new ImageBuilder(std::move(params), parent);
    picture->setObjectName(u"orvallisStorePicture"_qs);
    return picture;
}

}  // namespace orvallis_store_card

using namespace orvallis_store_card;

OrvallisStoreCard::OrvallisStoreCard(StoreData product, QWidget* parent)
    : QFrame(parent), m_product(std::move(product)) {
    setObjectName(u"OrvallisStoreCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#OrvallisStoreCard { background: white; border: 1px solid #E0E0E0; border-radius: 14px; }"_qs);
    // The colours follow from the id alone, so a product keeps them wherever it stands in the
    // list.
    const Palette colours = palette(paletteIndex(m_product.id));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);

    auto* head = new QWidget(this);
    head->setObjectName(u"orvallisStoreHead"_qs);
    head->setAttribute(Qt::WA_StyledBackground);
    head->setFixedHeight(kHeadHeight);
    head->setStyleSheet(
        u"#orvallisStoreHead { background: %1; border-top-left-radius: 14px; "
        "border-top-right-radius: 14px; }"_qs.arg(colours.background.name()));
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(10, 8, 10, 8);
    auto* headRow = new QHBoxLayout;
    // A bought product gets no discount badge. An empty text skips the label, and the stretch
    // below still pushes the share widget to the right edge.
    const QString badge = isBought(m_product) ? QString() : ProductInfo::badgeText(m_product);
    if (!badge.isEmpty()) {
        auto* discount = new QLabel(badge, head);
        discount->setObjectName(u"orvallisStoreDiscount"_qs);
        discount->setStyleSheet(
            u"background: #2E7D32; color: white; border-radius: 6px; padding: 2px 6px; font-weight: bold;"_qs);
        headRow->addWidget(discount);
    }
    headRow->addStretch(1);
    headRow->addWidget(UIHelper::buildShareWidget(false, QString::fromStdString(m_product.id)));
    headColumn->addLayout(headRow);
    headColumn->addWidget(headPicture(m_product, colours.accent, head), 1, Qt::AlignCenter);
    column->addWidget(head);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(6);
    auto* title = new ElidedText(QString::fromStdString(m_product.title), 2, this);
    title->setObjectName(u"orvallisStoreTitle"_qs);
    title->setStyleSheet(u"font-weight: bold; font-size: 15px;"_qs);
    body->addWidget(title);

    const QString price = ProductPrices::textOf(m_product.price);
    const QString mrp = ProductPrices::textOf(m_product.mrp);
    auto* priceRow = new QHBoxLayout;
    // The parsed value only decides whether to show a price; the label carries the text as it
    // came. A price that is no number, zero or negative leaves the row with nothing but its
    // stretch, and the list price is left out with it.
    const std::optional<Money> priceValue = Money::parse(price.toStdString());
    if (priceValue && *priceValue > Money()) {
        auto* shown = new QLabel(Strings::rupeeSymbol() + price, this);
        shown->setObjectName(u"orvallisStorePrice"_qs);
        shown->setStyleSheet(u"font-weight: bold; color: %1;"_qs.arg(colours.accent.name()));
        priceRow->addWidget(shown);
        if (UIHelper::isDiscoutValid(mrp, price)) {
            auto* listPrice = new QLabel(Strings::rupeeSymbol() + mrp, this);
            listPrice->setObjectName(u"orvallisStoreMrp"_qs);
            // font() returns a const reference, so the strike-out is set on a copy that is then
            // given back to the label.
            QFont struck = listPrice->font();
            struck.setStrikeOut(true);
            listPrice->setFont(struck);
            listPrice->setStyleSheet(u"color: grey;"_qs);
            priceRow->addSpacing(6);
            priceRow->addWidget(listPrice);
        }
    }
    priceRow->addStretch(1);
    body->addLayout(priceRow);

    QWidget* button = nullptr;
    // The order of these cases matters: out of stock is asked first, so a bought product that is
    // out of stock shows the grey button and not "View".
    if (m_product.isOutOfStock.value_or("") == "1") {
        PrimaryButton::Params out;
        out.text = u"Out Of Stock"_qs;
        out.isFullWidth = true;
        out.color = QColor(u"#9E9E9E"_qs);
        out.onPressed = [] {};
        button = new PrimaryButton(std::move(out), this);
        button->setObjectName(u"orvallisStoreOutOfStock"_qs);
    } else if (isBought(m_product)) {
        SecondaryButton::Params view;
        view.text = u"View"_qs;
        view.isFullWidth = true;
        view.onPressed = [this] { openProduct(); };
        button = new SecondaryButton(std::move(view), this);
        button->setObjectName(u"orvallisStoreView"_qs);
    } else {
        PrimaryButton::Params buy;
        buy.text = Strings::buy();
        buy.isFullWidth = true;
        buy.color = QColor(Qt::black);
        buy.onPressed = [this] { openProduct(); };
        button = new PrimaryButton(std::move(buy), this);
        button->setObjectName(u"orvallisStoreBuy"_qs);
    }
    body->addWidget(button);
    column->addLayout(body);
}

// Turns an id into 0 to 3, the same on every run, so a product's colours do not change between
// starts. Four divides the 32-bit range, so only the low two bits count: for the id "2" they go
// from 1 to 3 by the exclusive or, then to 9 % 4 = 1 by the multiplication, which is pink.
int OrvallisStoreCard::paletteIndex(const std::string& id) {
    // FNV-1a over the id's bytes: unlike qHash it has no per-process seed.
    std::uint32_t hash = 2166136261u;
    // Read as unsigned because a plain char may be signed, and a byte above 127 would then flip
    // the upper 24 bits of the hash as well.
    for (const unsigned char byte : id) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return static_cast<int>(hash % 4u);
}

OrvallisStoreCard::Palette OrvallisStoreCard::palette(int index) {
    static const std::array<Palette, 4> kPalettes{{
        {QColor(u"#FFE8D2"_qs), QColor(u"#EF6C00"_qs)},  // light orange
        {QColor(u"#FCE4EC"_qs), QColor(u"#D81B60"_qs)},  // pink
        {QColor(u"#E3F2FD"_qs), QColor(u"#1E88E5"_qs)},  // blue
        {QColor(u"#E8F5E9"_qs), QColor(u"#2E7D32"_qs)},  // green
    }};
    // Brings any index into the table, negative ones too: -1 % 4 is -1, adding 4 gives 3, and that
    // is green; 5 gives 1. The 4 here, the array's size and the modulus in paletteIndex() have to
    // change together.
    return kPalettes[static_cast<std::size_t>(((index % 4) + 4) % 4)];
}

bool OrvallisStoreCard::isBought(const StoreData& product) {
    // Compares the text form, so only an exact 1 counts as bought; an empty text, which is what
    // null gives, does not.
    return ProductPrices::textOf(product.isPaid) == u"1"_qs;
}

void OrvallisStoreCard::openProduct() { navigate(this, ProductInfoRoute{.product = m_product}); }

void OrvallisStoreCard::mouseReleaseEvent(QMouseEvent* event) {
    // The same rule as on the other card: a left release inside the frame opens the page, and the
    // event then goes on to QFrame.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openProduct();
    QFrame::mouseReleaseEvent(event);
}

}  // namespace app
