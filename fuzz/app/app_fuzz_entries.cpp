/*
 * Feeds raw bytes to four readers of outside input and checks a property of what comes back, such
 * as a round trip or a path that stays in its folder. Expected refusals end the check quietly; a
 * broken property goes to violated. The scratch folder, the application object and the hand-off
 * server are made on first use and kept from one input to the next. The seed functions supply
 * starting inputs for the same four entries.
 */
#include "fuzz/app/app_fuzz_entries.h"

#include "app/api/decipher_error.h"
#include "app/api/security.h"
#include "app/core/app_link.h"
#include "app/core/link_hand_off.h"
#include "app/storage/download_helper.h"
#include "fuzz/support/fuzz_seeds.h"
#include "tests/app/models/record_round_trip_cases.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace app::fuzz {

using fuzz_support::bytesOf;
using fuzz_support::violated;
using Json = nlohmann::ordered_json;

namespace {

const QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// The fuzz program has no application object of its own; a test program has one already.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // QCoreApplication keeps references to argc and argv, so these must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Shared with decipherSeeds, so that the seeds are enciphered under the keys decipherField uses.
const Security::Keys kKeys{QByteArray("0123456789abcdef"), QByteArray("fedcba9876543210")};

}  // namespace

void readRecordReplies(const uint8_t* data, size_t size) {
    // With exceptions off, malformed JSON comes back as a discarded value.
    const Json body = Json::parse(data, data + size, nullptr, false);
    if (body.is_discarded()) return;
    for (const RoundTripCase& c : roundTripCases()) {
        std::string written;
        try {
            written = c.write(body);
        } catch (const std::exception&) {
            continue;  // a refused reply: the request fails with it
        }
        if (!c.readsBack) continue;
        // A record's own writing is a body its reader takes, and writes the same again.
        try {
            if (c.write(Json::parse(written)) != written) violated(c.record);
        } catch (const std::exception&) {
            violated(c.record);
        }
    }
}

void decipherField(const uint8_t* data, size_t size) {
    // Invalid UTF-8 becomes replacement characters here, so the round trip is held against the
    // decoded text, not the raw bytes.
    const QString text = QString::fromUtf8(bytesOf(data, size));
    try {
        // The result is dropped: this call only shows that nothing but DecipherError is thrown.
        Security::decrypt(text, kKeys);
    } catch (const DecipherError&) {
    }
    const QString field =
        Security::encrypt(text, kKeys) + u':' + QString::fromLatin1(kKeys.signingIv.toBase64());
    if (text.trimmed().isEmpty()) return;  // a blank text is sent as it is
    if (Security::decrypt(field, kKeys) != text) violated("a field did not decipher to its plain text");
}

void rewritePlaylist(const uint8_t* data, size_t size) {
    const QString folder = scratch().filePath(QStringLiteral("package"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/index.m3u8");
    {
        // The inner scope closes the file, so its content is flushed before the rewrite opens the
        // same path. Truncating keeps the tail of a longer earlier input out.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) violated("no scratch playlist");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        DownloadHelper::createLocalM3U8(path);
    } catch (const DownloadError&) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) violated("the playlist is gone");
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.contains(".ts")) continue;
        // cleanPath resolves ".." in the text alone. With the folder "/t/package",
        // "/t/package/../up/.ts" becomes "/t/up/.ts" and fails the prefix test, while
        // "/t/package/a/b.ts" passes it but fails for the slash left in "a/b.ts". A bare "seg1.ts"
        // fails too, as the line must hold the full path.
        const QString place = QDir::cleanPath(QString::fromUtf8(line));
        if (!place.startsWith(folder + u'/') || place.mid(folder.size() + 1).contains(u'/'))
            violated("a segment line names a file outside the playlist's folder");
    }
}

void handOffLinks(const uint8_t* data, size_t size) {
    ensureApplication();
    // One server listens for the whole run; the process id in its name keeps parallel runs apart.
    static LinkHandOff* handOff = [] {
        auto* listening =
            new LinkHandOff(QStringLiteral("velmora-fuzz-%1").arg(QCoreApplication::applicationPid()));
        if (!listening->listen()) violated("the hand-off socket does not listen");
        return listening;
    }();
    // A last line of its own marks the end: the server has read everything once it arrives, or
    // has dropped the connection for an overlong line.
    static const QString kEnd = QStringLiteral("velmora-fuzz-end");
    QStringList received;
    bool ended = false;
    // The lambda holds references to this call's locals while the server outlives the call, hence
    // the disconnect below.
    const auto connection = QObject::connect(handOff, &LinkHandOff::linkReceived, [&](const QString& link) {
        if (link == kEnd)
            ended = true;
        else
            received.append(link);
    });
    {
        QLocalSocket socket;
        socket.connectToServer(handOff->name());
        if (!socket.waitForConnected(5000)) violated("no connection to the hand-off socket");
        socket.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        // The leading newline ends an unfinished last line of the input, which would otherwise
        // swallow the end mark.
        socket.write("\n" + kEnd.toUtf8() + "\n");
        QElapsedTimer waited;
        waited.start();
        // Client and server share this thread, so the server reads only while events are processed
        // here. The loop ends at the mark, at a dropped connection or after ten seconds.
        while (!ended && socket.state() == QLocalSocket::ConnectedState && waited.elapsed() < 10000) {
            socket.waitForBytesWritten(0);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Only a connection still open without the mark is a failure; a dropped one is an accepted
        // outcome.
        if (!ended && socket.state() == QLocalSocket::ConnectedState)
            violated("the hand-off never read the input");
    }
    QObject::disconnect(connection);
    qsizetype bytes = 0;
    for (const QString& link : received) {
        if (link.isEmpty() || link != link.trimmed() || link.contains(u'\n'))
            violated("a link is not one trimmed line");
        bytes += link.size();  // no byte decodes to more than one UTF-16 unit
        const AppLink read = AppLink::fromUrl(QUrl(link));
        if (read.kind.contains(u'/') || (read.id && read.id->contains(u'/')))
            violated("a link's kind or id holds a slash");
    }
    if (bytes > static_cast<qsizetype>(size)) violated("more was received than sent");
}

std::vector<QByteArray> recordSeeds() {
    std::vector<QByteArray> seeds;
    for (const RoundTripCase& c : roundTripCases()) seeds.push_back(QByteArray(c.fixture));
    return seeds;
}

// The second seed adds non-ASCII text and a third part after the IV; the last has no colon at all.
std::vector<QByteArray> decipherSeeds() {
    const QString iv = QString::fromLatin1(kKeys.signingIv.toBase64());
    return {
        (Security::encrypt(QStringLiteral("https://video.example/v/1.m3u8"), kKeys) + u':' + iv).toUtf8(),
        (Security::encrypt(QStringLiteral("₹ 499 ✓"), kKeys) + u':' + iv + QStringLiteral(":extra")).toUtf8(),
        "AAAAAAAAAAAAAAAAAAAAAA==:" + iv.toUtf8(),
        "not enciphered",
    };
}

// Between them the seeds hold a remote address with a query, a bare name, CRLF line ends, an
// absolute path and a climb out of the folder.
std::vector<QByteArray> playlistSeeds() {
    return {
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\nhttps://cdn.example/v/"
        "seg0.ts?token=1\n"
        "#EXTINF:10.0,\nseg1.ts\n#EXT-X-ENDLIST\n",
        "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\r\n#EXTINF:4,\r\n/abs/path/seg.ts\r\n",
        "#EXTM3U\n#EXTINF:4,\n../up/.ts\n",
    };
}

// The escaped slash in the second seed aims at the check for slashes in an id; the third puts a
// good link after a 9000-byte line.
std::vector<QByteArray> handOffSeeds() {
    return {
        "velmoraclasses://course/1542\nhttps://link.velmora.example/pdf/7?type=notes\n",
        "velmoraclasses://live/abc%2Fdef\r\n\n  \nvelmoraclasses://\n",
        QByteArray(9000, 'x') + "\nvelmoraclasses://book/1\n",
    };
}

}  // namespace app::fuzz
