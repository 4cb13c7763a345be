#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "app/models/common_payment_model.h"
#include "app/models/test_pass_data.h"
#include "app/models/test_series_data.h"

namespace app {

// The purchase header above the tests of a series the student has not bought: the series' price
// card with "Buy Now", or, for a series reached through a test pass, the offer to unlock the whole
// pass. Neither prices anything itself: the checkout gets the catalogue's amount and the server
// must price the order.
class MockTestPackage : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kBuyNow = "Buy Now";
    static constexpr const char* kUnlock = "Unlock All Test Series";

    MockTestPackage(TestSeriesData series, bool isTestPass, QWidget* parent = nullptr);

    // The amount the series sells at: its "offer_price", or its "price" when the offer price is
    // absent, blank or "-1" (no offer).
    static QString sellingPrice(const TestSeriesData& series);
    // The price line's struck-through list price; none unless the discount is valid.
    static std::optional<QString> struckPrice(const TestSeriesData& series);
    // The checkout input of "Buy Now" and of "Unlock All Test Series", by the checkout's field names.
    static CommonPaymentModel seriesCheckout(const TestSeriesData& series);
    static CommonPaymentModel testPassCheckout(const TestPassData& pass);

    void buyNow();
    // Only when the student may buy a pass and one is stored; else nothing.
    void unlockTestPass();

private:
    QWidget* priceCard();
    QWidget* testPassBand();

    TestSeriesData m_series;
    bool m_isTestPass = false;
};

}  // namespace app
