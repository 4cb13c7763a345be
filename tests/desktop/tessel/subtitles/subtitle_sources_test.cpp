/*
 * Covers the subtitle sources that need no search service, and the info type that loads a subtitle
 * from a local or remote address. A source turns a video's folder, a stored cache or a list of
 * addresses into infos; an info then fills its parts later, after it is enabled. Loading and cache
 * writing finish in the background, so the tests wait for a state instead of reading it at once.
 * Infos without a name download ahead of being enabled, into folders that the tests remove
 * themselves.
 */
#include "desktop/tessel/subtitles/directory_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/empty_subtitle_info.h"
#include "desktop/tessel/subtitles/plist_cache_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/url_load_error.h"
#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include "recording_server.h"
#include "support/test_helpers.h"
#include "subtitle_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace tessel;
using subtitle_tests::RecordingServer;

namespace {

using subtitles_testing::names;

// A single cue from second 1 to second 2, so loaded parts are not empty and a search at 1.5 finds
// one.
const char kCue[] = "1\n00:00:01,000 --> 00:00:02,000\nhello\n";

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failure here leaves only this helper; the calling test is marked as failed but carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void serveSubtitle(RecordingServer& server, const std::string& path, const std::string& suggestedName) {
    // The name is captured by value because the handler runs long after this call has returned. An
    // empty name sends no header, so nothing is suggested.
    server.route(path, [suggestedName](const httplib::Request&, httplib::Response& response) {
        if (!suggestedName.empty())
            response.set_header("Content-Disposition", "attachment; filename=\"" + suggestedName + "\"");
        response.set_content(kCue, "text/plain");
    });
}

}  // namespace

TEST(DirectorySubtitleDataSouce, OffersTheSubtitleFilesBesideALocalVideoByName) {
    QTemporaryDir dir;
    for (const char* name : {"b.srt", "a.srt", "C.ASS", "notes.txt", "video.mp4"})
        writeFile(dir.filePath(QLatin1String(name)), kCue);
    // The text file and the video itself are left out, and the upper-case extension of C.ASS still
    // counts as a subtitle.
    DirectorySubtitleDataSouce source;
    const auto found = testing_support::await(
        source.searchSubtitle(QUrl::fromLocalFile(dir.filePath(QStringLiteral("video.mp4")))));
    EXPECT_EQ(names(found), (QStringList{"C.ASS", "a.srt", "b.srt"})) << "code-point order, upper case first";
    EXPECT_EQ(names(source.infos()), names(found));
    EXPECT_EQ(found[1]->subtitleID(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.srt"))).toString());

    // The same source is used again, still holding the three files found above. A remote address
    // or none must clear them, not just return an empty list.
    for (const std::optional<QUrl>& url :
         {std::optional<QUrl>(QUrl(QStringLiteral("http://127.0.0.1:1/video.mp4"))), std::optional<QUrl>()}) {
        EXPECT_TRUE(testing_support::await(source.searchSubtitle(url)).empty());
        EXPECT_TRUE(source.infos().empty());
    }
}

TEST(PlistCacheSubtitleDataSouce, StoresEachChoiceOnceAndReadsItBackInTheOrderOfChoice) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cache.plist"));
    const QUrl video = QUrl::fromLocalFile(dir.filePath(QStringLiteral("video.mp4")));
    // Chosen first although it sorts after a.srt, so the order of choice and the order of names
    // give different results.
    const QUrl first(QStringLiteral("https://subs.example/b.srt"));
    const QUrl second(QStringLiteral("https://subs.example/a.srt"));
    // Seeds the file with an entry for another video, which must survive the choices made below.
    writeFile(path, PlistCacheSubtitleDataSouce::writePlist(
                        {{QStringLiteral("file:///older.mp4"), {QStringLiteral("https://s/x.srt")}}}));
    {
        // Chosen before the file has been read: kept beside what the file holds.
        PlistCacheSubtitleDataSouce cache(path);
        cache.addCache(video, first);
        // The choice is written in the background, so the file can be checked only after this
        // wait.
        cache.waitForFileWork();
        ASSERT_TRUE(QFile::exists(path));
        // The same choice again changes nothing and writes nothing.
        QFile::remove(path);
        // The file was just removed, so any write, even of unchanged content, would bring it back
        // and be noticed.
        cache.addCache(video, first);
        cache.waitForFileWork();
        EXPECT_FALSE(QFile::exists(path));
        // A new choice writes the whole map from memory. The file is missing at this point, yet
        // the first choice and the older video's entry are both found in it below.
        cache.addCache(video, second);
        cache.waitForFileWork();
    }
    // A second object knows only what is in the file, so these checks cover the stored form and
    // not the first object's memory.
    PlistCacheSubtitleDataSouce reread(path);
    reread.waitForFileWork();
    const auto found = testing_support::await(reread.searchSubtitle(video));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(reread.infos(), found) << "the source holds what it answered";
    EXPECT_EQ(found[0]->subtitleID(), first.toString());
    EXPECT_EQ(found[1]->subtitleID(), second.toString());
    EXPECT_EQ(std::dynamic_pointer_cast<URLSubtitleInfo>(found[0])->comment, QStringLiteral("local"));
    EXPECT_TRUE(
        testing_support::await(reread.searchSubtitle(QUrl::fromLocalFile(QStringLiteral("/other.mp4"))))
            .empty());
    EXPECT_EQ(reread.srtInfoCaches().value(QStringLiteral("file:///older.mp4")).size(), 1);
    EXPECT_TRUE(testing_support::await(reread.searchSubtitle(std::nullopt)).empty());
}

TEST(PlistCacheSubtitleDataSouce, AFileOfAnotherShapeIsAnEmptyCache) {
    // In turn: a list at the top, a value that is not a list, a list holding a number, a file cut
    // off in the middle, and text that is not XML. No part of such a file is kept.
    const char* shapes[] = {
        "<plist><array><string>x</string></array></plist>",
        "<plist><dict><key>v</key><string>not a list</string></dict></plist>",
        "<plist><dict><key>v</key><array><integer>1</integer></array></dict></plist>",
        "<plist><dict><key>v</key><array><string>cut",
        "not xml at all",
    };
    for (const char* shape : shapes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cache.plist"));
        writeFile(path, shape);
        PlistCacheSubtitleDataSouce cache(path);
        cache.waitForFileWork();
        EXPECT_TRUE(cache.srtInfoCaches().isEmpty()) << shape;
    }
    // The ampersand has a meaning of its own in XML, so it comes back unchanged only if writing
    // escapes it and reading undoes that.
    const QMap<QString, QStringList> map{
        {QStringLiteral("file:///v.mp4"), {QStringLiteral("https://s/a&b.srt")}}};
    EXPECT_EQ(PlistCacheSubtitleDataSouce::readPlist(PlistCacheSubtitleDataSouce::writePlist(map)), map);
}

TEST(PlistCacheSubtitleDataSouce, TheSharedCacheLivesInAPrivateFolderOfTheUser) {
    const QFileInfo file(PlistCacheSubtitleDataSouce::singleton()->srtCacheInfoPath());
    EXPECT_EQ(file.fileName(), QStringLiteral("TSSrtInfo.plist"));
    EXPECT_EQ(file.dir().dirName(), QStringLiteral("TSSubtitleCache"));
    // In the user's own cache folder (the test program gives each run one of its own), never in
    // the shared temporary folder.
    const QString userCache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    EXPECT_TRUE(file.absoluteFilePath().startsWith(userCache + u'/'))
        << file.absoluteFilePath().toStdString();
    // This looks at the folder, not the file: neither the group nor other users may list it.
    EXPECT_EQ(
        QFileInfo(file.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST(URLSubtitleInfo, ALocalFileLoadsWhenEnabled) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.srt"));
    writeFile(path, kCue);
    auto info = URLSubtitleInfo::make(QUrl::fromLocalFile(path));
    EXPECT_EQ(info->subtitleID(), QUrl::fromLocalFile(path).toString());
    // With only an address given, the address is the id and its last path segment is the name.
    EXPECT_EQ(info->name(), QStringLiteral("lesson.srt"));
    EXPECT_TRUE(info->parts.empty());
    info->setEnabled(true);
    // Enabling only starts the loading, and the parts arrive while the wait runs the event loop.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !info->parts.empty(); }));
    EXPECT_EQ(info->search(1.5).size(), 1u);
}

TEST(URLSubtitleInfo, ANamedRemoteFileIsFetchedOnEnableWithTheUserAgentOnce) {
    RecordingServer server;
    serveSubtitle(server, "/named.srt", "");
    auto info =
        URLSubtitleInfo::make(QStringLiteral("id"), QStringLiteral("named.srt"),
                              server.url(QStringLiteral("/named.srt")), QStringLiteral("VelmoraTest/2"));
    // Gives a fetch started too early the time to reach the server, so the empty list means
    // something.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_TRUE(server.requests().empty()) << "nothing is fetched before the info is enabled";
    info->setEnabled(true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !info->parts.empty(); }));
    // Switching off keeps the parts, so switching on again finds them there and sends no second
    // request.
    info->setEnabled(false);
    info->setEnabled(true);
    testing_support::spin(std::chrono::milliseconds(50));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << "loaded parts are not loaded again";
    EXPECT_EQ(requests[0].header("User-Agent"), "VelmoraTest/2");
}

TEST(URLSubtitleInfo, AnUnnamedRemoteFileIsDownloadedAtOnceIntoAFolderOfItsOwn) {
    RecordingServer server;
    // The suggested name tries to climb two folders up. Only lecture.srt may be used, or the file
    // would land outside the download folder.
    serveSubtitle(server, "/get/", "../../lecture.srt");
    // This address ends in a slash and gives no file name, and the second info is passed an empty
    // one. Either way the download starts without being enabled.
    auto first = URLSubtitleInfo::make(server.url(QStringLiteral("/get/")));
    auto second =
        URLSubtitleInfo::make(QStringLiteral("other"), QString(), server.url(QStringLiteral("/get/")));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !first->isBusy() && !second->isBusy(); }));
    for (const auto& info : {first, second}) {
        EXPECT_EQ(info->name(), QStringLiteral("lecture.srt")) << "the suggested name, base name only";
        ASSERT_TRUE(info->downloadURL().isLocalFile());
        const QString path = info->downloadURL().toLocalFile();
        // The added slash keeps a neighbouring folder whose name merely begins the same from
        // matching.
        EXPECT_TRUE(path.startsWith(downloadFolder() + u'/')) << path.toStdString();
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_NE(first->downloadURL(), second->downloadURL()) << "two downloads of one name never meet";
    first->setEnabled(true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !first->parts.empty(); }));
    // One request for each info's early download; enabling the first adds none.
    EXPECT_EQ(server.requests().size(), 2u) << "the enabled info reads its downloaded file";
    // Each download has a folder of its own, so removing the file's parent leaves the other
    // download in place.
    for (const auto& info : {first, second})
        QDir(QFileInfo(info->downloadURL().toLocalFile()).path()).removeRecursively();
}

TEST(URLSubtitleDataSouce, OneInfoPerUrlInOrder) {
    // Deliberately not in alphabetical order, to show that the source keeps the order it was
    // given.
    const QList<QUrl> urls{QUrl(QStringLiteral("http://127.0.0.1:1/c.srt")),
                           QUrl(QStringLiteral("http://127.0.0.1:1/a.srt")),
                           QUrl::fromLocalFile(QStringLiteral("/subs/b.vtt"))};
    URLSubtitleDataSouce source(urls);
    ASSERT_EQ(source.infos().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(source.infos()[i]->subtitleID(), urls[i].toString());
    // Stands for showing no subtitle: it has a name to display, but an empty id and nothing to
    // find.
    EmptySubtitleInfo none;
    EXPECT_TRUE(none.subtitleID().isEmpty());
    EXPECT_TRUE(none.search(3).empty());
    EXPECT_EQ(none.name(), QStringLiteral("no show subtitle"));
}

TEST(URLSubtitleInfo, AutomaticDownloadsAreBounded) {
    RecordingServer server;
    server.route("/slow/", [](const httplib::Request&, httplib::Response& response) {
        // The delay keeps the early downloads running while the rest of the infos are made, so the
        // bound is really reached.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content(kCue, "text/plain");
    });
    std::vector<std::shared_ptr<URLSubtitleInfo>> infos;
    // Two more than the bound, so at least the last info gets no automatic download.
    for (int i = 0; i < URLSubtitleInfo::kMaxAutomaticDownloads + 2; ++i)
        infos.push_back(
            URLSubtitleInfo::make(QString::number(i), QString(), server.url(QStringLiteral("/slow/"))));
    ASSERT_TRUE(testing_support::waitUntil([&] {
        return std::none_of(infos.begin(), infos.end(), [](const auto& info) { return info->isBusy(); });
    }));
    // The infos beyond the bound are not queued: everything is idle by now and still only the
    // allowed number of requests has arrived.
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(URLSubtitleInfo::kMaxAutomaticDownloads));
    // Those beyond the bound fetch their file once they are chosen.
    EXPECT_FALSE(infos.back()->downloadURL().isLocalFile());
    // Being chosen is not held to the bound, so this info now loads although it was passed over
    // before.
    infos.back()->setEnabled(true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !infos.back()->parts.empty(); }));
    for (const auto& info : infos)
        if (info->downloadURL().isLocalFile())
            QDir(QFileInfo(info->downloadURL().toLocalFile()).path()).removeRecursively();
}

TEST(SubtitleLoading, BodiesOverTheCapAreFailures) {
    RecordingServer server;
    server.route("/huge.srt", [](const httplib::Request&, httplib::Response& response) {
        // One byte over the cap, the smallest body that must be refused.
        response.set_content(std::string(static_cast<size_t>(kMaxBodyBytes) + 1, 'x'), "text/plain");
    });
    EXPECT_THROW(testing_support::await(data(server.url(QStringLiteral("/huge.srt")))), UrlLoadError);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.srt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Gives the file its length without writing the bytes. The local path has to fail with the
    // same exception as the remote one.
    ASSERT_TRUE(file.resize(kMaxBodyBytes + 1));
    file.close();
    EXPECT_THROW(readLocalFile(path), UrlLoadError);
}
