#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::fuzz {

// Bytes as a server-sent event stream: fed whole, and again in chunks the first byte sizes, to a
// parser with a small line cap; both give the same events, none past the cap.
void feedEventStream(const uint8_t* data, size_t size);
// Bytes as a message, a method call and an answer of the standard codec: a message that decodes
// encodes to a form that decodes and encodes to itself.
void decodeCodecMessage(const uint8_t* data, size_t size);
// Bytes as the rows of a preferences file (key, kind, value of any storage class): the store
// opens it, reads every key through each getter, and what it writes back reads back the same.
void readStoredPreferences(const uint8_t* data, size_t size);
// Bytes as a downloaded zip package, unpacked under small limits: everything written stays inside
// the target folder and within the limits.
void unpackZipPackage(const uint8_t* data, size_t size);

// Seed inputs for each.
std::vector<QByteArray> eventStreamSeeds();
std::vector<QByteArray> codecSeeds();
std::vector<QByteArray> preferencesSeeds();
std::vector<QByteArray> zipPackageSeeds();

}  // namespace platform::fuzz
