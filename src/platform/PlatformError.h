#pragma once

#include <stdexcept>
#include <string>

namespace Platform
{

// A condition the desktop backend cannot run under (no display, no font, no GL 3.3). The message is
// one line meant for the player; the executable prints it and exits.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Platform
