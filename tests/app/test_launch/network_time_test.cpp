#include <QHostAddress>
#include <QUdpSocket>
#include <QtEndian>
#include <gtest/gtest.h>
#include <array>
#include <cstdint>

#include "app/api/custom_exception.h"
#include "app/api/network_time.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"
#include "tools/sandbox/sntp_responder.h"

namespace app {
namespace {

constexpr std::int64_t kEra = 2208988800LL;

std::uint64_t stampOf(std::int64_t unixMs) {
    return (static_cast<std::uint64_t>(unixMs / 1000 + kEra) << 32) |
           ((static_cast<std::uint64_t>(unixMs % 1000) << 32) / 1000);
}

// A loopback time server whose clock runs `aheadMs` in front of the caller's, answering the way
// `shape` says.
class LoopbackTimeServer {
public:
    enum class Shape { honest, foreignOriginate, unsynchronised };

    LoopbackTimeServer(std::int64_t aheadMs, Shape shape) : m_ahead(aheadMs), m_shape(shape) {
        EXPECT_TRUE(m_socket.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] { answer(); });
    }
    QString address() const { return u"127.0.0.1:"_qs + QString::number(m_socket.localPort()); }

private:
    void answer() {
        while (m_socket.hasPendingDatagrams()) {
            std::array<char, 48> request{};
            QHostAddress from;
            quint16 port = 0;
            m_socket.readDatagram(request.data(), request.size(), &from, &port);
            std::array<char, 48> reply{};
            reply[0] = m_shape == Shape::unsynchronised ? char(0xE4) : char(0x24);  // leap 3 / 0, v4, server
            reply[1] = m_shape == Shape::unsynchronised ? 0 : 2;
            const quint64 originate = qFromBigEndian<quint64>(request.data() + 40);
            qToBigEndian<quint64>(m_shape == Shape::foreignOriginate ? originate + 1 : originate,
                                  reply.data() + 24);
            // The caller's clock is the stamp it sent; answer as if the network ran ahead of it.
            const std::int64_t callerMs =
                (static_cast<std::int64_t>(originate >> 32) - kEra) * 1000 +
                static_cast<std::int64_t>(((originate & 0xffffffffULL) * 1000) >> 32);
            qToBigEndian<quint64>(stampOf(callerMs + m_ahead), reply.data() + 32);
            qToBigEndian<quint64>(stampOf(callerMs + m_ahead), reply.data() + 40);
            m_socket.writeDatagram(reply.data(), reply.size(), from, port);
        }
    }

    QUdpSocket m_socket;
    std::int64_t m_ahead;
    Shape m_shape;
};

const QDateTime kAsked = QDateTime::fromMSecsSinceEpoch(1765000000123);

TEST(NetworkTimeTest, TheOffsetIsTheServersClockAgainstTheGivenLocalTime) {
    for (const std::int64_t ahead : {std::int64_t{7250}, std::int64_t{-120000}}) {
        LoopbackTimeServer server(ahead, LoopbackTimeServer::Shape::honest);
        SntpNetworkTime time(server.address(), 2000);
        const std::int64_t offset = testing_support::await(time.offsetMs(kAsked));
        // The round trip over loopback takes well under the tolerance.
        EXPECT_NEAR(static_cast<double>(offset), static_cast<double>(ahead), 50.0) << ahead;
    }
}

TEST(NetworkTimeTest, RepliesThatDoNotAnswerOurRequestOrAreUnsynchronisedTimeOut) {
    for (const auto shape :
         {LoopbackTimeServer::Shape::foreignOriginate, LoopbackTimeServer::Shape::unsynchronised}) {
        LoopbackTimeServer server(5000, shape);
        SntpNetworkTime time(server.address(), 300);
        EXPECT_THROW(testing_support::await(time.offsetMs(kAsked)), CustomException);
    }
    SntpNetworkTime silent(u"127.0.0.1:1"_qs, 300);
    EXPECT_THROW(testing_support::await(silent.offsetMs(kAsked)), CustomException);
    SntpNetworkTime unset(QString(), 300);
    EXPECT_THROW(testing_support::await(unset.offsetMs(kAsked)), CustomException);
}

// Where UDP is blocked the API server's clock stands in; the start is refused only when both are
// silent. The sandbox's own time server and web server are the honest sources here.
TEST(NetworkTimeTest, TheTimeServerFirstThenTheApiServersDateHeader) {
    sandbox::SntpResponder timeServer;
    timeServer.start();
    sandbox::SandboxServer web;
    web.start();
    QUdpSocket silentSocket;  // bound, never answers
    ASSERT_TRUE(silentSocket.bind(QHostAddress::LocalHost, 0));
    const QString silent = u"127.0.0.1:"_qs + QString::number(silentSocket.localPort());
    const QString answering = u"127.0.0.1:"_qs + QString::number(timeServer.port());
    const QUrl webBase(QString::fromStdString(web.baseUrl()));
    const QUrl deadBase(u"http://127.0.0.1:1/"_qs);

    struct Case {
        const char* name;
        QString timeServer;
        QUrl apiBase;
        bool answers;
        bool webAsked;
    };
    const Case cases[] = {
        {"the time server answers", answering, webBase, true, false},
        {"the time server is silent, the Date header answers", silent, webBase, true, true},
        {"both fail", silent, deadBase, false, false},
    };
    // The device clock is 90 s behind: both sources must see it (the header to the second).
    const std::int64_t behind = 90000;
    for (const Case& c : cases) {
        web.clearRequests();
        FallbackNetworkTime time(std::make_unique<SntpNetworkTime>(c.timeServer, 300),
                                 std::make_unique<HttpDateNetworkTime>(c.apiBase, 2000));
        const QDateTime asked = QDateTime::currentDateTime().addMSecs(-behind);
        if (c.answers) {
            const std::int64_t offset = testing_support::await(time.offsetMs(asked));
            EXPECT_NEAR(double(offset), double(behind), 1500.0) << c.name;
        } else {
            EXPECT_THROW(testing_support::await(time.offsetMs(asked)), CustomException) << c.name;
        }
        EXPECT_EQ(!web.requests().empty(), c.webAsked) << c.name;
    }
    // A server that answers without a Date header gives no time.
    HttpDateNetworkTime noHeader(QUrl(u"velmora-local://nothing/"_qs), 500);
    EXPECT_THROW(testing_support::await(noHeader.offsetMs(QDateTime::currentDateTime())), CustomException);
}

}  // namespace
}  // namespace app
