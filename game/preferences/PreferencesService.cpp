/*
 * Keeps the stored preferences, the running game and the file in step. The constructor loads the
 * file; attaching the input or the window hook hands over the loaded value at once. Each setter
 * then updates its live target, stops if the stored value is unchanged, and otherwise saves.
 */
#include "game/preferences/PreferencesService.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/AtomicFile.h"

namespace game {

PreferencesService::PreferencesService(std::filesystem::path folder) {
    if (!folder.empty()) {
        file_ = folder / PlayerPreferences::FILE_NAME;
        std::string text, error;
        bool missing = false;
        // A missing file stays silent; other read failures are logged, and the defaults remain.
        if (engine::ReadSmallFile(file_, PlayerPreferences::MAX_FILE_BYTES, text, missing, error))
            preferences_.Read(text, file_.string());
        else if (!missing)
            engine::Log::Warning(error + "; using the default preferences");
    }
    comfort_->step = preferences_.shake;
}

void PreferencesService::AttachInput(engine::InputState* input) {
    input_ = input;
    if (input_) input_->SetMapping(preferences_.controls);
}

void PreferencesService::SetWindowHook(WindowHook hook) {
    windowHook_ = std::move(hook);
    if (windowHook_) windowHook_(preferences_.window);
}

void PreferencesService::SetShake(ShakeStep step) {
    comfort_->step = step;
    if (preferences_.shake == step) return;
    preferences_.shake = step;
    Save();
}

void PreferencesService::SetWindowMode(WindowMode mode) {
    if (preferences_.window == mode) return;
    preferences_.window = mode;
    if (windowHook_) windowHook_(mode);
    Save();
}

void PreferencesService::SetControls(const engine::ControlMapping& mapping) {
    // Applied before the comparison, so an input holding another mapping is brought back even when
    // nothing needs saving.
    if (input_) input_->SetMapping(mapping);
    if (preferences_.controls == mapping) return;
    preferences_.controls = mapping;
    Save();
}

void PreferencesService::ControlsChangedInInput() {
    if (input_) SetControls(input_->mapping());
}

void PreferencesService::ResetControls() {
    SetControls(engine::ControlMapping::Defaults());
}

void PreferencesService::Save() {
    // An empty path means no folder was given.
    if (file_.empty()) return;
    std::string error;
    if (engine::WriteFileAtomically(file_, preferences_.Write(), error)) {
        saveFailure_.clear();
        return;
    }
    // Said once per failing spell, not on every change.
    if (saveFailure_.empty()) engine::Log::Warning("cannot save the preferences: " + error);
    // A non-empty text marks the failing spell; a good write clears it, so the next failure is
    // logged again.
    saveFailure_ = error;
}

}  // namespace game
