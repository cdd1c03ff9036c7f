/*
 * Picks the folder for the player's files from the environment, trying one source after another,
 * and creates it when needed. The choice is made afresh on each call, so a changed variable takes
 * effect at the next one.
 */
#include "core/data/AppData.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace Core::Data::AppData
{

namespace
{
// An unset variable and an empty one both come back as an empty string, so callers need only test
// for empty.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder()
{
    std::string home = Variable("HOME");
    if (!home.empty())
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : ".";
}

std::string ChooseFolder()
{
    std::string folder = Variable("TARVEX_DATA_DIR");
    if (!folder.empty())
        return folder;
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    std::string dataHome = Variable("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/')
        return dataHome + "/tarvex";
    return HomeFolder() + "/.local/share/tarvex";
}
} // namespace

std::string DataFolder()
{
    std::string folder = ChooseFolder();
    // The size check spares the root folder: "/data//" becomes "/data", but "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        spdlog::error("Cannot create the data folder {}: {}", folder, error.message());
    return folder;
}

} // namespace Core::Data::AppData
