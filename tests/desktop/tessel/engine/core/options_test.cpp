/*
 * Pins down what a new option set and the process-wide settings start with, and how the setters
 * for user agent, referer, headers and cookies rewrite the dictionaries for FFmpeg and the
 * platform player. An option set takes its values from the process-wide settings when it is built,
 * and from then on the two are independent. Tests that change those settings put the defaults back
 * by hand before they end, since other tests rely on them. The last test covers how a proxy
 * address gets into the input options.
 */
#include "desktop/tessel/engine/demux/http_proxy.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include "tests/desktop/tessel/engine/fake_track.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace tessel;

namespace {
// QVariantMap keeps its keys sorted, so the expected lists are alphabetical whatever the order of
// insertion.
QStringList keys(const QVariantMap& map) { return map.keys(); }
}  // namespace

TEST(Options, NewOptionSetHasTheEngineDefaults) {
    TSOptions options;
    EXPECT_DOUBLE_EQ(options.preferredForwardBufferDuration(), 3.0);
    EXPECT_DOUBLE_EQ(options.maxBufferDuration, 30.0);
    EXPECT_FALSE(options.isSecondOpen);
    EXPECT_FALSE(options.isAccurateSeek);
    EXPECT_FALSE(options.isLoopPlay);
    EXPECT_TRUE(options.isSeekedAutoPlay);
    EXPECT_EQ(options.seekFlags, 1);
    EXPECT_EQ(options.userAgent(), QStringLiteral("Tessel"));
    EXPECT_EQ(options.referer(), std::nullopt);
    EXPECT_EQ(options.display, DisplayEnum::plane);
    EXPECT_FALSE(options.hardwareDecode) << "software decoding until the video output takes hardware frames";
    EXPECT_FALSE(options.asynchronousDecompression);
    EXPECT_TRUE(options.autoRotate);
    EXPECT_TRUE(options.videoAdaptable);
    EXPECT_TRUE(options.autoSelectEmbedSubtitle);
    EXPECT_FLOAT_EQ(options.startPlayRate, 1.0f);
    EXPECT_DOUBLE_EQ(options.prepareTime, 0);
    EXPECT_TRUE(options.avOptions.get().isEmpty());

    const QVariantMap format = options.formatContextOptions.get();
    // Compares the complete key list, so a default option added to the engine has to be added here
    // as well.
    EXPECT_EQ(keys(format), (QStringList{"reconnect", "reconnect_streamed", "scan_all_pmts", "user_agent"}));
    EXPECT_EQ(format.value("user_agent"), QStringLiteral("Tessel"));
    // Checks the stored type and not just a convertible value: this option is an integer, while
    // the decoder options below are strings.
    EXPECT_EQ(format.value("scan_all_pmts").typeId(), QMetaType::Int);
    EXPECT_EQ(format.value("reconnect").toInt(), 1);
    const QVariantMap decoder = options.decoderOptions.get();
    EXPECT_EQ(keys(decoder), (QStringList{"refcounted_frames", "threads"}));
    EXPECT_EQ(decoder.value("threads"), QStringLiteral("auto"));
    EXPECT_EQ(decoder.value("refcounted_frames"), QStringLiteral("1"));
}

TEST(Options, ProcessWideDefaults) {
    TSGlobalSettings& global = TSOptions::global();
    EXPECT_EQ(global.firstPlayerType.get(), "TSAVPlayer");
    EXPECT_EQ(global.secondPlayerType.get(), std::nullopt);
    EXPECT_TRUE(global.isAutoPlay);
    EXPECT_TRUE(global.useSystemHTTPProxy);
    EXPECT_TRUE(global.preferredFrame);
    EXPECT_EQ(global.yadifMode, 1);
    EXPECT_FALSE(global.deInterlaceAddIdet);
    EXPECT_TRUE(global.isClearVideoWhereReplace);
    // A lower bound of 1048576, so the size may be raised without touching this test.
    EXPECT_GE(global.stackSize, 1 << 20);  // decoder threads need room on Linux
}

TEST(Options, LaterProcessWideChangesDoNotReachExistingSets) {
    TSGlobalSettings& global = TSOptions::global();
    TSOptions before;
    global.preferredForwardBufferDuration = 8.0;
    global.isLoopPlay = true;
    TSOptions after;
    // The settings go back before the checks, so the 8.0 seen in the later set must be its own
    // copy and not a live read.
    global.preferredForwardBufferDuration = 3.0;
    global.isLoopPlay = false;
    EXPECT_DOUBLE_EQ(before.preferredForwardBufferDuration(), 3.0);
    EXPECT_FALSE(before.isLoopPlay);
    EXPECT_DOUBLE_EQ(after.preferredForwardBufferDuration(), 8.0);
    EXPECT_TRUE(after.isLoopPlay);
}

TEST(Options, RefererAndUserAgentFollowTheirInputOptions) {
    TSOptions options;
    // Clearing the user agent removes the key altogether instead of leaving an empty value behind.
    options.setUserAgent(std::nullopt);
    EXPECT_FALSE(options.formatContextOptions.get().contains("user_agent"));
    options.setUserAgent(QStringLiteral("Velmora/1.0"));
    EXPECT_EQ(options.formatContextOptions.get().value("user_agent"), QStringLiteral("Velmora/1.0"));
    options.setReferer(QStringLiteral("x"));
    EXPECT_EQ(options.formatContextOptions.get().value("referer"), QStringLiteral("x"));
    options.setReferer(std::nullopt);
    EXPECT_FALSE(options.formatContextOptions.get().contains("referer"));
    EXPECT_EQ(options.referer(), std::nullopt);
}

TEST(Options, HeadersMergeForThePlatformPlayerAndAppendForFFmpeg) {
    TSOptions options;
    options.appendHeader({{"Referer", "https://a.example/"}});
    options.appendHeader({{"Referer", "https://b.example/"}, {"X-Token", "t"}});
    // All header fields sit in one nested map under a single key. A repeated name replaces the
    // earlier value there, so only the second referer is left.
    const QVariantMap platform = options.avOptions.get().value(TSOptions::httpHeaderFieldsKey).toMap();
    EXPECT_EQ(platform.value("Referer"), QStringLiteral("https://b.example/"));
    EXPECT_EQ(platform.value("X-Token"), QStringLiteral("t"));
    // The text form has no such replacement: each call adds its fields at the end, and both
    // referers stay, every field closed by its own line break.
    EXPECT_EQ(options.formatContextOptions.get().value("headers"),
              QStringLiteral("Referer:https://a.example/\r\nReferer:https://b.example/\r\nX-Token:t\r\n"));
}

TEST(Options, HeaderTextCannotInjectFurtherFields) {
    TSOptions options;
    // The second name loses its line break and stays as BadName. A colon inside a name would end
    // it early, so X:Y is left out, and so is the empty name. The fields keep the order given
    // here, Referer before BadName.
    options.appendHeader(
        {{"Referer", "https://a.example/\r\nCookie: stolen"}, {"Bad\r\nName", "v"}, {"X:Y", "v"}, {"", "v"}});
    // Referer and user agent are options of their own, outside the header text, so they need the
    // same removal of line breaks. The user agent shows that a lone line feed is removed too.
    options.setReferer(QStringLiteral("https://r.example/\r\nX-Evil: 1"));
    options.setUserAgent(QStringLiteral("UA\nX-Evil: 1"));
    const QVariantMap format = options.formatContextOptions.get();
    // Line breaks removed: each value stays on its own line, and names that would split are left out.
    EXPECT_EQ(format.value("headers"),
              QStringLiteral("Referer:https://a.example/Cookie: stolen\r\nBadName:v\r\n"));
    EXPECT_EQ(format.value("referer"), QStringLiteral("https://r.example/X-Evil: 1"));
    EXPECT_EQ(format.value("user_agent"), QStringLiteral("UAX-Evil: 1"));
}

// FFmpeg ends an empty header text with a line break of its own: a blank line inside the request.
TEST(Options, NoUsableHeaderFieldsLeaveNoHeaderText) {
    TSOptions options;
    options.appendHeader({});
    // Once the unusable names are gone nothing is left to add, so this call must act like the one
    // with no fields and create neither key.
    options.appendHeader({{"", "v"}, {"X:Y", "v"}});
    EXPECT_FALSE(options.formatContextOptions.get().contains("headers"));
    EXPECT_FALSE(options.avOptions.get().contains(TSOptions::httpHeaderFieldsKey));
}

TEST(Options, CookiesBecomeOneCookieHeader) {
    TSOptions options;
    // The second value contains an equals sign itself and is passed on unchanged, giving cdn=x=1.
    options.setCookie({QNetworkCookie("session", "abc"), QNetworkCookie("cdn", "x=1")});
    EXPECT_EQ(options.formatContextOptions.get().value("headers"),
              QStringLiteral("Cookie:session=abc; cdn=x=1\r\n"));
    // The platform player gets the cookies as objects, not as the joined text.
    EXPECT_EQ(options.avOptions.get().value(TSOptions::httpCookiesKey).value<QList<QNetworkCookie>>().size(),
              2);

    TSOptions empty;
    // Unlike an empty set of header fields, an empty cookie list does leave traces: a Cookie field
    // without a value and an empty list for the platform player.
    empty.setCookie({});
    EXPECT_EQ(empty.formatContextOptions.get().value("headers"), QStringLiteral("Cookie:\r\n"));
    EXPECT_TRUE(
        empty.avOptions.get().value(TSOptions::httpCookiesKey).value<QList<QNetworkCookie>>().isEmpty());
}

TEST(Options, HooksDefaultToNoChange) {
    TSOptions options;
    EXPECT_EQ(options.availableDynamicRange(DynamicRange::hlg), DynamicRange::hlg);
    // Without a destination the content's own range comes back; once one is set, it wins over the
    // content's range.
    options.destinationDynamicRange.set(DynamicRange::sdr);
    EXPECT_EQ(options.availableDynamicRange(DynamicRange::hlg), DynamicRange::sdr);
    EXPECT_TRUE(options.isUseDisplayLayer());
    options.display = DisplayEnum::vr;
    EXPECT_FALSE(options.isUseDisplayLayer());
    // An empty optional or a null pointer is how these hooks say that they change nothing.
    EXPECT_EQ(options.wantedVideo({}), std::nullopt);
    EXPECT_EQ(options.customizeDar(QSizeF(1, 1), QSizeF(4, 3)), std::nullopt);
    EXPECT_EQ(options.liveAdaptivePlaybackRate(LoadingState{}), std::nullopt);
    EXPECT_EQ(options.process(QUrl("https://a.example/v.m3u8")), nullptr);
}

TEST(Options, ObservableFieldsAnnounceChanges) {
    TSOptions options;
    QSignalSpy buffer(&options, &TSOptions::preferredForwardBufferDurationChanged);
    options.setPreferredForwardBufferDuration(5);
    // Setting the same value again must stay silent, which is why two calls give one signal.
    options.setPreferredForwardBufferDuration(5);
    EXPECT_EQ(buffer.count(), 1);
    QSignalSpy interlacing(&options, &TSOptions::videoInterlacingTypeChanged);
    options.setVideoInterlacingType(VideoInterlacingType::bff);
    EXPECT_EQ(interlacing.count(), 1);
}

TEST(HttpProxy, GoesToTheInputOptionsAndLeavesTheEnvironmentAlone) {
    // A known value in the environment, so that the check at the end can tell whether setting the
    // proxy options changed it.
    qputenv("http_proxy", "http://127.0.0.1:3128");
    const QUrl url("http://media.example/v.mp4");

    TSOptions::global().useSystemHTTPProxy = false;
    QVariantMap untouched;
    setHttpProxy(untouched, url);
    EXPECT_TRUE(untouched.isEmpty());

    TSOptions::global().useSystemHTTPProxy = true;
    QVariantMap own{{"http_proxy", "http://own:1"}};
    setHttpProxy(own, url);
    EXPECT_EQ(own.value("http_proxy"), QStringLiteral("http://own:1"));  // an option already set wins

    // Whether the machine has a system proxy is not known in advance, so both outcomes are
    // accepted as long as the option agrees with the lookup.
    QVariantMap fromSystem;
    setHttpProxy(fromSystem, url);
    if (const auto proxy = systemHttpProxy(url)) {
        EXPECT_EQ(fromSystem.value("http_proxy"), *proxy);
    } else {
        EXPECT_FALSE(fromSystem.contains("http_proxy"));
    }
    // Neither a local file nor an rtmp address gets the http proxy option, even with the system
    // proxy switched on.
    for (const QUrl& other : {QUrl::fromLocalFile("/tmp/lesson.mkv"), QUrl("rtmp://media.example/live")}) {
        QVariantMap none;
        setHttpProxy(none, other);
        EXPECT_FALSE(none.contains("http_proxy")) << other.toString().toStdString();
    }
    EXPECT_EQ(qgetenv("http_proxy"), QByteArray("http://127.0.0.1:3128"));
    qunsetenv("http_proxy");
}
