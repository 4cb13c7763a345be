/*
 * Draws the purchase card of a test series and makes the payment record its button starts with.
 * The series' values may be absent, so they pass through textOf, which turns a missing one into an
 * empty text. hasNoOffer decides between a single price and an offer beside the struck-out list
 * price. The series is kept in the card because the record is made when the button is pressed, not
 * when the card is built.
 */
#include "app/screens/payment/test_purchase_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/models/json_read.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"

namespace app {

namespace test_purchase_card {

QString textOf(const TestSeriesData::Value& value) {
    return value ? QString::fromStdString(json::textForm(*value)) : QString();
}

// No offer: blank, or a whole number below 0.
bool hasNoOffer(const TestSeriesData& series) {
    // Trimmed first, so an offer of blanks counts as none. "-1" also means no offer, while "0" is
    // a real one and shows 0 beside the struck price. "499.50" fails the whole-number reading and
    // therefore counts as an offer too.
    const QString offer = textOf(series.offerPrice).trimmed();
    bool whole = false;
    const int value = offer.toInt(&whole);
    return offer.isEmpty() || (whole && value < 0);
}

}  // namespace test_purchase_card

using namespace test_purchase_card;

CommonPaymentModel TestPurchaseCard::paymentModel(const TestSeriesData& series) {
    CommonPaymentModel model;
    model.itemId = textOf(series.id).toStdString();
    model.itemType = PaymentItemType::testSeries;
    model.title = textOf(series.title).toStdString();
    // The amount comes from MockTestPackage::sellingPrice, whereas the card chooses its labels
    // with hasNoOffer. Whoever changes the offer rule has to keep both in mind, or the price shown
    // and the price charged can part.
    model.amount = MockTestPackage::sellingPrice(series).toStdString();
    model.image = textOf(series.logo).toStdString();
    model.kicker = textOf(series.priceKicker).toStdString();
    model.allowCouponInput = false;
    return model;
}

TestPurchaseCard::TestPurchaseCard(TestSeriesData series, QWidget* parent)
    : QWidget(parent), m_series(std::move(series)) {
    // From here on the code reads m_series, as the series parameter has been moved from and its
    // contents can no longer be relied on.
    setObjectName(u"TestPurchaseCard"_qs);
    // A QWidget subclass does not paint a style sheet's background by itself; this attribute makes
    // it do so. The sheet selects by object name, so the border stays off the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#TestPurchaseCard { background: white; border-radius: 10px; border: 1px solid #E0E0E0; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    auto* title = new QLabel(textOf(m_series.title), this);
    title->setObjectName(u"seriesTitle"_qs);
    title->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    column->addWidget(title);

    const QString sign = Strings::rupeeSymbol();
    auto* prices = new QHBoxLayout;
    if (hasNoOffer(m_series)) {
        auto* price = new QLabel(sign + u' ' + textOf(m_series.price), this);
        price->setObjectName(u"seriesPrice"_qs);
        prices->addWidget(price);
    } else {
        auto* offer = new QLabel(sign + textOf(m_series.offerPrice) + u"  "_qs, this);
        // Both branches give the price to pay the same name, so a lookup of seriesPrice finds it
        // with or without an offer.
        offer->setObjectName(u"seriesPrice"_qs);
        auto* struck = new QLabel(sign + textOf(m_series.price), this);
        struck->setObjectName(u"seriesListPrice"_qs);
        // The font is copied, changed and set back, as a widget's own font cannot be altered in
        // place.
        QFont font = struck->font();
        font.setStrikeOut(true);
        struck->setFont(font);
        prices->addWidget(offer);
        prices->addWidget(struck);
    }
    prices->addStretch(1);
    column->addLayout(prices);

    auto* middle = new QHBoxLayout;
    auto* features = new QVBoxLayout;
    // The loop goes over pointers to avoid copying the values. A missing feature still adds an
    // empty label.
    for (const auto* feature : {&m_series.feature1, &m_series.feature2, &m_series.feature3})
        features->addWidget(new QLabel(textOf(*feature), this));
    middle->addLayout(features, 1);
    ImageBuilder::Params logo;
    logo.photo = textOf(m_series.logo);
    logo.width = 70;
    logo.height = 70;
    middle->addWidget(new ImageBuilder(std::move(logo), this));
    column->addLayout(middle);

    PrimaryButton::Params buy;
    buy.text = Strings::buy();
    buy.isFullWidth = true;
    // The button is a child of the card, so the captured pointer is valid whenever the press
    // arrives.
    buy.onPressed = [this] { PaymentHelper().handlePurchase(this, paymentModel(m_series)); };
    auto* button = new PrimaryButton(std::move(buy), this);
    button->setObjectName(u"buySeries"_qs);
    column->addWidget(button);
}

}  // namespace app
