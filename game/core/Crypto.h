#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The profile cipher: UTF-8 text -> two-key Triple DES (ECB, PKCS#7) under MD5(pass phrase) -> Base64.
// Each call builds a fresh cipher context. The pass phrase comes from ProfileSetting.
class Crypto {
public:
    static std::string Encrypt(std::string_view plainString);
    // The deciphered text, or empty text when the input is not valid Base64 or does not decipher;
    // TryDecrypt tells these apart.
    static std::string Decrypt(std::string_view encryptedString);
    static std::optional<std::string> TryDecrypt(std::string_view encryptedString);

    // Building blocks, exposed for the known-answer tests.
    static std::array<unsigned char, 16> DeriveKey(std::string_view passPhrase);
    static std::string EncryptWithKey(std::string_view plain, const std::array<unsigned char, 16>& key);
    static std::optional<std::string> DecryptWithKey(std::string_view cipher,
                                                     const std::array<unsigned char, 16>& key);
    static std::string Base64Encode(std::string_view bytes);
    // Standard alphabet with "=" padding; anything else (bad length, characters or padding) is refused.
    static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace game
