#pragma once

#include <optional>
#include <string>

namespace sandbox {

// Enciphers fields as the institute's server sends them: AES-128-CBC with PKCS#7 padding under the
// app's cipher key and IV, written "<base64 cipher text>:<base64 IV>".
class FieldCipher {
public:
    // `key` is 16 bytes of text; `ivBase64` is the IV in base64 (16 bytes). Throws
    // std::invalid_argument when either has the wrong size.
    FieldCipher(std::string key, const std::string& ivBase64);

    std::string encipher(const std::string& plain) const;

    // Replaces every "{{cipher:TEXT}}" in `body` by TEXT enciphered; TEXT ends at the first "}}".
    void encipherMarks(std::string& body) const;

private:
    std::string m_key;
    std::string m_iv;
    std::string m_ivBase64;
};

}  // namespace sandbox
