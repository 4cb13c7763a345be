#pragma once

#include <QByteArray>
#include <vector>

namespace fuzz_support {

// With VELMORA_FUZZ_SEEDS naming a folder, writes `seeds` there, one file each, and ends the
// program: scripts/fuzz seeds a target's corpus so, from the same inputs its corpus test reads.
void writeSeedsIfAsked(const std::vector<QByteArray>& seeds);

// The bytes of a fuzz input.
inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A check of the fuzzed code that does not hold: prints what and aborts, so the fuzzer keeps the input.
[[noreturn]] void violated(const char* what);

}  // namespace fuzz_support
