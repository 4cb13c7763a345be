/*
 * Checks the text cipher from both ends: what encrypt produces, what decrypt accepts or refuses,
 * and whether links enciphered by the sandbox read back in the app. encrypt returns only the
 * base64 cipher text, while decrypt expects that text, a colon and the base64 IV, so the tests
 * join the two before reading back. Most cases pass the fixed key pair below; one uses the pair
 * from the app's settings.
 */
#include <gtest/gtest.h>

#include "app/api/decipher_error.h"
#include "app/api/security.h"
#include "tools/sandbox/field_cipher.h"

#include <nlohmann/json.hpp>

using app::DecipherError;
using app::Security;

namespace {

const Security::Keys kKeys{QByteArray("0123456789abcdef"), QByteArray("fedcba9876543210")};
const QString kIv = QString::fromLatin1(kKeys.signingIv.toBase64());

// Builds the form decrypt reads. The IV has to be appended here because encrypt does not put it in
// its result.
QString field(const QString& cipher) { return cipher + u':' + kIv; }

}  // namespace

TEST(Security, EncryptThenDecryptWithTheSigningIvGivesTheText) {
    const QString texts[] = {u"x"_qs, u"1700000000000"_qs, u"exactly 16 bytes"_qs, u"ünïcödé ✓ text"_qs,
                             u" padded with blanks "_qs};
    for (const QString& text : texts) {
        const QString cipher = Security::encrypt(text, kKeys);
        EXPECT_EQ(Security::decrypt(field(cipher), kKeys), text) << text.toStdString();
        EXPECT_EQ(Security::encrypt(text, kKeys), cipher) << "the same text always gives the same result";
    }
}

TEST(Security, CipherTextIsWholeBlocksOfPaddedText) {
    struct Case {
        int length;
        int cipherBytes;
    };
    // Padding is added even when the text already fills its blocks: 15 characters fit in 16 bytes,
    // but 16 characters need a second block and give 32. In the same way 40 characters round up to
    // 48.
    for (Case c : {Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{40, 48}}) {
        const QString cipher = Security::encrypt(QString(c.length, u'a'), kKeys);
        EXPECT_EQ(QByteArray::fromBase64(cipher.toLatin1()).size(), c.cipherBytes) << c.length;
    }
}

TEST(Security, BlankTextsPassThrough) {
    // The two directions differ for blanks: encrypt hands back "   " unchanged, while decrypt
    // turns it into an empty string. Even a null input must come back from decrypt as empty but
    // not null.
    for (const QString& blank : {QString(), u""_qs, u"   "_qs, u"\t\n"_qs}) {
        EXPECT_EQ(Security::encrypt(blank, kKeys), blank);
        const QString plain = Security::decrypt(blank, kKeys);
        EXPECT_TRUE(plain.isEmpty());
        EXPECT_FALSE(plain.isNull());
    }
}

TEST(Security, DecryptFailsOnMalformedFields) {
    const QString good = Security::encrypt(u"secret link"_qs, kKeys);
    // The right key but a different IV leaves the padding wrong for this text.
    const Security::Keys otherKey{QByteArray("ffffffffffffffff"), kKeys.signingIv};
    const QString cases[] = {
        good,                                                              // no colon
        u"not*base64:"_qs + kIv,                                           // bad cipher text
        good + u":not*base64"_qs,                                          // bad IV
        good + u':' + QString::fromLatin1(QByteArray(8, 'a').toBase64()),  // IV of 8 bytes
        QString::fromLatin1(QByteArray(10, 'z').toBase64()) + u':' + kIv,  // not whole blocks
        u":"_qs + kIv,                                                     // empty cipher text
    };
    for (const QString& text : cases)
        EXPECT_THROW(Security::decrypt(text, kKeys), DecipherError) << text.toStdString();
    // This field is well formed, so only the wrong key can make it fail.
    EXPECT_THROW(Security::decrypt(field(good), otherKey), DecipherError);
}

TEST(Security, DecryptReadsOnlyTheFirstTwoPieces) {
    const QString cipher = Security::encrypt(u"https://cdn.example/v.m3u8"_qs, kKeys);
    EXPECT_EQ(Security::decrypt(field(cipher) + u":ignored:too"_qs, kKeys), u"https://cdn.example/v.m3u8"_qs);
}

TEST(Security, StringToBase64EncodesUtf8) {
    EXPECT_EQ(Security::stringToBase64(u"12345"_qs), u"MTIzNDU="_qs);
    // The single character é is two bytes in UTF-8, C3 A9, which encode to w6k=; a Latin-1
    // conversion would give one byte and a different result.
    EXPECT_EQ(Security::stringToBase64(u"é"_qs), u"w6k="_qs);
}

TEST(Security, ShippedSettingsCarryAUsableKeyPair) {
    const Security::Keys& keys = Security::settingsKeys();
    EXPECT_EQ(keys.cipherKey.size(), 16);
    EXPECT_EQ(keys.signingIv.size(), 16);
    const QString iv = QString::fromLatin1(keys.signingIv.toBase64());
    // The overloads without a key argument must use the same pair as settingsKeys(), or the IV
    // appended here would not fit.
    EXPECT_EQ(Security::decrypt(Security::encrypt(u"1700000000000"_qs) + u':' + iv), u"1700000000000"_qs);
}

// The sandbox hands out links enciphered as the institute's server does: the app reads them back,
// with the keys of its own settings file.
TEST(Security, LinksTheSandboxEnciphersDecipherInTheApp) {
    // FieldCipher takes the key as raw characters but the IV in base64, unlike Security::Keys,
    // which holds both as raw bytes.
    const std::string iv = kKeys.signingIv.toBase64().toStdString();
    const sandbox::FieldCipher cipher(kKeys.cipherKey.toStdString(), iv);
    for (const std::string link : {"http://127.0.0.1:4000/files/media/lecture/720p.m3u8", "x",
                                   "https://cdn.example/exactly-32-bytes-long-link.pdf"}) {
        EXPECT_EQ(Security::decrypt(QString::fromStdString(cipher.encipher(link)), kKeys).toStdString(),
                  link);
    }
    // The text stops inside the third mark. The closing quote and brace are added only after
    // encipherMarks has run, so the result parses as JSON and the open mark can be compared.
    std::string body = R"({"a":"{{cipher:one}}","b":"{{cipher:two}}","c":"{{cipher:unclosed)";
    cipher.encipherMarks(body);
    const auto fields = nlohmann::json::parse(body + "\"}");
    EXPECT_EQ(Security::decrypt(QString::fromStdString(fields["a"]), kKeys), u"one"_qs);
    EXPECT_EQ(Security::decrypt(QString::fromStdString(fields["b"]), kKeys), u"two"_qs);
    EXPECT_EQ(fields["c"], "{{cipher:unclosed") << "a mark without its end stays as written";
    EXPECT_THROW(sandbox::FieldCipher("short", iv), std::invalid_argument);
}
