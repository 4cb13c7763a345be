#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace testing_support {

// An address on the loopback where nothing listens: every connection there is refused at once.
inline QString closedPortUrl() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

}  // namespace testing_support
