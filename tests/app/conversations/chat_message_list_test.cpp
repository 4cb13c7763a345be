#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <map>

#include "app/blocs/chat/chat_days.h"
#include "app/screens/chat/chat_message_list.h"
#include "app/screens/chat/chat_text.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace chat_message_list_test {

using namespace std::chrono_literals;

constexpr std::int64_t kDay = 86'400'000;
const std::int64_t kStart = QDateTime(QDate(2026, 3, 2), QTime(0, 0)).toMSecsSinceEpoch();

// Senders in turn: the student, the admins and two other students.
ChatData message(int i, std::int64_t postedAt) {
    static const char* const ids[] = {"42", "-1", "7", "8"};
    static const char* const names[] = {"Asha", "Admin", "Ravi", "Meera"};
    ChatData m;
    m.userId = ids[i % 4];
    m.userName = names[i % 4];
    m.userComment = "m" + std::to_string(i);
    m.postedAt = postedAt;
    return m;
}

// `count` messages from number `first` on, `perDay` to a day from day `day` on.
std::vector<ChatData> messages(int first, int count, int perDay, int day = 0) {
    std::vector<ChatData> out;
    for (int i = 0; i < count; ++i)
        out.push_back(message(first + i, kStart + (day + i / perDay) * kDay + (i % perDay) * 60'000));
    return out;
}

ChatMessageWindow::List listOf(std::vector<ChatData> messages) {
    return std::make_shared<const std::vector<ChatData>>(std::move(messages));
}

int numberOf(const ChatBubbleSelector* bubble) {
    static const QRegularExpression number(u"m(\\d+)"_qs);
    const auto* text = bubble->findChild<ChatTextLabel*>();
    const auto match = number.match(text ? text->text() : QString());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

struct ShownList {
    ChatMessageList list{{true, std::string("42"), false, {}}};
    std::map<int, int> seen;  // every row made so far: position, message number (a separator: -1)

    ShownList() {
        list.resize(400, 600);
        list.show();
    }
    void draw(ChatMessageWindow::List messages, bool loadingOlder = false) {
        list.draw({std::move(messages), true, loadingOlder, true, 0, {}, 0});
        settle();
    }
    void settle() {
        QApplication::processEvents();
        for (int position : list.rowPositions()) {
            auto* bubble = qobject_cast<ChatBubbleSelector*>(list.rowWidget(position));
            seen[position] = bubble ? numberOf(bubble) : -1;
        }
    }
    // Scrolls by `step` until an end, checking each view with `check`.
    template <typename Check>
    void walk(int step, Check check) {
        QScrollBar* bar = list.verticalScrollBar();
        for (int steps = 0; steps < 2000; ++steps) {
            const int before = bar->value();
            bar->setValue(before + step);
            settle();
            check();
            if (bar->value() == before) break;
        }
    }
    std::vector<int> seenInOrder() const {
        std::vector<int> out;
        for (const auto& [position, number] : seen) out.push_back(number);
        return out;
    }
};

// Messages `first`..`last` with a separator before each number in `days`.
std::vector<int> rowsOf(int first, int last, std::initializer_list<int> days) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) {
        if (std::find(days.begin(), days.end(), n) != days.end()) out.push_back(-1);
        out.push_back(n);
    }
    return out;
}

// A thousand messages over five days make rows only for what is in view: scrolling from the
// newest to the oldest gives rows that left the view to the messages coming in, and every row
// shows its own message, sender and day.
TEST(ChatMessageList, AThousandMessagesMakeRowsOnlyForTheViewAndEachShowsItsOwnMessage) {
    ShownList shown;
    shown.draw(listOf(messages(0, 1000, 200)));
    EXPECT_EQ(shown.list.messageCount(), 1000u);
    EXPECT_EQ(shown.list.dayCount(), 5u);
    EXPECT_EQ(shown.list.offsetFromNewest(), 0);
    ASSERT_FALSE(shown.list.bubbles().empty());
    EXPECT_EQ(numberOf(shown.list.bubbles().back()), 999);
    shown.walk(-250, [&] {
        EXPECT_LT(shown.list.liveRows(), 60);
        for (ChatBubbleSelector* bubble : shown.list.bubbles()) {
            const int n = numberOf(bubble);
            const auto* header = bubble->findChild<AdminChatHeader*>();
            EXPECT_EQ(header == nullptr, n % 4 == 0) << n;
            if (header) {
                EXPECT_EQ(header->senderText(), n % 4 == 1   ? u"Admin "_qs
                                                : n % 4 == 2 ? u"Ravi"_qs
                                                             : u"Meera"_qs)
                    << n;
            }
        }
    });
    EXPECT_EQ(shown.list.offsetFromOldest(), 0);
    EXPECT_EQ(shown.seenInOrder(), rowsOf(0, 999, {0, 200, 400, 600, 800}));
    EXPECT_LT(shown.list.rowsCreated(), 150) << "rows are reused";
    EXPECT_GT(shown.list.rowsRebound(), 500);
}

// An older page goes in above what is shown: the reader stays where they were, and the day the
// page ends on keeps one separator, above the page's part of it.
TEST(ChatMessageList, AnOlderPageGoesInAboveTheReaderWithOneSeparatorPerDay) {
    ShownList shown;
    // Messages 30..79: the last ten of day 1, then forty on day 2.
    const auto at = [](int n, int day, int minute) {
        return message(n, kStart + day * kDay + minute * 60'000);
    };
    std::vector<ChatData> newest;
    for (int n = 30; n < 40; ++n) newest.push_back(at(n, 1, n - 20));
    for (int n = 40; n < 80; ++n) newest.push_back(at(n, 2, n - 40));
    shown.draw(listOf(newest));
    QScrollBar* bar = shown.list.verticalScrollBar();
    bar->setValue(bar->maximum() - 300);
    shown.settle();
    const double fromNewest = shown.list.offsetFromNewest();
    std::vector<int> inView;
    for (ChatBubbleSelector* bubble : shown.list.bubbles()) inView.push_back(numberOf(bubble));

    // The page: twenty messages of day 0 and the first ten of day 1 (numbered 0..29).
    std::vector<ChatData> all;
    for (int n = 0; n < 20; ++n) all.push_back(at(n, 0, n));
    for (int n = 20; n < 30; ++n) all.push_back(at(n, 1, n - 20));
    all.insert(all.end(), newest.begin(), newest.end());
    shown.draw(listOf(all), true);
    shown.draw(listOf(all), false);
    EXPECT_EQ(shown.list.offsetFromNewest(), fromNewest);
    std::vector<int> after;
    for (ChatBubbleSelector* bubble : shown.list.bubbles()) after.push_back(numberOf(bubble));
    EXPECT_EQ(after, inView) << "the reader sees what they saw";
    EXPECT_EQ(shown.list.messageCount(), 80u);
    EXPECT_EQ(shown.list.dayCount(), 3u);

    shown.seen.clear();
    shown.list.scrollToOldest();
    shown.settle();
    EXPECT_EQ(shown.list.offsetFromOldest(), 0);
    shown.walk(200, [] {});
    EXPECT_EQ(shown.seenInOrder(), rowsOf(0, 79, {0, 20, 40}));
}

// A chat shorter than its view sits at the bottom, under the loader while an older page comes.
TEST(ChatMessageList, AShortChatSitsAtTheBottomUnderTheLoader) {
    ShownList shown;
    shown.draw(listOf(messages(0, 3, 10)), true);
    const auto bubbles = shown.list.bubbles();
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_EQ(bubbles.back()->geometry().bottom() + 1, shown.list.viewport()->height());
    ASSERT_TRUE(shown.list.loader()->isVisible());
    // The space left over is above everything, whatever the rows' heights in this font.
    EXPECT_GT(shown.list.loader()->geometry().top(), 0);
    EXPECT_EQ(shown.list.loader()->geometry().bottom() + 1,
              shown.list.daySeparators().front()->geometry().top());
    shown.draw(listOf(messages(0, 3, 10)), false);
    EXPECT_FALSE(shown.list.loader()->isVisible());
}

}  // namespace chat_message_list_test
}  // namespace app
