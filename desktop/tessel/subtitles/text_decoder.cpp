/*
 * Turns a byte buffer into a QString by routing a normalized encoding name to one of three
 * converters. Each converter works on the complete buffer and gives up with nullopt on the first
 * sequence it cannot accept, so a caller can try one encoding after another. No state survives
 * between calls.
 */
#include "desktop/tessel/subtitles/text_decoder.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace tessel {

std::optional<QString> TextDecoder::decode(const QByteArray& bytes, const QByteArray& encoding) {
    // Folding case and underscores lets "utf_16le" reach the same branch as "UTF-16LE". The folded
    // name is also what iconv receives.
    const QByteArray name = encoding.toUpper().replace('_', '-');
    if (name == "UTF-8" || name == "UTF8") {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes);
        if (decoder.hasError()) return std::nullopt;
        return text;
    }
    if (name == "UTF-16" || name == "UNICODE") return decodeUtf16(bytes, std::nullopt);
    if (name == "UTF-16BE") return decodeUtf16(bytes, true);
    if (name == "UTF-16LE") return decodeUtf16(bytes, false);
    return decodeIconv(bytes, name);
}

std::optional<QString> TextDecoder::decodeUtf16(const QByteArray& bytes, std::optional<bool> bigEndian) {
    // UTF-16 units take two bytes, so an odd length means a cut or foreign buffer.
    if (bytes.size() % 2 != 0) return std::nullopt;
    QByteArray body = bytes;
    if (!bigEndian) {
        // A byte-order mark decides; without one the text is big-endian, the Unicode default.
        const bool markBE = bytes.startsWith("\xFE\xFF");
        const bool markLE = bytes.startsWith("\xFF\xFE");
        bigEndian = !markLE;
        if (markBE || markLE) body = bytes.mid(2);
    }
    QString text(body.size() / 2, Qt::Uninitialized);
    const auto* data = reinterpret_cast<const uchar*>(body.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar a = data[2 * i];
        const uchar b = data[2 * i + 1];
        // Building each unit from its bytes works on any host byte order: 4E 2D gives 0x4E2D as
        // big-endian and 0x2D4E as little-endian.
        text[i] = QChar(*bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
    }
    // Unpaired surrogates are not text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return std::nullopt;
            // Steps over the low half of a valid pair, which the next round would otherwise reject
            // as unpaired.
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return std::nullopt;
        }
    }
    return text;
}

std::optional<QString> TextDecoder::decodeIconv(const QByteArray& bytes, const QByteArray& encoding) {
    // The target names the host's byte order because iconv writes straight into QChar storage.
    // Naming the order also keeps iconv from putting a byte-order mark in front.
    const char* target = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    iconv_t cd = iconv_open(target, encoding.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Every input byte becomes at most one UTF-16 code unit pair, so this buffer is always enough.
    QString out(bytes.size() * 2 + 2, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = bytes.size();
    char* outPtr = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size() * sizeof(QChar);
    const size_t outSize = outLeft;
    bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0;
    // Flush any shift state; a stateful encoding may still be mid-sequence.
    if (ok) ok = iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    // outLeft has shrunk by the bytes written, so the difference is the real length; the rest of
    // the buffer is uninitialized.
    out.truncate(static_cast<qsizetype>((outSize - outLeft) / sizeof(QChar)));
    return out;
}

}  // namespace tessel
