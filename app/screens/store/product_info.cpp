/*
 * Shows a product's page and leads from it to the order form. ProductInfo builds the whole page in
 * its constructor, and the selectors then write the quantity, color and size into members through
 * callbacks. A new quantity replaces just the total row, and placeOrder() hands the current
 * choices to the form's route. ProductInfoById serves callers that have only an id: it loads the
 * product through a bloc and swaps its pane between a blank widget, the page and an error with a
 * retry.
 */
#include "app/screens/store/product_info.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/models/money.h"
#include "app/screens/store/product_parts.h"
#include "app/screens/store/product_thumbnail_slider.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/media_details.h"
#include "app/ui/primary_button.h"
#include "app/ui/state_pane.h"
#include "platform/ui/navigator.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/store_routes.h"

namespace app {
namespace product_info {

QFrame* productDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: #E0E0E0;"_qs);
    return line;
}

// The style is tied to the object name, so the white background and round corners stay on the box
// and don't spread to its children. The name therefore has to work as a style sheet id, without
// spaces. WA_StyledBackground asks Qt to paint that background for the widget.
QWidget* productBox(QWidget* parent, const QString& name) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#"_qs + name + u" { background: white; border-radius: 10px; }"_qs);
    return box;
}

// Starts from the label's own font so that only the strike-out changes; family and size stay as
// inherited.
QLabel* productStruck(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setStrikeOut(true);
    label->setFont(font);
    label->setStyleSheet(u"color: grey;"_qs);
    return label;
}

}  // namespace product_info

using namespace product_info;

// An empty result means no badge, and the constructor then creates no label. Mind the argument
// order: the validity check takes the list price first, the percentage takes the selling price
// first. A percentage of "25" reads "25% Off".
QString ProductInfo::badgeText(const StoreData& product) {
    const QString price = ProductPrices::textOf(product.price);
    const QString mrp = ProductPrices::textOf(product.mrp);
    if (!UIHelper::isDiscoutValid(mrp, price)) return {};
    return UIHelper::calculateDiscountPercentage(price, mrp) + u"% Off"_qs;
}

// Everything but the total row is built once here from m_product, so a changed product needs a new
// widget. The parameter has been moved from by the time the body runs, which is why the code reads
// m_product.
ProductInfo::ProductInfo(StoreData product, QWidget* parent)
    : QWidget(parent), m_product(std::move(product)) {
    setObjectName(u"ProductInfo"_qs);
    const QString price = ProductPrices::textOf(m_product.price);
    const QString mrp = ProductPrices::textOf(m_product.mrp);
    const QString sign = Strings::rupeeSymbol();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(12);

    // The pictures beside (or above) the price, quantity, choices and breakdown.
    QWidget* pictures = productBox(content, u"productPictures"_qs);
    auto* shadow = new QGraphicsDropShadowEffect(pictures);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 30));
    // The widget takes ownership of the effect, so it needs no deleting.
    pictures->setGraphicsEffect(shadow);
    auto* picturesColumn = new QVBoxLayout(pictures);
    picturesColumn->setContentsMargins(12, 12, 12, 12);
    auto* slider = new ProductThumbnailSlider(QString::fromStdString(m_product.image), pictures);
    picturesColumn->addWidget(slider);
    if (const QString badge = badgeText(m_product); !badge.isEmpty()) {
        // The badge is a child of the slider but sits in no layout, so it has to be placed by
        // hand, and raise() puts it above the slider's other children.
        auto* label = new QLabel(badge, slider);
        label->setObjectName(u"productBadge"_qs);
        label->setStyleSheet(u"background: #2E7D32; color: white; border-radius: 6px; padding: 2px 8px;"_qs);
        label->move(8, 8);
        label->raise();
    }
    auto* details = new QWidget(content);
    auto* detailsColumn = new QVBoxLayout(details);
    detailsColumn->setContentsMargins(0, 0, 0, 0);
    detailsColumn->setSpacing(12);
    QWidget* card = productBox(details, u"productCard"_qs);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 12, 12, 12);
    cardColumn->addWidget(new QLabel(u"Price"_qs, card));
    auto* priceRow = new QHBoxLayout;
    // A free product shows its price too, "₹0": an empty row reads as a page that failed.
    const std::optional<Money> priceValue = Money::parse(price.toStdString());
    // A price that can't be parsed, or one below zero, gets no label at all; the row itself stays,
    // so the card keeps its structure.
    if (priceValue && *priceValue >= Money()) {
        auto* shown = new QLabel(sign + price, card);
        shown->setObjectName(u"productPrice"_qs);
        shown->setStyleSheet(u"font-size: 22px; font-weight: bold;"_qs);
        priceRow->addWidget(shown);
    }
    priceRow->addSpacing(8);
    // The struck list price appears under the same condition as the badge on the picture, so the
    // two show up or stay away together.
    if (UIHelper::isDiscoutValid(mrp, price)) {
        auto* listPrice = productStruck(sign + mrp, card);
        listPrice->setObjectName(u"productStruckPrice"_qs);
        priceRow->addWidget(listPrice);
    }
    priceRow->addStretch(1);
    cardColumn->addLayout(priceRow);
    cardColumn->addWidget(productDivider(card));
    cardColumn->addWidget(new ProductQuantitySelector([this](int quantity) { setQuantity(quantity); }, card));
    detailsColumn->addWidget(card);

    const QString description = QString::fromStdString(m_product.description);
    detailsColumn->addWidget(new ExpandableDescription(description, UIHelper::isHTML(description), details));
    const QString colors = ProductPrices::textOf(m_product.colors);
    // A blank list adds no selector, so m_color keeps its starting value and goes into the order
    // like that. The sizes below follow the same rule.
    if (!colors.trimmed().isEmpty())
        detailsColumn->addWidget(new ProductColorSelector(
            colors, [this](const QString& value) { m_color = value; }, details));
    const QString sizes = QString::fromStdString(m_product.sizes);
    // The sizes come as one comma-separated text: "S,M,L" gives the selector three entries. The
    // blank test comes first because splitting an empty text still yields one empty entry.
    if (!sizes.trimmed().isEmpty())
        detailsColumn->addWidget(new ProductSizeSelector(
            sizes.split(u','), [this](const QString& value) { m_size = value; }, details));

    // The breakdown.
    QWidget* breakdown = productBox(details, u"priceBreakdown"_qs);
    auto* lines = new QVBoxLayout(breakdown);
    lines->setContentsMargins(16, 12, 16, 12);
    auto* heading = new QLabel(u"Price Breakdown"_qs, breakdown);
    heading->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    lines->addWidget(heading);
    lines->addWidget(productDivider(breakdown));
    auto* mrpRow = new QHBoxLayout;
    mrpRow->addWidget(new QLabel(u"MRP"_qs, breakdown));
    mrpRow->addStretch(1);
    auto* off = new QLabel(UIHelper::calculateDiscountPercentage(price, mrp) + u"% Off  "_qs, breakdown);
    off->setObjectName(u"mrpOff"_qs);
    off->setStyleSheet(u"color: #D32F2F;"_qs);
    mrpRow->addWidget(off);
    auto* mrpValue = productStruck(mrp, breakdown);
    mrpValue->setObjectName(u"mrpValue"_qs);
    mrpRow->addWidget(mrpValue);
    lines->addLayout(mrpRow);
    const QColor grey(0x75, 0x75, 0x75);
    // Shows the price without shipping, not the price from the card above, because this line and
    // the shipping line are the two amounts the total is worked out from. The designated
    // initializers must keep the order in which the row's fields are declared, or the code won't
    // compile.
    lines->addWidget(new PriceDetailsRow({.label = u"Price"_qs,
                                          .value = QString::fromStdString(m_product.priceWithoutShipping),
                                          .fontSize = 12,
                                          .labelColor = grey,
                                          .valueFontSize = 14},
                                         breakdown));
    lines->addWidget(new PriceDetailsRow({.label = u"Shipping Price"_qs,
                                          .value = QString::fromStdString(m_product.shippingPrice),
                                          .fontSize = 12,
                                          .labelColor = grey,
                                          .valueFontSize = 14},
                                         breakdown));
    lines->addWidget(productDivider(breakdown));
    // An empty box that holds the total's place in the breakdown. setQuantity() fills it and swaps
    // its content, so the row can be replaced without working out its position among the other
    // lines.
    m_totalHolder = new QWidget(breakdown);
    auto* totalBox = new QVBoxLayout(m_totalHolder);
    totalBox->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(m_totalHolder);
    detailsColumn->addWidget(breakdown);
    column->addWidget(new MediaDetails(pictures, details, content));
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    // Lets the content follow the width of the view; without it the content would keep its own
    // size instead of growing with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The child selectors step from the scroll area through its viewport to the content widget,
    // giving it the same grey as the scaffold. The white boxes lie deeper and keep their own
    // style.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: #F5F5F5; }"_qs);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    // The stretch gives the scroll area all the spare height, so the order bar below keeps its
    // size and stays in view while the page scrolls.
    bodyColumn->addWidget(scroll, 1);
    bodyColumn->addWidget(productDivider(body));
    auto* bar = new QWidget(body);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 16, 8);
    PrimaryButton::Params order;
    order.text = u"Place Order"_qs;
    order.isFullWidth = true;
    order.onPressed = [this] { placeOrder(); };
    auto* orderButton = new PrimaryButton(std::move(order), bar);
    orderButton->setObjectName(u"placeOrder"_qs);
    barRow->addWidget(orderButton);
    bodyColumn->addWidget(bar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CustomScaffold::Params frame;
    frame.body = body;
    frame.title = QString::fromStdString(m_product.title);
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    layout->addWidget(new CustomScaffold(std::move(frame), this));
    // Has to come after m_totalHolder and its layout exist. It creates the first total row, so the
    // page opens with the total for one piece.
    setQuantity(1);
}

// Worked out afresh from the two price texts and m_quantity on each call, so the total on the page
// and the amount sent by placeOrder() come from the same sum. When no total can be worked out the
// text is empty, and the order form takes an empty amount to mean the product's own price.
QString ProductInfo::totalText() const {
    return ProductPrices::totalPrice(QString::fromStdString(m_product.priceWithoutShipping),
                                     QString::fromStdString(m_product.shippingPrice), m_quantity)
        .value_or(QString());
}

// Raises anything below 1 to 1, so 0 or a negative number still orders one piece. The new value
// must be stored before the row is built, because totalText() reads m_quantity.
void ProductInfo::setQuantity(int quantity) {
    m_quantity = std::max(1, quantity);
    // Deleting a widget also takes it out of its layout, so the holder never shows two totals. The
    // pointer is assigned again straight away and isn't left dangling.
    delete m_total;
    m_total = new PriceDetailsRow({.label = u"Total"_qs,
                                   .value = totalText(),
                                   .fontWeight = 600,
                                   .fontSize = 14,
                                   .labelColor = QColor(0x21, 0x21, 0x21)},
                                  m_totalHolder);
    m_total->setObjectName(u"productTotal"_qs);
    m_totalHolder->layout()->addWidget(m_total);
}

// Reads the members at the moment of the press, so the latest choice in each selector counts. A
// color or size that was never picked doesn't stop the order; it is passed on as it stands.
void ProductInfo::placeOrder() {
    navigate(this, ProductFormRoute{.product = m_product,
                                    .quantity = m_quantity,
                                    .color = m_color,
                                    .size = m_size,
                                    .amount = totalText()});
}

// The order of the steps matters: the pane exists before the listener that draws into it, and the
// listener is attached before the load is requested, so no state of that load is missed.
ProductInfoById::ProductInfoById(QString productId, QWidget* parent)
    : QWidget(parent), m_productId(std::move(productId)) {
    setObjectName(u"ProductInfoById"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane(this);
    m_pane->show(new QWidget);
    layout->addWidget(m_pane);
    m_bloc = std::make_shared<ProductBloc>(CatalogueSteps::network(this));
    m_subscription = m_bloc->listen([this](const ProductState& state) { apply(state); });
    m_bloc->add(LoadProduct{m_productId});
}

// Each state replaces the pane's whole content. A reload therefore builds a new ProductInfo, and
// the quantity, color and size chosen on the previous one are not carried over.
void ProductInfoById::apply(const ProductState& state) {
    if (const auto* loaded = std::get_if<ProductLoaded>(&state)) {
        m_pane->show(new ProductInfo(loaded->product));
    } else if (const auto* failed = std::get_if<ProductError>(&state)) {
        // The page's own frame, so the student can go back or try again.
        auto* failure = new StatePane;
        // Trying again sends the same request to the same bloc, so its result returns through this
        // method like the first one.
        failure->showError(failed->message, [this] { m_bloc->add(LoadProduct{m_productId}); });
        CustomScaffold::Params frame;
        frame.body = failure;
        m_pane->show(new CustomScaffold(std::move(frame)));
    } else {
        // Every state other than a loaded product or an error, such as a load in progress, shows a
        // blank widget, which also clears an earlier error during a retry.
        m_pane->show(new QWidget);
    }
}

}  // namespace app
