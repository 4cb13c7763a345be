#include "fuzz/app/app_fuzz_entries.h"
#include "fuzz/app/rich_text_fuzz_entries.h"
#include "fuzz/platform/platform_fuzz_entries.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Entry {
    const char* name;
    void (*run)(const uint8_t*, size_t);
    std::vector<QByteArray> (*seeds)();
};

// Each fuzz entry over its seeds and prefixes of them: the checks hold on the inputs a run
// starts from, and a reader ends on truncated input.
TEST(FuzzEntries, EveryEntryTakesItsSeedsAndTheirPrefixes) {
    const Entry entries[] = {
        {"event stream", platform::fuzz::feedEventStream, platform::fuzz::eventStreamSeeds},
        {"standard codec", platform::fuzz::decodeCodecMessage, platform::fuzz::codecSeeds},
        {"preferences", platform::fuzz::readStoredPreferences, platform::fuzz::preferencesSeeds},
        {"zip package", platform::fuzz::unpackZipPackage, platform::fuzz::zipPackageSeeds},
        {"records", app::fuzz::readRecordReplies, app::fuzz::recordSeeds},
        {"decipher", app::fuzz::decipherField, app::fuzz::decipherSeeds},
        {"playlist", app::fuzz::rewritePlaylist, app::fuzz::playlistSeeds},
        {"hand-off", app::fuzz::handOffLinks, app::fuzz::handOffSeeds},
        {"question HTML", app::fuzz::readQuestionHtml, app::fuzz::questionHtmlSeeds},
        {"notification text", app::fuzz::drawNotificationText, app::fuzz::notificationTextSeeds},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        const std::vector<QByteArray> seeds = entry.seeds();
        ASSERT_GE(seeds.size(), 2u);
        for (const QByteArray& seed : seeds) {
            const auto* data = reinterpret_cast<const uint8_t*>(seed.constData());
            // About 10 prefixes of each: every one is too slow for the larger seeds under the sanitizers.
            const qsizetype step = std::max<qsizetype>(1, seed.size() / 10);
            for (qsizetype length = 0; length < seed.size(); length += step) entry.run(data, length);
            entry.run(data, seed.size());
        }
    }
}

}  // namespace
