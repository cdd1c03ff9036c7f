/*
 * Replaces a file's content by writing the text to a temporary file, flushing and closing it, and
 * renaming it over the target, so the target is never seen half written. A failed step throws
 * std::system_error built from errno, after which the temporary file is removed and the error
 * passed on. Both paths must lie on one filesystem, as rename cannot cross to another.
 */
#include "core/data/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Core::Data::Files
{

FileDescriptor::~FileDescriptor()
{
    if (_fd >= 0)
        ::close(_fd);
}

int FileDescriptor::Close()
{
    // The member becomes -1 before close runs, so the destructor cannot close the same number
    // again, even if this close fails.
    return ::close(std::exchange(_fd, -1));
}

void ThrowErrno(const std::string& what, const std::string& path)
{
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

namespace
{

void WriteThrough(const std::string& filePath, const std::string& tempPath, std::string_view text)
{
    if (::unlink(tempPath.c_str()) != 0 && errno != ENOENT)
        ThrowErrno("cannot delete", tempPath);
    FileDescriptor file(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        ThrowErrno("cannot create", tempPath);
    while (!text.empty())
    {
        ssize_t written = ::write(file.Get(), text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            ThrowErrno("cannot write", tempPath);
        // write may accept only part of the text; the loop continues with the rest.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // Without this flush before the rename, a crash could leave the target name on incomplete
    // data.
    if (::fsync(file.Get()) != 0)
        ThrowErrno("cannot flush", tempPath);
    if (file.Close() != 0)
        ThrowErrno("cannot close", tempPath);
    if (::rename(tempPath.c_str(), filePath.c_str()) != 0)
        ThrowErrno("cannot replace " + filePath + " by", tempPath);
}

} // namespace

void WriteAtomically(const std::string& filePath, const std::string& tempPath, std::string_view text)
{
    try
    {
        WriteThrough(filePath, tempPath, text);
    }
    catch (const std::system_error&)
    {
        std::error_code ignored;
        // The error-code overload keeps a failed removal from replacing the exception being
        // rethrown.
        std::filesystem::remove(tempPath, ignored);
        throw;
    }
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename has happened; a folder that cannot be flushed still holds the whole new file.
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

} // namespace Core::Data::Files
