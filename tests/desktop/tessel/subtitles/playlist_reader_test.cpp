/*
 * Checks the reading of M3U playlists into titles, URLs and attributes, and the helpers that sort
 * URLs by kind and compute MD5 texts. Parsing bytes leaves relative entries as written, because
 * bytes have no folder; parsing a URL loads the file as a task and can resolve them, so that test
 * writes a real list and awaits the result. The movie and audio checks need real files as well,
 * while the subtitle and playlist checks go by the name and use paths that need not exist.
 */
#include "desktop/tessel/subtitles/playlist_reader.h"
#include "desktop/tessel/subtitles/url_operations.h"

#include "support/test_helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessel;

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SUBTITLE_FIXTURES "/") + QLatin1String(name));
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns one. After a failed open the result is empty and the caller's own checks fail
    // too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

using Attributes = QMap<QString, QString>;

}  // namespace

TEST(PlaylistReader, ReadsEntriesAttributesAndOptionLines) {
    const auto entries = PlaylistReader::parsePlaylist(fixture("channels.m3u"));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(
        entries[0],
        (PlaylistEntry{QStringLiteral("Channel One"), QUrl(QStringLiteral("http://example.invalid/one.m3u8")),
                       Attributes{{QStringLiteral("duration"), QStringLiteral("-1.0")},
                                  {QStringLiteral("tvg-id"), QStringLiteral("a")},
                                  {QStringLiteral("group-title"), QStringLiteral("News")}}}));
    EXPECT_EQ(entries[1].title, QStringLiteral("Intro"));
    EXPECT_EQ(entries[1].attributes, (Attributes{{QStringLiteral("duration"), QStringLiteral("10.0")},
                                                 {QStringLiteral("network-caching"), QStringLiteral("1000")},
                                                 {QStringLiteral("GRP"), QStringLiteral("Music")}}));
    EXPECT_EQ(entries[2].title, QStringLiteral("Lower case tag")) << "#extinf: matches without case";
    // The bytes alone do not say where the list lies, so "./" stays in the URL.
    EXPECT_EQ(entries[2].url, QUrl(QStringLiteral("./video/a.mp4")));
    EXPECT_EQ(entries[3].attributes, (Attributes{{QStringLiteral("duration"), QStringLiteral("3.0")}}))
        << "an empty quoted value is not stored";
}

TEST(PlaylistReader, Table) {
    struct Case {
        const char* name;
        QByteArray text;
        std::vector<QString> titles;
    };
    // The header must match in case, although #extinf does not have to. A byte that is not UTF-8,
    // such as FF, rejects the whole list. A URL that is refused loses its own entry but not the
    // next one, whereas a value without quotes costs both entries of its list.
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"no header", "#EXTINF:1,a\nhttp://h/a.mp4\n", {}},
        {"lower-case header", "#extm3u\n#EXTINF:1,a\nhttp://h/a.mp4\n", {}},
        {"not utf-8", "#EXTM3U\n#EXTINF:1,\xFF\nhttp://h/a.mp4\n", {}},
        {"header only", "#EXTM3U\n\n", {}},
        {"title on the next line",
         "#EXTM3U\n#EXTINF:1,\nNext line\nhttp://h/a.mp4\n",
         {QStringLiteral("Next line")}},
        {"no title: the file name",
         "#EXTM3U\n#EXTINF:1,Name\n#EXTINF:2,\nhttp://h/b.mp4\n",
         {QStringLiteral("Name")}},
        {"no URL", "#EXTM3U\n#EXTINF:1,a\n", {}},
        {"a URL with a space is rejected",
         "#EXTM3U\n#EXTINF:1,a\nhttp://h/a b.mp4\n#EXTINF:1,c\nhttp://h/c.mp4\n",
         {QStringLiteral("c")}},
        {"unquoted value swallows entries",
         "#EXTM3U\n#EXTINF:1 tvg-id=abc,a\nhttp://h/a.mp4\n#EXTINF:2 x=\"y\",b\nhttp://h/b.mp4\n",
         {}},
        {"cut before the comma", "#EXTM3U\n#EXTINF:1 tvg-id=\"a", {}},
    };
    for (const Case& c : cases) {
        std::vector<QString> titles;
        for (const PlaylistEntry& entry : PlaylistReader::parsePlaylist(c.text))
            titles.push_back(entry.title);
        EXPECT_EQ(titles, c.titles) << c.name;
    }
    // The first entry has no URL yet when the second #EXTINF line comes, so that line is read as
    // one of its options: "#EXT" is dropped, "INF" before the colon becomes the key and "2," the
    // value. The URL that follows then belongs to the entry called Name.
    const auto secondAsOption =
        PlaylistReader::parsePlaylist("#EXTM3U\n#EXTINF:1,Name\n#EXTINF:2,\nhttp://h/b.mp4\n");
    ASSERT_EQ(secondAsOption.size(), 1u);
    EXPECT_EQ(secondAsOption[0].attributes.value(QStringLiteral("INF")), QStringLiteral("2,"));
}

TEST(PlaylistReader, ResolvesDotSlashEntriesAgainstThePlaylistFolder) {
    QTemporaryDir dir;
    // QFile does not create folders, so the one for the list has to exist before the file is
    // opened.
    QDir().mkpath(dir.filePath(QStringLiteral("media")));
    const QString path = dir.filePath(QStringLiteral("media/list.m3u"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#EXTM3U\n#EXTINF:1,a\n./video/a.mp4\n#EXTINF:1,b\nvideo/b.mp4\n");
    // Writes the buffered bytes out; the reader opens the same path by itself and could otherwise
    // find the file empty.
    file.close();
    const auto entries = testing_support::await(PlaylistReader::parsePlaylist(QUrl::fromLocalFile(path)));
    ASSERT_EQ(entries.size(), 2u);
    // The folder of media/list.m3u plus ./video/a.mp4 gives media/video/a.mp4, with the dot
    // removed.
    EXPECT_EQ(entries[0].url, QUrl::fromLocalFile(dir.filePath(QStringLiteral("media/video/a.mp4"))));
    EXPECT_EQ(entries[1].url, QUrl(QStringLiteral("video/b.mp4"))) << "other relative entries stay";
}

TEST(UrlOperations, FileKinds) {
    QTemporaryDir dir;
    // The file closes when the lambda returns, so its bytes are on disk before the URL is used.
    const auto make = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    };
    // The length is given because the data starts with zero bytes, where a plain C string would
    // end. It is also the box size in the first four bytes: hex 18 is 24. The literal is split
    // because the f of ftyp is a hex digit and would be read as part of the escape.
    const QUrl mp4 = make("clip.mp4", QByteArray("\0\0\0\x18"
                                                 "ftypmp42\0\0\0\0mp42isom",
                                                 24));
    // The same layout as the movie; what differs in the bytes is the brand, "M4A " with its space.
    const QUrl m4a = make("song.m4a", QByteArray("\0\0\0\x18"
                                                 "ftypM4A \0\0\0\0M4A mp42",
                                                 24));
    const QUrl text = make("notes.txt", "hello");
    EXPECT_TRUE(isMovie(mp4));
    EXPECT_FALSE(isAudio(mp4));
    EXPECT_TRUE(isAudio(m4a));
    EXPECT_FALSE(isMovie(text));
    // A fitting name is not enough: a remote URL and a file that does not exist are both refused.
    EXPECT_FALSE(isMovie(QUrl(QStringLiteral("https://example.invalid/clip.mp4"))));
    EXPECT_FALSE(isMovie(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.mp4")))));

    // The ending is compared without case and taken from the path, so a query after .vtt does no
    // harm. Just the last ending counts, which rules out .srt.bak.
    EXPECT_TRUE(isSubtitle(QUrl::fromLocalFile(QStringLiteral("/x/a.SRT"))));
    EXPECT_TRUE(isSubtitle(QUrl(QStringLiteral("https://h/b.vtt?x=1"))));
    EXPECT_FALSE(isSubtitle(QUrl::fromLocalFile(QStringLiteral("/x/a.srt.bak"))));
    EXPECT_TRUE(isPlaylist(QUrl::fromLocalFile(QStringLiteral("/x/list.M3U"))));
    EXPECT_FALSE(isPlaylist(QUrl::fromLocalFile(QStringLiteral("/x/list.m3u8"))));
}

TEST(UrlOperations, Md5) {
    EXPECT_EQ(md5(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(md5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // Text is hashed as UTF-8, in which é is the two bytes C3 A9.
    EXPECT_EQ(md5(QStringLiteral("é")), md5(QByteArray("\xC3\xA9")));
}
