/*
 * Writes a target's seed inputs to a folder on request, and ends the process when a check fails.
 */
#include "fuzz/support/fuzz_seeds.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace fuzz_support {

void writeSeedsIfAsked(const std::vector<QByteArray>& seeds) {
    const QByteArray folder = qgetenv("VELMORA_FUZZ_SEEDS");
    // Unset and empty both return, so an ordinary run goes on to fuzz.
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    for (const QByteArray& seed : seeds) {
        // Named by content, as the fuzzer names its own finds.
        const QString name =
            QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex());
        // Equal seeds share a hash and therefore one file.
        QFile file(QString::fromLocal8Bit(folder) + u'/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size()) std::exit(1);
    }
    // Leaves before an input is run.
    std::exit(0);
}

void violated(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz_support
