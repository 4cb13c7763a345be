/*
 * Enciphers and deciphers text with AES-128 in CBC mode through nettle. Enciphering uses the fixed
 * signing IV and returns the cipher text alone, while deciphering takes the IV from the field
 * itself. Output of encrypt() therefore has no colon and is not a field that decrypt() accepts.
 * The overloads without keys use those of the settings.
 */
#include "app/api/security.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include "app/flavors/app_settings.h"
#include "app/base/blank_text.h"
#include "app/api/decipher_error.h"

namespace app {
namespace {

constexpr int kBlock = AES_BLOCK_SIZE;

// nettle reads fixed lengths through raw pointers, so shorter keys would make it read past the
// arrays.
void checkKeys(const Security::Keys& keys) {
    if (keys.cipherKey.size() != AES128_KEY_SIZE) throw DecipherError("the cipher key must be 16 bytes");
    if (keys.signingIv.size() != kBlock) throw DecipherError("the signing IV must be 16 bytes");
}

// The strict mode rejects stray characters, which the default decoding would skip.
QByteArray strictBase64(QStringView text, const char* what) {
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw DecipherError(std::string(what) + " is not valid base64");
    return *decoded;
}

}  // namespace

QString Security::encrypt(const QString& text) { return encrypt(text, settingsKeys()); }

QString Security::encrypt(const QString& text, const Keys& keys) {
    if (isBlank(text)) return text;
    checkKeys(keys);
    QByteArray plain = text.toUtf8();
    // Padding is always added: 5 bytes get 11 bytes of value 11, and 16 bytes get a whole block of
    // 16, so the last byte always tells how much to remove.
    const int pad = kBlock - plain.size() % kBlock;
    plain.append(pad, static_cast<char>(pad));

    aes128_ctx ctx;
    aes128_set_encrypt_key(&ctx, reinterpret_cast<const uint8_t*>(keys.cipherKey.constData()));
    uint8_t iv[kBlock];
    // A copy is needed because cbc_encrypt overwrites the IV while it runs.
    std::memcpy(iv, keys.signingIv.constData(), kBlock);
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(aes128_encrypt), kBlock, iv, plain.size(),
                reinterpret_cast<uint8_t*>(cipher.data()),
                reinterpret_cast<const uint8_t*>(plain.constData()));
    return QString::fromLatin1(cipher.toBase64());
}

QString Security::decrypt(const QString& text) {
    if (isBlank(text)) return QStringLiteral("");
    return decrypt(text, settingsKeys());
}

QString Security::decrypt(const QString& text, const Keys& keys) {
    if (isBlank(text)) return QStringLiteral("");
    checkKeys(keys);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) throw DecipherError("an enciphered field needs \"<cipher text>:<IV>\"");
    QStringView rest = QStringView(text).mid(colon + 1);
    const qsizetype next = rest.indexOf(u':');
    if (next >= 0) rest = rest.left(next);  // further pieces are ignored

    const QByteArray cipher = strictBase64(QStringView(text).left(colon), "the cipher text");
    const QByteArray ivBytes = strictBase64(rest, "the IV");
    if (ivBytes.size() != kBlock) throw DecipherError("the IV must be 16 bytes");
    // CBC works on whole blocks, and the padding check below reads the last byte, so empty data
    // must stop here.
    if (cipher.isEmpty() || cipher.size() % kBlock != 0)
        throw DecipherError("the cipher text is not a whole number of blocks");

    aes128_ctx ctx;
    aes128_set_decrypt_key(&ctx, reinterpret_cast<const uint8_t*>(keys.cipherKey.constData()));
    uint8_t iv[kBlock];
    std::memcpy(iv, ivBytes.constData(), kBlock);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), kBlock, iv, cipher.size(),
                reinterpret_cast<uint8_t*>(plain.data()),
                reinterpret_cast<const uint8_t*>(cipher.constData()));

    const int pad = static_cast<unsigned char>(plain.back());
    bool padded = pad >= 1 && pad <= kBlock;
    // Each of the last pad bytes must hold the value pad: an ending of 3, 3, 3 is removed, 1, 3, 3
    // throws.
    for (int i = 1; padded && i <= pad; ++i)
        padded = static_cast<unsigned char>(plain[plain.size() - i]) == pad;
    if (!padded) throw DecipherError("bad padding after deciphering");
    plain.chop(pad);
    return QString::fromUtf8(plain);
}

QString Security::stringToBase64(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

const Security::Keys& Security::settingsKeys() {
    // Built on the first call and kept for the life of the process. If checkKeys throws, nothing
    // is stored and the next call tries again.
    static const Keys keys = [] {
        const AppSettings& settings = AppSettings::current();
        Keys k{settings.cipherKey.toUtf8(), QByteArray::fromBase64(settings.signingIv.toLatin1())};
        checkKeys(k);
        return k;
    }();
    return keys;
}

}  // namespace app
