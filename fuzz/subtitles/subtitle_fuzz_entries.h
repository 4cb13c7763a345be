#pragma once

#include <cstddef>
#include <cstdint>

namespace tessel::fuzz {

// Bytes as a subtitle file: decoding, every reader, and lookups over the parts.
void parseSubtitleBytes(const uint8_t* data, size_t size);
// Bytes as an M3U playlist.
void parsePlaylistBytes(const uint8_t* data, size_t size);
// Bytes as one cue text: override-tag styling, time stamps and ASS colours.
void styleCueText(const uint8_t* data, size_t size);

}  // namespace tessel::fuzz
