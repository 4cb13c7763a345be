#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tessel {

// Decodes a whole buffer in one named encoding ("UTF-8", "BIG5", "GB18030", "UTF-16", ...), or
// gives nothing when any byte sequence is invalid in it. Qt's own converters serve the Unicode
// encodings; everything else goes through the C library's iconv, which has Big5 and GB18030.
class TextDecoder {
public:
    static std::optional<QString> decode(const QByteArray& bytes, const QByteArray& encoding);

private:
    static std::optional<QString> decodeUtf16(const QByteArray& bytes, std::optional<bool> bigEndian);
    static std::optional<QString> decodeIconv(const QByteArray& bytes, const QByteArray& encoding);
};

}  // namespace tessel
