/*
 * Measures how far the device clock is from a network clock, in milliseconds. The shared service
 * asks an SNTP server first and, if that fails, reads the Date header of a web server. Both
 * sources take the caller's reading of the device clock, measure waiting time with an elapsed
 * timer and report failure by throwing through failTime. The service sits in one process-wide
 * slot, filled on first use and replaceable by tests.
 */
#include "app/api/network_time.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimeZone>
#include <QUdpSocket>
#include <QtEndian>
#include <array>
#include <chrono>
#include <optional>

#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcoronetworkreply.h>

#include "app/api/custom_exception.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"

namespace app {
namespace {

// Seconds from 1900 (the protocol's era) to 1970.
constexpr std::int64_t kNtpEraToUnix = 2208988800LL;
// The SNTP header without optional fields. Replies shorter than this are dropped, which keeps the
// stamp reads at offsets 24, 32 and 40 inside the received data.
constexpr int kPacketSize = 48;

std::unique_ptr<NetworkTime>& sharedSlot() {
    static std::unique_ptr<NetworkTime> service;
    return service;
}

// Packs seconds since 1900 in the upper 32 bits and the fraction of a second, in units of 1/2^32,
// in the lower. 1500 ms gives 2208988801 seconds and the fraction 0x80000000. Shifting before
// dividing keeps the precision. The input must not be negative.
std::uint64_t ntpStamp(std::int64_t unixMs) {
    const std::uint64_t seconds = static_cast<std::uint64_t>(unixMs / 1000 + kNtpEraToUnix);
    const std::uint64_t fraction = (static_cast<std::uint64_t>(unixMs % 1000) << 32) / 1000;
    return (seconds << 32) | fraction;
}

// Reverses ntpStamp, but both directions round down: 1 ms becomes the fraction 4294967, which
// reads back as 0 ms. Stamps that must match are therefore to be compared raw, not after
// conversion.
std::int64_t unixMsOf(std::uint64_t stamp) {
    const auto seconds = static_cast<std::int64_t>(stamp >> 32) - kNtpEraToUnix;
    const auto millis = static_cast<std::int64_t>(((stamp & 0xffffffffULL) * 1000) >> 32);
    return seconds * 1000 + millis;
}

// Network byte order is big-endian. The caller must make sure that 8 bytes follow the offset.
std::uint64_t stampAt(const char* packet, int offset) { return qFromBigEndian<quint64>(packet + offset); }

// The noreturn mark lets a coroutine end with this call instead of a co_return.
[[noreturn]] void failTime(const QString& why) { throw CustomException(why.toStdString()); }

QString unavailableText() {
    return QStringLiteral("Could not read the network time. Please check your connection and try again.");
}

// An HTTP date (RFC 9110's preferred form, "Sun, 06 Nov 1994 08:49:37 GMT"), in milliseconds.
std::optional<std::int64_t> httpDateMs(const QByteArray& value) {
    // The C locale keeps the English day and month names readable whatever language the device
    // uses.
    QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(value.trimmed()),
                                             QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!date.isValid()) return std::nullopt;
    // GMT was matched as plain text, so the parsed value counts as local time. Setting the zone
    // relabels it without shifting the clock reading: 08:49:37 stays 08:49:37, now in UTC.
    date.setTimeZone(QTimeZone::utc());
    return date.toMSecsSinceEpoch();
}

}  // namespace

NetworkTime& NetworkTime::shared() {
    std::unique_ptr<NetworkTime>& service = sharedSlot();
    // The settings are read only when the slot is empty, so later changes to them have no effect
    // until setShared(nullptr) empties it again.
    if (!service) {
        const AppSettings& settings = AppSettings::current();
        service = std::make_unique<FallbackNetworkTime>(
            std::make_unique<SntpNetworkTime>(settings.timeServer, settings.timeServerTimeoutMs),
            std::make_unique<HttpDateNetworkTime>(QUrl(), settings.timeServerTimeoutMs));
    }
    return *service;
}

// The old service is destroyed here. References from shared() and offsetMs calls still running on
// it must not outlive this.
void NetworkTime::setShared(std::unique_ptr<NetworkTime> service) { sharedSlot() = std::move(service); }

SntpNetworkTime::SntpNetworkTime(QString server, int timeoutMs) : m_timeoutMs(timeoutMs) {
    const qsizetype colon = server.lastIndexOf(u':');
    bool portOk = false;
    const uint port = colon > 0 ? server.mid(colon + 1).toUInt(&portOk) : 0;
    // "host:1123" splits into "host" and 1123. With "host:0", "host:99999" or "host:abc" the text
    // stays whole as the host name and the port remains 123.
    if (portOk && port > 0 && port <= 65535) {
        m_port = static_cast<quint16>(port);
        server.truncate(colon);
    }
    m_host = std::move(server);
}

QCoro::Task<std::int64_t> SntpNetworkTime::offsetMs(QDateTime localNow) {
    const QString unavailable = unavailableText();
    if (m_host.trimmed().isEmpty()) failTime(unavailable);
    QUdpSocket socket;
    QElapsedTimer elapsed;
    // One timer covers connecting and waiting together, so a slow name lookup shortens the time
    // left for the reply. The rest is clamped at zero and never becomes a negative timeout.
    elapsed.start();
    const auto left = [&] {
        return std::chrono::milliseconds(std::max<qint64>(0, m_timeoutMs - elapsed.elapsed()));
    };
    // A connected socket takes datagrams of that peer only.
    socket.connectToHost(m_host, m_port);
    if (!co_await qCoro(socket).waitForConnected(left())) failTime(unavailable);

    const std::int64_t sentAt = localNow.toMSecsSinceEpoch();
    // A server copies this stamp into its reply's originate field, so it also serves as the mark
    // by which our reply is recognised.
    const std::uint64_t transmit = ntpStamp(sentAt);
    std::array<char, kPacketSize> request{};
    request[0] = 0x23;  // no leap warning, version 4, client
    qToBigEndian<quint64>(transmit, request.data() + 40);
    const qint64 sentElapsed = elapsed.elapsed();
    if (socket.write(request.data(), kPacketSize) != kPacketSize) failTime(unavailable);

    // Unusable datagrams are skipped rather than treated as failure, so a valid reply can still
    // arrive until the time is used up.
    while (left().count() > 0) {
        // Datagrams already queued are checked first, because waiting for a new signal could
        // overlook them.
        if (!socket.hasPendingDatagrams() && !co_await qCoro(socket).waitForReadyRead(left())) break;
        while (socket.hasPendingDatagrams()) {
            std::array<char, 1024> reply{};
            const qint64 size = socket.readDatagram(reply.data(), reply.size());
            const std::int64_t arrivedAt = sentAt + (elapsed.elapsed() - sentElapsed);
            // This also catches the -1 of a failed read.
            if (size < kPacketSize) continue;
            const int leap = (static_cast<unsigned char>(reply[0]) >> 6) & 3;
            const int mode = static_cast<unsigned char>(reply[0]) & 7;
            const int stratum = static_cast<unsigned char>(reply[1]);
            // Keeps server replies with a synchronised clock. A first byte of 0x24 means leap 0
            // and mode 4 and passes; 0xE4 has leap 3, an unsynchronised clock, and is dropped.
            // Stratum 0 carries a refusal instead of a time.
            if (mode != 4 || leap == 3 || stratum == 0 || stratum > 15) continue;
            if (stampAt(reply.data(), 24) != transmit) continue;
            const std::uint64_t received = stampAt(reply.data(), 32);
            const std::uint64_t answered = stampAt(reply.data(), 40);
            if (received == 0 || answered == 0) continue;
            // Averaging both directions cancels equal travel times. Sent at 1000, received at
            // 1600, answered at 1610 and arrived at 1110 gives (600 + 500) / 2 = 550.
            co_return ((unixMsOf(received) - sentAt) + (unixMsOf(answered) - arrivedAt)) / 2;
        }
    }
    failTime(unavailable);
}

HttpDateNetworkTime::HttpDateNetworkTime(QUrl url, int timeoutMs)
    : m_url(std::move(url)), m_timeoutMs(timeoutMs) {}

// Sends a HEAD request, which brings the headers without a body. With a Date of 10000 ms, a local
// time of 9000 and a round trip of 200, the offset is 10500 - 9100 = 1400 ms.
QCoro::Task<std::int64_t> HttpDateNetworkTime::offsetMs(QDateTime localNow) {
    const QUrl url = m_url.isEmpty() ? QUrl(FlavorConfig::instance().baseUrl) : m_url;
    if (!url.isValid() || url.host().isEmpty()) failTime(unavailableText());
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The server's own clock now: no cache may answer.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setTransferTimeout(m_timeoutMs);
    QElapsedTimer elapsed;
    elapsed.start();
    // Declared after the manager, so the reply is destroyed first; the manager would otherwise
    // delete its child reply before this pointer did.
    std::unique_ptr<QNetworkReply> reply(manager.head(request));
    co_await qCoro(reply.get()).waitForFinished();
    const qint64 roundTrip = elapsed.elapsed();
    // A status code shows that a server answered, so a 404 counts too, while a failed connection
    // leaves none.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const std::optional<std::int64_t> date = answered ? httpDateMs(reply->rawHeader("Date")) : std::nullopt;
    if (!date) failTime(unavailableText());
    // The header is cut to the second: the server's clock lay somewhere in that second when it
    // answered, about half the round trip after the request left.
    co_return (*date + 500) - (localNow.toMSecsSinceEpoch() + roundTrip / 2);
}

FallbackNetworkTime::FallbackNetworkTime(std::unique_ptr<NetworkTime> first,
                                         std::unique_ptr<NetworkTime> second)
    : m_first(std::move(first)), m_second(std::move(second)) {}

QCoro::Task<std::int64_t> FallbackNetworkTime::offsetMs(QDateTime localNow) {
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        // The first error is dropped, and the caller sees only the second source's. The second
        // call stands after the handler because C++ forbids co_await inside a catch block.
        co_return co_await m_first->offsetMs(localNow);
    } catch (const std::exception&) {
    }
    // The second source is asked later than the first was: its offset is against the clock now.
    co_return co_await m_second->offsetMs(localNow.addMSecs(elapsed.elapsed()));
}

// The text must not be empty, since an empty m_failure means a normal answer.
std::unique_ptr<FakeNetworkTime> FakeNetworkTime::failing(QString text) {
    auto fake = std::make_unique<FakeNetworkTime>(0);
    fake->m_failure = std::move(text);
    return fake;
}

QCoro::Task<std::int64_t> FakeNetworkTime::offsetMs(QDateTime) {
    // Counted before the failure check, so failed calls are included.
    ++calls;
    if (!m_failure.isEmpty()) failTime(m_failure);
    co_return m_offset;
}

}  // namespace app
