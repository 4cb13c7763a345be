#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app::fuzz {

// Bytes as an API reply body, read by every record of the records' round-trip table: a reader
// takes it or refuses it with an exception, and what it writes reads and writes back the same.
void readRecordReplies(const uint8_t* data, size_t size);
// Bytes as an enciphered field ("<cipher text>:<IV>") and as the plain text of one: the decipher
// refuses with DecipherError or gives text, and a field made from the plain text deciphers to it.
void decipherField(const uint8_t* data, size_t size);
// Bytes as a downloaded package's playlist, rewritten for local playing: every segment line
// names a file in the playlist's own folder.
void rewritePlaylist(const uint8_t* data, size_t size);
// Bytes as what a second start writes to the hand-off socket: the links received are its
// non-blank lines, and each reads as a deep link.
void handOffLinks(const uint8_t* data, size_t size);

std::vector<QByteArray> recordSeeds();
std::vector<QByteArray> decipherSeeds();
std::vector<QByteArray> playlistSeeds();
std::vector<QByteArray> handOffSeeds();

}  // namespace app::fuzz
