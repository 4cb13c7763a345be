#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/models/test_series_data.h"
#include "app/models/test_title_data.h"

namespace app {

class TestTitleCard;

// The objective tests of a series: the purchase header when the series is not bought, then one
// card per test; "No Test Titles" when there is no test and nothing to buy.
class TestTitle : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString seriesLogo;
        TestSeriesData series;
        std::vector<TestTitleData> tests;
        QString subjectId;
        QString seriesId;
        bool isTestPass = false;
    };

    static constexpr const char* kNoTests = "No Test Titles";

    explicit TestTitle(Params params, QWidget* parent = nullptr);

    const std::vector<TestTitleCard*>& cards() const { return m_cards; }

private:
    std::vector<TestTitleCard*> m_cards;
};

}  // namespace app
