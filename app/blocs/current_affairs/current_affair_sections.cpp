/*
 * Builds the ordered tab list of the current-affairs hub from configuration text. A fixed table
 * pairs each page with its switch, position, title and fallback label; one pass turns the enabled
 * rows into tabs, and a sort then puts them in order.
 */
#include "app/blocs/current_affairs/current_affair_sections.h"

#include <algorithm>
#include <climits>

namespace app {

std::vector<CurrentAffairSortingObject> currentAffairTabs(const CurrentAffairsRemoteConfig& config) {
    using Page = CurrentAffairSortingObject::Page;
    // Holds references into the caller's configuration, so a row is valid only during the call;
    // the tabs pushed below own their text.
    struct Section {
        Page page;
        const ConfigText& on;
        const ConfigText& position;
        const ConfigText& title;
        const char* label;
    };
    const Section sections[] = {
        {Page::bytes, config.BYTES_IN_CURRENT_AFFAIRS, config.BYTES_CURRENT_AFFAIRS_POSITION,
         config.BYTES_IN_CURRENT_AFFAIRS_TITLE, "Bytes"},
        {Page::videos, config.VIDEOS_IN_CURRENT_AFFAIRS, config.VIDEOS_CURRENT_AFFAIRS_POSITION,
         config.VIDEOS_IN_CURRENT_AFFAIRS_TITLE, "Videos"},
        {Page::pdf, config.PDF_IN_CURRENT_AFFAIRS, config.PDF_CURRENT_AFFAIRS_POSITION,
         config.PDF_IN_CURRENT_AFFAIRS_TITLE, "PDF"},
        {Page::daily, config.DAILY_IN_CURRENT_AFFAIRS, config.DAILY_CURRENT_AFFAIRS_POSITION,
         config.DAILY_IN_CURRENT_AFFAIRS_TITLE, "Daily"},
        {Page::monthly, config.MONTHLY_IN_CURRENT_AFFAIRS, config.MONTHLY_CURRENT_AFFAIRS_POSITION,
         config.MONTHLY_IN_CURRENT_AFFAIRS_TITLE, "Monthly"},
        {Page::quiz, config.QUIZ_IN_CURRENT_AFFAIRS, config.QUIZ_CURRENT_AFFAIRS_POSITION,
         config.QUIZ_IN_CURRENT_AFFAIRS_TITLE, "Quiz"},
    };
    std::vector<CurrentAffairSortingObject> tabs;
    for (const Section& section : sections) {
        if (section.on != "1") continue;
        bool whole = false;
        // A missing position skips the parse and leaves `whole` false, as unparsable text does.
        // For example "3" gives 3, while "2.5" gives INT_MAX below.
        const int position = section.position ? QString::fromStdString(*section.position).toInt(&whole) : 0;
        tabs.push_back(
            {section.page,
             section.title ? QString::fromStdString(*section.title) : QString::fromUtf8(section.label),
             whole ? position : INT_MAX});
    }
    // Stability keeps table order among ties, including tabs that share INT_MAX. Quiz at "1",
    // bytes at "2" and videos unnumbered give quiz, bytes, videos.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    return tabs;
}

}  // namespace app
