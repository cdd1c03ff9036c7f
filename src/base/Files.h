#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small POSIX file helpers shared by everything that keeps the player's files.
namespace Base::Files
{

// Closes a file descriptor however the code that uses it ends.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return _fd; }
    // Closes now, reporting the error that a deferred write may only show here.
    int Close();

private:
    int _fd;
};

// Throws std::system_error for errno, with the text "<what> <path>".
[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path);

// Replaces the contents of filePath by text so that a crash or power cut at any moment leaves
// either the old or the new file: the text goes to tempPath (in the same folder), is flushed to the
// disk, renamed over filePath, and the folder is flushed so that the rename itself survives.
// Throws std::system_error when a step fails; the temporary file is then removed.
void WriteAtomically(const std::string& filePath, const std::string& tempPath, std::string_view text);

// The whole contents of the regular file at filePath, at most maxBytes of them. Throws
// std::system_error when the file cannot be read or is not a regular file, and std::system_error
// with std::errc::file_too_large ("<path> is larger than <maxBytes> bytes") when it holds more,
// also when it grows while it is read.
std::string ReadBounded(const std::string& filePath, std::size_t maxBytes);

} // namespace Base::Files
