/*
 * Checks that chat messages are grouped by local calendar day, that a day's separator text is in
 * English whatever the locale, and that the list follows new messages only near its newest end.
 * Each group holds indices into the message list, not the messages.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "app/blocs/chat/chat_days.h"
#include "tests/app/support/app_test_environment.h"

namespace app {
namespace chat_days_test {

// The time is a local one, so the dates written in the test are days in the zone of the machine
// that runs it.
ChatData at(const QDateTime& time, const std::string& text) {
    ChatData m;
    m.userComment = text;
    m.postedAt = time.toMSecsSinceEpoch();
    return m;
}

// Days are calendar dates: in a German locale "01 März 2025" sorts before "28 Februar 2025" by
// text, and its English parse fails; neither may change the order.
TEST(ChatDays, GroupsByLocalDateInDateOrderAndNamesDaysInEnglishUnderAGermanLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Puts the default locale back on every way out, also when the ASSERT below returns early;
    // otherwise later tests would run in German.
    struct Restore {
        QLocale locale;
        ~Restore() { QLocale::setDefault(locale); }
    } restore{saved};

    // Handed to the separator as the current time, so "Today" and "Yesterday" do not depend on the
    // real clock.
    const QDateTime now(QDate(2025, 3, 14), QTime(9, 30));
    const std::vector<ChatData> messages = {
        at(QDateTime(QDate(2025, 2, 28), QTime(23, 59)), "end of February"),
        at(QDateTime(QDate(2025, 3, 1), QTime(0, 1)), "first of March"),
        at(QDateTime(QDate(2025, 3, 1), QTime(8, 0)), "later that day"),
        at(QDateTime(QDate(2025, 3, 12), QTime(10, 0)), "two days ago"),
        at(QDateTime(QDate(2025, 3, 13), QTime(23, 0)), "yesterday"),
        at(QDateTime(QDate(2025, 3, 14), QTime(0, 0)), "today"),
    };
    const std::vector<ChatDay> days = groupChatDays(messages);
    struct Row {
        QDate date;
        std::vector<std::size_t> messages;
        const char* separator;
    } rows[] = {{QDate(2025, 2, 28), {0}, "28 February 2025"},
                {QDate(2025, 3, 1), {1, 2}, "01 March 2025"},
                {QDate(2025, 3, 12), {3}, "12 March 2025"},
                {QDate(2025, 3, 13), {4}, "Yesterday"},
                {QDate(2025, 3, 14), {5}, "Today"}};
    // Stops here on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(days.size(), std::size(rows));
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(rows[i].separator);
        EXPECT_EQ(days[i].date, rows[i].date);
        EXPECT_EQ(days[i].messages, rows[i].messages);
        EXPECT_EQ(chatDateSeparator(days[i].date, now), QString::fromUtf8(rows[i].separator));
    }
}

// The limit itself still counts as near: 200 scrolls, 200.5 does not.
TEST(ChatDays, TheListFollowsNewMessagesOnlyWithinTwoHundredPixelsOfTheNewestEnd) {
    EXPECT_TRUE(shouldAutoScrollToNewest(0));
    EXPECT_TRUE(shouldAutoScrollToNewest(200));
    EXPECT_FALSE(shouldAutoScrollToNewest(200.5));
    EXPECT_FALSE(shouldAutoScrollToNewest(1500));
}

}  // namespace chat_days_test
}  // namespace app
