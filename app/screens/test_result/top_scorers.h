#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "app/models/test_result/top_scorers_model.h"

namespace app {

// The top scorers, one card each in list order, at most `limit` of them. As a page of its own it
// sits in the page frame and scrolls; embedded it grows with its cards.
class TopScorers : public QWidget {
    Q_OBJECT

public:
    TopScorers(std::vector<TopScorersModel> scorers, std::optional<int> limit = std::nullopt,
               bool asPage = false, QWidget* parent = nullptr);
    int cardCount() const { return m_cards; }

    static constexpr const char* kNoData = "No data found";

private:
    int m_cards = 0;
};

}  // namespace app
