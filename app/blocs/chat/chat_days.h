#pragma once

#include <cstdint>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "app/models/chat_data.h"

namespace app {

// One calendar day of a message list: the local date of the messages' "postedAt" and the
// indexes of its messages in the list, oldest first.
struct ChatDay {
    QDate date;
    std::vector<std::size_t> messages;
    bool operator==(const ChatDay&) const = default;
};

// The days of a list sorted by "postedAt", oldest day first. Days are local calendar dates, so the
// order does not depend on the language the dates are written in.
std::vector<ChatDay> groupChatDays(const std::vector<ChatData>& messages);

// "dd MMMM yyyy" with English month names, whatever the user's language.
QString chatDayText(const QDate& date);

// The separator above a day: "Today", "Yesterday" (the date 86400 seconds before `now`), else the
// day's text.
QString chatDateSeparator(const QDate& date, const QDateTime& now = QDateTime::currentDateTime());

// Whether a new message should bring the list to its newest end: only when the reader is within
// 200 pixels of it (offset 0 is the newest end).
inline constexpr double kAutoScrollReach = 200.0;
inline bool shouldAutoScrollToNewest(double offsetFromNewestEnd) {
    return offsetFromNewestEnd <= kAutoScrollReach;
}

}  // namespace app
