/*
 * Turns text into enciphered Base64 and back. Encrypt and TryDecrypt derive the key from the
 * current pass phrase at each call, so a changed phrase takes effect on the next one. Both
 * directions share RunCipher, and failures travel up as nullopt until EncryptWithKey or Decrypt
 * turns them into empty text.
 */
#include "game/core/Crypto.h"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>

#include "game/core/ProfileSetting.h"

namespace game {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Decoding value of a Base64 character, or -1.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::string> RunCipher(std::string_view input, const std::array<unsigned char, 16>& key,
                                     bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    // Two-key Triple DES: a 16-byte key used as parts one, two, one.
    if (EVP_CipherInit_ex(context.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) !=
        1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(context.get(), 1);
    // Padding adds 1 to 8 bytes, so 5 bytes become 8 and 8 bytes become 16; the spare 16 covers
    // this, and the resize below cuts the rest.
    std::string output(input.size() + 16, '\0');
    int written = 0, finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // When enciphering, this writes the padded last block; when deciphering, it checks and strips
    // the padding, and fails if that is malformed.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) return std::nullopt;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

// An MD5 digest is 16 bytes long, which fills the two-part key exactly.
std::array<unsigned char, 16> Crypto::DeriveKey(std::string_view passPhrase) {
    std::array<unsigned char, 16> key{};
    unsigned int size = 0;
    EVP_Digest(passPhrase.data(), passPhrase.size(), key.data(), &size, EVP_md5(), nullptr);
    return key;
}

std::string Crypto::EncryptWithKey(std::string_view plain, const std::array<unsigned char, 16>& key) {
    std::optional<std::string> cipher = RunCipher(plain, key, true);
    // Empty text can only mean failure here, since even an empty input enciphers to one full block
    // of padding.
    return cipher ? Base64Encode(*cipher) : std::string();
}

std::optional<std::string> Crypto::DecryptWithKey(std::string_view cipher,
                                                  const std::array<unsigned char, 16>& key) {
    std::optional<std::string> bytes = Base64Decode(cipher);
    // Cipher text is a whole number of 8-byte blocks and at least one, so other lengths are
    // refused before the cipher runs.
    if (!bytes || bytes->empty() || bytes->size() % 8 != 0) return std::nullopt;
    return RunCipher(*bytes, key, false);
}

std::string Crypto::Encrypt(std::string_view plainString) {
    return EncryptWithKey(plainString, DeriveKey(ProfileSetting::Current().passPhrase));
}

std::optional<std::string> Crypto::TryDecrypt(std::string_view encryptedString) {
    return DecryptWithKey(encryptedString, DeriveKey(ProfileSetting::Current().passPhrase));
}

std::string Crypto::Decrypt(std::string_view encryptedString) {
    return TryDecrypt(encryptedString).value_or("");
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    // The extra byte holds the terminating zero that EVP_EncodeBlock writes: 8 bytes need 12
    // characters plus 1, and the resize drops it again.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int size =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(size));
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // Only the counted padding is skipped, so a "=" anywhere earlier is refused like any other
    // foreign character.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (Base64Value(text[i]) < 0) return std::nullopt;
    // The stored form is canonical: bits a padded group leaves unused are zero ("AB==" is not "AA==").
    if (padding == 1 && (Base64Value(text[text.size() - 2]) & 0x3) != 0) return std::nullopt;
    if (padding == 2 && (Base64Value(text[text.size() - 3]) & 0xf) != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        for (int j = 0; j < 4; ++j) v[j] = text[i + j] == '=' ? 0 : Base64Value(text[i + j]);
        // Four 6-bit values make 24 bits: "TWFu" gives 19, 22, 5 and 46, which split into the
        // bytes of "Man".
        std::uint32_t group = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>((group >> 16) & 0xff));
        out.push_back(static_cast<char>((group >> 8) & 0xff));
        out.push_back(static_cast<char>(group & 0xff));
    }
    // Each "=" was decoded as zero bits, leaving one surplus byte: "TWE=" yields three bytes and
    // keeps the two of "Ma".
    out.resize(out.size() - padding);
    return out;
}

}  // namespace game
