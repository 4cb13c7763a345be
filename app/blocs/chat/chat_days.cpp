/*
 * Sorts chat messages into local calendar days and writes the headings for them. Days refer to
 * messages by index, so they are valid only for the list they were made from.
 */
#include "app/blocs/chat/chat_days.h"

#include <algorithm>

#include <QLocale>

namespace app {

// The input may be in any order: with Tuesday at index 0, Monday 10:00 at 1 and Monday 09:00 at 2,
// the result is Monday {2, 1}, then Tuesday {0}.
std::vector<ChatDay> groupChatDays(const std::vector<ChatData>& messages) {
    std::vector<ChatDay> days;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const QDate date = QDateTime::fromMSecsSinceEpoch(messages[i].postedAt).toLocalTime().date();
        auto day = std::find_if(days.begin(), days.end(), [&](const ChatDay& d) { return d.date == date; });
        if (day == days.end()) {
            days.push_back({date, {}});
            // The push may have moved the storage, so the iterator is taken anew.
            day = days.end() - 1;
        }
        day->messages.push_back(i);
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const ChatDay& a, const ChatDay& b) { return a.date < b.date; });
    for (ChatDay& day : days) {
        std::stable_sort(day.messages.begin(), day.messages.end(), [&](std::size_t a, std::size_t b) {
            return messages[a].postedAt < messages[b].postedAt;
        });
    }
    return days;
}

QString chatDayText(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, u"dd MMMM yyyy"_qs);
}

// Both dates are compared in local time: at 00:30 on 2 May, going back 86400 seconds gives 1 May.
QString chatDateSeparator(const QDate& date, const QDateTime& now) {
    const QDateTime local = now.toLocalTime();
    if (date == local.date()) return u"Today"_qs;
    if (date == local.addSecs(-86400).date()) return u"Yesterday"_qs;
    return chatDayText(date);
}

}  // namespace app
