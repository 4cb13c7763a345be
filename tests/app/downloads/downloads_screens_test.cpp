/*
 * Drives the downloads screens with real widgets on a real navigator and checks what they show,
 * open, store and remove. Three states have to agree in these tests: the downloader's tasks, the
 * stored entries in DownloadList, and the holders that publish both to the cards. The fixture sets
 * up all three, with a local server that keeps tasks running. Tests either hand a card a made-up
 * record, or enqueue a task, store its entry and reload a holder. Much of the work finishes later
 * in the event loop, so checks wait for a condition before they read labels.
 */
#include <QFile>
#include <QLabel>
#include <QBoxLayout>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/blocs/downloads/download_cubits.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/screens/downloads/download_opener.h"
#include "app/screens/downloads/download_screens.h"
#include "app/screens/downloads/download_tile.h"
#include "app/screens/downloads/downloaded_pdf.h"
#include "app/screens/downloads/downloaded_videos.h"
#include "app/screens/downloads/downloads_content_screen.h"
#include "app/screens/downloads/my_image_viewer.h"
#include "app/screens/downloads/orvallis_downloads_card.h"
#include "app/screens/pdf_viewer/downloaded_pdf_viewer.h"
#include "app/screens/pdf_viewer/my_pdf_viewer.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/downloads_routes.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/video_player/downloaded_video_player.h"
#include "app/storage/download_list.h"
#include "app/storage/package_unpacking.h"
#include "app/storage/local_repo.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/no_data.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "app/ui/value_notifier.h"
#include "app/ui/zoomable_image.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/downloader/background_downloader.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/navigator_waits.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/ui_events.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace {

using platform::DownloadTask;
using platform::DownloadTaskStatus;
using testing_support::waitUntil;

// The download holders at a root of the test's own, a navigator on screen, a downloader over an
// in-memory table writing into a folder of the test's own.
class DownloadScreensTest : public ::testing::Test {
protected:
    // The holders and the navigator are in place before the downloader is handed to
    // DownloadHelper. The base page lies under whatever a test pushes, so popping a test's page
    // still leaves one on the navigator.
    void SetUp() override {
        DownloadCubits::provideInto(providers);
        providers.makeRoot();
        nav.resize(390, 844);
        nav.show();
        nav.push(new QWidget, u"base"_qs, [](const QVariant&) {});
        platform::Navigator::setGlobal(&nav);
        // Answers nothing, so a download from it stays running.
        ASSERT_TRUE(stall.listen(QHostAddress::LocalHost));
        // Created fresh for each test, so no task of an earlier test shows up in loadTasks().
        // DownloadHelper gets a bare pointer and the fixture keeps ownership.
        downloader = std::make_unique<platform::BackgroundDownloader>();
        DownloadHelper::setDownloader(downloader.get());
        DownloadHelper::setLocalDirectory(folder.path());
    }
    // Runs before the fixture's members are destroyed, so the static pointers to the downloader
    // and the navigator are cleared while both objects still exist. Hooks, folder and reachability
    // are static too and would otherwise carry over into the next test of the same process.
    void TearDown() override {
        DownloadHelper::setDownloader(nullptr);
        DownloadHelper::setLocalDirectory(std::nullopt);
        DownloadHelper::setReloadHooks({}, {});
        DownloadOpener::setReachability({});
        platform::Navigator::setGlobal(nullptr);
    }

    // A page on the navigator to hold what a test shows.
    QWidget* host() {
        // Widgets created with this page as parent belong to it by Qt's rules, which is why the
        // tests rarely delete what they make on it.
        auto* page = new QWidget;
        nav.push(page, u"host"_qs, [](const QVariant&) {});
        return page;
    }

    QString takeMessage(std::chrono::milliseconds timeout = std::chrono::seconds(2)) {
        return testing_support::takeSnackMessage(&nav, timeout);
    }

    QString writeFile(const QString& name) {
        // The same few bytes are written whatever the name, so a ".mp4" or ".zip" from here is a
        // file that exists, not one that plays or unpacks. The QFile closes when it leaves scope,
        // so the content is on disk by the time the caller uses the path.
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
        return file.fileName();
    }

    static CombinedDownloadData record(const std::string& id, DownloadTaskStatus status, int progress,
                                       bool completed, const std::string& type = "PDF") {
        // Builds values only: nothing is enqueued and nothing goes into DownloadList, so a test
        // that needs either does it itself. For id "7" and type PDF the result is task "task-7",
        // file "7.pdf", title "Chapter 7" and a link ending in "7.pdf". The savedPath names no
        // file a test has written, so tests that open a file replace it.
        DownloadObject entry;
        entry.id = id;
        entry.name = "Chapter " + id;
        entry.downloadLink = "https://cdn.example/" + id + (type == "PDF" ? ".pdf" : ".mp4");
        entry.type = type;
        entry.savedPath = "/nowhere/" + id;
        entry.courseWiseDownloadData = CourseWiseDownloadData::others();
        DownloadTask task{QString::fromStdString("task-" + id), status, progress,
                          QString::fromStdString(entry.downloadLink), QString::fromStdString(id + ".pdf")};
        return {task, entry, completed};
    }

    // A task that stays running, with a stored entry of `id` for it.
    QString runningTask(const std::string& id, bool isPdf) {
        const QString url =
            u"http://127.0.0.1:%1/%2"_qs.arg(stall.serverPort()).arg(QString::fromStdString(id));
        const QString taskId = downloader->enqueue(url, {}, folder.path(), QString::fromStdString(id), isPdf);
        CombinedDownloadData data =
            record(id, DownloadTaskStatus::running, 0, false, isPdf ? "PDF" : "VIDEO");
        // record() fills in a made-up link. It is replaced by the address just enqueued, so that
        // the stored entry and the downloader's task carry the same one.
        data.downloadObject.downloadLink = url.toStdString();
        if (isPdf)
            DownloadList::downloadPdf(data.downloadObject);
        else
            DownloadList::downloadVideo(data.downloadObject);
        return taskId;
    }

    template <class T>
    std::shared_ptr<T> holder() {
        return providers.get<T>();
    }

    // Members are destroyed in reverse order, so the server and the downloader go before the
    // folder the downloads are written into, and the holders in providers outlive the navigator
    // with its cards.
    platform::BlocProvider providers;
    platform::Navigator nav;
    QTemporaryDir folder;
    std::unique_ptr<platform::BackgroundDownloader> downloader;
    QTcpServer stall;
};

// Gives an empty string when the label is missing and when it is hidden, so expecting an empty
// text means "not shown". isVisibleTo asks whether the label would show if the card did, which
// lets it work on cards that are not on screen themselves.
QString labelText(QWidget* card, const char* name) {
    auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->isVisibleTo(card) ? label->text() : QString();
}

TEST_F(DownloadScreensTest, TheCardShowsRunningWaitingAndFinishedDownloads) {
    QWidget* page = host();
    struct Case {
        DownloadTaskStatus status;
        int progress;
        bool completed;
        QString percent, chip, waiting;
    };
    const Case cases[] = {
        {DownloadTaskStatus::running, 37, false, u"37%"_qs, {}, {}},
        {DownloadTaskStatus::enqueued, 0, false, {}, {}, u"Downloading"_qs},
        {DownloadTaskStatus::complete, 100, true, {}, u"\u25CF Downloaded"_qs, {}},
        // Finished while the program quit: its report, and so its flag, never arrived.
        {DownloadTaskStatus::complete, 100, false, {}, u"\u25CF Downloaded"_qs, {}},
    };
    // An empty member of a case means that label must not show. The running case expects "37%" and
    // neither chip nor waiting text, the enqueued one just the waiting text. The last two differ
    // only in the completed flag and expect the same chip, so the task's status is enough to count
    // as finished.
    for (const Case& c : cases) {
        const CombinedDownloadData data = record("7", c.status, c.progress, c.completed);
        auto* card = new DownloadTile(data, DownloadContentType::pdf, page);
        card->show();
        // The progress follows the published tasks, not the record the card was made with.
        holder<DownloadProgressCubit>()->updateDownloadProgress({data.task});
        EXPECT_EQ(labelText(card, "downloadPercent"), c.percent) << c.progress;
        EXPECT_EQ(labelText(card, "downloadedChip"), c.chip) << c.progress;
        EXPECT_EQ(labelText(card, "downloadingLabel"), c.waiting) << c.progress;
        // Only a download on its way can be paused.
        EXPECT_EQ(card->findChild<QToolButton*>(u"pauseDownload"_qs) != nullptr,
                  c.status == DownloadTaskStatus::running)
            << c.progress << " " << c.completed;
        // Picks out the running case, the one with a progress bar to read and a tap to refuse. The
        // route is checked after the tap because the message alone would not show that no viewer
        // was opened.
        if (c.progress == 37) {
            EXPECT_EQ(card->findChild<QProgressBar*>(u"downloadProgress"_qs)->value(), 37);
            EXPECT_EQ(card->shownProgress(), 37);
            // A tap on a running download only asks to wait.
            card->onTap();
            EXPECT_EQ(takeMessage(), QString::fromLatin1(DownloadCard::kPleaseWait));
            EXPECT_EQ(nav.topRouteName(), u"host"_qs);
        }
        // The cases share one page and one progress holder. Deleting at once, rather than later
        // through the event loop, keeps this card from reacting to the tasks the next case
        // publishes.
        delete card;
    }
}

TEST_F(DownloadScreensTest, AFailedTaskSeenByACardLeavesTheDownloaderAndTheListButKeepsItsFile) {
    const QString file = writeFile(u"kept.pdf"_qs);
    // Nothing is expected to listen on port 1 of the local machine, so the connection is refused
    // and the task fails without any outside network. The task writes to "kept.pdf.part", while
    // the file that must survive is "kept.pdf".
    const QString taskId =
        downloader->enqueue(u"http://127.0.0.1:1/kept.pdf"_qs, {}, folder.path(), u"kept.pdf.part"_qs, true);
    ASSERT_TRUE(waitUntil([&] { return downloader->task(taskId)->status == DownloadTaskStatus::failed; }));
    CombinedDownloadData data = record("8", DownloadTaskStatus::failed, 0, false);
    // The card gets the downloader's own task instead of the one record() made up. With "task-8"
    // the downloader would have nothing to remove, and the check below would prove nothing.
    data.task = *downloader->task(taskId);
    data.downloadObject.downloadLink = data.task.url.toStdString();
    DownloadList::downloadPdf(data.downloadObject);

    auto* card = new DownloadTile(data, DownloadContentType::pdf, host());
    // Constructing the card is enough to clean up: it is neither shown nor tapped before the task
    // and the entry are gone. The card keeps its own record, so its title can still be read
    // afterwards.
    EXPECT_FALSE(downloader->task(taskId).has_value());
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("8", "PDF"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(labelText(card, "downloadTitle"), u"Chapter 8"_qs) << "the card still shows for this build";
}

TEST_F(DownloadScreensTest, OpeningAFinishedDownloadRemovesItOnlyWhenItsFileIsGone) {
    QWidget* page = host();
    // A PDF whose file is there opens in the downloaded-PDF viewer.
    CombinedDownloadData pdf = record("1", DownloadTaskStatus::complete, 100, true);
    pdf.downloadObject.savedPath = writeFile(u"one.pdf"_qs).toStdString();
    // Opening takes the entry as an argument and would work without this. It is stored so that the
    // last step of the test can see it disappear from the list once the file is gone.
    DownloadList::downloadPdf(pdf.downloadObject);
    DownloadOpener::openDownloadedContent(page, pdf.downloadObject, false, pdf.task,
                                          DownloadContentType::pdf);
    ASSERT_EQ(nav.topRouteName(), u"DownloadedPDFViewer"_qs);
    EXPECT_NE(qobject_cast<DownloadedPDFViewer*>(nav.topRoute()), nullptr);
    nav.pop();

    // A video file opens in the downloaded-video player; ".mkv" in the engine player (another
    // feature's screen: a placeholder stands in for it here).
    std::optional<testing_support::ScreenStandIn<app::TSPLayerRoute>> enginePlayer(std::in_place);
    CombinedDownloadData video = record("2", DownloadTaskStatus::complete, 100, true, "VIDEO");
    for (const auto& [name, route] :
         {std::pair{u"two.mp4"_qs, u"DownloadedVideoPlayer"_qs}, std::pair{u"two.mkv"_qs, u"TSPLayer"_qs}}) {
        // The extension is the only thing that changes between the two rounds, so it alone decides
        // which player opens.
        video.downloadObject.savedPath = writeFile(name).toStdString();
        DownloadOpener::openDownloadedContent(page, video.downloadObject, false, video.task,
                                              DownloadContentType::video);
        EXPECT_EQ(nav.topRouteName(), route);
        nav.pop();
    }
    ASSERT_EQ(enginePlayer->count(), 1);
    EXPECT_EQ(enginePlayer->last()->videoUrl, QString::fromStdString(video.downloadObject.savedPath));
    EXPECT_TRUE(enginePlayer->last()->isDownloaded);
    enginePlayer.reset();

    // A package not unpacked yet fails, and its file stays; offline it asks for the internet.
    CombinedDownloadData package = record("3", DownloadTaskStatus::complete, 100, true, "VIDEO");
    package.downloadObject.downloadLink = "https://cdn.example/3.zip";
    package.downloadObject.savedPath = writeFile(u"three.zip"_qs).toStdString();
    DownloadList::downloadVideo(package.downloadObject);
    // Reachability is a replaceable function, so both answers can be tried without touching the
    // real network. The same package is opened twice, and only this answer differs between the two
    // messages.
    DownloadOpener::setReachability([] { return true; });
    DownloadOpener::openDownloadedContent(page, package.downloadObject, true, package.task,
                                          DownloadContentType::video);
    EXPECT_EQ(takeMessage(), u"This download is still being prepared."_qs);
    DownloadOpener::setReachability([] { return false; });
    DownloadOpener::openDownloadedContent(page, package.downloadObject, true, package.task,
                                          DownloadContentType::video);
    EXPECT_EQ(takeMessage(), QString::fromLatin1(DownloadOpener::kConnect));
    // Checked after both attempts: neither failure may drop the entry or the file, because the
    // download itself is complete and can still be unpacked later.
    EXPECT_FALSE(DownloadList::notAlreadyDownloaded("3", "VIDEO"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(package.downloadObject.savedPath)));

    // A PDF whose file is gone is removed with its entry, and says why.
    QFile::remove(QString::fromStdString(pdf.downloadObject.savedPath));
    DownloadOpener::openDownloadedContent(page, pdf.downloadObject, false, pdf.task,
                                          DownloadContentType::pdf);
    EXPECT_EQ(takeMessage(), QString::fromLatin1(DownloadOpener::kFileGone));
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("1", "PDF"));
    // No viewer was pushed for the missing file: the page that was there before the tap is still
    // on top.
    EXPECT_EQ(nav.topRouteName(), u"host"_qs);
}

TEST_F(DownloadScreensTest, APackageCardFollowsItsUnpackingAndTheUnpackedPackageOpensInItsPlayer) {
    QWidget* page = host();
    CombinedDownloadData package = record("4", DownloadTaskStatus::complete, 100, true, "VIDEO");
    package.downloadObject.downloadLink = "https://cdn.example/4.zip";
    package.downloadObject.savedPath = writeFile(u"four.zip"_qs).toStdString();
    // Shared between the test and the unpacking work, hence atomic. The work reports 40 and then
    // polls this flag every 5 ms, which holds the unpacking at 40 % until the card's label has
    // been read. Once released it throws, and the error's text is expected after the colon of the
    // card's message.
    std::atomic<bool> release{false};
    ASSERT_TRUE(
        PackageUnpacking::instance().start(u"4"_qs,
                                           [&](const PackageUnpacking::Progress& progress) -> QString {
                                               progress(40);
                                               while (!release) QThread::msleep(5);
                                               throw DownloadError("No space left on device");
                                           },
                                           {}));
    auto* card = new DownloadTile(package, DownloadContentType::video, page);
    card->show();
    // EXPECT and not ASSERT, because the test must go on to set release. Leaving early would let
    // the work loop on, reading a local variable that no longer exists.
    EXPECT_TRUE(waitUntil([&] {
        return labelText(card, "unpackProgress") == u"Preparing the video\u2026 40%"_qs;
    })) << labelText(card, "unpackProgress").toStdString();
    release = true;
    EXPECT_TRUE(waitUntil([&] {
        return labelText(card, "unpackProgress") ==
               u"Could not prepare the video: No space left on device"_qs;
    })) << labelText(card, "unpackProgress").toStdString();
    delete card;

    package.downloadObject.m3u8Path = writeFile(u"index.m3u8"_qs).toStdString();
    // The entry now has a playlist path, and that is what makes it playable: the unpacking started
    // above ended in an error, yet the player opens. In the previous test the same kind of package
    // had an empty m3u8Path and was refused.
    DownloadOpener::openDownloadedContent(page, package.downloadObject, true, package.task,
                                          DownloadContentType::video);
    // The downloaded-video player on the package's playlist, not the placeholder of an unknown screen.
    EXPECT_NE(qobject_cast<DownloadedVideoPlayer*>(nav.topRoute()), nullptr);
    EXPECT_EQ(qobject_cast<PlaceholderScreen*>(nav.topRoute()), nullptr);
}

TEST_F(DownloadScreensTest, TheDownloadsPageHasBothTabsUnlessPdfsAreKeptOut) {
    struct Case {
        std::optional<std::string> pdfInDownloads;
        bool tabs;
        QString heading;
    };
    // A missing setting and "1" both give two tabs, but the missing one also changes the wording:
    // the page is given "My files" and still shows "Downloads". Only "0" removes the tabs, and
    // with them the PDF list.
    for (const Case& c : {Case{std::nullopt, true, u"Downloads"_qs}, Case{"1", true, u"My files"_qs},
                          Case{"0", false, u"My files"_qs}}) {
        // Stored before the page is built, since the page is given just an index and a heading and
        // has to find the setting in LocalRepo itself.
        ConfigurationModel configuration;
        configuration.basic.PDF_IN_DOWNLOADS = c.pdfInDownloads;
        LocalRepo::setConfiguration(configuration);
        auto* page = new DownloadsContentScreen(1, u"My files"_qs, host());
        auto* tabs = page->findChild<TabLayout*>();
        const char* label = c.pdfInDownloads ? c.pdfInDownloads->c_str() : "absent";
        EXPECT_EQ(tabs != nullptr, c.tabs) << label;
        EXPECT_EQ(page->findChild<DownloadedPdf*>() != nullptr, c.tabs) << label;
        ASSERT_NE(page->findChild<DownloadedVideos*>(), nullptr) << label;
        // The heading sits in different places. With tabs it is one of the labels inside the tab
        // layout, so all their texts are collected and searched; without tabs it is a label of its
        // own with a fixed object name.
        if (tabs) {
            EXPECT_EQ(tabs->pages()->currentIndex(), 1) << label;
            QStringList texts;
            for (const QLabel* text : tabs->findChildren<QLabel*>()) texts.append(text->text());
            EXPECT_TRUE(texts.contains(c.heading)) << label << " " << texts.join(u'|').toStdString();
        } else {
            EXPECT_EQ(labelText(page, "downloadsHeading"), c.heading) << label;
        }
        // Each round pushes a new host page, so it is popped again to keep pages of earlier
        // settings from piling up under the next one.
        nav.pop();
    }
    // Home's entry reaches the page, no longer a placeholder.
    app::routeOf({u"Downloads"_qs, {{u"initialIndex"_qs, 0}, {u"showAppBar"_qs, true}}}).open(host());
    EXPECT_NE(nav.topRoute()->findChild<DownloadsContentScreen*>(), nullptr);
    EXPECT_EQ(qobject_cast<PlaceholderScreen*>(nav.topRoute()), nullptr);
}

TEST_F(DownloadScreensTest, ListsShowTheirEmptyTextsThenOneCardPerStoredDownload) {
    auto* videos = new DownloadedVideos(false, std::nullopt, host());
    auto* pdfs = new DownloadedPdf(videos->parentWidget());
    // The lists load through the event loop, so the empty text appears some time after
    // construction. Waiting for both also makes sure the first load is over before tasks are
    // added.
    ASSERT_TRUE(waitUntil([&] { return videos->findChild<NoData*>() && pdfs->findChild<NoData*>(); }));
    EXPECT_EQ(videos->findChild<NoData*>()->message(), QString::fromLatin1(DownloadedVideos::kEmpty));
    EXPECT_EQ(pdfs->findChild<NoData*>()->message(), QString::fromLatin1(DownloadedPdf::kEmpty));

    // A running PDF task with its entry gets a card once the list reloads; a task without one
    // gets none and leaves the downloader.
    const QString taskId = runningTask("5", true);
    // Enqueued directly and not through runningTask, so no entry is stored for it. It is the task
    // the reload is expected to throw out.
    const QString orphan = downloader->enqueue(u"http://127.0.0.1:%1/orphan"_qs.arg(stall.serverPort()), {},
                                               folder.path(), u"orphan"_qs, true);
    holder<DownloadedPdfsCubit>()->reloadDownloadedPdfs();
    ASSERT_TRUE(waitUntil([&] { return !pdfs->cards().empty(); }));
    ASSERT_EQ(pdfs->cards().size(), 1u);
    EXPECT_EQ(pdfs->cards().front()->record().task.taskId, taskId);
    EXPECT_EQ(pdfs->cards().front()->record().downloadObject.id, "5");
    EXPECT_FALSE(downloader->task(orphan).has_value());
    // Only the PDF holder was reloaded and only a PDF was added, so the video list beside it must
    // still show its empty text.
    EXPECT_TRUE(videos->findChild<NoData*>());
}

// A list of many downloads makes cards only for the rows in view, as many for twice the downloads,
// and they publish the downloader's tasks once between them, not once per card to every card
// made before it; scrolling to the end makes the last download's card.
TEST_F(DownloadScreensTest, AListOfManyDownloadsMakesCardsOnlyForTheRowsInViewAndPublishesOnce) {
    auto* pdfs = new DownloadedPdf(host());
    ASSERT_TRUE(waitUntil([&] { return pdfs->findChild<NoData*>(); }));
    std::vector<QString> taskIds;
    std::vector<int> alive;
    for (const int downloads : {40, 80}) {
        // Tops up rather than starting over: the first round enqueues m0 to m39, the second adds
        // m40 to m79, so the second list contains the first.
        while (static_cast<int>(taskIds.size()) < downloads)
            taskIds.push_back(runningTask("m" + std::to_string(taskIds.size()), true));
        int publishes = 0;
        // The returned subscription is kept in a variable of the loop body, so each round counts
        // with its own listener and starts at zero. Other states of the holder are not counted.
        auto counting = holder<DownloadProgressCubit>()->listen([&](const DownloadProgressState& state) {
            if (std::holds_alternative<DownloadProgressUpdate>(state)) ++publishes;
        });
        holder<DownloadedPdfsCubit>()->reloadDownloadedPdfs();
        ASSERT_TRUE(waitUntil([&] { return !pdfs->cards().empty(); })) << downloads;
        // Waiting for the first card alone could stop before surplus publishes arrive. The extra
        // 50 ms gives them time to be counted, so that exactly one means something.
        testing_support::spin(std::chrono::milliseconds(50));
        EXPECT_EQ(publishes, 1) << downloads;
        // The cards of the list shown before are gone with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Counts the card widgets that exist under the list instead of asking cards(), so cards
        // left over from the previous round would be noticed. On the 844 pixel screen rows of 80
        // pixels fit about ten times, and the limit of 25 leaves room for a few beyond the edge.
        alive.push_back(static_cast<int>(pdfs->findChildren<DownloadCard*>().size()));
        EXPECT_EQ(pdfs->cards().front()->record().task.taskId, downloader->loadTasks().front().taskId)
            << downloads;
        // A phone's screen holds about ten cards of 80 pixels.
        EXPECT_LT(alive.back(), 25) << downloads;
    }
    EXPECT_EQ(alive[0], alive[1]) << "the cards made do not grow with the downloads";

    auto* list = pdfs->findChild<LazyListView*>();
    ASSERT_NE(list, nullptr);
    // The maximum is read again on every step, so the loop still reaches the bottom if the range
    // grows while rows are laid out. The 200 steps are a cap that turns an endless chase into a
    // failed check below.
    for (int step = 0; step < 200 && list->scrollBar()->value() < list->scrollBar()->maximum(); ++step) {
        list->scrollBar()->setValue(list->scrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(pdfs->cards().empty());
    EXPECT_EQ(pdfs->cards().back()->record().task.taskId, downloader->loadTasks().back().taskId);
    // On the way the cards that scrolled out took the downloads that came in, each its own.
    EXPECT_GT(list->rowsRebound(), 0);
    // With 80 downloads fewer than 80 rows may have been built, which holds only if rows are
    // reused while scrolling.
    EXPECT_LT(list->rowsCreated(), list->itemCount());
    const std::vector<DownloadTask> tasks = downloader->loadTasks();
    // Compares by position: row n must show task n of the downloader. Positions out of view have
    // no row widget and are skipped. A reused card that kept its old record fails the first check,
    // one that took the record but kept its old label fails the second.
    for (int position = 0; position < list->itemCount(); ++position) {
        QWidget* row = list->rowWidget(position);
        auto* card = row ? row->findChild<DownloadCard*>() : nullptr;
        if (!card) continue;
        EXPECT_EQ(card->record().task.taskId, tasks[static_cast<std::size_t>(position)].taskId) << position;
        EXPECT_EQ(labelText(card, "downloadTitle"),
                  QString::fromStdString(card->record().downloadObject.name));
    }
}

// A card given another download of its shape shows it and acts on it, as a card made for it
// would; a download of another shape is not taken.
TEST_F(DownloadScreensTest, ACardGivenAnotherDownloadShowsItAndActsOnIt) {
    QWidget* page = host();
    // Makes a record that is real on all sides: a task in the downloader, an entry in the list,
    // and the same link in both. Cancelling has to remove the first two, so a record from record()
    // alone would not do.
    const auto waiting = [&](const std::string& id) {
        const QString taskId = runningTask(id, true);
        CombinedDownloadData data = record(id, DownloadTaskStatus::running, 0, false);
        data.task = *downloader->task(taskId);
        data.downloadObject.downloadLink = data.task.url.toStdString();
        return data;
    };
    const CombinedDownloadData first = waiting("31");
    const CombinedDownloadData second = waiting("32");
    auto* card = new DownloadTile(first, DownloadContentType::pdf, page);
    card->show();
    ASSERT_TRUE(card->bind(second));
    EXPECT_EQ(labelText(card, "downloadTitle"), u"Chapter 32"_qs);
    EXPECT_EQ(labelText(card, "downloadingLabel"), u"Downloading"_qs);
    // The button was created while the card still showed download 31. If its handler had kept that
    // download, this click would cancel 31 and leave 32 running, which is what the next four
    // checks tell apart.
    card->findChild<QToolButton*>(u"cancelDownload"_qs)->click();
    EXPECT_FALSE(downloader->task(second.task.taskId).has_value());
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("32", "PDF"));
    EXPECT_TRUE(downloader->task(first.task.taskId).has_value()) << "the first download is left alone";
    EXPECT_FALSE(DownloadList::notAlreadyDownloaded("31", "PDF"));
    // A running download has the waiting label and the buttons, a finished one has the chip, so
    // the shapes differ. Refusal is reported by false and must leave the card as it was, still
    // holding 32, so the caller can make a new card instead.
    EXPECT_FALSE(card->bind(record("33", DownloadTaskStatus::complete, 100, true)));
    EXPECT_EQ(card->record().downloadObject.id, "32");

    // The flavor's card names the file it shows now.
    auto* other = new OrvallisDownloadsCard(first, DownloadContentType::pdf, page);
    ASSERT_TRUE(other->bind(second));
    // The title is the file name runningTask enqueued, "32", where the general card above showed
    // the entry's name, "Chapter 32".
    EXPECT_EQ(labelText(other, "downloadTitle"), u"32"_qs);
}

TEST_F(DownloadScreensTest, AReportThatReachedHomeRefreshesTheHoldersItAsksFor) {
    using Refresh = DefaultHomeScreen::DownloadRefresh;
    // Gives the video list something to load. The tasks live in the fixture's downloader, so the
    // fresh holders made in each round see this one too.
    runningTask("6", false);
    struct Case {
        Refresh what;
        bool videosLoaded, progressPublished;
    };
    for (const Case& c :
         {Case{Refresh::reloadListsQuietly, true, false}, Case{Refresh::updateProgress, false, true},
          Case{Refresh::loadListsAndProgress, true, true}}) {
        // A provider beside the one `from` finds, not the root.
        QObject scope;
        // Owned by scope, so it goes with it at the end of the round. New holders per round keep
        // the states seen in one case from counting in the next.
        auto& fresh = *new platform::BlocProvider(&scope);
        DownloadCubits::provideInto(fresh);
        std::vector<std::string> seen;
        auto videos = fresh.get<DownloadedVideosCubit>();
        auto subscription = videos->listen([&](const DownloadedVideosState& state) {
            // Records the order of states and not just the last one, because the quiet reload and
            // the full load end in the same state and differ only in whether "loading" came first.
            seen.push_back(std::holds_alternative<VideosLoading>(state) ? "loading" : "loaded");
        });
        // Declared after scope, so it is destroyed first and takes itself off its parent's list.
        // In the other order scope would try to delete an object on the stack.
        QObject from(&scope);
        // The refresh finishes later in the event loop. Awaiting it first means the states below
        // are final and a missing one is truly missing.
        testing_support::await(DownloadScreens::refresh(&from, c.what));
        EXPECT_EQ(!seen.empty(), c.videosLoaded) << static_cast<int>(c.what);
        if (c.what == Refresh::reloadListsQuietly) {
            EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
        } else if (c.what == Refresh::loadListsAndProgress) {
            EXPECT_EQ(seen, (std::vector<std::string>{"loading", "loaded"}));
        }
        EXPECT_EQ(std::holds_alternative<DownloadProgressUpdate>(fresh.get<DownloadProgressCubit>()->state()),
                  c.progressPublished)
            << static_cast<int>(c.what);
    }
}

TEST_F(DownloadScreensTest, TheOrvallisCardNamesTheFileAndItsState) {
    // The list picks the card class by this setting, so it has to be set before getDownloadsCard
    // is called.
    FlavorConfig::instance().flavor = Flavors::orvallis;
    struct Case {
        DownloadTaskStatus status;
        QString chip;
    };
    for (const Case& c : {Case{DownloadTaskStatus::complete, u"Downloaded"_qs},
                          Case{DownloadTaskStatus::paused, u"Paused"_qs},
                          Case{DownloadTaskStatus::running, u"Downloading"_qs}}) {
        // Progress is 40 and the completed flag false in all three cases, so the chip can only
        // come from the status: even a complete task at 40 must read "Downloaded".
        DownloadCard* card = DownloadedList::getDownloadsCard(DownloadContentType::pdf,
                                                              record("4", c.status, 40, false), host());
        ASSERT_NE(qobject_cast<OrvallisDownloadsCard*>(card), nullptr);
        // The entry is called "Chapter 4" and the file "4.pdf"; the title expected is "4".
        EXPECT_EQ(labelText(card, "downloadTitle"), u"4"_qs);
        EXPECT_EQ(labelText(card, "downloadStatusChip"), c.chip);
        nav.pop();
    }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Pictures of the downloads page (both tabs, with a running and a finished card) and of the PDF
// viewer with its menu open, at a phone's and a tablet's size, for people to look at.
TEST_F(DownloadScreensTest, PicturesOfTheDownloadsPageAndThePdfViewer) {
    // Hides the fixture's temporary folder of the same name within this test, so the pictures go
    // to the artefact folder and outlast the run.
    const QString folder = testing_support::artefactDir(u"downloads"_qs);
    // One PDF and one video, so that neither tab is empty in the pictures.
    runningTask("41", true);
    runningTask("42", false);
    for (const QSize size : {QSize(390, 844), QSize(834, 1194)}) {
        const QString suffix = u"_%1x%2.png"_qs.arg(size.width()).arg(size.height());
        auto* page = new DownloadsContentScreen(0, u"Downloads"_qs);
        nav.push(page, u"Downloads"_qs, [](const QVariant&) {});
        nav.resize(size);
        auto* tabs = page->findChild<TabLayout*>();
        ASSERT_NE(tabs, nullptr);
        // The next step reaches the list's layout through its first card, so a card has to exist
        // by then.
        ASSERT_TRUE(waitUntil([&] { return !page->findChild<DownloadedVideos*>()->cards().empty(); }));
        // One card running at 37 %, one finished, as the progress holder publishes them.
        auto* column = page->findChild<DownloadedVideos*>()->cards().front()->parentWidget();
        CombinedDownloadData finished = record("43", DownloadTaskStatus::complete, 100, true, "VIDEO");
        finished.downloadObject.name = "Algebra: lecture 2";
        CombinedDownloadData running = record("44", DownloadTaskStatus::running, 37, false, "VIDEO");
        running.downloadObject.name = "Geometry: circles";
        // The cast is unchecked and relies on the cards' parent having a box layout. The two
        // made-up cards are inserted above the real one, at rows 0 and 1.
        auto* rows = static_cast<QBoxLayout*>(column->layout());
        rows->insertWidget(0, new DownloadTile(running, DownloadContentType::video, column));
        rows->insertWidget(1, new DownloadTile(finished, DownloadContentType::video, column));
        // The made-up tasks are unknown to the downloader, and cards take their progress from what
        // is published. The list therefore joins the real tasks with the two extra ones, so that
        // every card on the page finds its own.
        std::vector<DownloadTask> tasks = downloader->loadTasks();
        tasks.push_back(running.task);
        tasks.push_back(finished.task);
        holder<DownloadProgressCubit>()->updateDownloadProgress(tasks);
        testing_support::spin(std::chrono::milliseconds(100));
        EXPECT_TRUE(nav.grab().save(folder + u"/videos"_qs + suffix));
        tabs->controller()->setIndex(1);
        // Longer than the other waits, so that the change of tab has settled before the picture is
        // taken.
        testing_support::spin(std::chrono::milliseconds(700));
        EXPECT_TRUE(nav.grab().save(folder + u"/pdfs"_qs + suffix));
        nav.pop();

        auto* viewer = new MyPDFViewer({.title = u"Algebra notes"_qs, .saveFlag = u"1"_qs});
        nav.push(viewer, u"MyPDFViewer"_qs, [](const QVariant&) {});
        // The viewer was given a title and a flag but no document, so the test sets the loading
        // value by hand before it opens the menu.
        viewer->pdfLoadingListener()->setValue(1);
        testing_support::spin(std::chrono::milliseconds(50));
        viewer->findChild<QToolButton*>(u"pdfOptionsToggle"_qs)->click();
        testing_support::spin(std::chrono::milliseconds(100));
        EXPECT_TRUE(nav.grab().save(folder + u"/pdf_viewer_menu"_qs + suffix));
        nav.pop();
    }
}

// Turns the wheel over the middle of `view` by `notches` (up zooms in, negative zooms out).
void turnWheel(QWidget* view, int notches) {
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    // One event per notch, as a real wheel would send, so the zoom grows step by step and its
    // limits are met on the way. Zero notches send nothing.
    for (int i = 0; i < std::abs(notches); ++i) {
        // Qt measures wheel turns in eighths of a degree, and a usual notch is 15 degrees, hence
        // 120 for one notch up and -120 for one down.
        QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, {0, notches > 0 ? 120 : -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
    }
}

// A picture item opened by name: its title in the bar and the loader until the picture is there,
// then the picture contained; the wheel zooms it to four times the scale that covers the page and
// back to contained, never past either. A picture that cannot be had leaves no loader behind.
TEST_F(DownloadScreensTest, TheImageViewerShowsThePictureContainedAndZoomsWithinItsLimits) {
    // The proportions are chosen to set the two scales far apart. On a page of 390 by 844,
    // ignoring the bar, containing the picture takes 390/400, about 0.98, and covering takes
    // 844/200, about 4.2. With a picture shaped like the page the two would nearly coincide and
    // the checks could not tell them apart.
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.filePath(u"diagram.png"_qs);
    ASSERT_TRUE(picture.save(path));
    // Goes through the route instead of the constructor, so this also checks that the route leads
    // to the real viewer.
    QWidget* screen = app::screenFor(
        app::MyImageViewerRoute{.url = QUrl::fromLocalFile(path).toString(), .title = u"Circuit diagram"_qs});
    auto* viewer = qobject_cast<MyImageViewer*>(screen);
    ASSERT_NE(viewer, nullptr);
    nav.push(viewer, u"MyImageViewer"_qs, [](const QVariant&) {});
    EXPECT_EQ(viewer->findChild<CustomScaffold*>()->appBar()->title(), u"Circuit diagram"_qs);
    ZoomableImage* image = viewer->image();
    EXPECT_TRUE(viewer->showsLoading());
    ASSERT_TRUE(waitUntil([&] { return !image->isLoading(); }));
    EXPECT_FALSE(viewer->showsLoading());
    // Lets pending layout and resize events run after the picture has arrived, since both scales
    // depend on the size of the view.
    QCoreApplication::processEvents();

    // A wide picture on a tall page: contained, it fills the width; covering, the height.
    ASSERT_GT(image->coverScale(), image->containScale() * 2);
    EXPECT_NEAR(image->pictureScale(), image->containScale(), image->containScale() * 0.02);
    EXPECT_TRUE(nav.grab().save(testing_support::artefactDir(u"downloads"_qs) + u"/image_viewer.png"_qs));
    // Far more notches than the zoom needs, so the scale read afterwards is the upper limit and
    // not just wherever the wheel stopped.
    turnWheel(image->viewport(), 60);
    EXPECT_NEAR(image->pictureScale(), image->coverScale() * MyImageViewer::kLargestTimesCover,
                image->coverScale() * 0.05);
    // More notches down than went up, so even a wheel that counted the turns beyond the upper
    // limit would get back to the lower one.
    turnWheel(image->viewport(), -90);
    EXPECT_NEAR(image->pictureScale(), image->containScale(), image->containScale() * 0.02);
    nav.pop();

    auto* missing =
        new MyImageViewer(QUrl::fromLocalFile(folder.filePath(u"none.png"_qs)).toString(), u"Gone"_qs);
    nav.push(missing, u"MyImageViewer"_qs, [](const QVariant&) {});
    // Loading must also end when the file does not exist. Without that the wait would run out here
    // and the loader would stay on the page.
    ASSERT_TRUE(waitUntil([&] { return !missing->image()->isLoading(); }));
    EXPECT_FALSE(missing->showsLoading());
    nav.pop();
}

}  // namespace
}  // namespace app
