/*
 * Points process-wide state at objects the fixture owns, then unhooks it before the fixture is
 * destroyed. A derived fixture with its own SetUp or TearDown must still call these, setup first
 * and teardown last, as ServiceTest does.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProfileSetting.h"

namespace game::testing {

// A fresh in-memory profile for each test, the shipped profile setting, empty caches and a captured log.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<engine::KeyValueStore>();
        PlayerPrefsHelper::SetStore(store_.get());
        ProfileSetting::Apply(ProfileSetting{});
        GameStatic::ResetForNewProcess();
        PlayerPrefsHelper::ForgetReportedDamage();
        // Installed last, so anything the resets above log goes to the earlier sink and stays out
        // of warnings_.
        previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) warnings_.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink's lambda captures this, so it must not outlive the fixture.
        engine::Log::SetSink(previousSink_);
        // store_ is freed only after TearDown, with the fixture, so the helper gives up its raw
        // pointer here.
        PlayerPrefsHelper::SetStore(nullptr);
        GameStatic::ResetForNewProcess();
        ProfileSetting::Apply(ProfileSetting{});
    }
    engine::KeyValueStore& store() { return *store_; }
    // Takes ownership and frees the former store, so references from store() go stale. The
    // GameStatic reset is left to the caller.
    void UseStore(std::unique_ptr<engine::KeyValueStore> store) {
        store_ = std::move(store);
        PlayerPrefsHelper::SetStore(store_.get());
    }

    std::unique_ptr<engine::KeyValueStore> store_;
    engine::Log::Sink previousSink_;
    std::vector<std::string> warnings_;
};

}  // namespace game::testing
