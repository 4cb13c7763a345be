/*
 * Shows the offer to buy a test series, as a price card or, for a test-pass series, as a band with
 * an unlock button. The constructor picks the layout once. The price shown on the card and the
 * amount sent to checkout both come from sellingPrice(), so they agree. Buy Now sends the series
 * the widget holds, while the unlock button reads the stored pass when pressed.
 */
#include "app/screens/test_series/mock_test_package.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/test_series/series_text.h"
#include "app/screens/course_list/feature_widget.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/test_series/test_pass_look.h"
#include "app/storage/local_repo.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/error_reporter.h"

namespace app {
MockTestPackage::MockTestPackage(TestSeriesData series, bool isTestPass, QWidget* parent)
    : QWidget(parent), m_series(std::move(series)), m_isTestPass(isTestPass) {
    setObjectName(u"MockTestPackage"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_isTestPass ? testPassBand() : priceCard());
}

// With a price of "999", an offer of "499" gives "499", while a missing, blank or "-1" offer gives
// "999". Trimming serves the test alone; the offer is returned untrimmed.
QString MockTestPackage::sellingPrice(const TestSeriesData& series) {
    const QString offer = seriesText(series.offerPrice).trimmed();
    // "-1" as an amount would sell the series for nothing: it means there is no offer.
    if (!series.offerPrice || offer.isEmpty() || offer == u"-1"_qs) return seriesText(series.price);
    return seriesText(series.offerPrice);
}

// No value means the card shows a single price; UIHelper decides from the two texts whether the
// offer counts as a discount.
std::optional<QString> MockTestPackage::struckPrice(const TestSeriesData& series) {
    if (!UIHelper::isDiscoutValid(seriesText(series.price), seriesText(series.offerPrice)))
        return std::nullopt;
    return seriesText(series.price);
}

CommonPaymentModel MockTestPackage::seriesCheckout(const TestSeriesData& series) {
    CommonPaymentModel model;
    model.itemId = seriesText(series.id).toStdString();
    model.itemType = PaymentItemType::testSeries;
    model.title = seriesText(series.title).toStdString();
    model.amount = sellingPrice(series).toStdString();
    model.image = seriesText(series.logo).toStdString();
    model.kicker = seriesText(series.priceKicker).toStdString();
    return model;
}

// The amount is the pass's price as it stands; no offer is looked at here, unlike in
// seriesCheckout().
CommonPaymentModel MockTestPackage::testPassCheckout(const TestPassData& pass) {
    CommonPaymentModel model;
    model.itemId = textOf(pass.id).toStdString();
    model.itemType = PaymentItemType::testpass;
    model.title = textOf(pass.courseName).toStdString();
    model.amount = textOf(pass.price).toStdString();
    model.image = textOf(pass.smallCourseLogo).toStdString();
    model.kicker = textOf(pass.priceKicker).toStdString();
    model.isTestpassSelected = true;
    return model;
}

void MockTestPackage::buyNow() {
    navigate(this, HandlePurchaseRoute{.model = seriesCheckout(m_series), .ignoreTestpass = false});
}

// Opens nothing unless the stored permission is true and a stored pass can be read. The pass is
// read on each press, so a change in storage counts without rebuilding the widget.
void MockTestPackage::unlockTestPass() {
    if (LocalRepo::getCanPurchaseTestpass() != true) return;
    std::optional<TestPassData> pass;
    // Stored data that cannot be read may throw; the catch reports it and leaves pass empty, so
    // the press ends at the check below.
    try {
        if (const auto stored = LocalRepo::getTestpassData()) pass = TestPassData::fromJson(*stored);
    } catch (...) {
        platform::reportError(u"MockTestPackage"_qs,
                              u"The stored test pass does not read: "_qs + platform::currentExceptionText());
    }
    if (!pass) return;
    navigate(this,
             IndividualPaymentRoute{
                 .model = testPassCheckout(*pass), .ignoreTestpass = false, .testpassDirectPurchase = true});
}

QWidget* MockTestPackage::priceCard() {
    auto* card = new QFrame(this);
    card->setObjectName(u"priceCard"_qs);
    card->setStyleSheet(
        u"#priceCard { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    auto* title = new QLabel(seriesText(m_series.title), card);
    title->setObjectName(u"seriesTitle"_qs);
    title->setWordWrap(true);
    // Room for three lines: with a line spacing of 20 this is 3 * (20 + 6) = 78 pixels.
    title->setMaximumHeight(3 * (title->fontMetrics().lineSpacing() + 6));
    title->setStyleSheet(u"font-size: 16px; font-weight: 700;"_qs);
    column->addWidget(title);

    // The label renders rich text, so both prices are escaped; a stray ampersand or angle bracket
    // then shows as a character and cannot break the line.
    QString line =
        u"<b>"_qs + Strings::rupeeSymbol() + sellingPrice(m_series).toHtmlEscaped() + u"</b>&nbsp;&nbsp;"_qs;
    if (const auto struck = struckPrice(m_series))
        line += u"<span style='color:grey; text-decoration: line-through;'>"_qs + Strings::rupeeSymbol() +
                struck->toHtmlEscaped() + u"</span>"_qs;
    auto* price = new QLabel(line, card);
    price->setObjectName(u"priceLine"_qs);
    price->setTextFormat(Qt::RichText);
    price->setStyleSheet(u"font-size: 15px;"_qs);
    column->addWidget(price);

    auto* row = new QHBoxLayout;
    auto* features = new QVBoxLayout;
    for (const auto* feature : {&m_series.feature1, &m_series.feature2, &m_series.feature3})
        features->addWidget(new FeatureWidget(seriesText(*feature), false, card));
    row->addLayout(features, 1);
    ImageBuilder::Params logo;
    logo.photo = seriesText(m_series.logo);
    logo.width = 70;
    logo.height = 70;
    row->addWidget(new ImageBuilder(std::move(logo), card), 0, Qt::AlignTop);
    column->addLayout(row);

    PrimaryButton::Params buy;
    buy.text = Strings::buy(u" Now"_qs);
    buy.isFullWidth = true;
    buy.onPressed = [this] { buyNow(); };
    column->addWidget(new PrimaryButton(std::move(buy), card));
    // The margins belong to an outer widget so that they lie outside the card's border; the layout
    // makes the card a child of that widget.
    auto* outer = new QWidget(this);
    auto* margin = new QVBoxLayout(outer);
    margin->setContentsMargins(10, 10, 10, 4);
    margin->addWidget(card);
    return outer;
}

QWidget* MockTestPackage::testPassBand() {
    const TestPassLook::Band band = TestPassLook::band(this);
    // The band hands over the card's layout, so the card widget is found as that layout's parent,
    // and the title and feature lines are made with it.
    QWidget* card = band.card->parentWidget();
    band.card->addWidget(TestPassLook::title(seriesText(m_series.title), card));
    for (QWidget* feature : TestPassLook::featureLines(m_series, card)) band.card->addWidget(feature);
    PrimaryButton::Params unlock;
    unlock.text = QString::fromLatin1(kUnlock);
    unlock.isFullWidth = true;
    unlock.color = TestPassLook::colour();
    unlock.onPressed = [this] { unlockTestPass(); };
    band.card->addWidget(new PrimaryButton(std::move(unlock), card));
    // The heading goes into the band's own column, not into the card.
    band.column->addWidget(TestPassLook::mockTestsHeading(band.band));
    return band.band;
}

}  // namespace app
