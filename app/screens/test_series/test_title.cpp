/*
 * Builds the list of a series' objective tests. Whether the series is bought is worked out once
 * and used twice: it decides on the purchase header above the tests, and it goes to each card,
 * which derives its own buttons and lock from it.
 */
#include "app/screens/test_series/test_title.h"

#include <QVBoxLayout>

#include "app/blocs/test_launch/test_launch.h"
#include "app/screens/test_series/mock_test_package.h"
#include "app/screens/test_series/test_title_card.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"

namespace app {

TestTitle::TestTitle(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TestTitle"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const bool bought = TestLaunch::isTestSeriesPurchased(params.series);
    if (params.tests.empty() && !bought) {
        column->addWidget(new NoData(QString::fromLatin1(kNoTests)));
        return;
    }
    std::vector<QWidget*> rows;
    if (!bought) rows.push_back(new MockTestPackage(params.series, params.isTestPass));
    for (const TestTitleData& test : params.tests) {
        auto* card = new TestTitleCard({test, params.seriesLogo, bought, params.subjectId, params.seriesId});
        // Cards are kept in the order of the tests; the purchase header is not among them.
        m_cards.push_back(card);
        rows.push_back(card);
    }
    column->addWidget(scrollingColumn(rows));
}

}  // namespace app
