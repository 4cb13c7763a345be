/*
 * Tests subtitle loading from raw bytes to a searchable list of parts. Parsing first finds an
 * encoding, then a format, then the cues, and a failure at each of these stages has its own
 * SubtitleError code. Later tests put a URL in front of that path, using local files and a
 * loopback HTTP server whose routes return a good file, an error status or awkward download names.
 * Loads and downloads are coroutines, so the tests await them before they look at the results. The
 * server object must outlive each request made to it.
 */
#include "desktop/tessel/subtitles/subtitle_error.h"
#include "desktop/tessel/subtitles/text_decoder.h"
#include "desktop/tessel/subtitles/ts_subtitle.h"
#include "desktop/tessel/subtitles/url_load_error.h"
#include "desktop/tessel/subtitles/url_operations.h"

#include "support/test_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iconv.h>
#include <thread>

using namespace tessel;

namespace {

// Encodes UTF-8 text in another encoding with the C library, the way a foreign file is written.
QByteArray encodeAs(const QByteArray& utf8, const char* encoding) {
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open(encoding, "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // Four output bytes for each input byte plus 16 spare, so the single iconv call below has room
    // for the encodings used here.
    QByteArray out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = utf8.size();
    char* o = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &o, &outLeft), size_t(-1));
    iconv_close(cd);
    // iconv lowered outLeft by what it wrote, so what remains is the unused tail: with 100 bytes
    // allocated and 60 left, 40 are kept.
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

// Turns the outcome of a parse into a number for table tests, with 0 for success. An exception of
// another type is not caught and fails the calling test.
int errorCodeOf(const QByteArray& bytes) {
    TSSubtitle subtitle;
    try {
        subtitle.parse(bytes);
    } catch (const SubtitleError& error) {
        EXPECT_EQ(SubtitleError::domain(), QStringLiteral("TesselErrorDomain"));
        return error.code();
    }
    return 0;
}

// The number and time line of one cue, without its text. Tests append the text, in whatever
// encoding they need, to get a complete file.
const QByteArray kSrt = QByteArrayLiteral("1\n00:00:01,000 --> 00:00:02,000\n");

}  // namespace

TEST(TSSubtitle, DecodesUtf8ThenBig5ThenGb18030WithoutAHint) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const QString traditional = QStringLiteral("繁體中文字幕");
    // The emoji lies outside the 16-bit range: it takes two QChars and four bytes in GB18030, so
    // the longer form of that encoding is covered too.
    const QString simplified = QStringLiteral("简体中文字幕，欢迎😀");
    const QByteArray big5 = encodeAs(kSrt + traditional.toUtf8() + "\n", "BIG5");
    const QByteArray gb = encodeAs(kSrt + simplified.toUtf8() + "\n", "GB18030");
    // The fixtures must really need the fallbacks.
    ASSERT_FALSE(TextDecoder::decode(big5, "UTF-8"));
    ASSERT_FALSE(TextDecoder::decode(gb, "UTF-8"));
    ASSERT_FALSE(TextDecoder::decode(gb, "BIG5"));
    // The expected text keeps a closing line break where the bytes have one, hence the added '\n'
    // in two rows. The UTF-16 mark is prepended by hand because iconv writes none when the byte
    // order is named.
    const Case cases[] = {
        {"utf-8 with mark", "\xEF\xBB\xBF" + kSrt + QStringLiteral("Grüße").toUtf8(),
         QStringLiteral("Grüße")},
        {"big5", big5, traditional + u'\n'},
        {"gb18030", gb, simplified + u'\n'},
        {"utf-16 with mark", encodeAs(kSrt + "wide", "UTF-16LE").prepend("\xFF\xFE"), QStringLiteral("wide")},
    };
    for (const Case& c : cases) {
        TSSubtitle subtitle;
        subtitle.parse(c.bytes);
        ASSERT_EQ(subtitle.parts.size(), 1u) << c.name;
        EXPECT_EQ(subtitle.parts[0]->text()->string(), c.text) << c.name;
    }
}

TEST(TSSubtitle, AnExplicitEncodingReplacesOnlyTheFirstAttempt) {
    // 0xE9 is é in ISO-8859-1, but in UTF-8 it opens a three-byte sequence, which the end of the
    // data cuts short. The default first attempt therefore cannot decode these bytes.
    const QByteArray latin1 = kSrt + QByteArray("caf\xE9");
    TSSubtitle hinted;
    hinted.parse(latin1, QByteArray("ISO-8859-1"));
    EXPECT_EQ(hinted.parts[0]->text()->string(), QStringLiteral("café"));

    // UTF-8 given as the hint still falls back to Big5 for Big5 bytes.
    TSSubtitle fallback;
    fallback.parse(encodeAs(kSrt + "繁體", "BIG5"), QByteArray("UTF-8"));
    EXPECT_EQ(fallback.parts[0]->text()->string(), QStringLiteral("繁體"));
}

TEST(TSSubtitle, Errors) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int code;
    };
    // The codes follow the stage reached. A lone 0xFF fails in decoding, HTML and empty input
    // decode but match no format, and the last two rows are taken as a known format that then
    // yields no cue.
    const Case cases[] = {
        {"no encoding decodes it", QByteArray("\xFF", 1), SubtitleError::subtitleUnEncoding},
        {"an HTML page", "<html><body>Not found</body></html>", SubtitleError::subtitleFormatUnSupport},
        {"empty", QByteArray(), SubtitleError::subtitleFormatUnSupport},
        {"accepted without cues", "WEBVTT\n\nNOTE nothing here\n", SubtitleError::subtitleUnParse},
        {"srt without a time line", "intro --> \n1\nno arrow here\n", SubtitleError::subtitleUnParse},
    };
    for (const Case& c : cases) EXPECT_EQ(errorCodeOf(c.bytes), c.code) << c.name;
    EXPECT_STREQ(SubtitleError(SubtitleError::subtitleUnEncoding).what(),
                 "Subtitle encoding format is not supported.");
    EXPECT_STREQ(SubtitleError(SubtitleError::subtitleUnParse).what(), "Subtitle parsing error");
    EXPECT_STREQ(SubtitleError(SubtitleError::subtitleFormatUnSupport).what(),
                 "Current subtitle format is not supported");

    TSSubtitle subtitle;
    // A leftover part is planted first, so the empty list below proves that parsing drops old
    // parts even when it ends by throwing.
    subtitle.parts.push_back(std::make_shared<SubtitlePart>(1, 2, QStringLiteral("old")));
    EXPECT_THROW(subtitle.parse(QByteArrayLiteral("WEBVTT\n")), SubtitleError);
    EXPECT_TRUE(subtitle.parts.empty()) << "an accepted text without parts leaves the list empty";
}

TEST(TSSubtitle, SearchReturnsEveryCoveringPartAndStopsAtALaterStart) {
    TSSubtitle subtitle;
    subtitle.parse(
        QByteArrayLiteral("1\n00:00:01,000 --> 00:00:05,000\na\n\n"
                          "2\n00:00:02,000 --> 00:00:03,000\nb\n\n"
                          "3\n00:00:04,000 --> 00:00:06,000\nc\n"));
    // Trimmed because a cue's text can keep the line break that ends it, which does not matter for
    // these comparisons.
    const auto texts = [&](double t) {
        QStringList out;
        for (const auto& part : subtitle.search(t)) out << part->text()->string().trimmed();
        return out;
    };
    EXPECT_EQ(texts(2.5), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // The list is ordered by start, and b (2 to 3 s) sits between a (1 to 5 s) and c (4 to 6 s). A
    // search that stopped at the first ended part would miss c.
    EXPECT_EQ(texts(4.5), (QStringList{QStringLiteral("a"), QStringLiteral("c")}))
        << "b has ended and is skipped";
    EXPECT_EQ(texts(0.5), QStringList());
    // The end time is inclusive: a ends at exactly 5.0 and is still returned.
    EXPECT_EQ(texts(5.0), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(texts(7), QStringList());
}

TEST(TSSubtitle, ThePartsOfAParseAreSortedAndEveryPrefixOfAFileEnds) {
    const QByteArray file = QByteArrayLiteral(
        "[Script Info]\nPlayResX: 640\n[V4+ Styles]\nFormat: Name, Fontsize\n"
        "Style: Default,20\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,b\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,a\n");
    // Cuts the file at each byte from nothing to the full length, so parsing meets half-written
    // headers, times and fields. A SubtitleError is an accepted result; another exception, a crash
    // or a hang is not.
    for (qsizetype n = 0; n <= file.size(); ++n) {
        TSSubtitle subtitle;
        try {
            subtitle.parse(file.left(n));
        } catch (const SubtitleError&) {
        }
    }
    TSSubtitle subtitle;
    subtitle.parse(file);
    ASSERT_EQ(subtitle.parts.size(), 2u);
    // The cue starting at 3 s comes first in the file, so a start of 1 here shows that the parts
    // were sorted.
    EXPECT_EQ(subtitle.parts[0]->start, 1);
}

namespace {

// A loopback HTTP server for one test.
class LoopbackServer {
public:
    // The routes are registered and the port is bound before the thread starts, so url() can use
    // m_port as soon as the constructor returns. Letting the system pick the port avoids clashes
    // between tests running in parallel.
    LoopbackServer() {
        m_server.Get("/cues.srt", [](const httplib::Request& request, httplib::Response& response) {
            // The agent is sent back as the cue text, which lets a test read the request header
            // from the parsed subtitle.
            const std::string agent = request.get_header_value("User-Agent");
            response.set_content("1\n00:00:01,000 --> 00:00:02,000\n" + agent + "\n", "text/plain");
        });
        m_server.Get("/missing.srt", [](const httplib::Request&, httplib::Response& response) {
            // The body is a valid subtitle on purpose: only a check of the status can make this
            // load fail.
            response.status = 404;
            response.set_content("1\n00:00:01,000 --> 00:00:02,000\nerror page\n", "text/plain");
        });
        m_server.Get("/evil", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Disposition", "attachment; filename=\"../../escape.srt\"");
            response.set_content("payload", "text/plain");
        });
        m_server.Get("/dots", [](const httplib::Request&, httplib::Response& response) {
            // This name has no usable part, so the download has to take its name from the URL
            // path, "dots".
            response.set_header("Content-Disposition", "attachment; filename=\"..\"");
            response.set_content("payload", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    // stop() makes listen_after_bind return, which lets join() finish. Destroying a thread that is
    // still joinable would end the whole program.
    ~LoopbackServer() {
        m_server.stop();
        m_thread.join();
    }
    // The path follows the port directly, so it must begin with a slash.
    QUrl url(const char* path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)));
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

}  // namespace

TEST(SubtitleLoading, FetchesOverHttpWithTheUserAgent) {
    LoopbackServer server;
    TSSubtitle subtitle;
    testing_support::await(subtitle.parse(server.url("/cues.srt"), QStringLiteral("VelmoraTest/1")));
    ASSERT_EQ(subtitle.parts.size(), 1u);
    EXPECT_EQ(subtitle.parts[0]->text()->string(), QStringLiteral("VelmoraTest/1\n"));
}

namespace {

// The failure of a load as a value: the HTTP status, -1 for another failure, 0 for success.
QCoro::Task<int> failureOf(QCoro::Task<> load) {
    try {
        // The task can only be moved, not copied. Its exception is rethrown at this co_await,
        // which is why the await stands inside the try block.
        co_await std::move(load);
    } catch (const UrlLoadError& error) {
        co_return error.httpStatus() ? error.httpStatus() : -1;
    }
    co_return 0;
}

}  // namespace

TEST(SubtitleLoading, AnErrorStatusIsAFailureNotASubtitle) {
    LoopbackServer server;
    TSSubtitle subtitle;
    EXPECT_EQ(testing_support::await(failureOf(subtitle.parse(server.url("/missing.srt")))), 404);
    EXPECT_TRUE(subtitle.parts.empty()) << "a 404 page is not parsed";
    // A missing local file has no HTTP status, so httpStatus() is 0 and failureOf reports -1.
    EXPECT_EQ(testing_support::await(
                  failureOf(subtitle.parse(QUrl::fromLocalFile(QStringLiteral("/no/such/file.srt"))))),
              -1);
}

TEST(SubtitleLoading, ReadsLocalFiles) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.srt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSrt + "local\n");
    // Closing flushes the buffered bytes to disk; otherwise the load could read an empty file.
    file.close();
    TSSubtitle subtitle;
    testing_support::await(subtitle.parse(QUrl::fromLocalFile(file.fileName())));
    ASSERT_EQ(subtitle.parts.size(), 1u);
}

TEST(Download, KeepsTheFileInOurFolderUnderANameWeMake) {
    LoopbackServer server;
    struct Case {
        const char* path;
        const char* name;
    };
    // "../../escape.srt" is reduced to its last component, while "/cues.srt" sends no name header
    // and is named after its URL.
    const Case cases[] = {{"/cues.srt", "cues.srt"}, {"/evil", "escape.srt"}, {"/dots", "dots"}};
    for (const Case& c : cases) {
        QString name;
        QString path;
        QByteArray content;
        const bool ok = testing_support::await(
            download(server.url(c.path), std::nullopt, [&](const QString& fileName, const QUrl& file) {
                name = fileName;
                path = file.toLocalFile();
                QFile f(path);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                // Read inside the completion because the file is removed once it returns.
                content = f.readAll();
            }));
        ASSERT_TRUE(ok) << c.path;
        EXPECT_EQ(name, QLatin1String(c.name)) << c.path;
        // The slash matters: without it, a sibling folder whose name merely starts the same way
        // would pass.
        EXPECT_TRUE(path.startsWith(downloadFolder() + u'/')) << path.toStdString();
        EXPECT_FALSE(content.isEmpty());
        EXPECT_FALSE(QFile::exists(path)) << "the file lives only while the completion runs";
    }
    // Neither the group nor other users may read the download folder.
    EXPECT_EQ(QFile::permissions(downloadFolder()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    bool called = false;
    // A failed download gives false and never runs the completion, although the server did send a
    // body with the 404.
    EXPECT_FALSE(testing_support::await(download(server.url("/missing.srt"), std::nullopt,
                                                 [&](const QString&, const QUrl&) { called = true; })));
    EXPECT_FALSE(called);
}

// Slash and backslash both count as separators and the last component is kept. Nothing is returned
// when that component is "..", is empty as in "dir/", or contains a line break.
TEST(Download, SafeFileNames) {
    EXPECT_EQ(safeFileName(QStringLiteral("a.srt")), QStringLiteral("a.srt"));
    EXPECT_EQ(safeFileName(QStringLiteral("/etc/passwd")), QStringLiteral("passwd"));
    EXPECT_EQ(safeFileName(QStringLiteral("..\\..\\x.ass")), QStringLiteral("x.ass"));
    EXPECT_EQ(safeFileName(QStringLiteral("..")), std::nullopt);
    EXPECT_EQ(safeFileName(QStringLiteral("dir/")), std::nullopt);
    EXPECT_EQ(safeFileName(QStringLiteral("a\nb")), std::nullopt);
}
