#pragma once

#include <string>

namespace game {

// Settings of the enciphered profile. The defaults below are the shipped values and the only place
// they are written down; each field given in "profileSetting" of assets/settings/SystemSettingInstaller.json
// overrides its default (the shipped file gives none). Data written under one pass phrase can only be
// read back under the same one, so an override that fails Validate stops the game from starting
// rather than falling back to the default.
struct ProfileSetting {
    // 9 ASCII characters; its MD5 digest is the Triple DES key.
    std::string passPhrase = "rollick!9";
    // 14 decimal digits typed on the daily reward screen to switch developer test mode on.
    std::string testModeCode = "20261223140501";

    // The setting in force for the process (the profile is process-wide, like GameStatic).
    static const ProfileSetting& Current();
    // Puts a setting in force; the cipher uses the new pass phrase from the next call on.
    static void Apply(const ProfileSetting& setting);
    // Whether a setting has the required shape; `error` names the field.
    static bool Validate(const ProfileSetting& setting, std::string& error);
};

}  // namespace game
