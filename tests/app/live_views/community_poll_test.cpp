#include <gtest/gtest.h>

#include "app/screens/live_views/community_poll.h"

namespace app {
namespace community_poll_test {

using community_poll_view::PollOptionsTile;

PollData pollWith(std::vector<std::int64_t> answers) {
    PollData poll;
    poll.totalOptions = 3;
    poll.question = "Capital?";
    poll.options = {"A", "B", "C"};
    poll.votes = {1, 2, 0};
    poll.totalVotes = 3;
    poll.answers = std::move(answers);
    return poll;
}

TEST(CommunityPollOptionsTile, ColoursShareAndTextFollowTheChoiceAndTheCorrectOptions) {
    const QColor none;
    const QColor green(0x4C, 0xAF, 0x50, 153), green700(0x38, 0x8E, 0x3C);
    const QColor red(0xF4, 0x43, 0x36, 153), red700(0xD3, 0x2F, 0x2F);
    const QColor blue(0x21, 0x96, 0xF3), grey800(0x42, 0x42, 0x42);
    const struct {
        const char* name;
        std::vector<std::int64_t> answers;
        bool voted;
        bool chosen;
        std::int64_t index;
        QColor fill, bar, border;
        const char* share;
    } cases[] = {
        {"before the choice", {1}, false, false, 1, none, blue, grey800, ""},
        {"correct option after the choice", {1}, true, false, 1, green, green700, green700, "66 %"},
        {"wrong choice", {1}, true, true, 0, red, red700, red700, "33 %"},
        {"another option after the choice", {1}, true, false, 2, none, blue, grey800, "0 %"},
        {"no correct options: the choice stays blue", {}, true, true, 0, none, blue, blue, "33 %"},
        {"no correct options: other rows grey", {}, true, false, 1, none, blue, grey800, "66 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PollOptionsTile row({c.voted, c.chosen, c.index, pollWith(c.answers), {}});
        EXPECT_EQ(row.boxFill().isValid(), c.fill.isValid());
        if (c.fill.isValid()) {
            EXPECT_EQ(row.boxFill().rgba(), c.fill.rgba());
        }
        EXPECT_EQ(row.barColor(), c.bar);
        EXPECT_EQ(row.borderColor(), c.border);
        EXPECT_EQ(row.shareText(), QString::fromUtf8(c.share));
        EXPECT_DOUBLE_EQ(row.barFraction(), c.voted ? row.share() : 0.0);
    }
    PollData nobody = pollWith({});
    nobody.totalVotes = 0;
    nobody.votes = {0, 0, 0};
    EXPECT_EQ(PollOptionsTile({true, true, 0, nobody, {}}).shareText(), u"0 %"_qs) << "no votes, no division";
}

TEST(CommunityPoll, OpensAtFirstOnlyWhileThePollRuns) {
    const struct {
        std::optional<std::string> status;
        bool expanded;
    } cases[] = {{"0", true}, {"1", false}, {std::nullopt, false}, {" 0", false}};
    for (const auto& c : cases) {
        ChatData message;
        message.pollStatus = c.status;
        CommunityPoll poll(message);
        EXPECT_EQ(poll.isExpanded(), c.expanded) << c.status.value_or("(absent)");
        poll.toggle();
        EXPECT_EQ(poll.isExpanded(), !c.expanded);
    }
}

}  // namespace community_poll_test
}  // namespace app
