#include "platform/cloud/event_stream_parser.h"
#include "platform/cloud/database_reference.h"
#include "platform/cloud/rest_database.h"
#include "support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

using platform::EventStreamParser;

namespace event_stream_parser_test {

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

// A line that comes in many chunks is taken whole, ended in the chunk with its line end; one that
// outgrows the cap fails the stream in the chunk that takes it past, without waiting for its end.
TEST(EventStreamParser, ALineSpreadOverChunksIsTakenWholeAndFailsOnceItPassesTheCap) {
    const QByteArray payload(3000, 'p');
    EventStreamParser parser(4096);
    std::vector<std::pair<QString, QByteArray>> events;
    const QByteArray stream = "event: put\ndata: " + payload + "\n\nevent: patch\ndata: {}\n\n";
    events = feedInChunks(parser, stream, 100);
    const std::vector<std::pair<QString, QByteArray>> expected{{u"put"_qs, payload}, {u"patch"_qs, "{}"}};
    EXPECT_EQ(events, expected);

    parser.feed("data: ");
    int chunks = 0;
    while (!parser.overflowed() && chunks < 100) {
        EXPECT_TRUE(parser.feed(QByteArray(100, 'x')).empty());
        ++chunks;
    }
    EXPECT_TRUE(parser.overflowed());
    EXPECT_EQ(chunks, 41) << "fails with the chunk that passes 4096 bytes";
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

// A listener whose stream sends a line past the cap ends with an error, once, and does not
// reconnect to be sent the same line again.
TEST(RestEventStream, ALinePastTheCapEndsTheListenerWithAnError) {
    sandbox::SandboxServer server;
    const std::string endless(EventStreamParser::kMaxSize + 1024, 'x');
    server.addRoute("GET", "db/huge.json",
                    sandbox::SandboxResponse::text("event: put\ndata: " + endless, "text/event-stream"));
    server.start();
    QNetworkAccessManager network;
    platform::RestStreamOptions options;
    options.initialBackoff = std::chrono::milliseconds(20);
    platform::RestDatabase db(QUrl(QString::fromStdString(server.baseUrl() + "db/")), &network,
                              platform::AuthTokenProvider(), options);
    int events = 0;
    std::vector<QString> errors;
    auto subscription =
        db.ref(u"huge"_qs)
            .onValue([&](const platform::DataSnapshot&) { ++events; },
                     [&](const platform::DatabaseError& error) { errors.push_back(error.code()); });
    EXPECT_TRUE(testing_support::waitUntil([&] { return !errors.empty(); }));
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(errors, std::vector<QString>{u"invalid-answer"_qs});
    EXPECT_EQ(events, 0);
    EXPECT_EQ(db.streamConnections(), 1);
    subscription.reset();
    server.stop();
}

}  // namespace event_stream_parser_test
