#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <memory>

#include <qcoro/qcorotask.h>

namespace app {

// How far the device clock is from network time, asked of a time server over SNTP.
class NetworkTime {
public:
    virtual ~NetworkTime() = default;

    // Network time minus `localNow` (the device's clock when asked), in milliseconds: positive when
    // the device is behind. Fails with CustomException carrying a text a student can read when no
    // valid answer arrives in time.
    virtual QCoro::Task<std::int64_t> offsetMs(QDateTime localNow) = 0;

    // The process's service: SNTP to the settings' "timeServer" within "timeServerTimeoutMs", and
    // when that is silent (networks that block UDP) the API server's clock, unless a test put
    // another in its place.
    static NetworkTime& shared();
    // Replaces the shared service (tests); nullptr goes back to the one of the settings.
    static void setShared(std::unique_ptr<NetworkTime> service);
};

// SNTP (RFC 4330) over one UDP exchange. A reply counts only when it answers our own request
// (its originate stamp is our transmit stamp), comes from a server in mode 4 and is synchronised.
class SntpNetworkTime : public NetworkTime {
public:
    // `server` is "host" or "host:port" (123 by default).
    SntpNetworkTime(QString server, int timeoutMs);

    QCoro::Task<std::int64_t> offsetMs(QDateTime localNow) override;

private:
    QString m_host;
    quint16 m_port = 123;
    int m_timeoutMs;
};

// The clock of a web server, from the `Date` header of a fresh request: to the second, which the
// clock check's five-second tolerance allows. Any status counts; no `Date` header, or none in
// time, fails.
class HttpDateNetworkTime : public NetworkTime {
public:
    // An empty `url` asks the API base in use when the offset is asked for.
    HttpDateNetworkTime(QUrl url, int timeoutMs);

    QCoro::Task<std::int64_t> offsetMs(QDateTime localNow) override;

private:
    QUrl m_url;
    int m_timeoutMs;
};

// The first source's answer, or, when it fails, the second's; fails only when both do.
class FallbackNetworkTime : public NetworkTime {
public:
    FallbackNetworkTime(std::unique_ptr<NetworkTime> first, std::unique_ptr<NetworkTime> second);

    QCoro::Task<std::int64_t> offsetMs(QDateTime localNow) override;

private:
    std::unique_ptr<NetworkTime> m_first;
    std::unique_ptr<NetworkTime> m_second;
};

// A fixed answer, or a failure (tests).
class FakeNetworkTime : public NetworkTime {
public:
    explicit FakeNetworkTime(std::int64_t offset) : m_offset(offset) {}
    static std::unique_ptr<FakeNetworkTime> failing(QString text);

    QCoro::Task<std::int64_t> offsetMs(QDateTime localNow) override;

    // How often it was asked.
    int calls = 0;

private:
    std::int64_t m_offset = 0;
    QString m_failure;
};

}  // namespace app
