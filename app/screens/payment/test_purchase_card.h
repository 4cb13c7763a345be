#pragma once

#include <QWidget>

#include "app/models/common_payment_model.h"
#include "app/models/test_series_data.h"

namespace app {

// The purchase card above a test series' subjective tests: title, price, features, logo and
// "Buy", which starts the series' payment.
class TestPurchaseCard : public QWidget {
    Q_OBJECT

public:
    explicit TestPurchaseCard(TestSeriesData series, QWidget* parent = nullptr);

    // The record "Buy" pays for.
    static CommonPaymentModel paymentModel(const TestSeriesData& series);

private:
    TestSeriesData m_series;
};

}  // namespace app
