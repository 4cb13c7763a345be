/*
 * Builds a column of scorer cards once, then either embeds it directly or wraps it in a scroll
 * area inside a titled page frame.
 */
#include "app/screens/test_result/top_scorers.h"

#include <QVBoxLayout>
#include <algorithm>

#include "app/screens/test_result/scorer_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/no_data.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {

TopScorers::TopScorers(std::vector<TopScorersModel> scorers, std::optional<int> limit, bool asPage,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"TopScorers"_qs);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    const int count = static_cast<int>(scorers.size());
    // With 10 scorers a limit of 3 gives 3 cards; with 4 scorers a limit of 10 gives 4, and a
    // limit of -1 is raised to 0. The empty notice depends on the list, not on this count, so a
    // limit of 0 over a filled list shows neither cards nor notice.
    m_cards = limit && *limit < count ? std::max(0, *limit) : count;
    if (scorers.empty())
        column->addWidget(new NoData(QString::fromLatin1(kNoData), NoDataScreenType::defaultType, list));
    for (int i = 0; i < m_cards; ++i)
        column->addWidget(new ScorerCard(scorers[static_cast<std::size_t>(i)], list));
    column->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (!asPage) {
        list->setParent(this);
        outer->addWidget(list);
        return;
    }
    CustomScaffold::Params frame;
    frame.title = u"Top Scorers"_qs;
    frame.body = new VerticalScrollArea(list);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
}

}  // namespace app
