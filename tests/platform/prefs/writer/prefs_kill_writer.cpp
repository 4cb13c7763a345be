// Writes values into the store named on the command line, one after another, and prints the
// number of each write once the store has reported it done. The parent kills it mid-burst.
#include "platform/prefs/preferences_store.h"

#include <cstdio>

#include "tests/platform/prefs/writer/burst_values.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    auto opened = platform::PreferencesStore::open(QString::fromLocal8Bit(argv[1]));
    // Bounded, so a parent that never kills it does not leave it running.
    for (int i = 0; i < prefs_burst::kMaxWrites; ++i) {
        if (!opened.store->set(prefs_burst::key(i), prefs_burst::value(i))) return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
