/*
 * Exercises downloads from end to end against a local sandbox server: transfers, the task table in
 * SQLite, the stored lists of entries, and the unpacking of zip packages. The downloader keeps
 * tasks and writes bytes, DownloadList keeps entries, and DownloadHelper pairs the two by url when
 * a list is built, clearing out leftovers and starting the unpacking of finished packages.
 * Transfers and unpacking run in the background, so the tests poll with waitUntil before they
 * judge a result. The helper's downloader, folder and reload hooks are process-wide; the fixture
 * installs the first two before each of its tests and clears all three afterwards.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include "app/blocs/downloads/download_cubits.h"
#include "app/config/configuration_model.h"
#include "app/models/json_read_error.h"
#include "app/screens/home/download_port.h"
#include "app/storage/default_config.h"
#include "app/storage/download_helper.h"
#include "app/storage/download_list.h"
#include "app/storage/local_repo.h"
#include "app/storage/package_unpacking.h"
#include "platform/downloader/background_downloader.h"
#include "platform/downloader/zip_package.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

namespace app {
namespace {

using platform::BackgroundDownloader;
using platform::DownloadTask;
using platform::DownloadTaskStatus;
using testing_support::waitUntil;

// Bytes that differ at every offset, so a resumed file that repeats or skips a part shows.
std::string generatedBytes(std::size_t size) {
    // On its own, i * 31 would repeat every 256 bytes; i / 251 shifts the pattern by one every 251
    // bytes. Offset 0 gives 0, but offset 256 gives (7936 + 1) & 255 = 1, so one block of 256 is
    // no copy of the next.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
    return bytes;
}

// A file that cannot be opened reads as no bytes, just like an empty one, so a missing file shows
// up as a failed comparison.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating matters where a test replaces a longer file with a shorter part. A failed assertion
// leaves only this helper; the calling test goes on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A zip archive at `path` holding `files` (name → content), names stored as given.
void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& files) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : files) {
        // A trailing slash marks a folder entry, whose content is ignored. It still counts as an
        // item of the archive, which the limit tests rely on.
        if (name.ends_with('/')) {
            ASSERT_GE(zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8), 0) << name;
            continue;
        }
        // The closing 0 leaves the buffer with the caller. libzip reads it when the archive is
        // closed, so `files` has to stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // The archive is written to disk only by this call, which also releases the handle.
    ASSERT_EQ(zip_close(archive), 0);
}

// The segment line is a full url with a query, and the text ends without a line break. A rewrite
// therefore has to cut the line down to seg-001.ts and add the closing newline.
const std::string kPackagePlaylist =
    "#EXTM3U\n#EXTINF:4.0,\nhttps://cdn.example/v/seg-001.ts?token=a&b=1\n#EXT-X-ENDLIST";

// The link is the part that counts most, since the lists are keyed by it and tasks are matched
// through it. savedPath is a made-up path such as /d/p1; tests that need the real file overwrite
// it.
DownloadObject entryFor(const std::string& id, const std::string& type, const std::string& link) {
    DownloadObject entry;
    entry.id = id;
    entry.name = "Item " + id;
    entry.downloadLink = link;
    entry.type = type;
    entry.savedPath = "/d/" + id;
    entry.courseWiseDownloadData = CourseWiseDownloadData::others();
    return entry;
}

// A sandbox serving generated files (with byte ranges) and a downloader writing into a folder of
// the test's own.
class DownloadManagerTest : public ::testing::Test {
protected:
    // The order matters: the files are written before the server loads the folder, and the
    // downloader is built before the helper is given a pointer to it.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Served as static files, so byte ranges get 206 with the part asked for.
        ASSERT_TRUE(QDir(data.path()).mkpath(u"files"_qs));
        // All six names serve the same body, so a test picks one for its ending. "algebra" has
        // none, which shows that the helper adds .pdf itself, and missing.pdf is not among them,
        // which gives the failure tests their 404.
        for (const char* name : {"algebra", "r.bin", "book.pdf", "orphan.pdf", "v.mp4", "seg-001.ts"})
            writeFile(data.filePath(u"files/"_qs + QString::fromUtf8(name)), QByteArray::fromStdString(body));
        writeZip(
            data.filePath(u"files/lecture.zip"_qs),
            {{"lecture/", ""}, {"lecture/index.m3u8", kPackagePlaylist}, {"lecture/seg-001.ts", "segment"}});
        server.loadFixtures(data.path().toStdString());
        server.start();
        downloader = std::make_unique<BackgroundDownloader>();
        DownloadHelper::setDownloader(downloader.get());
        DownloadHelper::setLocalDirectory(folder.path());
    }
    // The helper holds a bare pointer, so it is told to let go before the downloader is destroyed.
    // The server stops last, after the downloader that talks to it is gone.
    void TearDown() override {
        DownloadHelper::setDownloader(nullptr);
        DownloadHelper::setLocalDirectory(std::nullopt);
        DownloadHelper::setReloadHooks({}, {});
        downloader.reset();
        server.stop();
    }

    QString url(const std::string& path) const { return QString::fromStdString(server.baseUrl() + path); }
    // Complete and failed both count as finished, so a test that cares which it was still has to
    // check the status. A task that does not exist counts as unfinished.
    bool finished(const QString& taskId) const {
        const auto task = downloader->task(taskId);
        return task &&
               (task->status == DownloadTaskStatus::complete || task->status == DownloadTaskStatus::failed);
    }
    // Enqueues straight at the downloader and gives the task id.
    QString enqueue(const std::string& path, const QString& fileName, bool isPdf) {
        // This goes around DownloadHelper: the file name is used as given, the header map is
        // empty, so no Referer is sent, and no list entry is written.
        return downloader->enqueue(url(path), {}, folder.path(), fileName, isPdf);
    }

    // Members are destroyed in reverse order, so both folders outlive the server and the
    // downloader that work in them.
    QTemporaryDir folder;
    QTemporaryDir data;
    // The size is 307217 bytes, 17 past a whole number of KiB, so the last piece of a transfer is
    // a short one.
    std::string body = generatedBytes(300 * 1024 + 17);
    sandbox::SandboxServer server;
    std::unique_ptr<BackgroundDownloader> downloader;
};

// The task table opens past another connection's passing lock, and a file that is no table fails
// the open with the downloader's error and leaves no connection behind (the leak checker's).
TEST(BackgroundDownloaderOpen, WaitsForALockAndClosesWhatFailed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"download_tasks.sqlite"_qs);
    delete new BackgroundDownloader(path);  // the table exists
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // The exclusive transaction holds the database until the COMMIT about 300 ms later, sent from
    // another thread because the constructor below blocks this one. An opening that did not wait
    // would be liable to fail with SQLITE_BUSY.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_NO_THROW(BackgroundDownloader opened(path)) << "a passing lock is waited for";
    // The thread still uses the connection for its COMMIT, so it is joined before the connection
    // is closed.
    release.join();
    sqlite3_close(other);

    const QString garbage = dir.filePath(u"not_a_table.sqlite"_qs);
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes carry no SQLite header. sqlite3_open does not look at the content, so the error
    // comes only at the first real access, when a connection already exists and has to be closed
    // again.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(BackgroundDownloader broken(garbage), platform::DownloaderError);
}

TEST_F(DownloadManagerTest, APdfIsFetchedWithTheRefererAndItsProgressReachesThePortInOrder) {
    // The Referer is taken from the stored configuration, so this has to be in place before the
    // download starts.
    ConfigurationModel configuration;
    configuration.basic.PLAYER_REFERAL_CODE = "https://institute.example/";
    LocalRepo::setConfiguration(configuration);

    std::vector<DownloadMessage> messages;
    QObject receiver;
    const QString port = QString::fromLatin1(DownloadPort::kPortName);
    // Progress takes two steps: the downloader calls the port's static callback, and the port
    // hands the message to the handler registered here under its name.
    ASSERT_TRUE(DownloadPort::registerPortWithName(port, &receiver,
                                                   [&](const DownloadMessage& m) { messages.push_back(m); }));
    downloader->registerCallback(&DownloadPort::downloadCallback);

    // The title keeps its blank and gains the ending .pdf. The path comes back at once and says
    // where the file will be, not that it has arrived.
    const QString saved = DownloadHelper::downloadPDF(u"Algebra notes"_qs, url("files/algebra"));
    EXPECT_EQ(saved, folder.path() + u"/Algebra notes.pdf"_qs);
    ASSERT_TRUE(
        waitUntil([&] { return !messages.empty() && messages.back().status == DownloadMessage::complete; }));
    // The handler writes into the local `messages` by reference, so the mapping is removed while
    // that vector still exists.
    DownloadPort::removePortNameMapping(port, &receiver);

    EXPECT_EQ(fileBytes(saved), QByteArray::fromStdString(body));
    EXPECT_EQ(server.requests().back().header("Referer"), "https://institute.example/");
    EXPECT_EQ(messages.front().status, DownloadMessage::running);
    EXPECT_EQ(messages.back().progress, 100);
    // Equal neighbours are allowed, since a percentage may be reported twice; a step backwards is
    // not.
    for (std::size_t i = 1; i < messages.size(); ++i)
        EXPECT_LE(messages[i - 1].progress, messages[i].progress);
    const std::vector<DownloadTask> tasks = downloader->loadTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskId, messages.back().taskId);
    EXPECT_TRUE(tasks[0].openFileFromNotification);
}

TEST_F(DownloadManagerTest, WithoutAFolderNothingIsEnqueued) {
    // Both helper calls have to fail before they reach the downloader, which the empty task table
    // and the empty request log confirm.
    DownloadHelper::setLocalDirectory(std::nullopt);
    EXPECT_THROW(DownloadHelper::downloadPDF(u"a"_qs, url("files/a")), DownloadError);
    EXPECT_THROW(DownloadHelper::downloadVideo(u"a"_qs, url("files/a.mp4")), DownloadError);
    EXPECT_TRUE(downloader->loadTasks().empty());
    EXPECT_TRUE(server.requests().empty());
    // Nor does a file name that would leave the folder reach the downloader.
    EXPECT_THROW(downloader->enqueue(url("files/a"), {}, folder.path(), u"../a.pdf"_qs, true),
                 platform::DownloaderError);
    // The file name is a plain one here, so this refusal is down to the file: url.
    EXPECT_THROW(downloader->enqueue(u"file:///etc/passwd"_qs, {}, folder.path(), u"a.pdf"_qs, true),
                 platform::DownloaderError);
    EXPECT_TRUE(downloader->loadTasks().empty());
}

TEST_F(DownloadManagerTest, AResumedTaskContinuesFromItsBytesOnDisk) {
    const QString id = enqueue("files/r.bin", u"r.bin"_qs, false);
    // The task is paused at once and its file then replaced by exactly the first 1000 bytes. That
    // fixes the point of resumption whatever the first attempt had managed to write.
    downloader->pause(id);
    ASSERT_EQ(downloader->task(id)->status, DownloadTaskStatus::paused);
    // What the paused transfer had written.
    const QString path = folder.filePath(u"r.bin"_qs);
    writeFile(path, QByteArray::fromStdString(body.substr(0, 1000)));
    // Forgetting the requests of the first attempt leaves the resumed one for back() to find.
    // Offsets 0 to 999 are on disk, so its range has to begin at 1000.
    server.clearRequests();
    downloader->resume(id);
    ASSERT_TRUE(waitUntil([&] { return finished(id); }));
    EXPECT_EQ(downloader->task(id)->status, DownloadTaskStatus::complete);
    EXPECT_EQ(server.requests().back().header("Range"), "bytes=1000-");
    EXPECT_EQ(fileBytes(path), QByteArray::fromStdString(body));
}

TEST_F(DownloadManagerTest, AFailedFetchIsReportedFailedAndRemovedWithItsFileAndEntryAtTheNextBuild) {
    int reloads = 0;
    // The first hook serves the PDF list and the second the videos, so only PDF reloads are
    // counted here.
    DownloadHelper::setReloadHooks([&] { ++reloads; }, {});
    const QString saved = DownloadHelper::downloadPDF(u"missing"_qs, url("files/missing.pdf"));
    // The entry is stored under the same url as the task, which is how the list build finds it for
    // the failed task.
    DownloadList::downloadPdf(entryFor("p404", DownloadList::kPdf, url("files/missing.pdf").toStdString()));
    ASSERT_TRUE(waitUntil(
        [&] { return downloader->loadTasks().size() == 1 && finished(downloader->loadTasks()[0].taskId); }));
    EXPECT_EQ(downloader->loadTasks()[0].status, DownloadTaskStatus::failed);

    // Failing alone clears nothing away: the task was still in the table just above. Building the
    // list removes the task, its file and its entry, and the PDF hook has fired once by the end.
    EXPECT_TRUE(DownloadHelper::createPdfListForBuild().empty());
    EXPECT_TRUE(downloader->loadTasks().empty());
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("p404", "PDF"));
    EXPECT_EQ(reloads, 1);
}

TEST_F(DownloadManagerTest, ListBuildsPairTasksWithEntriesAndDropOrphansWithTheirFiles) {
    const QString pdf = enqueue("files/book.pdf", u"book.pdf"_qs, true);
    const QString orphan = enqueue("files/orphan.pdf", u"orphan.pdf"_qs, true);
    const QString video = enqueue("files/v.mp4", u"v.mp4"_qs, false);
    const QString segment = enqueue("files/seg-001.ts", u"seg-001.ts"_qs, false);
    ASSERT_TRUE(
        waitUntil([&] { return finished(pdf) && finished(orphan) && finished(video) && finished(segment); }));
    // The list takes completion from this mark, not from the task's status. The video has finished
    // its transfer as well but gets no mark, and is expected below as not completed.
    LocalRepo::markDownloadAsComplete(pdf.toStdString());
    DownloadList::downloadPdf(entryFor("p1", DownloadList::kPdf, url("files/book.pdf").toStdString()));
    ASSERT_TRUE(
        DownloadList::downloadVideo(entryFor("v1", DownloadList::kVideo, url("files/v.mp4").toStdString())));

    // Two PDF tasks go in and one pair comes out, keyed by url. orphan.pdf has no entry, so the
    // build removes its task and its file.
    const DownloadHelper::ListMap pdfs = DownloadHelper::createPdfListForBuild();
    ASSERT_EQ(pdfs.size(), 1u);
    const CombinedDownloadData& paired = pdfs.at(url("files/book.pdf"));
    EXPECT_EQ(paired.task.taskId, pdf);
    EXPECT_EQ(paired.downloadObject.id, "p1");
    EXPECT_TRUE(paired.isCompleted);
    EXPECT_FALSE(downloader->task(orphan));
    EXPECT_FALSE(QFile::exists(folder.filePath(u"orphan.pdf"_qs)));

    const DownloadHelper::ListMap videos = DownloadHelper::createVideoListForBuild();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_FALSE(videos.at(url("files/v.mp4")).isCompleted);
    // Segment tasks are no video of the list, and are left alone.
    EXPECT_TRUE(downloader->task(segment));
}

TEST_F(DownloadManagerTest, DeletingRemovesTaskFileAndEntryButNoFolderOutsideTheDownloads) {
    const QString id = enqueue("files/v.mp4", u"v.mp4"_qs, false);
    ASSERT_TRUE(waitUntil([&] { return finished(id); }));
    // The package folder to delete is found through the entry's m3u8Path. Here that path leads to
    // a folder outside the downloads, which has to survive while the task, its file and the entry
    // go.
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(outside.path()).mkpath(u"pkg"_qs));
    writeFile(outside.filePath(u"pkg/index.m3u8"_qs), "#EXTM3U\n");
    DownloadObject entry = entryFor("v1", DownloadList::kVideo, url("files/v.mp4").toStdString());
    entry.m3u8Path = outside.filePath(u"pkg/index.m3u8"_qs).toStdString();
    ASSERT_TRUE(DownloadList::downloadVideo(entry));

    DownloadHelper::onDeleteDownloadButtonPressed(entry, *downloader->task(id), true);
    EXPECT_FALSE(downloader->task(id));
    EXPECT_FALSE(QFile::exists(folder.filePath(u"v.mp4"_qs)));
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("v1", "VIDEO"));
    EXPECT_TRUE(QFile::exists(outside.filePath(u"pkg/index.m3u8"_qs)));

    // A package folder inside the downloads goes.
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"vexel/v2"_qs));
    writeFile(folder.filePath(u"vexel/v2/index.m3u8"_qs), "#EXTM3U\n");
    entry.m3u8Path = folder.filePath(u"vexel/v2/index.m3u8"_qs).toStdString();
    // A default-made task has no download of its own to remove, so this call shows the package
    // folder alone: vexel/v2 goes and the downloads folder above it stays.
    DownloadHelper::onDeleteDownloadButtonPressed(entry, DownloadTask{}, true);
    EXPECT_FALSE(QDir(folder.filePath(u"vexel/v2"_qs)).exists());
    EXPECT_TRUE(QDir(folder.path()).exists());
}

TEST_F(DownloadManagerTest, StateHoldersLoadAfterALoadingStateAndShowAnUnreadableListAsTheirError) {
    const QString pdf = enqueue("files/book.pdf", u"book.pdf"_qs, true);
    ASSERT_TRUE(waitUntil([&] { return finished(pdf); }));
    DownloadList::downloadPdf(entryFor("p1", DownloadList::kPdf, url("files/book.pdf").toStdString()));

    DownloadedPdfsCubit pdfs;
    std::vector<std::size_t> seen;
    // What is recorded is the position of the state in its variant. {1, 2} means loading, then
    // loaded, with nothing in between; subscribing reports nothing by itself, or the initial state
    // would come first.
    auto listening = pdfs.listen([&](const DownloadedPdfsState& state) { seen.push_back(state.index()); });
    testing_support::await(pdfs.loadDownloadedPdfs());
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    ASSERT_TRUE(std::holds_alternative<PdfLoaded>(pdfs.state()));
    EXPECT_EQ(std::get<PdfLoaded>(pdfs.state()).downloads.size(), 1u);
    EXPECT_EQ(std::get<PdfLoaded>(pdfs.state()).tasks.size(), 1u);

    LocalRepo::setDownloadedPdfs("{not json");
    LocalRepo::setDownloadedVideos("{not json");
    // The two cubits treat an unreadable list differently. The PDF one moves to its error state
    // and also lets the exception out of the awaited call; the video one only moves to its error
    // state.
    EXPECT_THROW(testing_support::await(pdfs.loadDownloadedPdfs()), JsonReadError);
    EXPECT_TRUE(std::holds_alternative<PdfsError>(pdfs.state()));
    DownloadedVideosCubit videos;
    testing_support::await(videos.loadDownloadedVideos());
    EXPECT_TRUE(std::holds_alternative<VideosError>(videos.state()));

    // An equal task list is still news to the cards.
    DownloadProgressCubit progress;
    int updates = 0;
    // The bool adds 1 for an update state and 0 for any other, so only updates are counted.
    auto counting = progress.listen([&](const DownloadProgressState& state) {
        updates += std::holds_alternative<DownloadProgressUpdate>(state);
    });
    progress.updateDownloadProgress(downloader->loadTasks());
    progress.updateDownloadProgress(downloader->loadTasks());
    EXPECT_EQ(updates, 2);
}

TEST_F(DownloadManagerTest, AFinishedPackageIsUnpackedOnceWithItsPlaylistRewritten) {
    const QString link = url("files/lecture.zip");
    DownloadObject entry = entryFor("v7", "VIDEO", link.toStdString());
    // The entry takes the path the helper really chose, because the archive to unpack is looked up
    // through savedPath.
    entry.savedPath = DownloadHelper::downloadVideo(u"Lecture"_qs, link).toStdString();
    ASSERT_TRUE(DownloadList::downloadVideo(entry));
    ASSERT_TRUE(waitUntil([&] { return finished(downloader->loadTasks().front().taskId); }));

    // The path is built from the downloads folder, vexel, the entry's id and the top folder inside
    // the archive, here lecture.
    const QString unpacked = folder.path() + u"/vexel/v7/lecture"_qs;
    const std::string playlist = (unpacked + u"/index.m3u8"_qs).toStdString();
    int reloads = 0;
    DownloadHelper::setReloadHooks({}, [&] { ++reloads; });
    // The build does not wait for the unpacking: it lists the package as it stands, and the
    // videos reload once the package is ready.
    const DownloadHelper::ListMap first = DownloadHelper::createVideoListForBuild();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first.begin()->second.downloadObject.m3u8Path.has_value());
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    EXPECT_FALSE(PackageUnpacking::instance().isRunning(u"v7"_qs));
    // The segment's url and its query have turned into a path in the unpacked folder, the other
    // lines are as they were, and the text now ends with a newline.
    EXPECT_EQ(fileBytes(QString::fromStdString(playlist)),
              ("#EXTM3U\n#EXTINF:4.0,\n" + unpacked + "/seg-001.ts\n#EXT-X-ENDLIST\n").toUtf8());
    EXPECT_EQ(fileBytes(unpacked + u"/seg-001.ts"_qs), "segment");
    const DownloadObject stored = DownloadList::getDownloadedVideosData().at(entry.downloadLink);
    EXPECT_EQ(stored.m3u8Path, playlist);
    EXPECT_EQ(stored.progress, 100);

    // The next build finds the playlist recorded and leaves the unpacked files alone.
    writeFile(unpacked + u"/seg-001.ts"_qs, "played");
    const DownloadHelper::ListMap second = DownloadHelper::createVideoListForBuild();
    EXPECT_EQ(second.begin()->second.downloadObject.m3u8Path, playlist);
    EXPECT_FALSE(PackageUnpacking::instance().isRunning(u"v7"_qs));
    EXPECT_EQ(fileBytes(unpacked + u"/seg-001.ts"_qs), "played");
    EXPECT_EQ(reloads, 1);
}

TEST_F(DownloadManagerTest, APackageNamingAPlaceOutsideItsFolderIsRefusedAndWritesNothing) {
    const QString archive = folder.filePath(u"bad.zip"_qs);
    const QString target = folder.filePath(u"vexel/v9"_qs);
    // Each name leaves the target by another route: a leading .., more steps up than down, an
    // absolute path, and a backslash as separator. In the second, lecture/../../ goes down one and
    // up two, so the file would land in vexel, beside v9.
    for (const char* name :
         {"../escaped.txt", "lecture/../../escaped.txt", "/tmp/escaped.txt", "..\\escaped.txt"}) {
        // An ordinary playlist stands before the bad name. Had extraction written items as it met
        // them, the target folder would exist by the time of the refusal.
        writeZip(archive, {{"lecture/index.m3u8", kPackagePlaylist}, {name, "outside"}});
        EXPECT_THROW(platform::ZipPackage::extract(archive, target), platform::DownloaderError) << name;
        EXPECT_FALSE(QFileInfo::exists(target)) << name;
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"vexel/escaped.txt"_qs))) << name;
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"escaped.txt"_qs))) << name;
    }

    // Through the list build the refusal leaves the entry as it was, to be tried again.
    DownloadObject entry = entryFor("v9", "VIDEO", "https://cdn.example/bad.zip");
    entry.savedPath = archive.toStdString();
    ASSERT_TRUE(DownloadList::downloadVideo(entry));
    // The task is made by hand as complete, with the entry's url, so the unpacking starts without
    // any transfer.
    const DownloadTask task{u"t9"_qs, DownloadTaskStatus::complete, 100, u"https://cdn.example/bad.zip"_qs};
    DownloadHelper::handleVEXELDownloads(entry, task, true);
    // Through this route the refusal does not come out of handleVEXELDownloads as an exception. It
    // happens in the background work and is read back from lastError under the entry's id.
    ASSERT_TRUE(waitUntil([] { return !PackageUnpacking::instance().isRunning(u"v9"_qs); }));
    EXPECT_FALSE(DownloadList::getDownloadedVideosData().at(entry.downloadLink).m3u8Path.has_value());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(PackageUnpacking::instance().lastError(u"v9"_qs).startsWith(u"The package names a place"_qs));
}

TEST_F(DownloadManagerTest, ArchivesPastTheirLimitsAreRefusedBeforeAnythingIsWritten) {
    const QString archive = folder.filePath(u"big.zip"_qs);
    const QString target = folder.filePath(u"vexel/big"_qs);
    // The folder entry counts as an item but adds no bytes, so this archive measures 3 items and
    // 60 + 60 = 120 bytes.
    writeZip(archive, {{"lecture/", ""},
                       {"lecture/index.m3u8", std::string(60, 'p')},
                       {"lecture/seg-001.ts", std::string(60, 's')}});
    struct Case {
        qint64 maxTotalBytes;
        qint64 maxEntries;
        const char* refusal;  // empty: unpacked
    };
    // Each refused case breaks one limit and leaves the other wide: 120 bytes against 100, then 3
    // items against 2. The last case meets both limits exactly and is unpacked, so the limits are
    // inclusive.
    const Case cases[] = {
        {100, 10, "The package unpacks to more than"},
        {1000, 2, "The package holds 3 items, more than the 2"},
        {120, 3, ""},
    };
    for (const Case& c : cases) {
        platform::ZipExtractOptions options;
        options.maxTotalBytes = c.maxTotalBytes;
        options.maxEntries = c.maxEntries;
        std::vector<std::pair<qint64, qint64>> reports;
        options.progress = [&](qint64 written, qint64 total) { reports.emplace_back(written, total); };
        if (*c.refusal) {
            // The message is checked along with the type, which EXPECT_THROW cannot do.
            // ADD_FAILURE covers an extraction that throws nothing.
            try {
                platform::ZipPackage::extract(archive, target, options);
                ADD_FAILURE() << "unpacked past " << c.refusal;
            } catch (const platform::DownloaderError& error) {
                EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QString::fromUtf8(c.refusal)))
                    << error.what();
            }
            EXPECT_FALSE(QFileInfo::exists(target)) << c.refusal;
            // Not even the opening report of zero bytes was made, so the refusal came before the
            // writing began.
            EXPECT_TRUE(reports.empty());
            continue;
        }
        // The result has one element for each item, the folder included.
        EXPECT_EQ(platform::ZipPackage::extract(archive, target, options).size(), 3u);
        ASSERT_FALSE(reports.empty());
        // Progress opens with nothing written and the full total already known, and closes with
        // the two equal.
        EXPECT_EQ(reports.front(), (std::pair<qint64, qint64>{0, 120}));
        EXPECT_EQ(reports.back(), (std::pair<qint64, qint64>{120, 120}));
        for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].first, reports[i].first);
    }
    // The stock limits leave room for a long lecture and none for an archive claiming the disk.
    const platform::ZipExtractOptions stock;
    // Only lower bounds are checked, so the defaults may grow. The first factor is a qint64
    // because the product, 8589934592, does not fit in 32 bits.
    EXPECT_GE(stock.maxTotalBytes, qint64(8) * 1024 * 1024 * 1024);
    EXPECT_GE(stock.maxEntries, 10000);
}

TEST(PackageUnpackingTest, WorkRunsOffTheGuiThreadAndReportsBackOnIt) {
    PackageUnpacking& unpacking = PackageUnpacking::instance();
    QThread* gui = QThread::currentThread();
    // The worker writes one of these and reads the other while this thread does the opposite,
    // hence the atomics. `seen` needs none, since the handler that fills it runs on the GUI
    // thread.
    std::atomic<QThread*> worker{nullptr};
    std::atomic<bool> release{false};
    std::vector<int> seen;
    QObject listener;
    QObject::connect(&unpacking, &PackageUnpacking::changed, &listener, [&](const QString& key) {
        EXPECT_EQ(QThread::currentThread(), gui);
        // The signal carries only the key, so the percentage has to be asked for. It may be
        // absent, and other keys share the signal; both are passed over.
        if (const auto percent = unpacking.progress(key); key == u"p1"_qs && percent)
            seen.push_back(*percent);
    });
    std::optional<QString> result;
    QThread* doneOn = nullptr;
    ASSERT_TRUE(unpacking.start(
        u"p1"_qs,
        [&](const PackageUnpacking::Progress& progress) {
            worker = QThread::currentThread();
            // After reporting 50 the worker loops until it is released. That holds p1 under way
            // while the second start, the reported progress and isRunning are checked, with no
            // dependence on timing.
            progress(50);
            while (!release) QThread::msleep(5);
            return u"/d/index.m3u8"_qs;
        },
        [&](const std::optional<QString>& value, const QString&) {
            result = value;
            doneOn = QThread::currentThread();
        }));
    // Started again while under way: refused, the first goes on.
    EXPECT_FALSE(unpacking.start(u"p1"_qs, [](const PackageUnpacking::Progress&) { return QString(); }, {}));
    ASSERT_TRUE(waitUntil([&] { return !seen.empty() && seen.back() == 50; }));
    EXPECT_TRUE(unpacking.isRunning(u"p1"_qs));
    // The worker can now return. Its value travels to the completion callback, which runs on the
    // GUI thread, so waiting for `result` also means that `doneOn` has been set.
    release = true;
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_NE(worker.load(), gui);
    EXPECT_EQ(doneOn, gui);
    EXPECT_EQ(*result, u"/d/index.m3u8"_qs);
    EXPECT_FALSE(unpacking.isRunning(u"p1"_qs));

    // A failure is kept as its text until the key is started again.
    bool failed = false;
    // An exception thrown by the work ends as a completion with no value and the exception's text
    // as the second argument; lastError keeps the same text.
    unpacking.start(
        u"p2"_qs, [](const PackageUnpacking::Progress&) -> QString { throw DownloadError("disk full"); },
        [&](const std::optional<QString>& value, const QString& error) {
            failed = !value && error == u"disk full"_qs;
        });
    ASSERT_TRUE(waitUntil([&] { return failed; }));
    EXPECT_EQ(unpacking.lastError(u"p2"_qs), u"disk full"_qs);
}

TEST_F(DownloadManagerTest, DownloadsOfOneTitleEachKeepTheirOwnFile) {
    // The plain name is taken by a file that no task knows, so the first download becomes Lecture
    // (2). The second becomes Lecture (3), because (2) is already held by the first even if its
    // file is not there yet.
    writeFile(folder.filePath(u"Lecture.mp4"_qs), "the student's own");
    const QString first = DownloadHelper::downloadVideo(u"Lecture"_qs, url("files/v.mp4"));
    const QString second = DownloadHelper::downloadVideo(u"Lecture"_qs, url("files/v.mp4?copy=2"));
    EXPECT_EQ(first, folder.path() + u"/Lecture (2).mp4"_qs);
    EXPECT_EQ(second, folder.path() + u"/Lecture (3).mp4"_qs);
    std::vector<DownloadTask> tasks = downloader->loadTasks();
    ASSERT_EQ(tasks.size(), 2u);
    ASSERT_TRUE(waitUntil([&] { return finished(tasks[0].taskId) && finished(tasks[1].taskId); }));
    EXPECT_EQ(fileBytes(first), QByteArray::fromStdString(body));
    EXPECT_EQ(fileBytes(second), QByteArray::fromStdString(body));

    // Deleting one leaves the other's file, and the file that was there before both.
    DownloadObject entry = entryFor("v1", DownloadList::kVideo, tasks[0].url.toStdString());
    entry.savedPath = first.toStdString();
    ASSERT_TRUE(DownloadList::downloadVideo(entry));
    DownloadHelper::onDeleteDownloadButtonPressed(entry, *downloader->task(tasks[0].taskId), false);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(fileBytes(second), QByteArray::fromStdString(body));
    EXPECT_EQ(fileBytes(folder.filePath(u"Lecture.mp4"_qs)), "the student's own");
    // A freed name is taken again only once nothing holds it.
    EXPECT_EQ(DownloadHelper::downloadVideo(u"Lecture"_qs, url("files/v.mp4")), first);
}

TEST_F(DownloadManagerTest, ATaskCutOffByTheEndOfARunGoesOnWithItsHeadersAtTheNextStart) {
    QTemporaryDir tables;
    // The table lies in a folder of its own and is all that passes from one downloader to the
    // next: both are opened on this file, as two runs of the program would be.
    const QString table = tables.filePath(u"tasks.sqlite"_qs);
    const BackgroundDownloader::Headers referer{{u"Referer"_qs, u"https://institute.example/"_qs}};
    auto run = std::make_unique<BackgroundDownloader>(table);
    // Two tasks stop for different reasons: `cut` is still under way when the downloader is
    // destroyed, while `held` was paused on request.
    const QString cut = run->enqueue(url("files/r.bin"), referer, folder.path(), u"r.bin"_qs, false);
    const QString held = run->enqueue(url("files/v.mp4"), referer, folder.path(), u"v.mp4"_qs, false);
    run->pause(held);
    // The program ends mid-transfer, having written a part of the file.
    run.reset();
    // The part is written once the first downloader is gone and can no longer touch the file,
    // which makes 1000 the offset to resume from.
    writeFile(folder.filePath(u"r.bin"_qs), QByteArray::fromStdString(body.substr(0, 1000)));
    server.clearRequests();

    BackgroundDownloader next(table);
    // Both tasks read as paused after the restart, so the status does not tell them apart.
    // resumeInterrupted has to know which one was cut off and start only that.
    EXPECT_EQ(next.task(cut)->status, DownloadTaskStatus::paused);
    EXPECT_EQ(next.task(held)->status, DownloadTaskStatus::paused);
    next.resumeInterrupted();
    ASSERT_TRUE(waitUntil([&] {
        const auto task = next.task(cut);
        return task && task->status == DownloadTaskStatus::complete;
    }));
    EXPECT_EQ(fileBytes(folder.filePath(u"r.bin"_qs)), QByteArray::fromStdString(body));
    const auto resumed = server.requests().back();
    EXPECT_EQ(resumed.header("Range"), "bytes=1000-");
    // No header is passed to the second downloader, so the Referer can only have come from the
    // table.
    EXPECT_EQ(resumed.header("Referer"), "https://institute.example/");
    // What the student paused stays paused until they resume it.
    EXPECT_EQ(next.task(held)->status, DownloadTaskStatus::paused);
    next.resume(held);
    ASSERT_TRUE(waitUntil([&] { return next.task(held)->status == DownloadTaskStatus::complete; }));
    EXPECT_EQ(server.requests().back().header("Referer"), "https://institute.example/");
}

TEST_F(DownloadManagerTest, AFailedTaskSaysWhyItFailed) {
    // Listening and closing again yields a port number on which nothing is listening, so a
    // connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    const std::pair<QString, QString> cases[] = {
        {url("files/missing.pdf"), u"The server refused the file (HTTP status 404)."_qs},
        {u"http://127.0.0.1:%1/a.pdf"_qs.arg(port),
         u"The connection to the server failed. Check your connection and try again."_qs},
    };
    // The first link gets an answer from the server with an error status, the second gets no
    // connection at all, and each has its own wording.
    for (const auto& [link, why] : cases) {
        const QString id = downloader->enqueue(link, {}, folder.path(), u"a.pdf"_qs, true);
        ASSERT_TRUE(waitUntil([&] { return finished(id); })) << link.toStdString();
        EXPECT_EQ(downloader->task(id)->status, DownloadTaskStatus::failed);
        EXPECT_EQ(downloader->task(id)->error, why);
        // A resumed task starts with a clean slate.
        downloader->resume(id);
        // The error is read directly after resuming, with no wait in between, because the new
        // attempt is bound to fail as well and would set the text again.
        EXPECT_EQ(downloader->task(id)->error, QString());
        // Removing the task together with its file frees a.pdf for the next pass.
        downloader->remove(id, true);
    }
}

TEST(DownloadStartTest, TheProgramsDownloadsLiveInAFolderOfItsOwnData) {
    QTemporaryDir data;
    // One call makes the downloads folder, opens the task table beside it in the data folder and
    // installs the downloader, all of which the fixture does by hand for the other tests.
    DownloadHelper::startDownloads(data.path());
    const QString folder = data.path() + u"/downloads"_qs;
    EXPECT_EQ(DownloadHelper::getLocalDirectory(), folder);
    ASSERT_NE(DownloadHelper::downloader(), nullptr);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The masked bits are zero only when neither the group nor others may read the folder.
    EXPECT_FALSE(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_TRUE(QFileInfo::exists(data.filePath(u"download_tasks.sqlite"_qs)));
    // Stopping clears the downloader and the folder alike, so a later download attempt finds
    // neither.
    DownloadHelper::stopDownloads();
    EXPECT_EQ(DownloadHelper::downloader(), nullptr);
    EXPECT_FALSE(DownloadHelper::getLocalDirectory());

    // A data folder that cannot hold one leaves downloads off, saying why.
    writeFile(data.filePath(u"blocked"_qs), "a file, not a folder");
    EXPECT_THROW(DownloadHelper::startDownloads(data.filePath(u"blocked"_qs)), DownloadError);
    EXPECT_EQ(DownloadHelper::downloader(), nullptr);
}

// A package of more items or more bytes than allowed is refused by its directory, before anything
// is written; one at the limits unpacks.
TEST_F(DownloadManagerTest, APackagePastItsLimitsIsRefusedAndWritesNothing) {
    const QString archive = folder.filePath(u"large.zip"_qs);
    const QString target = folder.filePath(u"vexel/v10"_qs);
    const platform::ZipExtractOptions limits{.maxTotalBytes = 100, .maxEntries = 3};
    // Two halves of 50 bytes fill the 100 exactly, and with the folder a/ they make 3 items, so
    // the first case sits on both limits. The others pass one limit each: 4 items of 3 bytes in
    // all, then 50 + 51 = 101 bytes in 2 items.
    const std::string half(50, 'x');
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool unpacks;
    } cases[] = {
        {"at the limits", {{"a/", ""}, {"a/1.ts", half}, {"a/2.ts", half}}, true},
        {"one item more", {{"a/", ""}, {"a/1.ts", "x"}, {"a/2.ts", "x"}, {"a/3.ts", "x"}}, false},
        {"one byte more", {{"a/1.ts", half}, {"a/2.ts", half + "x"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves an unpacked folder behind, which would make the absence check of
        // the next case fail.
        QDir(target).removeRecursively();
        writeZip(archive, c.files);
        if (c.unpacks) {
            EXPECT_EQ(platform::ZipPackage::extract(archive, target, limits).size(), c.files.size());
        } else {
            EXPECT_THROW(platform::ZipPackage::extract(archive, target, limits), platform::DownloaderError);
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }
}

TEST(DownloadListTest, DuplicateRulesAndNeverWrittenLists) {
    // Nothing has been stored yet, and a list that was never written reads as an empty one, not as
    // an error.
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("x", "VIDEO"));
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("x", "PDF"));
    EXPECT_TRUE(DownloadList::getDownloadedpdfData().empty());

    // For PDFs the link decides. The second call finds a.pdf taken and p1 stays; the third brings
    // a new link and is stored although the id p1 is already there. That leaves two entries.
    DownloadList::downloadPdf(entryFor("p1", "PDF", "https://cdn/a.pdf"));
    DownloadList::downloadPdf(entryFor("p2", "PDF", "https://cdn/a.pdf"));
    DownloadList::downloadPdf(entryFor("p1", "PDF", "https://cdn/b.pdf"));
    EXPECT_EQ(DownloadList::getDownloadedpdfData().size(), 2u);
    EXPECT_EQ(DownloadList::getDownloadedpdfData().at("https://cdn/a.pdf").id, "p1");

    EXPECT_TRUE(DownloadList::downloadVideo(entryFor("v1", "VIDEO", "https://cdn/v.mp4")));
    // For videos the id decides: v1 is refused even under another link. Comparing the stored text
    // before and after shows that a refusal rewrites nothing.
    const std::optional<std::string> before = LocalRepo::getDownloadedVideos();
    EXPECT_FALSE(DownloadList::downloadVideo(entryFor("v1", "VIDEO", "https://cdn/other.mp4")));
    EXPECT_EQ(LocalRepo::getDownloadedVideos(), before);
    // Any type but "VIDEO" asks the PDF list.
    EXPECT_FALSE(DownloadList::notAlreadyDownloaded("v1", "VIDEO"));
    EXPECT_TRUE(DownloadList::notAlreadyDownloaded("v1", "EBOOK"));
    EXPECT_FALSE(DownloadList::notAlreadyDownloaded("p1", "EBOOK"));

    // Both stored PDFs carry the id p1, under two links, so removing by id empties the list.
    DownloadList::removePdf("p1");
    EXPECT_TRUE(DownloadList::getDownloadedpdfData().empty());
}

TEST(DownloadListTest, AMalformedEntryIsSkippedButAnUnreadableListFails) {
    // The first item has only an id and is skipped, while the complete entry after it survives.
    LocalRepo::setDownloadedPdfs(R"([{"id":"bad"},)" +
                                 entryFor("p1", "PDF", "https://cdn/a.pdf").toJson().dump() + "]");
    EXPECT_EQ(DownloadList::getDownloadedpdfData().size(), 1u);
    LocalRepo::setDownloadedPdfs("");
    EXPECT_TRUE(DownloadList::getDownloadedpdfData().empty());
    // Text that does not parse as JSON throws instead of reading as empty, so a damaged list is
    // not mistaken for a list without downloads.
    LocalRepo::setDownloadedPdfs("{not json");
    EXPECT_THROW(DownloadList::getDownloadedpdfData(), JsonReadError);
}

TEST(DownloadListTest, UpdatesFromManyThreadsLoseNothing) {
    std::vector<std::thread> writers;
    // Each thread stores ten videos under ids such as 2-7, built from its own copy of t, so no two
    // collide and none is refused as a duplicate. If one update overwrote another, fewer than 4 *
    // 10 = 40 entries would be left.
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 10; ++i) {
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                DownloadList::downloadVideo(entryFor(id, "VIDEO", "https://cdn/" + id));
            }
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(DownloadList::getDownloadedVideosData().size(), 40u);
}

TEST(DownloadListTest, MarkingAPackageCompleteKeepsItsPlaylistAndIgnoresAGoneEntry) {
    ASSERT_TRUE(DownloadList::downloadVideo(entryFor("v1", "VIDEO", "https://cdn/v1.zip")));
    DownloadObject unpacked = entryFor("v1", "VIDEO", "https://cdn/v1.zip");
    unpacked.m3u8Path = "/d/vexel/v1/index.m3u8";
    // The playlist path is taken over from the entry passed in. No progress is set on it here, yet
    // the stored entry is expected at 100.
    DownloadList::updateEntry(unpacked);
    // Updating does not insert: an entry that is not in the list is dropped, and the size stays at
    // 1.
    DownloadList::updateEntry(entryFor("gone", "VIDEO", "https://cdn/gone.zip"));
    const auto videos = DownloadList::getDownloadedVideosData();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos.at("https://cdn/v1.zip").progress, 100);
    EXPECT_EQ(videos.at("https://cdn/v1.zip").m3u8Path, "/d/vexel/v1/index.m3u8");
}

TEST(DownloadHelperTest, ExtensionsAndFileNamesFromServerValues) {
    // The query has to be cut off before the last dot is looked for, or token=a.b would give "b".
    // A last path part without a dot is returned whole, and of several endings only the final one
    // counts, so pack.tar.zip gives zip.
    const std::pair<const char*, const char*> extensions[] = {
        {"https://cdn/v/b.mp4?token=a.b", "mp4"},
        {"https://cdn/v/lecture", "lecture"},
        {"https://cdn", ""},
        {"https://cdn/", ""},
        {"https://cdn/a/pack.tar.zip", "zip"},
    };
    for (const auto& [link, extension] : extensions)
        EXPECT_EQ(DownloadHelper::getExtensionFromUrl(QString::fromUtf8(link)), QString::fromUtf8(extension))
            << link;
    // Slashes, backslashes and line breaks each become an underscore, while a colon is kept: the
    // three slashes of ../../etc/x give .._.._etc_x. A title of just two dots or of blanks has no
    // usable name and becomes "download".
    const std::pair<const char*, const char*> names[] = {
        {"Maths: Part 1", "Maths: Part 1"},
        {"../../etc/x", ".._.._etc_x"},
        {"..", "download"},
        {"  ", "download"},
        {"a\\b\nc", "a_b_c"},
    };
    for (const auto& [title, name] : names)
        EXPECT_EQ(DownloadHelper::fileNameFromTitle(QString::fromUtf8(title)), QString::fromUtf8(name))
            << title;
}

TEST(DownloadHelperTest, APlaylistIsRewrittenToItsOwnFolderAndABadSegmentRefused) {
    QTemporaryDir dir;
    const QString playlist = dir.filePath(u"index.m3u8"_qs);
    writeFile(playlist, "#EXTM3U\n#EXTINF:4.0,\nhttps://cdn/v/seg-001.ts?token=abc\n#EXT-X-ENDLIST");
    DownloadHelper::createLocalM3U8(playlist);
    EXPECT_EQ(fileBytes(playlist),
              ("#EXTM3U\n#EXTINF:4.0,\n" + dir.path() + "/seg-001.ts\n#EXT-X-ENDLIST\n").toUtf8());

    // Each line mentions .ts but has no usable file name at its end. Once the query is cut, the
    // first leaves .. and the third a single dot, which name folders, and the second ends in a
    // slash.
    for (const char* line : {"https://cdn/v/..?x=.ts", "https://cdn/v/.ts/", "seg/.?a.ts"}) {
        writeFile(playlist, QByteArray("#EXTM3U\n") + line + "\n");
        EXPECT_THROW(DownloadHelper::createLocalM3U8(playlist), DownloadError) << line;
    }
}

TEST(DownloadHelperTest, TheRefererHeaderComesFromTheHeldConfigurationElseTheSetting) {
    testing_support::FlavorScope flavor;
    flavor->defaultPlayerReferer = u"https://default.example/"_qs;
    EXPECT_EQ(DefaultConfig::getRefererHeader(),
              (QMap<QString, QString>{{u"Referer"_qs, u"https://default.example/"_qs}}));
    auto configuration = std::make_shared<ConfigurationModel>();
    flavor->remoteAppConfig = configuration;
    // A configuration is held now but has no referer code yet, so the flavor's setting still
    // applies.
    EXPECT_EQ(DefaultConfig::getRefererHeader().value(u"Referer"_qs), u"https://default.example/"_qs);
    // The flavor holds the same object through a shared pointer, so filling in the code is enough
    // to change the next answer: the header is worked out at each call.
    configuration->basic.PLAYER_REFERAL_CODE = "https://institute.example/";
    EXPECT_EQ(DefaultConfig::getRefererHeader().value(u"Referer"_qs), u"https://institute.example/"_qs);
}

}  // namespace
}  // namespace app
