#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <string>

#include "tools/sandbox/sandbox_server.h"

namespace testing_support {

// A sandbox that serves the files written into a folder of the test's own (`write` before
// `start`), for tests of fetching and keeping a file.
class ServedFiles {
public:
    ~ServedFiles() { server.stop(); }

    // Writes `bytes` to `path` under the served folder; false when it cannot.
    bool write(const QString& path, const QByteArray& bytes) {
        const QString full = data.filePath(path);
        if (!QDir().mkpath(QFileInfo(full).path())) return false;
        QFile file(full);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    void start() {
        server.loadFixtures(data.path().toStdString());
        server.start();
    }
    QString url(const std::string& path) const { return QString::fromStdString(server.baseUrl() + path); }
    // How many requests asked for `path` ("files/notes.pdf").
    std::size_t requestsFor(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : server.requests()) n += request.path == "/" + path;
        return n;
    }

    QTemporaryDir data;
    sandbox::SandboxServer server;
};

}  // namespace testing_support
