#pragma once

#include "platform/prefs/preferences_store.h"

// The writes of the crash test, shared by the writer and the test that checks them.
namespace prefs_burst {

inline constexpr int kMaxWrites = 20000;

inline QString key(int i) { return QStringLiteral("burst_%1").arg(i % 700); }

inline platform::PreferencesStore::Value value(int i) {
    switch (i % 4) {
        case 0:
            return QStringLiteral("text %1 ").arg(i).repeated(1 + i % 9);
        case 1:
            return static_cast<qint64>(i) * 1000003;
        case 2:
            return QStringList{QString::number(i), QStringLiteral("b"), QStringLiteral("c")};
        default:
            return i % 8 == 3;
    }
}

}  // namespace prefs_burst
