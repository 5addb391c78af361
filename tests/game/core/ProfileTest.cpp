/*
 * Checks how player progress is kept: PlayerPrefsHelper turns values into text, Crypto turns the
 * text into Base64 cipher text for a key-value store, and GameStatic puts cached properties on
 * top. Tests step in at each layer, for instance by planting raw text in the store and reading it
 * through a property. The store, the applied setting, the caches and the memory of reported damage
 * are shared, so a test that needs a fresh read or a fresh log resets them first. The file tests
 * play a restart by opening a new store on the same path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <latch>
#include <limits>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "support/ProfileFixture.h"
#include "game/core/Crypto.h"
#include "game/core/PlayerPrefKeys.h"

namespace game {
namespace {

using testing::ProfileTest;

TEST_F(ProfileTest, FreshInstallDefaults) {
    struct Row {
        const char* name;
        std::string value;
        std::string expected;
    };
    // These turn each property into text, so that one table can hold every type. Passing a
    // property converts it to the parameter's type, and that conversion is the read under test.
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto i = [](int v) { return std::to_string(v); };
    auto f = [](float v) { return PlayerPrefsHelper::FormatFloat(v); };
    const std::vector<Row> rows = {
        {"COIN", i(GameStatic::COIN), "0"},
        {"HEART", i(GameStatic::HEART), "0"},
        {"IS_UNLIMITED_HEART", b(GameStatic::IS_UNLIMITED_HEART), "false"},
        {"LEVEL", i(GameStatic::LEVEL), "1"},
        {"BONUS_COIN_DAILY", f(GameStatic::BONUS_COIN_DAILY), "0"},
        {"BONUS_COIN_SPINWHEEL", f(GameStatic::BONUS_COIN_SPINWHEEL), "0"},
        {"FREE_SPIN", i(GameStatic::FREE_SPIN), "0"},
        {"SOUND", b(GameStatic::SOUND), "true"},
        {"MUSIC", b(GameStatic::MUSIC), "true"},
        {"VIBRATION", b(GameStatic::VIBRATION), "true"},
        {"CURRENT_SKIN", i(GameStatic::CURRENT_SKIN), "0"},
        {"CURRENT_SKIN_TRY", i(GameStatic::CURRENT_SKIN_TRY), "0"},
        {"CURRENT_SKIN_BEFORE_TRY", i(GameStatic::CURRENT_SKIN_BEFORE_TRY), "0"},
        {"CURRENT_NAME_SKIN", GameStatic::CURRENT_NAME_SKIN.Get(), "a_1"},
        {"ACCUMLATE_COIN", i(GameStatic::ACCUMLATE_COIN), "0"},
        {"TEST_MODE", b(GameStatic::TEST_MODE), "false"},
        {"CUR_LEVEL", i(GameStatic::CUR_LEVEL), "0"},
        {"IS_LOSE_HEART", b(GameStatic::IS_LOSE_HEART), "false"},
        {"CURRENT_TYPE_MAP set", b(GameStatic::CURRENT_TYPE_MAP.has_value()), "false"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.value, row.expected) << row.name;
    EXPECT_EQ(store().Size(), 0u) << "reading defaults writes nothing";
}

TEST_F(ProfileTest, KeysAndConstantsAreSpelledAsSpecified) {
    // These spellings are lookup keys. Correcting one would leave a value saved under the old
    // spelling unfound, so they are pinned letter by letter.
    EXPECT_STREQ(PlayerPrefKeys::KEY_GOLD_REWARD, "user_accumlate_gold");
    EXPECT_STREQ(PlayerPrefKeys::KEY_SPINWHEEL_LAST_DATE_FREE, "spinwhell_last_date_free");
    EXPECT_STREQ(PlayerPrefKeys::KEY_LIMITED_HEART, "user_unlimited_heart");
    EXPECT_STREQ(GameStatic::COIN.key(), "user_data_coin");
    EXPECT_STREQ(GameStatic::TEST_MODE.key(), "user_test_mode");
    // Each layer value is a single bit, 1 << 9, 1 << 10 and 1 << 11, so they can be joined with a
    // bitwise or.
    EXPECT_EQ(GameStatic::LAYER_BALL, 512);
    EXPECT_EQ(GameStatic::LAYER_TERRIAN, 1024);
    EXPECT_EQ(GameStatic::LAYER_ELEMENT, 2048);
    EXPECT_EQ(GameStatic::KEY_TEST_MODE().size(), 14u);
    EXPECT_EQ(GameStatic::KEY_TEST_MODE(), ProfileSetting{}.testModeCode) << "the code is the setting's";
    EXPECT_STREQ(GameStatic::SceneName(GameStatic::SCENE_NAME::SpashScreen), "SpashScreen");
    EXPECT_EQ(static_cast<int>(GameStatic::SCENE_NAME::MainSaga), 3);
    EXPECT_STREQ(GameStatic::TagName(GameStatic::OBJECT_TAG::Terrain), "Terrain");
    std::string error;
    EXPECT_TRUE(ProfileSetting::Validate(ProfileSetting{}, error)) << error;
}

TEST_F(ProfileTest, EveryValueTypeRoundTrips) {
    for (bool v : {true, false}) {
        PlayerPrefsHelper::SetBool("b", v);
        // The default is the opposite of what was stored, so a read that fell back to it could not
        // pass.
        EXPECT_EQ(PlayerPrefsHelper::GetBool("b", !v), v);
    }
    for (int v : {0, 1, -1, 160, -5, INT_MAX, INT_MIN}) {
        PlayerPrefsHelper::SetInt("i", v);
        EXPECT_EQ(PlayerPrefsHelper::GetInt("i", 12345), v);
    }
    // The comparison is exact, so the text must carry enough digits to give back the same float.
    // 123456789, for example, is held as 123456792, and that value has to return.
    for (float v :
         {0.0f, 1.5f, 0.1f, -2.75f, 1e-7f, 3.4028235e38f, -1.17549435e-38f, 1.0f / 3.0f, 123456789.0f}) {
        PlayerPrefsHelper::SetFloat("f", v);
        EXPECT_EQ(PlayerPrefsHelper::GetFloat("f", 99.0f), v) << PlayerPrefsHelper::FormatFloat(v);
    }
    // The empty text matters here: a stored empty string must come back as empty and not be taken
    // for a missing key, which would give the default.
    for (std::string v :
         {std::string(""), std::string("a_1"), std::string("héllo ✓ ünïcode"),
          std::string("{\"Items\":[{\"id\":1}]}"), std::string(5000, 'z'), std::string("3;7;")}) {
        PlayerPrefsHelper::SetString("s", v);
        EXPECT_EQ(PlayerPrefsHelper::GetString("s", "default"), v);
    }
    EXPECT_EQ(PlayerPrefsHelper::GetString("missing", "default"), "default");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("missing", 7), 7);
}

TEST_F(ProfileTest, StoredTextFormsBeforeEnciphering) {
    struct Row {
        std::function<void()> write;
        const char* plain;
    };
    const std::vector<Row> rows = {
        {[] { PlayerPrefsHelper::SetBool("k", true); }, "True"},
        {[] { PlayerPrefsHelper::SetBool("k", false); }, "False"},
        {[] { PlayerPrefsHelper::SetInt("k", -5); }, "-5"},
        {[] { PlayerPrefsHelper::SetFloat("k", 1.5f); }, "1.5"},
        {[] { PlayerPrefsHelper::SetFloat("k", 0.1f); }, "0.1"},
        {[] {
             PlayerPrefsHelper::SetListInt("k", {3, 7});
         },
         "3;7;"},
        {[] { PlayerPrefsHelper::SetString("k", "a_1"); }, "a_1"},
    };
    for (const Row& row : rows) {
        row.write();
        EXPECT_EQ(Crypto::Decrypt(*store().Get("k")), row.plain);
        // Works because enciphering is repeatable: the same text under the same key gives the same
        // stored string each time.
        EXPECT_EQ(*store().Get("k"), Crypto::Encrypt(row.plain));
    }
}

TEST_F(ProfileTest, FloatsDoNotDependOnTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the text the returned pointer refers to.
    std::string saved = previous ? previous : "C";
    bool switched = false;
    // Locale names differ between systems, so several that write a decimal comma are tried and the
    // first installed one is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    }
    PlayerPrefsHelper::SetFloat("f", 2.5f);
    EXPECT_EQ(Crypto::Decrypt(*store().Get("f")), "2.5");
    EXPECT_EQ(PlayerPrefsHelper::GetFloat("f", 0), 2.5f);
    // The value written under the other locale is read once more after switching back, so both
    // directions are covered.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(PlayerPrefsHelper::GetFloat("f", 0), 2.5f);
    if (!switched) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked under the C locale only";
}

TEST_F(ProfileTest, TextParsingRules) {
    struct BoolRow {
        const char* text;
        std::optional<bool> value;
    };
    // Outer white space and letter case are ignored, but only the two words count: "1" and "yes"
    // give no value.
    for (const BoolRow& row : std::vector<BoolRow>{{"True", true},
                                                   {"false", false},
                                                   {" TRUE\n", true},
                                                   {"\tFaLsE ", false},
                                                   {"1", std::nullopt},
                                                   {"yes", std::nullopt},
                                                   {"", std::nullopt}}) {
        EXPECT_EQ(PlayerPrefsHelper::ParseBool(row.text), row.value) << row.text;
    }
    struct IntRow {
        const char* text;
        std::optional<int> value;
    };
    // The whole trimmed text must be a number in range. "12a" does not become 12, and 2147483648,
    // one past the top, gives no value and does not wrap.
    for (const IntRow& row : std::vector<IntRow>{{"42", 42},
                                                 {" -7 ", -7},
                                                 {"2147483647", INT_MAX},
                                                 {"2147483648", std::nullopt},
                                                 {"-2147483648", INT_MIN},
                                                 {"1.5", std::nullopt},
                                                 {"x", std::nullopt},
                                                 {"", std::nullopt},
                                                 {" ", std::nullopt},
                                                 {"12a", std::nullopt}}) {
        EXPECT_EQ(PlayerPrefsHelper::ParseInt(row.text), row.value) << row.text;
    }
    // This text deciphers well but is no number or truth value, so each typed getter must return
    // the default its caller passed.
    PlayerPrefsHelper::SetString("k", "not a number");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("k", 9), 9);
    EXPECT_EQ(PlayerPrefsHelper::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(PlayerPrefsHelper::GetBool("k", true), true);
    PlayerPrefsHelper::SetString("k", " true ");
    EXPECT_EQ(PlayerPrefsHelper::GetBool("k", false), true);
}

TEST_F(ProfileTest, ListForms) {
    PlayerPrefsHelper::SetListInt("l", {3, 7});
    EXPECT_EQ(*store().Get("l"), Crypto::Encrypt("3;7;"));
    EXPECT_EQ(PlayerPrefsHelper::GetListInt("l"), (std::vector<int>{3, 7}));
    // The key held "3;7;" until now, so writing an empty list has to remove the stored entry and
    // not merely skip the write.
    PlayerPrefsHelper::SetListInt("l", {});
    EXPECT_FALSE(PlayerPrefsHelper::HasKey("l")) << "an empty list is never stored";
    EXPECT_TRUE(PlayerPrefsHelper::GetListInt("l").empty());

    struct Row {
        const char* plain;
        std::vector<int> list;
    };
    // Each piece between semicolons is parsed alone, and a piece that is no int is dropped without
    // losing the rest. In ";;5; x;6" the two empty pieces and " x" go, leaving 5 and 6. The last
    // semicolon may be missing, and repeated numbers are kept.
    const std::vector<Row> rows = {
        {";;5; x;6", {5, 6}}, {"", {}},         {";", {}},         {"1", {1}},
        {"1;2", {1, 2}},      {" 4 ;", {4}},    {"abc;-2;", {-2}}, {"99999999999;3;", {3}},
        {"1.5;8;", {8}},      {"0;0;", {0, 0}},
    };
    for (const Row& row : rows) {
        // Written straight to the store, since SetListInt would not produce most of these texts.
        store().Set("l", Crypto::Encrypt(row.plain));
        EXPECT_EQ(PlayerPrefsHelper::GetListInt("l"), row.list) << '"' << row.plain << '"';
    }
}

// Oracle values made with: printf '%s' TEXT | openssl enc -des-ede-ecb -K $(printf '%s' 'rollick!9' |
// openssl md5 -r | cut -d' ' -f1) -nosalt -base64 -A
TEST_F(ProfileTest, KnownAnswersMatchTheOpensslCommandLine) {
    // The key is the MD5 digest of the pass phrase. Its 16 bytes serve two-key triple DES as two
    // halves of 8.
    const auto key = Crypto::DeriveKey("rollick!9");
    const unsigned char expectedKey[16] = {0x07, 0x16, 0x07, 0x24, 0x43, 0x73, 0xaa, 0x4e,
                                           0xe5, 0xac, 0x36, 0x2d, 0x0d, 0xe6, 0xfb, 0x3c};
    EXPECT_TRUE(std::equal(key.begin(), key.end(), expectedKey));
    struct Row {
        std::string plain;
        const char* cipher;
    };
    // Padding is always added, so the empty text still fills one block of 8 bytes, 12 characters
    // in Base64. "12345678" fills a block exactly and gets a second one of padding: 16 bytes, 24
    // characters.
    const std::vector<Row> rows = {
        {"True", "lo3etxAo8Rk="},
        {"False", "1KD6eQdFL6M="},
        {"0", "7Zo5WKbDeak="},
        {"160", "x8F+n35fXVc="},
        {"-5", "9iNcoSz3hXk="},
        {"a_1", "QbE2KAVFvx0="},
        {"3;7;", "tJ+sTEomOgo="},
        {"", "0yz4ViV+Qy0="},
        {"1.5", "pD5TjQL/tfE="},
        {"12345678", "mLET5dhsww/TLPhWJX5DLQ=="},
        {"héllo ✓", "DREoizBq3xDcJekppan6pA=="},
    };
    // Encrypt takes its key from the current setting, so a different pass phrase would fail every
    // row below; stopping here names the cause.
    ASSERT_EQ(ProfileSetting::Current().passPhrase, "rollick!9");
    for (const Row& row : rows) {
        EXPECT_EQ(Crypto::Encrypt(row.plain), row.cipher) << row.plain;
        EXPECT_EQ(Crypto::TryDecrypt(row.cipher), row.plain) << row.plain;
    }
    // Another pass phrase: another key.
    EXPECT_EQ(Crypto::EncryptWithKey("Hello", Crypto::DeriveKey("ABCDEFGHI")), "uHyxjGonKo8=");
}

// When the openssl program is installed the oracle is asked afresh.
TEST_F(ProfileTest, KnownAnswersAgainstALiveOpensslProcess) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the openssl program is not installed (scripts/setup --tests installs it)";
    // Each text is placed between single quotes in a shell command, so none may contain a single
    // quote.
    for (const std::string plain : {"True", "user 42", "héllo ✓ 1234567890"}) {
        const std::string command = "printf '%s' '" + plain +
                                    "' | openssl enc -des-ede-ecb -K 071607244373aa4ee5ac362d0de6fb3c "
                                    "-nosalt -base64 -A 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[256] = {};
        // One read is enough: the longest text is 21 bytes, padded to 24, which gives 32 Base64
        // characters. The byte left over keeps the buffer terminated.
        std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, pipe);
        ::pclose(pipe);
        std::string oracle(buffer, read);
        // Error output is discarded in the command, so an openssl that refuses the cipher shows up
        // only as empty output.
        if (oracle.empty()) GTEST_SKIP() << "this openssl does not offer des-ede-ecb, the profile's cipher";
        EXPECT_EQ(Crypto::Encrypt(plain), oracle) << plain;
    }
}

TEST_F(ProfileTest, DamagedStoredValuesReadAsDefaultAndAreLoggedOnce) {
    // Good Base64 and a whole block, so this one gets past the form checks and fails only when it
    // is deciphered.
    const std::string otherKey = Crypto::EncryptWithKey("5", Crypto::DeriveKey("otherpass"));
    struct Row {
        const char* what;
        std::string stored;
    };
    // The rows fail at different stages. "QUJD" is valid Base64 but holds only 3 bytes, not a
    // block of 8. The truncated cipher keeps 12 of its 24 characters, which hold 9 bytes, again no
    // whole number of blocks.
    const std::vector<Row> rows = {
        {"not Base64", "@@@@"},
        {"bad length", "abc"},
        {"padding in the middle", "ab=cdefg"},
        {"empty", ""},
        {"not a whole block", "QUJD"},
        {"foreign clear text", "12345"},
        {"other pass phrase", otherKey},
        {"truncated cipher", Crypto::Encrypt("12345678").substr(0, 12)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Logging happens once per key, so each row needs a key of its own to get its own warning.
        const std::string key = std::string("k ") + row.what;
        store().Set(key, row.stored);
        warnings_.clear();
        EXPECT_EQ(PlayerPrefsHelper::GetInt(key, 11), 11);
        EXPECT_EQ(PlayerPrefsHelper::GetBool(key, true), true);
        EXPECT_EQ(PlayerPrefsHelper::GetFloat(key, 2.5f), 2.5f);
        EXPECT_EQ(PlayerPrefsHelper::GetString(key, "dflt"), "dflt");
        EXPECT_TRUE(PlayerPrefsHelper::GetListInt(key).empty());
        // Five reads of different types went before this, yet one line is expected. It is an
        // ASSERT because the next line indexes the list.
        ASSERT_EQ(warnings_.size(), 1u) << "logged once however often it is read";
        EXPECT_NE(warnings_[0].find(key), std::string::npos) << warnings_[0];
    }
    // The property has its own default of 1, which must come back here just as the helper's
    // callers get theirs.
    store().Set(GameStatic::LEVEL.key(), "garbage!");
    EXPECT_EQ(GameStatic::LEVEL.Get(), 1);
}

// Each damaged key is logged once, differently damaged or not, and the memory of logged keys is capped.
TEST_F(ProfileTest, DamagedKeysAreRememberedUpToACap) {
    const std::size_t cap = PlayerPrefsHelper::MAX_REPORTED_DAMAGED_KEYS;
    // 40 keys more than can be remembered, so the reads run past the cap.
    for (std::size_t i = 0; i < cap + 40; ++i) store().Set("damaged " + std::to_string(i), "@@@@");
    // The second pass meets the same damage again and must add no line, neither for remembered
    // keys nor for those beyond the cap.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < cap + 40; ++i)
            EXPECT_EQ(PlayerPrefsHelper::GetInt("damaged " + std::to_string(i), 3), 3);
    // Key 0 is already remembered, so a different kind of damage under it must not be logged
    // again.
    store().Set("damaged 0", "!!!!");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("damaged 0", 3), 3);
    EXPECT_EQ(PlayerPrefsHelper::ReportedDamagedKeys(), cap);
    ASSERT_EQ(warnings_.size(), cap + 1)
        << "each remembered key once, then one line that says the rest go unnamed";
    // Keys were read in order, so the last one named is number cap - 1. The quotes are part of the
    // search so that a longer number starting with the same digits cannot match.
    EXPECT_NE(warnings_[cap - 1].find("'damaged " + std::to_string(cap - 1) + "'"), std::string::npos);
    EXPECT_EQ(warnings_[cap].find("'damaged"), std::string::npos) << warnings_[cap];
}

// A race shows only now and then, so the readers meet many times over.
TEST_F(ProfileTest, DamagedKeysReadFromManyThreadsAreLoggedOnceEach) {
    // Exactly as many keys as can be remembered, so the line about unnamed keys does not appear
    // and the counts below can be exact.
    constexpr int KEYS = static_cast<int>(PlayerPrefsHelper::MAX_REPORTED_DAMAGED_KEYS);
    constexpr int THREADS = 8;
    for (int i = 0; i < KEYS; ++i) store().Set("damaged " + std::to_string(i), "@@@@");
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Without this the keys would stay remembered from the attempt before, and the later
        // attempts would have no first read to race for.
        PlayerPrefsHelper::ForgetReportedDamage();
        warnings_.clear();
        // All readers start together and walk the keys in the same order, so they meet on every first read.
        std::latch start(THREADS);
        std::vector<std::thread> readers;
        for (int t = 0; t < THREADS; ++t) {
            // The latch is captured by reference, so every reader has to be joined before the loop
            // body ends.
            readers.emplace_back([&start] {
                start.arrive_and_wait();
                for (int i = 0; i < KEYS; ++i) PlayerPrefsHelper::GetInt("damaged " + std::to_string(i), 0);
            });
        }
        // The counts are read only after all readers have finished, so no thread can still be
        // adding to them.
        for (std::thread& reader : readers) reader.join();
        ASSERT_EQ(PlayerPrefsHelper::ReportedDamagedKeys(), static_cast<std::size_t>(KEYS)) << attempt;
        ASSERT_EQ(warnings_.size(), static_cast<std::size_t>(KEYS))
            << "no key logged twice, attempt " << attempt;
        const std::set<std::string> distinct(warnings_.begin(), warnings_.end());
        // The count alone could hide one key logged twice and another missed; distinct texts rule
        // that out.
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(KEYS));
    }
}

TEST_F(ProfileTest, PassPhraseIsTheSetting) {
    PlayerPrefsHelper::SetInt("k", 5);
    ProfileSetting other;
    other.passPhrase = "abcdefghi";
    ProfileSetting::Apply(other);
    // The entry is still in the store, but it does not decipher under the new key, so it reads
    // like any damaged value.
    EXPECT_EQ(PlayerPrefsHelper::GetInt("k", -1), -1) << "data under one pass phrase reads only under it";
    PlayerPrefsHelper::SetInt("k", 6);
    EXPECT_EQ(*store().Get("k"), Crypto::EncryptWithKey("6", Crypto::DeriveKey("abcdefghi")));
    EXPECT_EQ(PlayerPrefsHelper::GetInt("k", -1), 6);
}

TEST_F(ProfileTest, CachesHideChangesMadeByOtherPaths) {
    GameStatic::COIN = 5;
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PlayerPrefKeys::KEY_COIN, 0), 5) << "the setter writes at once";
    // Goes to the store directly and leaves the property's cache untouched, which is why the
    // property still answers 5.
    PlayerPrefsHelper::DeleteKey(PlayerPrefKeys::KEY_COIN);
    EXPECT_EQ(GameStatic::COIN.Get(), 5) << "the cache still answers";

    EXPECT_EQ(GameStatic::LEVEL.Get(), 1);
    PlayerPrefsHelper::SetInt(PlayerPrefKeys::KEY_LEVEL, 9);
    EXPECT_EQ(GameStatic::LEVEL.Get(), 1) << "the getter filled the cache";

    // Drops the caches but not the store, so the next reads show what is really kept: no coin
    // entry, hence 0, and the level 9 written past the cache.
    GameStatic::ResetForNewProcess();
    EXPECT_EQ(GameStatic::COIN.Get(), 0);
    EXPECT_EQ(GameStatic::LEVEL.Get(), 9);

    GameStatic::COIN += 10;
    GameStatic::COIN -= 3;
    EXPECT_EQ(GameStatic::COIN.Get(), 7);
}

TEST_F(ProfileTest, NameSkinRereadsWhileItsCacheIsEmpty) {
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_1");
    PlayerPrefsHelper::SetString(PlayerPrefKeys::KEY_USER_CURRENT_NAME_SKIN, "b_2");
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "a_1") << "a non-empty cache answers";
    // For this property an empty cache means not loaded yet, so assigning an empty text makes the
    // next Get go to the store.
    GameStatic::CURRENT_NAME_SKIN = "";
    PlayerPrefsHelper::SetString(PlayerPrefKeys::KEY_USER_CURRENT_NAME_SKIN, "c_3");
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "c_3") << "an empty cache re-reads the store";
}

TEST_F(ProfileTest, IncreaseLevel) {
    struct Row {
        int level;
        int start, max;
        bool isReset;
        int expectedLevel, expectedCur;
    };
    // Below the top the level goes up by one, with or without a reset. At 160 it stays, or returns
    // to start when isReset is true. A level already beyond the top, 200, comes back down to 160.
    const std::vector<Row> rows = {
        {160, 1, 160, false, 160, 160}, {160, 1, 160, true, 1, 1},  {159, 1, 160, false, 160, 160},
        {1, 1, 160, false, 2, 2},       {30, 1, 160, true, 31, 31}, {200, 1, 160, false, 160, 160},
    };
    for (const Row& row : rows) {
        GameStatic::LEVEL = row.level;
        // Cleared so that the value checked afterwards can only come from the INCREASE_LEVEL call.
        GameStatic::CUR_LEVEL = 0;
        GameStatic::INCREASE_LEVEL(row.start, row.max, row.isReset);
        EXPECT_EQ(GameStatic::LEVEL.Get(), row.expectedLevel) << row.level << " reset " << row.isReset;
        EXPECT_EQ(GameStatic::CUR_LEVEL, row.expectedCur) << row.level << " reset " << row.isReset;
    }
    GameStatic::SET_LEVEL(81);
    EXPECT_EQ(GameStatic::LEVEL.Get(), 81);
    EXPECT_EQ(GameStatic::CUR_LEVEL, 81);
}

TEST_F(ProfileTest, TrySkinKeepsTheSkinFromBeforeTheFirstTrial) {
    GameStatic::CURRENT_SKIN = 2;
    GameStatic::TrySkin(5);
    EXPECT_EQ(GameStatic::CURRENT_SKIN_BEFORE_TRY.Get(), 2);
    EXPECT_EQ(GameStatic::CURRENT_SKIN_TRY.Get(), 5);
    // The skin on trial is now the current one. If TrySkin simply copied the current skin each
    // time, the next call would record 5 and the player's own skin 2 would be lost.
    GameStatic::CURRENT_SKIN = 5;
    GameStatic::TrySkin(7);
    EXPECT_EQ(GameStatic::CURRENT_SKIN_BEFORE_TRY.Get(), 2);
    EXPECT_EQ(GameStatic::CURRENT_SKIN_TRY.Get(), 7);
}

// Replaces the base fixture's store with one kept in a file, in a directory of its own.
class ProfileFileTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // directory. An old id can come round again, so leftovers are removed before use.
        dir_ = std::filesystem::temp_directory_path() / ("rollick-profile-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        UseStore(std::make_unique<engine::KeyValueStore>(dir_ / engine::KeyValueStore::FILE_NAME));
    }
    void TearDown() override {
        // The store on the file is replaced before its directory is deleted, so no store is left
        // pointing at a removed path.
        UseStore(std::make_unique<engine::KeyValueStore>());
        std::filesystem::remove_all(dir_);
        ProfileTest::TearDown();
    }
    // Acts as a new process would: a new store opened on the same path, then empty caches. Without
    // the reset the properties would answer from memory and the file would not be tested.
    void Restart() {
        UseStore(std::make_unique<engine::KeyValueStore>(dir_ / engine::KeyValueStore::FILE_NAME));
        GameStatic::ResetForNewProcess();
    }
    std::filesystem::path dir_;
};

TEST_F(ProfileFileTest, ValueSurvivesARestartOnceFlushed) {
    GameStatic::COIN = 4321;
    PlayerPrefsHelper::Save();
    Restart();
    EXPECT_EQ(GameStatic::COIN.Get(), 4321);
}

TEST_F(ProfileFileTest, ProfileFileHoldsNoClearTextValues) {
    GameStatic::COIN = 987654;
    GameStatic::HEART = 4321;
    GameStatic::IS_UNLIMITED_HEART = true;
    GameStatic::LEVEL = 77;
    GameStatic::BONUS_COIN_DAILY = 2.75f;
    GameStatic::BONUS_COIN_SPINWHEEL = 1.25f;
    GameStatic::FREE_SPIN = 31;
    GameStatic::SOUND = false;
    GameStatic::MUSIC = false;
    GameStatic::VIBRATION = true;
    GameStatic::CURRENT_SKIN = 23;
    GameStatic::CURRENT_SKIN_TRY = 24;
    GameStatic::CURRENT_SKIN_BEFORE_TRY = 25;
    GameStatic::CURRENT_NAME_SKIN = "skin_zebra";
    GameStatic::ACCUMLATE_COIN = 55555;
    GameStatic::TEST_MODE = true;
    PlayerPrefsHelper::SetString(PlayerPrefKeys::KEY_DATA_LEVEL_PASSED,
                                 "{\"Items\":[{\"id\":1,\"star\":3,\"countPassed\":2}]}");
    PlayerPrefsHelper::SetListInt(PlayerPrefKeys::KEY_USER_UNVIEWED_BALL, {11, 12, 13});
    PlayerPrefsHelper::Save();

    std::ifstream in(dir_ / engine::KeyValueStore::FILE_NAME, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string file = buffer.str();
    // An empty file would pass every search below without proving anything.
    ASSERT_FALSE(file.empty());
    // Short values such as 77 or 31 are not searched for, since two digits can turn up inside
    // Base64 text by chance.
    for (const char* clear : {"987654", "4321", "True", "False", "2.75", "1.25", "skin_zebra", "55555",
                              "Items", "countPassed", "11;12;13", "\"star\""}) {
        EXPECT_EQ(file.find(clear), std::string::npos) << clear << " is in clear text in the profile file";
    }
    // Also covers entries the search above does not name: each must be Base64, a whole number of
    // 8-byte blocks, and readable under the current key.
    for (const auto& [key, stored] : store().Entries()) {
        std::optional<std::string> bytes = Crypto::Base64Decode(stored);
        ASSERT_TRUE(bytes) << key;
        EXPECT_EQ(bytes->size() % 8, 0u) << key;
        EXPECT_TRUE(Crypto::TryDecrypt(stored)) << key;
    }
    Restart();
    EXPECT_EQ(GameStatic::CURRENT_NAME_SKIN.Get(), "skin_zebra");
    EXPECT_EQ(GameStatic::BONUS_COIN_DAILY.Get(), 2.75f);
    EXPECT_EQ(GameStatic::TEST_MODE.Get(), true);
}

// A value damaged inside a profile file whose checksum holds is read from the save before, where it
// is good there, put back so the next saves keep it, and logged once; with no good one it reads as the
// default and is logged too.
TEST_F(ProfileFileTest, DamagedValueIsReadFromTheBackupWhereItIsGoodThere) {
    // 12 of the 24 characters, which decode to 9 bytes and so cannot be whole cipher blocks.
    const std::string badCipher = Crypto::Encrypt("12345678").substr(0, 12);
    struct Row {
        const char* what;
        std::string stored;
    };
    // The last two rows decipher without trouble and fail only as numbers, so the fallback to the
    // previous save must also cover values that do not parse.
    const std::vector<Row> rows = {
        {"not Base64", "@@@@"},
        {"not canonical Base64", "AB=="},
        {"does not decipher", badCipher},
        {"text where a number belongs", Crypto::Encrypt("abc")},
        {"a number past 32 bits", Crypto::Encrypt("99999999999")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        // Each row damages the same two keys again, so they must be forgotten or the later rows
        // would log nothing.
        PlayerPrefsHelper::ForgetReportedDamage();
        GameStatic::COIN = 120;
        GameStatic::LEVEL = 9;
        PlayerPrefsHelper::Save();
        // The first save holds 120 and the second 130. The third, made below with the damage in
        // it, leaves the second as the backup, so 130 must come back and not 120.
        GameStatic::COIN = 130;
        PlayerPrefsHelper::Save();
        // The damage is inside a file that loads: its checksum is made over the damaged value.
        store().Set(GameStatic::COIN.key(), row.stored);
        store().Set(GameStatic::LEVEL.key(), row.stored);
        PlayerPrefsHelper::Save();
        Restart();
        warnings_.clear();
        EXPECT_EQ(GameStatic::COIN.Get(), 130) << "the previous save's value, not the default";
        EXPECT_EQ(GameStatic::LEVEL.Get(), 9);
        // This read goes past the property's cache to the store, and it must add no third warning.
        EXPECT_EQ(PlayerPrefsHelper::GetInt(GameStatic::COIN.key(), 0), 130);
        ASSERT_EQ(warnings_.size(), 2u) << "each key logged once";
        EXPECT_NE(warnings_[0].find("user_data_coin"), std::string::npos) << warnings_[0];
        EXPECT_NE(warnings_[0].find("previous save"), std::string::npos) << warnings_[0];
        // Put back: two more saves rotate the backup, and the value is still there.
        GameStatic::HEART = 3;
        PlayerPrefsHelper::Save();
        GameStatic::HEART = 4;
        PlayerPrefsHelper::Save();
        // Both the file and its backup have been written since the damage was found, so 130 can
        // now come only from the value that was put back.
        Restart();
        EXPECT_EQ(GameStatic::COIN.Get(), 130);
        EXPECT_EQ(GameStatic::LEVEL.Get(), 9);
    }
    // Damaged in both files: the default, logged.
    store().Set(GameStatic::COIN.key(), Crypto::Encrypt("abc"));
    // The next save turns this one into the backup, so in the end neither file holds a number for
    // the key.
    PlayerPrefsHelper::Save();
    store().Set(GameStatic::COIN.key(), Crypto::Encrypt("x"));
    PlayerPrefsHelper::Save();
    Restart();
    // The last row of the loop has already reported this key, so without forgetting it no warning
    // would appear.
    PlayerPrefsHelper::ForgetReportedDamage();
    warnings_.clear();
    EXPECT_EQ(GameStatic::COIN.Get(), 0);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("using the default"), std::string::npos) << warnings_[0];
}

// Stored numbers outside a property's range read as the nearest end of it, logged once; counts
// saturate instead of wrapping.
TEST_F(ProfileTest, StoredNumbersAreClampedToTheirRanges) {
    struct Row {
        const char* stored;
        int level;
        int coin;
    };
    // A level is held to 1 through 160, while coins run from 0 to the largest int. So "161" gives
    // level 160 but stays 161 as coins, and "-7" is raised to 1 and 0.
    const std::vector<Row> rows = {
        {"0", 1, 0}, {"-7", 1, 0}, {"2147483647", 160, 2147483647}, {"161", 160, 161}, {"-2147483648", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // The properties would otherwise answer with the row before, from their caches.
        GameStatic::ResetForNewProcess();
        PlayerPrefsHelper::ForgetReportedDamage();
        store().Set(GameStatic::LEVEL.key(), Crypto::Encrypt(row.stored));
        store().Set(GameStatic::COIN.key(), Crypto::Encrypt(row.stored));
        warnings_.clear();
        EXPECT_EQ(GameStatic::LEVEL.Get(), row.level);
        EXPECT_EQ(GameStatic::COIN.Get(), row.coin);
        // Each comparison counts as 0 or 1, one warning for each value that had to be moved. "0"
        // gives one, for the level alone, and "-7" gives two.
        const std::size_t expected = (row.level != std::atoi(row.stored)) + (row.coin != std::atoi(row.stored));
        EXPECT_EQ(warnings_.size(), expected);
        for (const std::string& warning : warnings_) EXPECT_NE(warning.find("outside"), std::string::npos) << warning;
    }
    GameStatic::ResetForNewProcess();
    // 1e39 is written like an ordinary number but lies above the largest float, about 3.4e38, so
    // it is refused along with the named non-finite values.
    for (const char* notFinite : {"nan", "NaN", "inf", "-Infinity", "1e39"}) {
        SCOPED_TRACE(notFinite);
        EXPECT_EQ(PlayerPrefsHelper::ParseFloat(notFinite), std::nullopt);
    }
    store().Set(GameStatic::BONUS_COIN_DAILY.key(), Crypto::Encrypt("nan"));
    // Unlike "nan" this is a finite float, so it is parsed and then brought down to the top of the
    // range, 5, instead of giving the default.
    store().Set(GameStatic::BONUS_COIN_SPINWHEEL.key(), Crypto::Encrypt("1e30"));
    EXPECT_EQ(GameStatic::BONUS_COIN_DAILY.Get(), 0.0f);
    EXPECT_EQ(GameStatic::BONUS_COIN_SPINWHEEL.Get(), 5.0f);
    // A level read as 160 unlocks no 161st, and an overflowing count stays at its top.
    store().Set(GameStatic::LEVEL.key(), Crypto::Encrypt("2147483647"));
    // Has to come after the write to the store, so that INCREASE_LEVEL reads the planted number
    // and not a cached level.
    GameStatic::ResetForNewProcess();
    GameStatic::INCREASE_LEVEL(GameStatic::START_LEVEL, GameStatic::MAX_LEVEL, false);
    EXPECT_EQ(GameStatic::LEVEL.Get(), 160);
    EXPECT_EQ(GameStatic::CUR_LEVEL, 160);
    GameStatic::COIN = INT_MAX - 1;
    GameStatic::COIN += 10;
    EXPECT_EQ(GameStatic::COIN.Get(), INT_MAX);
    // Taking away INT_MIN means adding 2147483648, which no int can hold; the count must stay at
    // its top and not wrap to a negative number.
    GameStatic::COIN -= INT_MIN;
    EXPECT_EQ(GameStatic::COIN.Get(), INT_MAX);
    GameStatic::HEART = 2;
    // 2 - 5 is kept as -3: the range is applied to numbers read from the store, not to what code
    // assigns.
    GameStatic::HEART -= 5;
    EXPECT_EQ(GameStatic::HEART.Get(), -3) << "what the economy sets is its own to keep in range";
}

}  // namespace
}  // namespace game
