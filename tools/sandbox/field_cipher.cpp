/*
 * Turns plain text into enciphered fields, either one value at a time or wherever a mark stands in
 * a body. The constructor decodes the IV and checks both sizes, so encipher can hand the raw bytes
 * to nettle without checking again; encipherMarks calls encipher for each complete mark.
 */
#include "tools/sandbox/field_cipher.h"

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>

#include <stdexcept>
#include <vector>

namespace sandbox {
namespace {

std::string toBase64(const std::string& bytes) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(reinterpret_cast<char*>(out.data()), bytes.size(),
                      reinterpret_cast<const uint8_t*>(bytes.data()));
    return out;
}

std::string fromBase64(const std::string& text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // The macro gives an upper bound; the decoder reports the real length, and the string is cut
    // to it below.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&ctx)) {
        throw std::invalid_argument("the cipher IV is not base64");
    }
    out.resize(length);
    return out;
}

}  // namespace

FieldCipher::FieldCipher(std::string key, const std::string& ivBase64)
    : m_key(std::move(key)), m_iv(fromBase64(ivBase64)), m_ivBase64(ivBase64) {
    if (m_key.size() != AES128_KEY_SIZE) throw std::invalid_argument("the cipher key must be 16 bytes");
    if (m_iv.size() != AES_BLOCK_SIZE) throw std::invalid_argument("the cipher IV must be 16 bytes");
}

std::string FieldCipher::encipher(const std::string& plain) const {
    std::string padded = plain;
    // The pad is 1 to 16 bytes, each holding the pad length: 20 bytes get 12 more, while 16 bytes
    // or an empty text get a whole extra block.
    const size_t pad = AES_BLOCK_SIZE - plain.size() % AES_BLOCK_SIZE;
    padded.append(pad, static_cast<char>(pad));
    aes128_ctx ctx;
    aes128_set_encrypt_key(&ctx, reinterpret_cast<const uint8_t*>(m_key.data()));
    // cbc_encrypt overwrites the IV it is given, so it works on a copy; every call then starts
    // from the same IV, and equal texts give equal results.
    std::vector<uint8_t> iv(m_iv.begin(), m_iv.end());
    std::string cipher(padded.size(), '\0');
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(aes128_encrypt), AES_BLOCK_SIZE, iv.data(),
                padded.size(), reinterpret_cast<uint8_t*>(cipher.data()),
                reinterpret_cast<const uint8_t*>(padded.data()));
    return toBase64(cipher) + ":" + m_ivBase64;
}

void FieldCipher::encipherMarks(std::string& body) const {
    static const std::string open = "{{cipher:";
    for (auto pos = body.find(open); pos != std::string::npos; pos = body.find(open, pos)) {
        const auto end = body.find("}}", pos + open.size());
        // A mark that is never closed stays in the body as it is.
        if (end == std::string::npos) return;
        const std::string enciphered = encipher(body.substr(pos + open.size(), end - pos - open.size()));
        body.replace(pos, end + 2 - pos, enciphered);
        // The search goes on behind the inserted text, so that text is not scanned for marks.
        pos += enciphered.size();
    }
}

}  // namespace sandbox
