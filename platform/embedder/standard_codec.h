#pragma once

#include "platform/embedder/encodable_value.h"

#include <QByteArray>
#include <stdexcept>

namespace platform {

// A byte string that is not a valid encoding.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The standard message codec: one type byte per value, sizes in one, three or five bytes,
// numbers little-endian, doubles aligned to 8 bytes from the start of the message.
class StandardMessageCodec {
public:
    static QByteArray encode(const EncodableValue& value);
    // Throws CodecError for a truncated or malformed message, or trailing bytes.
    static EncodableValue decode(const QByteArray& bytes);
};

struct MethodCall {
    QString method;
    EncodableValue arguments;
    bool operator==(const MethodCall&) const = default;
};

// The answer to a method call: a value, an error with code, message and details, or
// "not implemented" (the handler does not know the method, or there is no handler).
struct MethodResponse {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    EncodableValue value;  // success
    QString code;          // error
    QString message;       // error
    EncodableValue details;

    static MethodResponse success(EncodableValue value = {}) {
        return {Kind::Success, std::move(value), {}, {}, {}};
    }
    static MethodResponse error(QString code, QString message = {}, EncodableValue details = {}) {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodResponse notImplemented() { return {}; }
    bool isSuccess() const { return kind == Kind::Success; }
    bool operator==(const MethodResponse&) const = default;
};

// Method calls and their answers over the standard message codec. An empty answer means
// "not implemented".
class StandardMethodCodec {
public:
    static QByteArray encodeMethodCall(const MethodCall& call);
    static MethodCall decodeMethodCall(const QByteArray& bytes);
    static QByteArray encodeResponse(const MethodResponse& response);
    static MethodResponse decodeResponse(const QByteArray& bytes);
};

}  // namespace platform
