/*
 * Builds a key from eight time digits and twelve random ones, both in base 64. The last time and
 * random digits are process-wide and guarded by a mutex, so all threads draw from one sequence.
 */
#include "platform/cloud/push_key_generator.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <array>
#include <mutex>

namespace platform {
namespace {
constexpr char kAlphabet[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
std::mutex generatorMutex;
qint64 lastTime = -1;
std::array<int, 12> lastRandom{};
}  // namespace

QString PushKeyGenerator::next() { return next(QDateTime::currentMSecsSinceEpoch()); }

QString PushKeyGenerator::next(qint64 nowMs) {
    std::lock_guard lock(generatorMutex);
    if (nowMs <= lastTime) {
        // Same (or an earlier) millisecond: count the random part up so the order holds.
        nowMs = lastTime;
        // Adds one at the last digit and carries to the left: an ending of 5, 63 becomes 6, 0.
        int i = 11;
        while (i >= 0 && lastRandom[i] == 63) lastRandom[i--] = 0;
        if (i >= 0) ++lastRandom[i];
    } else {
        for (auto& digit : lastRandom) digit = static_cast<int>(QRandomGenerator::global()->bounded(64));
    }
    lastTime = nowMs;
    char key[21];
    qint64 time = nowMs;
    // The remainder gives the lowest digit first, so the characters are filled from the right:
    // time 130 is 2 * 64 + 2 and gives "------11".
    for (int i = 7; i >= 0; --i) {
        key[i] = kAlphabet[time % 64];
        time /= 64;
    }
    for (int i = 0; i < 12; ++i) key[8 + i] = kAlphabet[lastRandom[i]];
    key[20] = 0;
    return QString::fromLatin1(key);
}

}  // namespace platform
