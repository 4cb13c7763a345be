/*
 * Checks the binary form in which values and method calls travel. Most checks encode a value and
 * compare what decoding gives back; others feed hand-written bytes to the decoder and look for the
 * reason in its CodecError. Method calls and answers go through StandardMethodCodec, which raises
 * the same error type. One check pins an exact message length, since a changed layout could still
 * survive a round trip.
 */
#include "platform/embedder/standard_codec.h"

#include <gtest/gtest.h>
#include <limits>

using platform::CodecError;
using platform::EncodableValue;
using platform::MethodResponse;
using platform::StandardMessageCodec;
using platform::StandardMethodCodec;

namespace {

EncodableValue roundTrip(const EncodableValue& v) {
    return StandardMessageCodec::decode(StandardMessageCodec::encode(v));
}

TEST(StandardMessageCodec, RoundTripsEveryValueKind) {
    // 70,000 is above 65,535, the most that two size bytes can hold.
    const QString longText(70000, QChar('x'));  // needs the five-byte size form
    // The integers include the limits of the 32-bit and 64-bit ranges. The byte array is given its
    // length of 3 because it begins with a zero byte, which would otherwise end it.
    const std::vector<EncodableValue> values{
        EncodableValue(),
        true,
        false,
        0,
        -1,
        std::int64_t{std::numeric_limits<std::int32_t>::max()},
        std::int64_t{std::numeric_limits<std::int64_t>::min()},
        3.25,
        -0.0,
        QString(),
        QStringLiteral("h\u00e9llo \u0928\u092e\u0938\u094d\u0924\u0947"),
        QString(300, QChar('y')),  // three-byte size form
        longText,
        QByteArray("\x00\x01\xff", 3),
        EncodableValue::List{1, "two", 3.0, EncodableValue::List{}, EncodableValue()},
        EncodableValue::Map{{"videoUrl", "https://x/y.m3u8"},
                            {"delay", "2.5"},
                            {7, false},
                            {"nested", EncodableValue::Map{{"a", EncodableValue::List{1.5}}}}},
    };
    for (const auto& value : values) {
        EXPECT_EQ(roundTrip(value), value);
    }
    // Doubles after other values are aligned to 8 bytes from the start of the message.
    const QByteArray bytes = StandardMessageCodec::encode(EncodableValue::List{true, 1.0});
    // The list's type and size bytes, the true and the double's type byte fill offsets 0 to 3.
    // Four bytes of padding move the double to offset 8, and its own 8 bytes make 16.
    EXPECT_EQ(bytes.size(), 2 + 1 + 1 + 4 + 8);
}

TEST(StandardMessageCodec, KeepsMapOrderAndFindsTextKeys) {
    const EncodableValue map = EncodableValue::Map{{"b", 1}, {"a", 2}};
    const auto decoded = roundTrip(map);
    // "b" was put in first and must stay first, although "a" sorts before it.
    EXPECT_EQ(decoded.as<EncodableValue::Map>().front().first, EncodableValue("b"));
    ASSERT_NE(decoded.find("a"), nullptr);
    EXPECT_EQ(*decoded.find("a"), EncodableValue(2));
    EXPECT_EQ(decoded.find("zz"), nullptr);
    EXPECT_TRUE(decoded.isTextKeyedMap());
    // A single integer key is enough to make the map not text-keyed.
    EXPECT_FALSE(EncodableValue(EncodableValue::Map{{1, 2}}).isTextKeyedMap());
}

TEST(StandardMessageCodec, RejectsMalformedBytesWithAClearError) {
    // Literals are split after a size byte because a hex escape takes in every hex digit that
    // follows, so "abc" would become part of it. The two map cases differ only in their announced
    // count: with 2 the entries are refused as a whole, with 1 decoding gets as far as the missing
    // value.
    const std::vector<std::pair<QByteArray, std::string>> cases{
        {QByteArray("\x07\x05"
                    "abc",
                    5),
         "ends inside text"},
        {QByteArray("\x03\x01\x02", 3), "ends inside a number"},
        {QByteArray("\x63", 1), "unknown type byte 99"},
        {QByteArray("\x00\x00", 2), "trailing bytes"},
        {QByteArray("\x0c\xff\xff\xff\xff\x7f", 6), "ends inside list items"},
        {QByteArray("\x0d\x02\x07\x01"
                    "a",
                    5),
         "ends inside map entries"},
        {QByteArray("\x0d\x01\x07\x01"
                    "a",
                    5),
         "ends inside a type or size byte"},
    };
    for (const auto& [bytes, expected] : cases) {
        try {
            StandardMessageCodec::decode(bytes);
            // Reached only when decoding did not throw; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted " << bytes.toHex().toStdString();
        } catch (const CodecError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(StandardMethodCodec, EncodesCallsAndTheThreeAnswers) {
    const platform::MethodCall call{"seekToTimestamp", EncodableValue::Map{{"timestamp", 10.5}}};
    EXPECT_EQ(StandardMethodCodec::decodeMethodCall(StandardMethodCodec::encodeMethodCall(call)), call);

    const std::vector<MethodResponse> answers{
        MethodResponse::success(true),
        MethodResponse::success(),
        MethodResponse::error("NO_PLAYER", "Player is not initialized"),
        MethodResponse::error("X", {}, EncodableValue::List{1}),
        MethodResponse::notImplemented(),
    };
    for (const auto& answer : answers) {
        EXPECT_EQ(StandardMethodCodec::decodeResponse(StandardMethodCodec::encodeResponse(answer)), answer);
    }
    // Not implemented is sent as an empty reply, so a success without a value must encode to at
    // least one byte to be told apart.
    EXPECT_TRUE(StandardMethodCodec::encodeResponse(MethodResponse::notImplemented()).isEmpty());
    EXPECT_THROW(StandardMethodCodec::decodeResponse(QByteArray("\x02", 1)), CodecError);
    // The bytes are a valid message, but a lone integer holds no method name.
    EXPECT_THROW(StandardMethodCodec::decodeMethodCall(StandardMessageCodec::encode(5)), CodecError);
}

}  // namespace
