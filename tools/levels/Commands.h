#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace Tools::Levels
{

// Runs tarvex-levels with its arguments (without the program name): validate, solve, show,
// play or generate, each with --help. Results and the usage asked for go to out, faults to err as
// one line each; play reads its swipes from in. Returns the exit status: 0 for success, 1 when a
// level or file fails, 2 for a wrong command line (with the fault and the usage on err).
int RunCommand(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace Tools::Levels
