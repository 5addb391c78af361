/*
 * Keeps the one setting record of the process and checks the shape of candidate records. Apply
 * overwrites the record in place, so a reference obtained earlier from Current shows the new
 * values; it does not call Validate itself.
 */
#include "game/core/ProfileSetting.h"

#include <algorithm>

namespace game {

namespace {
ProfileSetting& Slot() {
    static ProfileSetting setting;
    return setting;
}
}  // namespace

const ProfileSetting& ProfileSetting::Current() {
    return Slot();
}

void ProfileSetting::Apply(const ProfileSetting& setting) {
    Slot() = setting;
}

bool ProfileSetting::Validate(const ProfileSetting& setting, std::string& error) {
    const std::string& phrase = setting.passPhrase;
    // A space passes, while control characters, DEL and the bytes of non-ASCII text fail.
    if (phrase.size() != 9 ||
        !std::all_of(phrase.begin(), phrase.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) {
        error = "passPhrase: must be 9 printable ASCII characters";
        return false;
    }
    const std::string& code = setting.testModeCode;
    if (code.size() != 14 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = "testModeCode: must be 14 decimal digits";
        return false;
    }
    return true;
}

}  // namespace game
