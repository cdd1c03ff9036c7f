#pragma once

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace ViewTest
{

// A folder of the running test's own under the system's temporary folder, empty at first (not made
// until something writes there) and removed with everything in it when the object goes.
class TempFolder
{
public:
    explicit TempFolder(const std::string& prefix = "tarvex-view")
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            prefix + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

} // namespace ViewTest
