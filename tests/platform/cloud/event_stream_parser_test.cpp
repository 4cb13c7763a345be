#include "platform/cloud/event_stream_parser.h"

#include <gtest/gtest.h>

using platform::EventStreamParser;

namespace {

std::vector<std::pair<QString, QByteArray>> feedInChunks(EventStreamParser& parser, const QByteArray& stream,
                                                         qsizetype step) {
    std::vector<std::pair<QString, QByteArray>> events;
    for (qsizetype at = 0; at < stream.size(); at += step)
        for (const auto& event : parser.feed(stream.mid(at, step)))
            events.emplace_back(event.name, event.data);
    return events;
}

TEST(EventStreamParser, EventsAreTheSameWhereverTheChunksSplitTheLines) {
    const QByteArray stream =
        "event: put\r\ndata: {\"path\":\"/\",\r\ndata: \"data\":1}\r\n\r\n: comment\n\ndata:plain\n\nevent: "
        "keep-alive\n\n";
    const std::vector<std::pair<QString, QByteArray>> expected{
        {u"put"_qs, "{\"path\":\"/\",\n\"data\":1}"}, {u"message"_qs, "plain"}, {u"keep-alive"_qs, ""}};
    for (qsizetype step : {1, 2, 7, 1000}) {
        EventStreamParser parser;
        EXPECT_EQ(feedInChunks(parser, stream, step), expected) << step;
    }
}

// A line or an event past the cap ends the stream: the events before it still count, nothing after
// it does, and a reset starts afresh.
TEST(EventStreamParser, ALineOrAnEventPastTheCapEndsTheStream) {
    const QByteArray before = "event: put\ndata: first\n\n";
    const struct {
        const char* what;
        QByteArray tail;
    } cases[] = {
        {"a line", "data: " + QByteArray(40, 'x') + "\n\n"},
        {"a line still coming in", "data: " + QByteArray(40, 'x')},
        {"an event of short lines",
         "data: 0123456789\ndata: 0123456789\ndata: 0123456789\ndata: 0123456789\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventStreamParser parser(32);
        const auto events = parser.feed(before + c.tail);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].data, "first");
        EXPECT_TRUE(parser.overflowed());
        EXPECT_TRUE(parser.feed("data: later\n\n").empty());
        parser.reset();
        EXPECT_FALSE(parser.overflowed());
        EXPECT_EQ(parser.feed("data: later\n\n").size(), 1u);
    }
    EventStreamParser parser(32);
    EXPECT_EQ(parser.feed("data: " + QByteArray(26, 'x') + "\n\n").size(), 1u)
        << "a line at the cap is taken";
    EXPECT_FALSE(parser.overflowed());
}

}  // namespace
