#pragma once

#include "app/models/ca_daily_monthly_data.h"
#include "app/screens/classic_course/card_frame.h"

namespace app {

// One news digest: the news picture and its title. A tap opens a link ending in ".pdf" (those
// lower-case letters exactly) in the PDF viewer and any other link in the in-app web page.
class NewsTile : public CardFrame {
    Q_OBJECT

public:
    explicit NewsTile(CaDailyMonthlyData digest, QWidget* parent = nullptr);

    static bool opensAsPdf(const CaDailyMonthlyData& digest);
    void open();

private:
    CaDailyMonthlyData m_digest;
};

}  // namespace app
