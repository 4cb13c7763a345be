#pragma once

#include <cstddef>
#include <cstdint>

namespace tessel::fuzz {

// Bytes as a subtitle file: decoding, every reader, and lookups over the parts.
void parseSubtitleBytes(const uint8_t* data, size_t size);
// Bytes as an M3U playlist.
void parsePlaylistBytes(const uint8_t* data, size_t size);
// Bytes as an answer of each online subtitle service: the readers take it or refuse it as not
// JSON, and every link they keep is an http or https one.
void readServiceAnswer(const uint8_t* data, size_t size);
// Bytes as one cue text: override-tag styling, time stamps and ASS colours.
void styleCueText(const uint8_t* data, size_t size);

}  // namespace tessel::fuzz
