/*
 * Turns values, method calls and responses into bytes and back. The writer appends a type byte and
 * then the payload, recursing into lists and maps; the reader walks the same layout with one
 * moving position and throws CodecError at the first thing that does not fit. Calls and responses
 * are several values in one buffer, so alignment counts from the start of the whole message, not
 * of each value. The decoders also reject bytes left over at the end.
 */
#include "platform/embedder/standard_codec.h"

#include <QtEndian>
#include <cstring>

namespace platform {
namespace {

// These numbers are the wire format, so both ends must agree on them. The writer does not produce
// kLargeInt or the typed number lists; they are only read.
enum Type : quint8 {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kLargeInt = 5,
    kFloat64 = 6,
    kString = 7,
    kUint8List = 8,
    kInt32List = 9,
    kInt64List = 10,
    kFloat64List = 11,
    kList = 12,
    kMap = 13,
    kFloat32List = 14,
};

class Writer {
public:
    QByteArray bytes;

    void byte(quint8 b) { bytes.append(static_cast<char>(b)); }
    template <typename T>
    void number(T value) {
        // Little-endian whatever the byte order of the machine.
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        bytes.append(raw, sizeof(T));
    }
    // Sizes below 254 take one byte; 254 and 255 announce a 16-bit or 32-bit size. So 253 is FD,
    // 254 is FE FE 00, and 65536 is FF 00 00 01 00. The size must fit in 32 bits.
    void size(std::size_t n) {
        if (n < 254) {
            byte(static_cast<quint8>(n));
        } else if (n <= 0xffff) {
            byte(254);
            number<quint16>(static_cast<quint16>(n));
        } else {
            byte(255);
            number<quint32>(static_cast<quint32>(n));
        }
    }
    void align(int to) {
        while (bytes.size() % to != 0) byte(0);
    }
    // Picks the write() overload for the type held; the list and map overloads come back here for
    // their items.
    void value(const EncodableValue& v) {
        std::visit([this](const auto& x) { write(x); }, v.variant());
    }

private:
    void write(std::monostate) { byte(kNull); }
    void write(bool b) { byte(b ? kTrue : kFalse); }
    void write(std::int64_t n) {
        // The smaller form is used when the number fits: 2147483647 takes 5 bytes with its type,
        // 2147483648 takes 9. The reader widens both to 64 bits, so the choice does not show.
        if (n >= INT32_MIN && n <= INT32_MAX) {
            byte(kInt32);
            number<qint32>(static_cast<qint32>(n));
        } else {
            byte(kInt64);
            number<qint64>(n);
        }
    }
    void write(double d) {
        byte(kFloat64);
        // Padding follows the type byte: for a double at the start of a message, the type is byte
        // 0, zeros fill 1 to 7, and the number starts at 8.
        align(8);
        quint64 raw;
        std::memcpy(&raw, &d, sizeof raw);
        number<quint64>(raw);
    }
    void write(const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        byte(kString);
        // Counts UTF-8 bytes, not characters: "é" has size 2.
        size(static_cast<std::size_t>(utf8.size()));
        bytes.append(utf8);
    }
    void write(const QByteArray& b) {
        byte(kUint8List);
        size(static_cast<std::size_t>(b.size()));
        bytes.append(b);
    }
    void write(const EncodableValue::List& list) {
        byte(kList);
        size(list.size());
        for (const auto& item : list) value(item);
    }
    void write(const EncodableValue::Map& map) {
        byte(kMap);
        size(map.size());
        for (const auto& [k, v] : map) {
            value(k);
            value(v);
        }
    }
};

// Each read checks through need() before the position moves, so an error for a message cut short
// names the offset where the missing data should have begun.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_data(bytes) {}

    bool atEnd() const { return m_pos == m_data.size(); }
    qsizetype position() const { return m_pos; }

    quint8 byte() {
        need(1, "a type or size byte");
        return static_cast<quint8>(m_data[m_pos++]);
    }
    template <typename T>
    T number() {
        need(sizeof(T), "a number");
        T value = qFromLittleEndian<T>(m_data.constData() + m_pos);
        m_pos += sizeof(T);
        return value;
    }
    std::size_t size() {
        const quint8 first = byte();
        if (first < 254) return first;
        if (first == 254) return number<quint16>();
        return number<quint32>();
    }
    void align(int to) {
        // The outer remainder makes the padding 0 at an aligned position: for 8, position 9 skips
        // 7 bytes and position 16 skips none. The skipped bytes are not examined.
        const qsizetype pad = (to - m_pos % to) % to;
        need(static_cast<std::size_t>(pad), "alignment padding");
        m_pos += pad;
    }
    QByteArray take(std::size_t n, const char* what) {
        need(n, what);
        QByteArray out = m_data.mid(m_pos, static_cast<qsizetype>(n));
        m_pos += static_cast<qsizetype>(n);
        return out;
    }
    double float64() {
        const quint64 raw = number<quint64>();
        double d;
        std::memcpy(&d, &raw, sizeof d);
        return d;
    }

    EncodableValue value(int depth = 0) {
        // Bounds the recursion, so a deeply nested message ends in an error instead of using up
        // the stack. The outermost value has depth 0.
        if (depth > 256) fail("nesting deeper than 256 levels");
        const qsizetype at = m_pos;
        switch (byte()) {
            case kNull:
                return {};
            case kTrue:
                return true;
            case kFalse:
                return false;
            case kInt32:
                return std::int64_t{number<qint32>()};
            case kInt64:
                return std::int64_t{number<qint64>()};
            // Has the same layout as text and comes back as a QString, not as a number.
            case kLargeInt:
            case kString: {
                const std::size_t n = size();
                return QString::fromUtf8(take(n, "text"));
            }
            case kFloat64:
                align(8);
                return float64();
            case kUint8List: {
                const std::size_t n = size();
                return take(n, "bytes");
            }
            case kInt32List:
                return numberList<qint32>(4);
            case kInt64List:
                return numberList<qint64>(8);
            case kFloat32List: {
                const std::size_t n = size();
                align(4);
                // Checked for the whole list at once, so a message cut short fails before any item
                // is built.
                need(n * 4, "a float list");
                EncodableValue::List list;
                for (std::size_t i = 0; i < n; ++i) {
                    const quint32 raw = number<quint32>();
                    float f;
                    std::memcpy(&f, &raw, sizeof f);
                    list.emplace_back(double{f});
                }
                return list;
            }
            case kFloat64List: {
                const std::size_t n = size();
                align(8);
                need(n * 8, "a double list");
                EncodableValue::List list;
                for (std::size_t i = 0; i < n; ++i) list.emplace_back(float64());
                return list;
            }
            case kList: {
                const std::size_t n = size();
                need(n, "list items");  // each item takes at least one byte
                EncodableValue::List list;
                // Comes after the check, so the count reserved is at most the number of bytes
                // left, whatever size the message claims.
                list.reserve(n);
                for (std::size_t i = 0; i < n; ++i) list.push_back(value(depth + 1));
                return list;
            }
            case kMap: {
                const std::size_t n = size();
                // A key and a value take at least one byte each, so 3 entries need 6 bytes or
                // more.
                need(n * 2, "map entries");
                EncodableValue::Map map;
                map.reserve(n);
                for (std::size_t i = 0; i < n; ++i) {
                    // Read in separate statements because the order matters: C++ does not fix the
                    // order in which function arguments are evaluated.
                    EncodableValue k = value(depth + 1);
                    EncodableValue v = value(depth + 1);
                    map.emplace_back(std::move(k), std::move(v));
                }
                return map;
            }
            default:
                // Steps back so that the error names the offset of the type byte, not the one
                // after it.
                m_pos = at;
                fail("unknown type byte " + std::to_string(static_cast<quint8>(m_data[at])));
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw CodecError("Message corrupted at byte " + std::to_string(m_pos) + ": " + what);
    }

private:
    template <typename T>
    EncodableValue numberList(int width) {
        const std::size_t n = size();
        // The padding sits between the count and the first number. Two 32-bit numbers at the start
        // of a message: type at 0, count at 1, padding at 2 and 3, numbers at 4 and 8. `width`
        // must equal sizeof(T).
        align(width);
        need(n * sizeof(T), "a number list");
        EncodableValue::List list;
        for (std::size_t i = 0; i < n; ++i) list.emplace_back(std::int64_t{number<T>()});
        return list;
    }
    void need(std::size_t n, const char* what) const {
        // The position does not pass the end, so the difference is not negative and the cast keeps
        // its value.
        if (static_cast<std::size_t>(m_data.size() - m_pos) < n)
            fail(std::string("message ends inside ") + what);
    }

    // A reference, so the bytes must outlive the reader.
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

}  // namespace

QByteArray StandardMessageCodec::encode(const EncodableValue& value) {
    Writer writer;
    writer.value(value);
    return writer.bytes;
}

EncodableValue StandardMessageCodec::decode(const QByteArray& bytes) {
    // No bytes at all also mean null, besides the single type byte that encode() writes for it.
    if (bytes.isEmpty()) return {};
    Reader reader(bytes);
    EncodableValue value = reader.value();
    if (!reader.atEnd()) reader.fail("trailing bytes after the value");
    return value;
}

// Name and arguments follow each other with no count or envelope. With the name "ab" in bytes 0 to
// 3, a double argument has its type at 4, padding at 5 to 7 and its number at 8.
QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
    Writer writer;
    writer.value(call.method);
    writer.value(call.arguments);
    return writer.bytes;
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray& bytes) {
    Reader reader(bytes);
    EncodableValue method = reader.value();
    if (!method.is<QString>()) reader.fail("a method call must start with the method name");
    // Must be present even when null, which has a byte of its own; a message that ends after the
    // name fails here.
    EncodableValue arguments = reader.value();
    if (!reader.atEnd()) reader.fail("trailing bytes after the method call");
    return MethodCall{method.as<QString>(), std::move(arguments)};
}

QByteArray StandardMethodCodec::encodeResponse(const MethodResponse& response) {
    Writer writer;
    switch (response.kind) {
        case MethodResponse::Kind::NotImplemented:
            // Empty bytes stand for "not implemented". The other kinds begin with an envelope
            // byte, 0 for success or 1 for an error, so they are never empty.
            return {};
        case MethodResponse::Kind::Success:
            writer.byte(0);
            writer.value(response.value);
            break;
        case MethodResponse::Kind::Error:
            writer.byte(1);
            writer.value(response.code);
            // A null message is sent as null and an empty one as text, so the difference survives
            // the trip.
            writer.value(response.message.isNull() ? EncodableValue() : EncodableValue(response.message));
            writer.value(response.details);
            break;
    }
    return writer.bytes;
}

MethodResponse StandardMethodCodec::decodeResponse(const QByteArray& bytes) {
    if (bytes.isEmpty()) return MethodResponse::notImplemented();
    Reader reader(bytes);
    MethodResponse response;
    const quint8 envelope = reader.byte();
    if (envelope == 0) {
        response = MethodResponse::success(reader.value());
    } else if (envelope == 1) {
        EncodableValue code = reader.value();
        EncodableValue message = reader.value();
        EncodableValue details = reader.value();
        // The code must be text and the message text or null; the details may be of any type.
        if (!code.is<QString>() || !(message.isNull() || message.is<QString>()))
            reader.fail("an error envelope needs a text code and message");
        response = MethodResponse::error(
            code.as<QString>(), message.isNull() ? QString() : message.as<QString>(), std::move(details));
    } else {
        reader.fail("unknown envelope " + std::to_string(envelope));
    }
    if (!reader.atEnd()) reader.fail("trailing bytes after the envelope");
    return response;
}

}  // namespace platform
