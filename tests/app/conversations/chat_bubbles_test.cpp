/*
 * Checks how a chat message becomes a bubble: its side and kind, its time and sender, its width,
 * the links in its text and the playing of a voice message. kindOf is tested as a plain function
 * of message and context, while other tests build the widgets and look up their children by class
 * or object name. The window size override and the link opener are shared by the whole process, so
 * the tests that set them also put them back. The voice tests load from a fake surface world,
 * where each address is given a length or an error and time moves by advance.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

#include "app/helpers/url_launcher.h"
#include "app/screens/chat/chat_bubbles.h"
#include "app/screens/chat/chat_text.h"
#include "app/screens/chat/voice_message_player.h"
#include "tests/app/video_player/fake_video_surface.h"
#include "platform/ui/responsive.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace chat_bubbles_test {

using namespace std::chrono_literals;
using Kind = ChatBubbleKind;
using Element = ChatTextElement;
using EKind = ChatTextElement::Kind;

// With just a sender this gives a plain text message saying "hello"; type, address and picture
// stay absent unless given. The time is a fixed number of milliseconds, so a bubble does not
// depend on when the test runs.
ChatData message(std::optional<std::string> userId, std::optional<std::string> type = {},
                 std::optional<std::string> url = {}, std::optional<std::string> image = {},
                 std::optional<std::string> comment = std::string("hello")) {
    ChatData m;
    m.userId = std::move(userId);
    m.type = std::move(type);
    m.url = std::move(url);
    m.image = std::move(image);
    m.userComment = std::move(comment);
    m.postedAt = 1'766'300'000'000;
    return m;
}

// Outside a group the sender "-1" is put on the admin side and anyone else, even a missing sender,
// on the user side. In a group the side depends on the student's own id: with "42" known, "7" goes
// to the admin side. The type is matched without regard to letter case, as "Audio" and "PDF" show.
// A pdf with a missing, empty or blank address falls back to its picture, and without one to text.
TEST(ChatBubbleSelector, PicksTheSideAndTheBubbleOfEveryKindOfMessage) {
    // The values are, in order: group chat or not, the student's own id if known, review mode, and
    // the welcome text that review mode still shows.
    const ChatBubbleSelector::Context help{false, std::nullopt, false, u"Welcome"_qs};
    const ChatBubbleSelector::Context review{false, std::nullopt, true, u"Welcome"_qs};
    const ChatBubbleSelector::Context group{true, std::string("42"), false, u"Welcome"_qs};
    // Until the own id is known, a message from "7" is shown on the user side, as the last row
    // expects.
    const ChatBubbleSelector::Context groupLoading{true, std::nullopt, false, u"Welcome"_qs};
    struct Case {
        const char* name;
        ChatData message;
        ChatBubbleSelector::Context context;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"admin text", message("-1"), help, Kind::adminText},
        {"own text", message("42"), help, Kind::userText},
        {"no sender", message(std::nullopt), help, Kind::userText},
        {"own picture", message("42", {}, {}, "https://img.test/a.png"), help, Kind::userImage},
        {"own video", message("42", "video", "https://v.test/a.mp4"), help, Kind::userVideo},
        {"own voice", message("42", "Audio", "https://a.test/a.m4a"), help, Kind::userVoice},
        {"own pdf", message("42", "PDF", "https://p.test/a.pdf"), help, Kind::userPdf},
        {"pdf without url, picture", message("42", "pdf", " ", "https://img.test/a.png"), help,
         Kind::userImage},
        {"pdf without url or picture", message("42", "pdf"), help, Kind::userText},
        {"admin poll", message("-1", "poll"), help, Kind::adminPoll},
        {"admin live class", message("-1", "live_video"), help, Kind::adminLiveClass},
        {"admin video", message("-1", "video", "https://v.test/a.mp4"), help, Kind::adminVideo},
        {"admin voice", message("-1", "audio", "https://a.test/a.m4a"), help, Kind::adminVoice},
        {"admin pdf", message("-1", "pdf", "https://p.test/a.pdf"), help, Kind::adminPdf},
        {"admin pdf without url", message("-1", "pdf", ""), help, Kind::adminText},
        {"admin picture", message("-1", {}, {}, "https://img.test/a.png"), help, Kind::adminImage},
        {"review: other admin text", message("-1"), review, Kind::hidden},
        {"review: welcome", message("-1", {}, {}, {}, "Welcome"), review, Kind::adminText},
        {"review: own text", message("42"), review, Kind::userText},
        {"group: own", message("42"), group, Kind::userText},
        {"group: other student", message("7"), group, Kind::adminText},
        {"group: other student's video", message("7", "video", "https://v.test/a.mp4"), group,
         Kind::adminVideo},
        {"group: admin", message("-1"), group, Kind::adminText},
        {"group: id not known yet", message("7"), groupLoading, Kind::userText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChatBubbleSelector::kindOf(c.message, c.context), c.kind);
    }
}

TEST(ChatBubbleSelector, ShowsTheLocalTimeAndTheSenderHeader) {
    // Builds the moment from local date and time, so "13:05" is expected back whatever time zone
    // the machine is in.
    const auto at = [](int h, int m) {
        return QDateTime(QDate(2026, 3, 4), QTime(h, m)).toMSecsSinceEpoch();
    };
    EXPECT_EQ(ChatBubbleSelector::timeText(at(13, 5)), u"13:05"_qs);
    EXPECT_EQ(ChatBubbleSelector::timeText(at(9, 7)), u"09:07"_qs);

    ChatData other = message("7");
    other.userName = "Ravi";
    EXPECT_EQ(AdminChatHeader(other).senderText(), u"Ravi"_qs);
    // The space at the end belongs to the expected text.
    EXPECT_EQ(AdminChatHeader(message("-1")).senderText(), u"Admin "_qs);

    const ChatBubbleSelector::Context group{true, std::string("42"), false, {}};
    // In a group the header tells the others apart, so it is built for a message from "7" but not
    // for one from "42", the id in the context.
    ChatBubbleSelector own(message("42"), group);
    EXPECT_EQ(own.findChild<AdminChatHeader*>(), nullptr) << "the student's own message has no header";
    ChatBubbleSelector theirs(other, group);
    EXPECT_NE(theirs.findChild<AdminChatHeader*>(), nullptr);

    ChatData live = message("-1", "live_video");
    // The message has no picture, so the live class bubble has to show its icon instead.
    ChatBubbleSelector noThumbnail(live, {});
    EXPECT_NE(noThumbnail.findChild<QLabel*>(u"liveTvIcon"_qs), nullptr);
    ChatBubbleSelector hidden(message("-1"), {false, std::nullopt, true, u"Welcome"_qs});
    // A hidden message still has a row widget; a maximum height of 0 keeps it from leaving a gap
    // in the list.
    EXPECT_EQ(hidden.maximumHeight(), 0);
}

// A phone keeps its narrow bubbles; a desktop row keeps its bubbles in a centred reading column,
// a long text wrapping at a share of it rather than at 200–250 px, and a short one in a small
// bubble.
TEST(ChatBubbleSelector, BubblesKeepToTheRowsReadingColumnAndGrowWithIt) {
    // Sixty words make about 400 characters, far more than one line of any bubble tested here, so
    // the long text has to wrap and its bubble shows the widest size allowed.
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
    const ChatBubbleSelector::Context help{false, std::nullopt, false, u"Welcome"_qs};
    struct Case {
        QSize window;
        const char* sender;
        const char* bubbleName;
        bool longText;
    };
    for (const Case& c : {Case{{390, 844}, "-1", "AdminChatBubbleSelector", true},
                          Case{{390, 844}, "42", "UserChatBubble", true},
                          Case{{1280, 800}, "-1", "AdminChatBubbleSelector", true},
                          Case{{1280, 800}, "42", "UserChatBubble", true},
                          Case{{1280, 800}, "42", "UserChatBubble", false}}) {
        SCOPED_TRACE(std::to_string(c.window.width()) + " " + c.bubbleName +
                     (c.longText ? " long" : " short"));
        // Set before the row is built, so the widgets see the intended window size from the start
        // and not that of the test machine.
        platform::Responsive::instance().setOverrideSize(c.window);
        ChatBubbleSelector row(message(c.sender, {}, {}, {}, c.longText ? words : std::string("ok")), help);
        row.resize(c.window.width(), 400);
        row.show();
        // The layout has to run before positions and widths are read.
        QCoreApplication::processEvents();
        auto* bubble = row.findChild<QWidget*>(QString::fromUtf8(c.bubbleName));
        ASSERT_NE(bubble, nullptr);
        const bool phone = c.window.width() < 600;
        const int column = phone ? c.window.width() : platform::Responsive::kReadingWidth;
        // On the 390 px phone the column is the whole window and starts at 0. At 1280 px it is
        // kReadingWidth wide and starts at half of what is left over.
        const int columnLeft = (c.window.width() - column) / 2;
        EXPECT_GE(bubble->x(), columnLeft);
        EXPECT_LE(bubble->geometry().right(), columnLeft + column);
        if (!c.longText) {
            // Guards against a bubble that takes the long text's width whatever it holds: "ok"
            // must stay small even on the desktop.
            EXPECT_LT(bubble->width(), 150);
        } else if (phone) {
            EXPECT_LE(bubble->width(), 300);
        } else {
            EXPECT_GE(bubble->width(), column / 2) << "a long text wraps in a narrow bubble";
            // The long text may take up to 70 percent of the column; the extra pixel allows for
            // rounding.
            EXPECT_LE(bubble->width(), column * 7 / 10 + 1);
        }
    }
    // Responsive is a single shared instance, so later tests would otherwise inherit the last
    // window size.
    platform::Responsive::instance().clearOverrideSize();
}

TEST(ChatTextLinks, RecognisesMailWebMessengerAndPhoneLinksInThatOrder) {
    struct Case {
        const char* name;
        QString text;
        std::vector<Element> elements;
    };
    const std::vector<Case> cases = {
        {"mail",
         u"write to a.b@x.org"_qs,
         {{EKind::text, u"write to "_qs, {}}, {EKind::email, u"a.b@x.org"_qs, u"mailto:a.b@x.org"_qs}}},
        {"web, full stop left out",
         u"see https://www.x.com/a."_qs,
         {{EKind::text, u"see "_qs, {}},
          {EKind::url, u"www.x.com/a"_qs, u"https://www.x.com/a"_qs},
          {EKind::text, u"."_qs, {}}}},
        {"bare www", u"www.x.com"_qs, {{EKind::url, u"www.x.com"_qs, u"https://www.x.com"_qs}}},
        {"messenger chat link",
         u"chat https://wa.me/919876543210"_qs,
         {{EKind::text, u"chat "_qs, {}},
          {EKind::url, u"919876543210"_qs, u"https://wa.me/919876543210"_qs}}},
        {"upper-case scheme stays a web link",
         u"HTTPS://wa.me/919876543210"_qs,
         {{EKind::url, u"wa.me/919876543210"_qs, u"HTTPS://wa.me/919876543210"_qs}}},
        {"upper-case host stays a web link",
         u"https://WA.ME/919876543210"_qs,
         {{EKind::url, u"WA.ME/919876543210"_qs, u"https://WA.ME/919876543210"_qs}}},
        {"phone",
         u"call +91 98765 43210 now"_qs,
         {{EKind::text, u"call "_qs, {}},
          {EKind::phone, u"+91 98765 43210"_qs, u"tel:+919876543210"_qs},
          {EKind::text, u" now"_qs, {}}}},
        {"file link stays text",
         u"open file:///etc/passwd"_qs,
         {{EKind::text, u"open file:///etc/passwd"_qs, {}}}},
        {"other scheme stays text",
         u"javascript:alert(1)"_qs,
         {{EKind::text, u"javascript:alert(1)"_qs, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChatTextLinks::parse(c.text), c.elements);
    }
}

TEST(ChatTextLinks, DrawsOnlyLinksTheAppMayOpenAndOpensTheirAddress) {
    // Built by hand because parse never makes a link of a file address. This way html has to
    // refuse it by its own check.
    const std::vector<Element> elements = {{EKind::url, u"x"_qs, u"file:///etc/passwd"_qs},
                                           {EKind::text, u" <b>&"_qs, {}},
                                           {EKind::url, u"wa"_qs, u"https://wa.me/1"_qs}};
    const QString html = ChatTextLinks::html(elements, u"blue"_qs);
    EXPECT_FALSE(html.contains(u"file:"_qs));
    // Message text has to be escaped, or "<b>" in a message would act as markup in the label.
    EXPECT_TRUE(html.contains(u" &lt;b&gt;&amp;"_qs));
    EXPECT_TRUE(html.contains(u"href=\"https://wa.me/1\""_qs));

    EXPECT_EQ(ChatTextLabel::prepared(u"a<br>b"_qs, ChatTextLabel::Side::user), u"a\nb"_qs);
    // Admin text gets one more line break at its end; that is where the closing <br> in the label
    // further down comes from.
    EXPECT_EQ(ChatTextLabel::prepared(u"a<br>b"_qs, ChatTextLabel::Side::admin), u"a\nb\n"_qs);

    std::vector<QUrl> opened;
    // Takes the place of the desktop's opener: addresses are collected, and true reports them as
    // opened.
    UrlLauncher::setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    ChatTextRenderer label(u"mail https://wa.me/919876543210 or file:///etc/passwd"_qs);
    EXPECT_TRUE(label.text().contains(u">919876543210</a>"_qs));
    EXPECT_TRUE(label.text().endsWith(u"<br>"_qs)) << "the admin text ends with one more line";
    // Emitting the signal stands for a click. It also lets the handler be tried with a file
    // address that the label's own text would not offer as a link.
    Q_EMIT label.linkActivated(u"https://wa.me/919876543210"_qs);
    Q_EMIT label.linkActivated(u"file:///etc/passwd"_qs);
    // Comes before the ASSERT, which may leave the test early. The opener refers to the local list
    // and must not outlive it.
    UrlLauncher::setOpener({});
    ASSERT_EQ(opened.size(), 1u) << "a refused scheme never reaches the desktop";
    EXPECT_EQ(opened[0], QUrl(u"https://wa.me/919876543210"_qs));
}

// googletest builds a new fixture for each test, so media set in one test is unknown in the next.
class VoiceMessagePlayerTest : public ::testing::Test {
protected:
    video_test::FakeSurfaceWorld world;
};

// A file that loads replaces the fallback length with its own. One that fails, or an empty
// address, keeps the fallback, which is 5 seconds for the admin side and 5000 seconds for the user
// side, and a click on play must then do nothing.
TEST_F(VoiceMessagePlayerTest, TakesTheFilesLengthOrKeepsItsFallbackAndDoesNotPlayWhatFailed) {
    // The first value is the length and the last the error text; the entry with an error is the
    // one that fails to load.
    world.setMedia(u"https://a.test/ok.m4a"_qs, {42'000ms, 0, 0, {}});
    world.setMedia(u"https://a.test/bad.m4a"_qs, {0ms, 0, 0, u"no such file"_qs});
    struct Case {
        const char* name;
        QString url;
        std::chrono::milliseconds fallback;
        std::chrono::milliseconds length;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"loads", u"https://a.test/ok.m4a"_qs, VoiceMessagePlayer::kAdminFallback, 42'000ms, true},
        {"admin fallback", u"https://a.test/bad.m4a"_qs, VoiceMessagePlayer::kAdminFallback, 5s, false},
        {"user fallback", u"https://a.test/bad.m4a"_qs, VoiceMessagePlayer::kUserFallback, 5000s, false},
        {"no address", QString(), VoiceMessagePlayer::kUserFallback, 5000s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceMessagePlayer player(c.url, c.fallback);
        // Waits for either outcome, because loading finishes later and a failed load would never
        // become loaded.
        ASSERT_TRUE(testing_support::waitUntil([&] { return player.isLoaded() || player.hasFailed(); }, 10s));
        world.settle();
        EXPECT_EQ(player.length(), c.length);
        player.playButton()->click();
        // The fake's time has to move before a position above zero can be expected.
        world.advance(300ms);
        EXPECT_EQ(player.isPlaying(), c.plays);
        if (c.plays) {
            EXPECT_GT(player.position(), 0ms);
            player.pause();
            world.settle();
            EXPECT_FALSE(player.isPlaying());
            // 42,000 ms is shown as 0:42; the elapsed part in front is left unchecked.
            EXPECT_TRUE(player.timeText().endsWith(u"/ 0:42"_qs));
        }
    }
}

// The player belongs to its bubble, so destroying the bubble must also release the surface
// underneath; otherwise sound could go on after the message has left the screen.
TEST_F(VoiceMessagePlayerTest, IsDisposedWithItsBubble) {
    auto bubble = std::make_unique<ChatBubbleSelector>(message("-1", "audio", "https://a.test/ok.m4a"),
                                                       ChatBubbleSelector::Context{});
    ASSERT_NE(bubble->voicePlayer(), nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return bubble->voicePlayer()->isLoaded(); }, 10s));
    video_test::FakeVideoSurface* surface = world.last();
    ASSERT_NE(surface, nullptr);
    // No media was set for this address in this test's own world, so the length is 60 seconds and
    // not the 42 used above.
    EXPECT_EQ(bubble->voicePlayer()->length(), 60'000ms) << "the fake's default length";
    bubble.reset();
    // Lets pending work finish first, so that a dispose call made with a delay is counted too.
    world.settle();
    const std::vector<QString> methods = world.methodsCalled();
    EXPECT_NE(std::find(methods.begin(), methods.end(), u"dispose"_qs), methods.end());
}

}  // namespace chat_bubbles_test
}  // namespace app
