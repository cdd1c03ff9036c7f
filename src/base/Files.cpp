/*
 * Reads and replaces whole files through raw POSIX calls, turning each failure that matters into a
 * std::system_error that carries errno. Writing goes through a temporary file that takes the
 * target's name only after its bytes are flushed and closed, so a failed step before that leaves
 * the old file in place. Reading measures the open file first and counts again while it reads.
 * Both hold their descriptors in a small owner, so a throw in the middle still closes them.
 */
#include "base/Files.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Base::Files
{

FileDescriptor::~FileDescriptor()
{
    if (_fd >= 0)
        ::close(_fd);
}

int FileDescriptor::Close()
{
    // The member becomes -1 before the close runs, so the destructor won't close the same number
    // again, even when this close reports an error.
    return ::close(std::exchange(_fd, -1));
}

// Reads errno when it runs, so no other system call or cleanup may come between the failure and
// this call.
void ThrowErrno(const std::string& what, const std::string& path)
{
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

namespace
{

void WriteThrough(const std::string& filePath, const std::string& tempPath, std::string_view text)
{
    // A leftover temporary file goes first, so the open below creates a new one instead of writing
    // through an old link. ENOENT is the normal case.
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
        // A write may take only part of the text: if 4 of 10 bytes went out, the next round offers
        // the other 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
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
        // The non-throwing remove keeps the original error as the one the caller sees.
        std::error_code ignored;
        std::filesystem::remove(tempPath, ignored);
        throw;
    }
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename has happened; a folder that cannot be flushed still holds the whole new file.
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

std::string ReadBounded(const std::string& filePath, std::size_t maxBytes)
{
    FileDescriptor file(::open(filePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno("cannot open", filePath);
    struct stat info
    {
    };
    if (::fstat(file.Get(), &info) != 0)
        ThrowErrno("cannot read", filePath);
    if (!S_ISREG(info.st_mode))
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                filePath + " is not a file");
    auto tooLarge = [&]
    {
        return std::system_error(std::make_error_code(std::errc::file_too_large),
                                 filePath + " is larger than " + std::to_string(maxBytes) + " bytes");
    };
    // Rejects a large file before any of it is read; a size of exactly maxBytes passes.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw tooLarge();
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;)
    {
        ssize_t got = ::read(file.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno("cannot read", filePath);
        if (got == 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
        // The file may have grown since it was measured.
        if (text.size() > maxBytes)
            throw tooLarge();
    }
    return text;
}

} // namespace Base::Files
