#include "platform/embedder/browser_view.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "tools/sandbox/sandbox_server.h"

namespace {

// The room at http://127.0.0.1:<port>. Once a frame of its own origin and a frame of another
// origin (localhost, the same server) have each posted to it and to themselves, it posts twice to
// itself and then "done".
const char* kRoomPage = R"(<!DOCTYPE html><html><body><script>
var posted = false, pending = 2;
function post() {
  if (posted) return;
  posted = true;
  setTimeout(function () {
    window.postMessage({ type: "webinar-user-kicked" }, "*");
    window.postMessage({ type: "webinar-user-kicked", again: [1, 2] }, "*");
    window.postMessage("done", "*");
    setTimeout(function () { document.title = "posted"; }, 0);
  }, 300);
}
function ready() { if (--pending <= 0) post(); }
setTimeout(post, 4000);  // a frame that never loads holds nothing up
var other = location.protocol + "//localhost:" + location.port;
[location.origin + "/frame", other + "/frame"].forEach(function (address) {
  var frame = document.createElement("iframe");
  frame.onload = ready;
  frame.src = address;
  document.body.appendChild(frame);
});
</script></body></html>)";

const char* kFramePage = R"(<!DOCTYPE html><html><body><script>
parent.postMessage({ type: "webinar-user-left", from: location.origin }, "*");
window.postMessage({ type: "to-the-frame-itself" }, "*");
</script></body></html>)";

struct RoomServer {
    sandbox::SandboxServer server;
    RoomServer() {
        server.addRoute("GET", "room", sandbox::SandboxResponse::text(kRoomPage, "text/html; charset=utf-8"));
        server.addRoute("GET", "frame",
                        sandbox::SandboxResponse::text(kFramePage, "text/html; charset=utf-8"));
        server.start();
    }
    ~RoomServer() { server.stop(); }
    // The room on one of the server's two names.
    QUrl room(const char* host) const {
        QUrl url(QString::fromStdString(server.baseUrl()) + QStringLiteral("room"));
        url.setHost(QString::fromLatin1(host));
        return url;
    }
};

std::unique_ptr<platform::BrowserView> roomView(const QUrl& origin) {
    platform::BrowserView::Policy policy;
    policy.roomOrigin = origin;
    std::unique_ptr<platform::BrowserView> view(platform::BrowserView::create(std::move(policy)));
    if (view) {
        view->resize(400, 300);
        view->show();
    }
    return view;
}

// Whether the page has sent its own messages (its title says so).
bool posted(platform::BrowserView& view) {
    // Kept by the callback too: a late answer writes nowhere it should not.
    auto title = std::make_shared<std::optional<QString>>();
    view.evaluateJavaScript(QStringLiteral("document.title"),
                            [title](const QVariant& value) { *title = value.toString(); });
    for (int waited = 0; waited < 250 && !title->has_value(); ++waited) QTest::qWait(20);
    return title->value_or(QString()) == QStringLiteral("posted");
}

}  // namespace

// Only what the room's own main frame posts to itself arrives, in order, with its data; what its
// frames post (of its origin or another) and what a frame posts to itself does not.
TEST(RoomMessages, OnlyTheRoomsOwnMessagesToItselfArrive) {
    RoomServer rooms;
    const QUrl page = rooms.room("127.0.0.1");
    auto view = roomView(page.adjusted(QUrl::RemovePath));
    ASSERT_NE(view, nullptr) << platform::BrowserView::loadError().toStdString();
    QSignalSpy messages(view.get(), &platform::BrowserView::roomMessage);
    view->load(page, {});
    for (int waited = 0; waited < 300 && messages.size() < 3; ++waited) QTest::qWait(100);
    QTest::qWait(300);
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].first().toMap(),
              (QVariantMap{{QStringLiteral("type"), QStringLiteral("webinar-user-kicked")}}));
    const QVariantMap second = messages[1].first().toMap();
    const QVariantList again = second.value(QStringLiteral("again")).toList();
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0].toInt(), 1);
    EXPECT_EQ(again[1].toInt(), 2);
    EXPECT_EQ(messages[2].first(), QVariant(QStringLiteral("done")));
}

// A page of another origin in the same view is not the room: its messages are dropped; a view
// that names no room forwards nothing at all.
TEST(RoomMessages, APageOfAnotherOriginOrAViewWithoutARoomForwardsNothing) {
    RoomServer rooms;
    const QUrl room = rooms.room("127.0.0.1");
    const struct {
        const char* name;
        QUrl origin;
        QUrl page;
    } cases[] = {
        {"another host", room.adjusted(QUrl::RemovePath), rooms.room("localhost")},
        {"another port",
         [&] {
             QUrl other = room.adjusted(QUrl::RemovePath);
             other.setPort(room.port() + 1);
             return other;
         }(),
         room},
        {"no room", QUrl(), room},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = roomView(c.origin);
        ASSERT_NE(view, nullptr) << platform::BrowserView::loadError().toStdString();
        QSignalSpy messages(view.get(), &platform::BrowserView::roomMessage);
        QSignalSpy loaded(view.get(), &platform::BrowserView::loadFinished);
        view->load(c.page, {});
        ASSERT_TRUE(loaded.wait(30000));
        bool sent = false;
        for (int waited = 0; waited < 150 && !(sent = posted(*view)); ++waited) QTest::qWait(100);
        ASSERT_TRUE(sent) << "the page did not post";
        QTest::qWait(500);  // what it posted would have arrived by now
        EXPECT_EQ(messages.size(), 0);
    }
}
