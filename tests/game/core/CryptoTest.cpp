/*
 * Checks that Base64 decoding accepts only the exact text an encoder would produce, padding
 * included, and that decoding undoes encoding.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/Crypto.h"

namespace game {
namespace {

TEST(CryptoBase64, ReadsOnlyTheCanonicalForm) {
    struct Row {
        const char* text;
        std::optional<std::string> bytes;
    };
    // An empty optional means the text must be refused. Empty text is not such a case: it is valid
    // and decodes to zero bytes.
    const Row rows[] = {
        {"", std::string()},
        {"AA==", std::string(1, '\0')},
        {"QQ==", std::string("A")},
        {"QUI=", std::string("AB")},
        {"QUJD", std::string("ABC")},
        {"AB==", std::nullopt},  // bits past the last byte set
        {"QR==", std::nullopt},
        {"QUJ=", std::nullopt},
        {"QU=D", std::nullopt},
        {"Q===", std::nullopt},
        {"QUJ", std::nullopt},
        {"QU I", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Crypto::Base64Decode(row.text), row.bytes);
    }
    for (const std::string bytes : {"", "x", "xy", "xyz", "\xff\x00\x80"})
        EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(bytes)), bytes);
}

}  // namespace
}  // namespace game
