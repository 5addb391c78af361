#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Resources.h"

namespace testing_support {

// An assets folder of the test's own, named by process, suite and test so that parallel runs never
// share one, removed afterwards; each Write replaces a file and drops the cache, so one folder
// serves a whole table of files.
class TempAssets {
public:
    TempAssets()
        : root_(std::filesystem::temp_directory_path() /
                ("rollick-assets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          resources_((std::filesystem::create_directories(root_), root_)) {}
    ~TempAssets() { std::filesystem::remove_all(root_); }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
        resources_.ClearCache();
    }
    engine::Resources& resources() { return resources_; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    engine::Resources resources_;
};

}  // namespace testing_support
