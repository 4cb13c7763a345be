/*
 * Runs the three online subtitle searches against a local recording server and checks both what
 * they send and what they make of the answers. Each test points the source's shared base address
 * at its server, sets the answers by path, awaits the search, and then compares the returned infos
 * with the recorded requests. The base address outlives a single source, so it has to be put back
 * when a test ends. The last tests cover the helpers beneath the searches: reading JSON answers,
 * accepting links, and encoding query items.
 */
#include "desktop/tessel/subtitles/assrt_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/open_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/service_answer.h"
#include "desktop/tessel/subtitles/shooter_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/url_load_error.h"
#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include "recording_server.h"
#include "support/test_helpers.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessel;
using subtitle_tests::RecordingServer;

namespace {

// Points a source's base address at a test server and puts the old one back.
class WithBase {
public:
    // The old address is copied in the initializer list, before the body overwrites the same
    // variable. Doing it in the other order would save the new address and lose the original.
    WithBase(QUrl& base, QUrl value) : m_base(base), m_old(base) { base = std::move(value); }
    // Runs on a failed assertion too, so a later test does not inherit the address of a server
    // that has gone. Nested objects unwind in reverse order, each restoring what it found.
    ~WithBase() { m_base = m_old; }

private:
    QUrl& m_base;
    QUrl m_old;
};

// Gives the same bytes on each run, with blocks of 4096 that differ from one another. Bytes 0,
// 4096 and 8192 come out as 0, 59 and 118, so a hash taken at a wrong offset shows up.
QByteArray patterned(qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096) % 251);
    return bytes;
}

QString hex(const QByteArray& block) {
    return QString::fromLatin1(QCryptographicHash::hash(block, QCryptographicHash::Md5).toHex());
}

QString makeFile(QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // An ASSERT would return without a value, which a function returning a QString cannot do, so a
    // failed open is only recorded. The file is closed, and so flushed, when the function returns
    // and before the caller reads the path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Keeps one value per request in the order of arrival, so one comparison checks the values, their
// count and their order.
std::vector<std::string> paramsOf(const std::vector<RecordingServer::Request>& requests,
                                  const std::string& key) {
    std::vector<std::string> out;
    for (const auto& request : requests) out.push_back(request.param(key));
    return out;
}

template <typename T>
T awaitValue(QCoro::Task<T>&& task) {
    return testing_support::await(std::move(task));
}

}  // namespace

// Checks the offsets on two sizes: the smallest file that gets a hash, where blocks coincide, and
// one large enough that the four blocks lie apart.
TEST(ShooterFilehash, FourBlocksInTheServicesOrder) {
    QTemporaryDir dir;
    const QByteArray small = patterned(12288);
    const QString exact = makeFile(dir, "exact.bin", small);
    // With 12288 bytes the offsets 4096, size / 3 * 2, size / 3 and size - 8192 become 4096, 8192,
    // 4096 and 4096. The block at 4096 is therefore expected three times.
    const QString block4096 = hex(small.mid(4096, 4096));
    EXPECT_EQ(shooterFilehash(exact),
              QStringList({block4096, hex(small.mid(8192, 4096)), block4096, block4096}).join(u';'));
    // One byte under 12288 is too short, and the result is an empty text, the same as for a file
    // that does not exist.
    EXPECT_TRUE(shooterFilehash(makeFile(dir, "short.bin", patterned(12287))).isEmpty());
    EXPECT_TRUE(shooterFilehash(dir.filePath("missing.bin")).isEmpty());

    // A large sparse file with a marked block at each place the hash reads.
    const qint64 size = 3LL * 1024 * 1024 * 1024 + 7;
    const QString large = dir.filePath("large.bin");
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sets the length without writing 3 GiB of data; the parts not written read as zeros.
    ASSERT_TRUE(file.resize(size));
    // Listed in the order of the hash, not of the file. With this size the second offset is
    // 2147483652, just beyond a signed 32-bit number, so narrow arithmetic would read the wrong
    // place.
    const qint64 offsets[] = {4096, size / 3 * 2, size / 3, size - 8192};
    QStringList expected;
    for (int i = 0; i < 4; ++i) {
        // The blocks are filled with a, b, c and d in turn, so a swapped order or a misplaced read
        // changes the hash.
        const QByteArray marker(4096, static_cast<char>('a' + i));
        file.seek(offsets[i]);
        file.write(marker);
        expected << hex(marker);
    }
    // Buffered writes must reach the file before the hash opens it by path.
    file.close();
    const QString hash = shooterFilehash(large);
    EXPECT_EQ(hash, expected.join(u';'));
    // Four MD5 texts of 32 characters and three semicolons make 131.
    EXPECT_EQ(hash.size(), 131);
}

TEST(ShooterSubtitleDataSouce, SendsTheHashAndTheFilesNameAndReadsTheOffers) {
    RecordingServer server;
    // The first entry offers a usable link, a file with no link and a file: link; the second has
    // no file list at all. One info is left.
    server.json("/api/subapi.php",
                R"([{"Delay": 2500, "Files": [{"Link": ")" +
                    server.url("/s/one.srt").toString().toStdString() +
                    R"("}, {"Ext": "srt"}, {"Link": "file:///etc/passwd"}]}, {"Delay": 1}])");
    server.route("/s/one.srt", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Disposition", "attachment; filename=\"one.srt\"");
        response.set_content("1\n00:00:01,000 --> 00:00:02,000\nhi\n", "text/plain");
    });
    // A query already on the address is replaced.
    WithBase base(ShooterSubtitleDataSouce::baseURL, server.url("/?old=1"));
    QTemporaryDir dir;
    const QString video = makeFile(dir, "my lecture&1.mp4", patterned(20000));
    ShooterSubtitleDataSouce source;
    const auto infos = awaitValue(source.searchSubtitle(QUrl::fromLocalFile(video)));
    ASSERT_EQ(infos.size(), 1u) << "the entry without a link and the file: link are skipped";
    EXPECT_EQ(source.infos(), infos);
    // The service gives the delay in milliseconds and the info holds seconds, so 2500 becomes 2.5.
    EXPECT_EQ(infos[0]->delay(), 2.5);
    EXPECT_EQ(infos[0]->subtitleID(), server.url("/s/one.srt").toString());
    auto info = std::dynamic_pointer_cast<URLSubtitleInfo>(infos[0]);
    // The offer carries no name, so its info starts a download by itself. The name can be checked
    // only once that has ended.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !info->isBusy(); }));
    EXPECT_EQ(info->name(), QStringLiteral("one.srt")) << "an unnamed result takes its download's name";

    const auto requests = server.requests();
    // The download is recorded as well, so there can be more than one request. The search is still
    // the first, since the link is known only from its answer.
    ASSERT_GE(requests.size(), 1u);
    const auto& search = requests[0];
    EXPECT_EQ(search.method, "POST");
    EXPECT_EQ(search.path, "/api/subapi.php");
    // The POST carries its values in the query and leaves the body empty.
    EXPECT_TRUE(search.body.empty());
    EXPECT_EQ(search.param("filehash"), shooterFilehash(video).toStdString());
    EXPECT_EQ(search.param("pathinfo"), "my lecture&1.mp4") << "not the folders of the user's path";
    EXPECT_EQ(search.param("format"), "json");
    EXPECT_EQ(search.query.count("old"), 0u);

    // With this switch on, pathinfo holds the full local path in place of the bare file name.
    source.sendsLocalPath = true;
    awaitValue(source.searchSubtitle(QUrl::fromLocalFile(video)));
    EXPECT_EQ(server.requests().back().param("pathinfo"), video.toStdString());
}

TEST(ShooterSubtitleDataSouce, AnswersAndAddressesThatGiveNothing) {
    RecordingServer server;
    WithBase base(ShooterSubtitleDataSouce::baseURL, server.url());
    QTemporaryDir dir;
    // A file of one byte is too short to be hashed, which the check of an empty filehash below
    // relies on.
    const QUrl video = QUrl::fromLocalFile(makeFile(dir, "v.mp4", "x"));
    ShooterSubtitleDataSouce source;

    server.json("/api/subapi.php", R"({"Delay": 0})");
    EXPECT_TRUE(awaitValue(source.searchSubtitle(video)).empty()) << "an object, not an array";
    EXPECT_EQ(server.requests().back().param("filehash"), "") << "a short file is still searched";
    server.json("/api/subapi.php", "<html>busy</html>");
    EXPECT_THROW(awaitValue(source.searchSubtitle(video)), service_answer::NotJson);
    // A search that throws leaves no infos behind in the source.
    EXPECT_TRUE(source.infos().empty());
    // A transport failure is told apart from an unreadable answer by its exception type.
    server.route("/api/subapi.php",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
    EXPECT_THROW(awaitValue(source.searchSubtitle(video)), UrlLoadError);

    // The searches from here on must be turned away before anything is sent, so the count taken
    // now has to hold at the end.
    const auto before = server.requests().size();
    // There is no local file to hash behind a remote address, nor when no address is given.
    EXPECT_TRUE(awaitValue(source.searchSubtitle(QUrl(QStringLiteral("http://127.0.0.1:1/v.mp4")))).empty());
    EXPECT_TRUE(awaitValue(source.searchSubtitle(std::nullopt)).empty());
    {
        // The inner object saves the test server's address and puts it back at the closing brace;
        // the outer one later restores the original.
        WithBase plain(ShooterSubtitleDataSouce::baseURL, QUrl(QStringLiteral("http://subs.example")));
        EXPECT_TRUE(awaitValue(source.searchSubtitle(video)).empty()) << "plain http leaves this machine";
    }
    EXPECT_EQ(server.requests().size(), before);
}

TEST(AssrtSubtitleDataSouce, SearchesThenAsksForEachEntryInTurn) {
    RecordingServer server;
    WithBase base(AssrtSubtitleDataSouce::baseURL, server.url());
    // The middle entry has no id and so cannot be asked about, which leaves two detail requests
    // for three entries.
    server.json("/v1/sub/search",
                R"({"status": 0, "sub": {"subs": [{"id": 11}, {"name": "no id"}, {"id": 12}]}})");
    const std::string link = server.url("/f/").toString().toStdString();
    server.route("/v1/sub/detail", [link](const httplib::Request& request, httplib::Response& response) {
        // The two details also differ in their status: 0 for the first and false for the second.
        // Both count as success because booleans are read as numbers.
        const std::string id = request.get_param_value("id");
        std::string body;
        if (id == "11")  // a file list wins over the entry's own link; later entries are not read
            body = R"({"status": 0, "sub": {"subs": [{"url": ")" + link +
                   R"(own", "filename": "own.srt", "filelist": [
                {"url": ")" +
                   link + R"(a.srt", "f": "a.srt"}, {"url": ")" + link + R"(b.ass", "f": "b.ass"},
                {"url": "file:///etc/passwd", "f": "p"}]}, {"url": ")" +
                   link + R"(x", "filename": "x.srt"}]}})";
        else  // a list holding a number is no file list: the entry's own link counts
            body = R"({"status": false, "sub": {"subs": [{"url": ")" + link + R"(c.srt", "filename": "c.srt",
                "filelist": [{"url": 3, "f": "n"}]}]}})";
        response.set_content(body, "application/json");
    });
    AssrtSubtitleDataSouce source(QStringLiteral("tok"));
    const auto infos = awaitValue(source.searchSubtitle(QStringLiteral("lecture one"), {}));
    QStringList names;
    for (const auto& info : infos) names << info->name();
    // From entry 11 come the two web links of its file list, without the file: link, its own link
    // or the later entry. From entry 12 comes its own link.
    EXPECT_EQ(names, (QStringList{"a.srt", "b.ass", "c.srt"}));
    EXPECT_EQ(infos[0]->subtitleID(), QString::fromStdString(link + "a.srt"));

    const auto requests = server.requests();
    // One search and one detail request for each of the two ids.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/v1/sub/search");
    EXPECT_EQ(requests[0].param("q"), "lecture one");
    EXPECT_EQ(paramsOf({requests[1], requests[2]}, "id"), (std::vector<std::string>{"11", "12"}));
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("Authorization"), "Bearer tok");
        EXPECT_TRUE(request.body.empty());
    }
}

TEST(AssrtSubtitleDataSouce, AnswersThatGiveNothingOrFail) {
    // One row holds the two answers and what must follow: the infos left in the source, whether
    // the search throws, and the number of requests, the search itself included.
    struct Case {
        const char* name;
        std::string search;
        std::string detail;  // empty: the detail request fails in transport
        size_t infos;
        bool throws;
        size_t requests;
    };
    // A valid detail, shared by several rows. The last row shows that it yields an info, so the
    // rows that give nothing do so for the reason they name.
    const std::string detail =
        R"({"status": 0, "sub": {"subs": [{"url": "https://s.example/a.srt", "filename": "a.srt"}]}})";
    // A detail that cannot be read loses just its own entry, but one that fails in transport ends
    // the whole search. With ids 1 and 2 and a failing detail the count is 2: the search and the
    // first detail, while id 2 is not asked for.
    const Case cases[] = {
        {"status 1", R"({"status": 1, "sub": {"subs": [{"id": 1}]}})", detail, 0, false, 1},
        {"no sub", R"({"status": 0})", detail, 0, false, 1},
        {"a detail that is not JSON is skipped", R"({"status": 0, "sub": {"subs": [{"id": 1}]}})", "oops", 0,
         false, 2},
        {"an empty file list gives nothing", R"({"status": 0, "sub": {"subs": [{"id": 1}]}})",
         R"({"status": 0, "sub": {"subs": [{"url": "https://s.example/a.srt", "filename": "a.srt", "filelist": []}]}})",
         0, false, 2},
        {"a failed detail aborts the search", R"({"status": 0, "sub": {"subs": [{"id": 1}, {"id": 2}]}})", "",
         0, true, 2},
        {"a search that is not JSON fails", "[1,", detail, 0, true, 1},
        {"a scalar is not an answer", "0", detail, 0, true, 1},
        {"one good entry", R"({"status": 0, "sub": {"subs": [{"id": 1}]}})", detail, 1, false, 2},
    };
    for (const Case& c : cases) {
        RecordingServer server;
        // Declared after the server and so destroyed first, in each pass. The new server also
        // starts its count of requests at zero.
        WithBase base(AssrtSubtitleDataSouce::baseURL, server.url());
        server.json("/v1/sub/search", c.search);
        if (c.detail.empty())
            server.route("/v1/sub/detail",
                         [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        else
            server.json("/v1/sub/detail", c.detail);
        AssrtSubtitleDataSouce source(QStringLiteral("tok"));
        bool threw = false;
        try {
            // The result is dropped on purpose, because a throwing search returns none. What the
            // source holds afterwards is checked for both outcomes.
            awaitValue(source.searchSubtitle(QStringLiteral("q"), {}));
        } catch (const std::exception&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws) << c.name;
        EXPECT_EQ(source.infos().size(), c.infos) << c.name;
        EXPECT_EQ(server.requests().size(), c.requests) << c.name;
    }
    AssrtSubtitleDataSouce source(QStringLiteral("tok"));
    WithBase plain(AssrtSubtitleDataSouce::baseURL, QUrl(QStringLiteral("http://subs.example")));
    EXPECT_TRUE(awaitValue(source.searchSubtitle(QStringLiteral("q"), {})).empty())
        << "the token never goes over http";
    EXPECT_TRUE(awaitValue(source.searchSubtitle(std::nullopt, {})).empty());
}

TEST(OpenSubtitleDataSouce, QueriesAndOneDownloadRequestPerFile) {
    RecordingServer server;
    WithBase base(OpenSubtitleDataSouce::baseURL, server.url());
    // File id "2" is a text and is not taken as a number, and the second entry's files are not a
    // list. Ids 1, 3, 4 and 5 are left.
    server.json("/api/v1/subtitles", R"({"data": [
        {"attributes": {"files": [{"file_id": 1}, {"file_id": "2"}, {"file_id": 3}]}},
        {"attributes": {"files": "none"}},
        {"attributes": {"files": [{"file_id": 4}, {"file_id": 5}]}}]})");
    // Id 3 gets a link without a file name and id 5 a file: link. Each costs a request but gives
    // no info.
    server.route("/api/v1/download", [](const httplib::Request& request, httplib::Response& response) {
        const std::string id = request.get_param_value("file_id");
        if (id == "3")
            response.set_content(R"({"link": "https://s.example/3.srt"})", "application/json");
        else if (id == "5")
            response.set_content(R"({"link": "file:///etc/passwd", "file_name": "p"})", "application/json");
        else
            response.set_content(
                R"({"link": "https://s.example/)" + id + R"(.srt", "file_name": ")" + id + R"(.srt"})",
                "application/json");
    });
    OpenSubtitleDataSouce source(QStringLiteral("key"));
    const auto infos = awaitValue(source.searchSubtitle(QStringLiteral("lecture"), {"en", "fr"}));
    QStringList ids;
    // The info's id is the service's file id, not the link, so both are joined here as id=name for
    // one comparison.
    for (const auto& info : infos) ids << info->subtitleID() + u'=' + info->name();
    EXPECT_EQ(ids, (QStringList{"1=1.srt", "4=4.srt"})) << "no name and a file: link each drop their file";
    EXPECT_EQ(source.infos(), infos);
    auto requests = server.requests();
    // One search and four download requests.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].param("query"), "lecture");
    EXPECT_EQ(requests[0].param("languages"), "en,fr");
    // A search by text leaves the other identifiers out of the query rather than sending them
    // empty.
    EXPECT_EQ(requests[0].query.count("imdb_id"), 0u);
    std::vector<RecordingServer::Request> downloads(requests.begin() + 1, requests.end());
    EXPECT_EQ(paramsOf(downloads, "file_id"), (std::vector<std::string>{"1", "3", "4", "5"}));
    for (const auto& request : requests) EXPECT_EQ(request.header("Api-Key"), "key");
    for (const auto& request : downloads) EXPECT_EQ(request.method, "POST");

    server.json("/api/v1/subtitles", R"({"data": []})");
    // This overload searches by number. The 0 before 77 adds nothing to the query, which holds
    // just tmdb_id and languages.
    awaitValue(source.searchSubtitle(std::nullopt, 0, 77, {}));
    const auto byTmdb = server.requests().back();
    EXPECT_EQ(byTmdb.query.size(), 2u);
    EXPECT_EQ(byTmdb.param("tmdb_id"), "77");
    EXPECT_EQ(byTmdb.query.count("languages"), 1u) << "sent empty for an empty list";

    const auto before = server.requests().size();
    // Languages alone are not enough to search by.
    EXPECT_TRUE(awaitValue(source.searchSubtitle(std::nullopt, {"en"})).empty());
    EXPECT_EQ(server.requests().size(), before) << "no query: no request";
    server.json("/api/v1/subtitles", "not json");
    EXPECT_THROW(awaitValue(source.searchSubtitle(QStringLiteral("q"), {})), service_answer::NotJson);
    WithBase plain(OpenSubtitleDataSouce::baseURL, QUrl(QStringLiteral("http://subs.example")));
    EXPECT_TRUE(awaitValue(source.searchSubtitle(QStringLiteral("q"), {})).empty());
}

TEST(ServiceAnswer, TheSharedReadingRules) {
    using namespace service_answer;
    // The first four are valid JSON but neither object nor array, and the rest are malformed, such
    // as the trailing comma in the last. Both kinds raise the same exception.
    for (const char* body : {"1", "\"text\"", "true", "null", "", "{", "[1,]"})
        EXPECT_THROW(parse(QByteArray(body)), NotJson) << body;
    const Json object = parse(
        R"({"t": true, "f": false, "i": -3, "d": 2.0, "h": 2.5, "s": "1", "list": [{"a": "x"}, {"a": 1}]})");
    EXPECT_EQ(integer(object, "t"), 1);
    EXPECT_EQ(integer(object, "f"), 0) << "booleans read as numbers";
    EXPECT_EQ(integer(object, "i"), -3);
    // 2.0 is a whole number and reads as 2, while 2.5 is refused rather than cut to 2. The text
    // "1" is refused too, which is why a file id given as text is skipped.
    EXPECT_EQ(integer(object, "d"), 2);
    EXPECT_FALSE(integer(object, "h"));
    EXPECT_FALSE(integer(object, "s"));
    EXPECT_FALSE(integer(object, "missing"));
    ASSERT_TRUE(arrayOfObjects(object, "list"));
    // The second object holds a number, and a single value that is not a text is enough to fail
    // the check.
    EXPECT_FALSE(holdsOnlyTexts(*arrayOfObjects(object, "list")));
    // One element that is not an object makes the whole list unusable instead of being skipped.
    EXPECT_FALSE(arrayOfObjects(parse(R"({"list": [{}, 1]})"), "list"));
    // A link must be absolute and must not name a local file, since it comes from a service's
    // answer. The scheme may be in any letter case.
    EXPECT_FALSE(serviceLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(serviceLink(QStringLiteral("relative/a.srt")));
    EXPECT_TRUE(serviceLink(QStringLiteral("HTTPS://s.example/a.srt")));
}

TEST(AddQueryItems, EncodesEverythingButTheUnreservedCharactersAndSlashes) {
    // The address already has the item x=1, which is gone from the result: the given items replace
    // the old query instead of joining it.
    const auto url = addQueryItems(QUrl(QStringLiteral("https://s.example/api?x=1")),
                                   {{QStringLiteral("pathinfo"), QStringLiteral("/a b/c&d=e+f#g;ü?")}});
    ASSERT_TRUE(url);
    // Left as they are, & would split the value in two and # would end the query, while many
    // servers read + as a space. The letter ü becomes its two UTF-8 bytes, %C3%BC, and the slashes
    // and the question mark stay.
    EXPECT_EQ(url->toString(QUrl::FullyEncoded),
              QStringLiteral("https://s.example/api?pathinfo=/a%20b/c%26d%3De%2Bf%23g%3B%C3%BC?"));
}
