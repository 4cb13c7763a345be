#pragma once

#include <QString>
#include <vector>

#include "app/config/current_affairs_remote_config.h"

namespace app {

// One tab of the current-affairs hub while the hub is built: its page, its label and its position.
struct CurrentAffairSortingObject {
    enum class Page { bytes, videos, pdf, daily, monthly, quiz };
    Page page = Page::bytes;
    QString label;
    int position = 0;
    bool operator==(const CurrentAffairSortingObject&) const = default;
};

// The hub's tabs from the configuration's current-affairs block: each section switched on at "1",
// labelled by its title key (the default label when that key is absent), ordered by position, and
// sections of equal position in the order bytes, videos, PDF, daily, monthly, quiz. A section
// switched on without a whole-number position comes after the numbered ones.
std::vector<CurrentAffairSortingObject> currentAffairTabs(const CurrentAffairsRemoteConfig& config);

}  // namespace app
