#include "fuzz/subtitles/subtitle_fuzz_entries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Every fixture, and every prefix of it, goes through each fuzz entry: a reader must end on
// truncated input and must not crash on input meant for another reader.
TEST(FuzzCorpus, EveryFixtureAndEveryPrefixRunsThroughEachEntry) {
    const QDir dir(QStringLiteral(SUBTITLE_FIXTURES));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 5);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        for (qsizetype length = 0; length <= bytes.size(); ++length) {
            tessel::fuzz::parseSubtitleBytes(data, length);
            tessel::fuzz::parsePlaylistBytes(data, length);
            tessel::fuzz::styleCueText(data, length);
            tessel::fuzz::readServiceAnswer(data, length);
        }
    }
}
