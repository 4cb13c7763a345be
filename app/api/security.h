#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// The symmetric cipher shared with the API: AES-128-CBC with PKCS#7 padding under the cipher key
// of the settings. It signs the "ios_token" header and deciphers the fields the API sends
// enciphered ("<base64 cipher text>:<base64 IV>").
class Security {
public:
    // The key and IV come from the settings file; they must equal the server's.
    struct Keys {
        QByteArray cipherKey;  // 16 bytes
        QByteArray signingIv;  // 16 bytes
    };

    // A blank text comes back unchanged; any other text is enciphered with the signing IV and
    // returned as the base64 text of the cipher text alone.
    static QString encrypt(const QString& text);
    static QString encrypt(const QString& text, const Keys& keys);

    // A blank text gives the empty text. Anything that is not a valid enciphered field throws
    // DecipherError. Malformed UTF-8 in the plain text becomes the replacement character.
    static QString decrypt(const QString& text);
    static QString decrypt(const QString& text, const Keys& keys);

    static QString stringToBase64(const QString& text);

    // The keys of the loaded settings, checked once.
    static const Keys& settingsKeys();
};

}  // namespace app
