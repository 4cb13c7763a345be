/*
 * Checks the players that show a web page, with a local sandbox server answering in place of the
 * real sites. A typical test registers a small page, pushes a player onto the navigator, waits for
 * the load, and then reads three traces: the requests the server recorded, the watch time stored
 * locally, and the presence entries in the in-memory cloud store. Closing the player is part of
 * the path, because that is when positions are saved and reported and presence is removed. Pages
 * and base addresses therefore have to be set before the player is created, and what follows a
 * close is waited for. The plain tests cover static helpers that need no page.
 */
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "app/screens/placeholder_screen.h"
#include "app/screens/embedded_player/new_live_player.h"
#include "app/screens/embedded_player/player_web_view.h"
#include "app/screens/embedded_player/site_player.h"
#include "app/screens/embedded_player/vexel_live_player.h"
#include "app/screens/embedded_player/vexel_recorded_player.h"
#include "app/screens/embedded_player/web_view_player.h"
#include "app/screens/embedded_player/youtube_players.h"
#include "app/screens/navigate.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/storage/download_helper.h"
#include "app/ui/my_web_view.h"
#include "app/storage/download_list.h"
#include "app/storage/local_repo.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/memory_store.h"
#include "platform/downloader/background_downloader.h"
#include "platform/embedder/browser_view.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/embedded_player/native_player_fixture.h"
#include "tests/app/support/app_test_environment.h"
#include "tests/app/support/shell_fixture.h"
#include "app/screens/routes/downloads_routes.h"
#include "tests/app/support/screen_stand_in.h"

using namespace std::chrono_literals;

namespace app::embedded_test {
namespace {

using testing_support::AppTestEnvironment;

// A stand-in for a player page: a video element whose position the page sets (`position` is a
// script value: a number, a text, or none for a page without the element); seeks are recorded.
std::string playerPage(const char* position) {
    // Without the element a position script finds nothing to read, which is the case where a
    // closing player has no number to save.
    if (!position) return "<html><body><p>no player here</p></body></html>";
    // `position` is pasted in as raw script, so "754.9" becomes a number and "'abc'", with its
    // inner quotes, a text. Defining currentTime on the element itself hides the browser's own
    // property, so the page needs no real media: reads give window.pos, and writes are also kept
    // in window.seeks.
    return std::string(R"(<html><body><video id="v"></video><script>
window.seeks = []; window.pos = )") +
           position + R"(;
Object.defineProperty(document.getElementById('v'), 'currentTime', {
  get() { return window.pos; }, set(x) { window.pos = x; window.seeks.push(x); } });
</script></body></html>)";
}

// Reads straight from the store behind the app's cloud layer; a path with no entry gives JSON
// null, which the tests take as "not present".
nlohmann::json presence(const std::string& path) {
    return AppTestEnvironment::cloudStore()->read(
        platform::DatabasePath::parse(QString::fromStdString(path)));
}

// Shared by the tests that open real player widgets. They get the sandbox server and the navigator
// from the base fixture; the helpers here build items and pages that point at that server.
class WebPlayersTest : public NativePlayerTest {
protected:
    void SetUp() override {
        NativePlayerTest::SetUp();
        shell_test::storeSignedInUser();
        // Plain http like the loopback pages: a browser sends no https referer to an http page.
        configure({}, {{"PLAYER_REFERAL_CODE", "http://video.velmora.example/"}});
        // Closing players post to this address. It answers with success, and reports() reads the
        // same recorded requests back.
        server.addRoute("POST", "post/update_video_views_watch_time",
                        sandbox::SandboxResponse::json({{"status", 200}, {"message", "saved"}}));
    }
    // The sandbox's origin, without the closing slash.
    std::string base() const {
        // Callers append paths that begin with a slash, so any slash left here would be doubled.
        // The emptiness check comes first because back() needs a non-empty string.
        std::string origin = server.baseUrl();
        while (!origin.empty() && origin.back() == '/') origin.pop_back();
        return origin;
    }
    // The path has no leading slash, the same form requestsTo() takes, so one text serves for
    // registering a page and for finding its requests.
    void page(const std::string& path, const char* position) {
        server.addRoute("GET", path, sandbox::SandboxResponse::text(playerPage(position), "text/html"));
    }
    // An item whose page lies on the sandbox. The id is not set here but comes from contentItem();
    // the tests look its stored watch time up under "501".
    CourseRecordData vexelItem(nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
        // The token carries its own question mark, so address and token joined give
        // /vexel/play?token=tk-501.
        nlohmann::ordered_json fields{{"video_player_url", base() + "/vexel/play"},
                                      {"video_player_token", "?token=tk-501"},
                                      {"cookie_key", "vx_session"},
                                      {"cookie_value", "abc123"}};
        // Extras are laid over the defaults by key: {"cookie_key", nullptr} turns "vx_session"
        // into JSON null, while an unknown key such as "thumbnail" is added.
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return contentItem(fields);
    }
    // Pushes `screen` and waits for its page to finish its first load.
    template <typename Screen>
    Screen* show(Screen* screen) {
        // Sized before it is pushed, so the first layout already has the navigator's dimensions.
        screen->resize(nav.size());
        pushPlayer(screen);
        return screen;
    }
    // A null view can never meet the condition, so it fails after the full 30 s instead of
    // crashing.
    static bool loaded(PlayerWebView* view) {
        return testing_support::waitUntil([view] { return view && !view->isLoading(); }, 30s);
    }
    // Turns the view's callback into a plain return value by running the event loop until the
    // answer comes. `done` is kept apart from `result` because a script may validly answer with no
    // value; an empty return thus means either that or no answer within 10 s.
    std::optional<QString> evaluate(PlayerWebView* view, const QString& script) {
        std::optional<QString> result;
        bool done = false;
        view->evaluate(script, [&](std::optional<QString> value) {
            result = std::move(value);
            done = true;
        });
        testing_support::waitUntil([&] { return done; }, 10s);
        return result;
    }
    // The pop only starts the closing. The short spin lets it get under way, but saving and
    // reporting may take longer, so tests that expect a report still wait for it.
    void closeTop() {
        nav.pop();
        testing_support::spin(100ms);
    }
    std::vector<sandbox::RecordedRequest> reports() const {
        return requestsTo("post/update_video_views_watch_time");
    }
};

TEST_F(WebPlayersTest, TheRecordedPageGetsItsAddressCookieAndReferer) {
    page("vexel/play", "754.9");
    auto* screen = show(new VexelRecordedPlayer({vexelItem(), std::nullopt, false}));
    // The view is null when the browser engine could not be loaded, so the engine's own error is
    // printed as the reason.
    ASSERT_NE(screen->webView()->view(), nullptr) << platform::BrowserView::loadError().toStdString();
    ASSERT_TRUE(loaded(screen->webView()));
    const auto requests = requestsTo("vexel/play");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("token"), std::optional<std::string>("tk-501"));
    EXPECT_EQ(requests[0].header("Cookie"), std::optional<std::string>("vx_session=abc123"));
    EXPECT_EQ(requests[0].header("Referer"), std::optional<std::string>("http://video.velmora.example/"));

    // The seek script moves the page's video to whole seconds.
    screen->seekToTimestamp(120);
    // The page records each write to currentTime, so the joined text "120" proves one single seek
    // with no fraction. The same write moved window.pos to 120, which is why the position is put
    // back to 754.9 before closing.
    EXPECT_EQ(evaluate(screen->webView(), u"window.seeks.join(',')"_qs), std::optional<QString>(u"120"_qs));
    (void)evaluate(screen->webView(), u"window.pos = 754.9"_qs);

    closeTop();
    // The position is read from the page by a script, so the report comes some time after the
    // close; the stored value is checked once it has arrived.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !reports().empty(); }, 10s));
    // The fraction is cut, not rounded: 754.9 is stored and reported as 754, not 755.
    EXPECT_EQ(LocalRepo::getVideoWatchTime("501"), std::optional<std::int64_t>(754));
    EXPECT_EQ(reports()[0].param("current_position"), std::optional<std::string>("754"));
}

// On a desktop window lower than a 16:9 picture at its full width, the picture gives up height:
// the title and the buttons under it stay on the page, never drawn over the picture.
TEST_F(WebPlayersTest, OnAWideLowWindowTheTitleStaysUnderThePicture) {
    page("vexel/play", "1");
    // At 1280x800 a full-width 16:9 picture would be 720 high and leave 80 for the title and
    // buttons, so it has to shrink. At 600x1050 it needs about 337 and there is room to spare.
    for (const QSize size : {QSize(1280, 800), QSize(600, 1050)}) {
        SCOPED_TRACE(size.width());
        nav.resize(size);
        auto* screen = show(new VexelRecordedPlayer({vexelItem(), std::nullopt, false}));
        ASSERT_TRUE(loaded(screen->webView()));
        auto* title = screen->findChild<QWidget*>(u"vexelTitle"_qs);
        ASSERT_NE(title, nullptr);
        QWidget* picture = screen->webView();
        // The layout may settle after the load, so the position is polled. The height check keeps
        // a title not yet laid out from passing, and both edges are mapped to the screen's
        // coordinates to be comparable.
        ASSERT_TRUE(testing_support::waitUntil(
            [&] {
                return title->isVisible() && title->height() > 0 &&
                       title->mapTo(screen, QPoint(0, 0)).y() >=
                           picture->mapTo(screen, QPoint(0, picture->height())).y();
            },
            10s))
            << "the title's top " << title->mapTo(screen, QPoint(0, 0)).y() << ", the picture's bottom "
            << picture->mapTo(screen, QPoint(0, picture->height())).y();
        // Being below the picture is not enough: the title's lower edge must also lie within the
        // screen and not be pushed off its bottom.
        EXPECT_LE(title->mapTo(screen, QPoint(0, title->height())).y(), screen->height());
        if (size.width() < size.height()) {
            // A tall window keeps the picture at its whole width.
            EXPECT_NEAR(picture->height(), picture->width() * 9 / 16, 2);
        }
        // Closed before the next size, so that each pass has a single player on the navigator.
        closeTop();
    }
}

TEST_F(WebPlayersTest, APageWithoutANumberSavesNothingOverTheResumePoint) {
    // The inner quotes make 'abc' a script text; the null pointer selects the page without a video
    // element.
    const std::vector<std::pair<const char*, const char*>> pages{{"a text", "'abc'"},
                                                                 {"no video element", nullptr}};
    for (const auto& [name, position] : pages) {
        SCOPED_TRACE(name);
        // The resume point an earlier viewing would have left. It is set again for each pass, so a
        // wrong write in one cannot hide in the next.
        LocalRepo::setVideoWatchTime("501", 300);
        page("vexel/play", position);
        auto* screen = show(new VexelRecordedPlayer({vexelItem(), std::nullopt, false}));
        ASSERT_TRUE(loaded(screen->webView()));
        closeTop();
        // There is no event to wait for when nothing should happen, so half a second is given for
        // a wrong save or report to show itself.
        testing_support::spin(500ms);
        EXPECT_EQ(LocalRepo::getVideoWatchTime("501"), std::optional<std::int64_t>(300));
        EXPECT_TRUE(reports().empty());
    }
}

TEST_F(WebPlayersTest, AnItemWithoutCookieFieldsSendsNoCookie) {
    page("vexel/play", "1");
    // Both fields are present but null, which has to count as no cookie, not as one with an empty
    // name or value.
    auto* screen = show(new VexelRecordedPlayer(
        {vexelItem({{"cookie_key", nullptr}, {"cookie_value", nullptr}}), std::nullopt, false}));
    ASSERT_TRUE(loaded(screen->webView()));
    const auto requests = requestsTo("vexel/play");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Cookie"), std::nullopt);
}

TEST_F(WebPlayersTest, PlayerPagesKeepTheirCookiesToThemselvesAndStayOnTheWeb) {
    page("vexel/play", "1");
    auto* screen = show(new VexelRecordedPlayer({vexelItem(), std::nullopt, false}));
    ASSERT_TRUE(loaded(screen->webView()));
    // The app's own pages (with their sign-in) live in another profile: the player's cookie is
    // not theirs.
    MyWebView appPage(QString::fromStdString(base() + "/vexel/play?token=again"), false);
    appPage.show();
    // Requests are matched by path whatever their query, so the second one is the app page's, and
    // index 1 below is the request to look at.
    ASSERT_TRUE(testing_support::waitUntil([&] { return requestsTo("vexel/play").size() == 2; }, 30s));
    EXPECT_EQ(requestsTo("vexel/play")[1].header("Cookie"), std::nullopt);
    // Only the scheme decides here: http, https and the blank page may be opened, while local
    // files, scripts, app intents and inline data are refused.
    const std::vector<std::pair<const char*, bool>> navigations{
        {"https://site.example/a", true}, {"http://site.example/a", true}, {"about:blank", true},
        {"file:///etc/passwd", false},    {"javascript:alert(1)", false},  {"intent://x", false},
        {"data:text/html,hi", false}};
    for (const auto& [url, allowed] : navigations)
        EXPECT_EQ(PlayerWebView::isAllowedNavigation(QUrl(QString::fromUtf8(url))), allowed) << url;
}

// These are the two steps a closing position goes through, tested without a page: the script's
// result becomes a text, and the text becomes a number to save or nothing.
TEST(VexelPositionReading, ScriptResultsAndClosingNumbers) {
    // Numbers lose their fraction, other texts pass unchanged, and a missing result becomes the
    // empty text, so the next step has to sort out the last two.
    const std::vector<std::pair<std::optional<QString>, QString>> texts{
        {u"754.9"_qs, u"754"_qs}, {u"0"_qs, u"0"_qs}, {u"abc"_qs, u"abc"_qs}, {std::nullopt, u""_qs}};
    for (const auto& [result, text] : texts) EXPECT_EQ(VexelRecordedPlayer::positionText(result), text);
    using Closing = VexelRecordedPlayer::Closing;
    // Blanks around the number and a fraction are accepted, so " 12 " and "12.5" both close at 12.
    // No value means nothing is saved: "abc" ends here, and an older resume point stays as it was.
    const std::vector<std::pair<QString, std::optional<Closing>>> closings{
        {u"754"_qs, Closing{754, u"754"_qs}},
        {u" 12 "_qs, Closing{12, u"12"_qs}},
        {u"12.5"_qs, Closing{12, u"12"_qs}},
        {u"abc"_qs, std::nullopt},
        {u""_qs, std::nullopt}};
    for (const auto& [text, closing] : closings)
        EXPECT_EQ(VexelRecordedPlayer::closingPosition(text), closing) << text.toStdString();
    // The ending is removed wherever it occurs, in the query as well as in the path.
    EXPECT_EQ(VexelRecordedPlayer::withoutPlaylistEnding(u"https://c.example/a.m3u8?x=b.m3u8"_qs),
              u"https://c.example/a?x=b"_qs);
}

TEST_F(WebPlayersTest, DownloadingStoresOnceThenSaysAlreadyInDownloadsAndOpensTheDownloads) {
    QTemporaryDir folder;
    // DownloadHelper is given a plain pointer, so the test keeps ownership and has to take the
    // pointer back before this object goes away.
    auto downloader = std::make_unique<platform::BackgroundDownloader>();
    DownloadHelper::setDownloader(downloader.get());
    DownloadHelper::setLocalDirectory(folder.path());
    // Registered without the playlist ending: the item's link is media/lecture.m3u8, and the
    // download asks for it with the ending cut off.
    server.addRoute("GET", "media/lecture", sandbox::SandboxResponse::text("bytes", "video/mp4"));
    page("vexel/play", "1");
    // The downloads screen is another feature's: a placeholder stands in for it here.
    testing_support::ScreenStandIn<app::DownloadsScreenRoute> downloadsStandIn;
    const auto item = vexelItem(
        {{"download_link", player_test::enc(QString::fromStdString(base() + "/media/lecture.m3u8"))},
         {"thumbnail", "t.png"}});
    // The first press stores the download and the second finds it stored. Both lead to the
    // downloads, but only the second shows the message, and a single task exists at the end.
    for (int press = 0; press < 2; ++press) {
        auto* screen = show(new VexelRecordedPlayer({item, std::nullopt, false}));
        screen->onDownloadButtonPressed();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return nav.topRoute() && nav.topRouteName() == u"DownloadsScreen"_qs; }, 5s));
        // Two routes are the first page and the downloads; a depth of three would mean the player
        // was still open underneath.
        EXPECT_EQ(nav.depth(), 2) << "the player was replaced";
        if (press == 1) {
            auto* host = platform::SnackBarHost::of(&nav);
            ASSERT_TRUE(testing_support::waitUntil([&] { return host->isShowing(); }, 3s));
            EXPECT_EQ(host->currentMessage(), u"Already in downloads"_qs);
        }
        nav.pop();
    }
    const auto tasks = downloader->loadTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].url, QString::fromStdString(base() + "/media/lecture"));
    EXPECT_FALSE(DownloadList::notAlreadyDownloaded("501", DownloadList::kVideo));
    // Lets work still queued run while the downloader and its folder exist; the shared helper is
    // then reset so that it does not keep pointing at this test's locals.
    testing_support::spin(300ms);
    DownloadHelper::setDownloader(nullptr);
    DownloadHelper::setLocalDirectory(std::nullopt);
}

// Nothing stored means nothing to see in the downloads: the student stays on the video and reads
// why the download did not start.
TEST_F(WebPlayersTest, ADownloadThatCannotStartSaysWhyAndKeepsThePlayer) {
    // Unlike the test above, this one sets no download folder, and that is what stops the
    // download.
    page("vexel/play", "1");
    const auto item = vexelItem(
        {{"download_link", player_test::enc(QString::fromStdString(base() + "/media/lecture.mp4"))}});
    auto* screen = show(new VexelRecordedPlayer({item, std::nullopt, false}));
    // Page and depth are both remembered, because replacing the player by another screen would
    // leave the depth the same.
    QWidget* const playerPage = nav.topRoute();
    const int depth = nav.depth();
    screen->onDownloadButtonPressed();
    auto* host = platform::SnackBarHost::of(&nav);
    ASSERT_TRUE(testing_support::waitUntil([&] { return host->isShowing(); }, 3s));
    EXPECT_EQ(host->currentMessage(),
              u"Could not start the download. There is no download folder on this device."_qs);
    EXPECT_EQ(nav.depth(), depth);
    EXPECT_EQ(nav.topRoute(), playerPage);
    // A failed start must leave no entry, or the item would count as downloaded and later presses
    // would say so.
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("501", DownloadList::kVideo));
}

// `classKey` becomes the middle part of the presence path, as in LiveViewData/class-9/42; an empty
// key means that no presence is written.
LiveVideoPlayerModel liveModel(const std::string& base, const char* classKey) {
    LiveVideoPlayerModel model;
    model.id = "701";
    model.title = "Optics live";
    model.recordingSchedule = classKey;
    model.playerUrl = base + "/vexel/live";
    model.playerToken = "?token=lv-701";
    model.cookieKey = "vx_live";
    model.cookieValue = "c701";
    return model;
}

TEST_F(WebPlayersTest, TheLivePagesMarkThePresenceWhileOpen) {
    page("vexel/live", "1");
    auto* vexel = show(new VexelLivePlayer(liveModel(base(), "class-9")));
    ASSERT_TRUE(loaded(vexel->webView()));
    // Presence is written asynchronously after opening and removed after closing, so both states
    // are waited for.
    EXPECT_TRUE(testing_support::waitUntil([] { return presence("LiveViewData/class-9/42") == true; }, 5s));
    EXPECT_EQ(requestsTo("vexel/live").at(0).header("Cookie"), std::optional<std::string>("vx_live=c701"));
    closeTop();
    EXPECT_TRUE(testing_support::waitUntil([] { return presence("LiveViewData/class-9/42").is_null(); }, 5s));

    // Set before the player is created, so that its embed request goes to the sandbox.
    flavor->timeShiftEmbedBase = QString::fromStdString(base());
    page("embed", "1");
    // A key of its own, so the entry of the player closed above cannot satisfy the checks for this
    // one.
    auto model = liveModel(base(), "class-10");
    // The space, question mark and ampersand would break an unencoded query. Getting this exact
    // text back as the single "url" value shows the link was encoded whole.
    model.url = "https://stream.example/live/timeshift/a b.m3u8?start=1&end=2";
    auto* shifted = show(new NewLivePlayer(model));
    ASSERT_TRUE(loaded(shifted->webView()));
    EXPECT_TRUE(testing_support::waitUntil([] { return presence("LiveViewData/class-10/42") == true; }, 5s));
    const auto embeds = requestsTo("embed");
    ASSERT_EQ(embeds.size(), 1u);
    EXPECT_EQ(embeds[0].queryValue("url"), model.url);
    EXPECT_EQ(embeds[0].queryValue("disable_ios"), std::optional<std::string>("1"));
    // Wide, then tall: the layout switches and stays in full screen; the page is never asked again.
    shifted->resize(900, 400);
    testing_support::spin(100ms);
    EXPECT_TRUE(shifted->isFullScreen());
    shifted->resize(400, 900);
    testing_support::spin(300ms);
    EXPECT_TRUE(shifted->isFullScreen());
    // Counted on both sides: the view asked for one load and the server saw one request, so
    // changing the layout did not restart the stream.
    EXPECT_EQ(shifted->webView()->loadsRequested(), 1);
    EXPECT_EQ(requestsTo("embed").size(), 1u);
    closeTop();
    EXPECT_TRUE(
        testing_support::waitUntil([] { return presence("LiveViewData/class-10/42").is_null(); }, 5s));
}

TEST_F(WebPlayersTest, TheLiveControlsShowForFiveSecondsAndAClassWithoutKeyHasNoChat) {
    page("vexel/live", "1");
    auto* screen = show(new VexelLivePlayer(liveModel(base(), "")));
    ASSERT_TRUE(loaded(screen->webView()));
    EXPECT_FALSE(screen->enableChat());
    EXPECT_EQ(screen->findChild<QWidget*>(u"liveChatOverlay"_qs), nullptr);
    EXPECT_EQ(screen->findChild<QWidget*>(u"LiveChats"_qs), nullptr) << "no chat in the class panel either";
    auto* layer = screen->findChild<QWidget*>(u"clickLayer"_qs);
    auto* button = screen->findChild<QWidget*>(u"fullScreenButton"_qs);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(button, nullptr);
    // With the controls hidden, a layer over the page catches the click that brings them up; it
    // gives way while they show, so the two are never visible together.
    EXPECT_TRUE(layer->isVisibleTo(screen));
    EXPECT_FALSE(button->isVisibleTo(screen));
    screen->handleVideoControlsVisibility();
    EXPECT_TRUE(button->isVisibleTo(screen));
    EXPECT_FALSE(layer->isVisibleTo(screen)) << "clicks reach the page while the controls show";
    // The clock is moved by hand to just before and just after the limit: at 4.9 s the controls
    // still show, at 5.1 s they are gone.
    TimerSeam::advance(4900ms);
    EXPECT_TRUE(screen->controlsVisible());
    TimerSeam::advance(200ms);
    EXPECT_FALSE(screen->controlsVisible());
    EXPECT_TRUE(layer->isVisibleTo(screen));

    // On a desktop the button enters full screen: the player alone, the class panel gone.
    screen->onFullScreenButton();
    EXPECT_TRUE(screen->isFullScreen());
    EXPECT_FALSE(screen->findChild<QWidget*>(u"liveClassPanel"_qs)->isVisibleTo(screen));
    screen->onFullScreenButton();
    EXPECT_FALSE(screen->isFullScreen());
    EXPECT_EQ(screen->webView()->loadsRequested(), 1);
    closeTop();
    testing_support::spin(200ms);
    // The parent path is read, so an entry under any key, even an empty one, would be noticed.
    EXPECT_TRUE(presence("LiveViewData").is_null()) << "no class key, no presence";
}

TEST_F(WebPlayersTest, TheRouterNamesOpenThePlayers) {
    const QVariant live = QVariant::fromValue(liveModel(base(), ""));
    // By the names the player routing rules give them; the site's live player is opened by the
    // player sheet, by its route.
    const std::vector<std::pair<AnyRoute, const char*>> routes{
        {app::routeOf(
             ScreenTarget{u"VexelRecordedPlayer"_qs, {{u"content"_qs, QVariant::fromValue(vexelItem())}}}),
         "app::VexelRecordedPlayer"},
        {app::routeOf(ScreenTarget{u"VexelLivePlayer"_qs, {{u"liveModel"_qs, live}}}),
         "app::VexelLivePlayer"},
        {app::routeOf(ScreenTarget{u"NewLivePlayer"_qs, {{u"liveModel"_qs, live}}}), "app::NewLivePlayer"},
        {anyRoute(LiveYoutubePlayerRoute{.liveModel = liveModel(base(), "")}), "app::LiveYoutubePlayer"},
        {app::routeOf(
             ScreenTarget{u"PlayerOneYoutube"_qs, {{u"url"_qs, u"dQw4w9WgXcQ"_qs}, {u"title"_qs, u"T"_qs}}}),
         "app::PlayerOneYoutube"},
        {app::routeOf(ScreenTarget{u"WebViewPlayer"_qs,
                                   {{u"videoModel"_qs, QVariant::fromValue(VideoPlayerModel{})}}}),
         "app::WebViewPlayer"},
    };
    for (const auto& [route, type] : routes) {
        // These widgets are built but never pushed onto the navigator, so the test owns each one
        // and frees it at the end of its pass.
        std::unique_ptr<QWidget> screen(route.make());
        // Compared by the class name Qt's meta-object records, which includes the namespace.
        EXPECT_TRUE(screen->inherits(type)) << route.name().toStdString();
    }
    testing_support::spin(200ms);
}

// Follows the escaping of JavaScript's encodeURIComponent: a space becomes %20, while ( ) ! ~ * '
// stay as they are. The base's closing slash is not doubled before "embed".
TEST(NewLiveAddress, TheLinkIsOneUriComponent) {
    EXPECT_EQ(
        NewLivePlayer::embedAddress(u"https://ts.example/"_qs, u"https://s.example/a b?x=1&y=(2)!~*'"_qs),
        u"https://ts.example/embed?url=https%3A%2F%2Fs.example%2Fa%20b%3Fx%3D1%26y%3D(2)!~*'&disable_ios=1"_qs);
    // Characters outside ASCII are escaped byte by byte in UTF-8, so one letter gives two escapes
    // here.
    EXPECT_EQ(NewLivePlayer::encodeUriComponent(u"é"_qs), u"%C3%A9"_qs);
}

TEST(SiteVideoIds, BothExtractorsTakeTheElevenCharacters) {
    // The scheme may be missing and letter case in the host does not matter. A bare id is returned
    // as it is, and so is a link of another site, so a result is not proof that an id was found.
    const std::vector<std::pair<QString, QString>> recorded{
        {u"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=1"_qs, u"dQw4w9WgXcQ"_qs},
        {u"youtu.be/dQw4w9WgXcQ"_qs, u"dQw4w9WgXcQ"_qs},
        {u"HTTPS://YOUTUBE.COM/embed/dQw4w9WgXcQ"_qs, u"dQw4w9WgXcQ"_qs},
        {u"https://www.youtube.com/live/dQw4w9WgXcQ?feature=share"_qs, u"dQw4w9WgXcQ"_qs},
        {u"https://youtube.com/user/someone/x/dQw4w9WgXcQ"_qs, u"dQw4w9WgXcQ"_qs},
        {u"dQw4w9WgXcQ"_qs, u"dQw4w9WgXcQ"_qs},
        {u"https://vimeo.com/123"_qs, u"https://vimeo.com/123"_qs}};
    for (const auto& [link, id] : recorded)
        EXPECT_EQ(SitePlayer::getYouTubeVideoId(link), id) << link.toStdString();
}

TEST_F(WebPlayersTest, TheSitePlayersAskTheStandInForTheIdWithTheirSettings) {
    flavor->videoEmbedBase = QString::fromStdString(base());
    page("embed/dQw4w9WgXcQ", "1");
    auto* recorded = show(new PlayerOneYoutube(u"https://youtu.be/dQw4w9WgXcQ"_qs, u"Lecture"_qs));
    ASSERT_TRUE(loaded(recorded->player()->webView()));
    auto asked = requestsTo("embed/dQw4w9WgXcQ");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("controls"), std::optional<std::string>("0"));
    EXPECT_EQ(asked[0].queryValue("cc_lang_pref"), std::optional<std::string>("en"));
    EXPECT_EQ(asked[0].queryValue("vq"), std::nullopt);
    closeTop();

    // Both players ask for the same path, so without clearing, the count of one below would
    // include the recorded player's request.
    server.clearRequests();
    LiveVideoPlayerModel model;
    model.url = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
    model.recordingSchedule = "";
    auto* live = show(new LiveYoutubePlayer(model));
    ASSERT_TRUE(loaded(live->player()->webView()));
    EXPECT_EQ(live->youtubeVideoId(), u"dQw4w9WgXcQ"_qs);
    // The class key is empty here too, yet the chat is on, unlike in the Vexel live player, where
    // an empty key switches it off.
    EXPECT_TRUE(live->enableChat());
    asked = requestsTo("embed/dQw4w9WgXcQ");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("controls"), std::optional<std::string>("1"));
    EXPECT_EQ(asked[0].queryValue("vq"), std::optional<std::string>("hd1080"));
    testing_support::spin(300ms);
    EXPECT_TRUE(presence("LiveViewData").is_null()) << "no class key, no presence";
    closeTop();
}

TEST_F(WebPlayersTest, TheWebPagePlayerClosesOnAnEmptyUrlAndReportsWholeSeconds) {
    VideoPlayerModel empty;
    empty.url = "";
    show(new WebViewPlayer({empty, false, std::nullopt, std::nullopt}));
    // The player closes itself and leaves only the first page. The message belongs to the
    // navigator's host, so it can still be read after the player is gone.
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 1; }, 5s));
    auto* host = platform::SnackBarHost::of(&nav);
    ASSERT_TRUE(testing_support::waitUntil([&] { return host->isShowing(); }, 3s));
    EXPECT_EQ(host->currentMessage(), u"Url is empty"_qs);

    page("lecture/page", "1");
    VideoPlayerModel model;
    model.id = "801";
    model.courseId = "31";
    model.ytFlag = "2";
    model.title = "Waves";
    model.url = base() + "/lecture/page";
    auto* screen = show(new WebViewPlayer({model, true, std::nullopt, std::nullopt}));
    ASSERT_TRUE(loaded(screen->webView()));
    EXPECT_EQ(requestsTo("lecture/page").at(0).header("Referer"), std::nullopt);
    screen->changeOrientation();
    EXPECT_TRUE(screen->isLandscape());
    screen->changeOrientation();
    EXPECT_FALSE(screen->isLandscape());
    EXPECT_EQ(screen->webView()->loadsRequested(), 1);
    // 59.9 s of watching is reported as 59: whole seconds are cut, not rounded up to 60.
    TimerSeam::advance(59900ms);
    closeTop();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !reports().empty(); }, 10s));
    EXPECT_EQ(reports()[0].param("watch_time"), std::optional<std::string>("59"));
    // This player reports how long it was open; the position goes out as an empty text even though
    // the page has a video element at 1.
    EXPECT_EQ(reports()[0].param("current_position"), std::optional<std::string>(""));
    EXPECT_EQ(reports()[0].param("folder_wise_course"), std::optional<std::string>("1"));
}

}  // namespace
}  // namespace app::embedded_test
