#pragma once

#include "app/Options.h"

namespace App
{

// Runs the game as the options say; returns the process exit code. A condition the game cannot
// run under (no display, no font, no OpenGL 3.3) is one line on stderr and exit code 1.
int Run(const Options& options);

} // namespace App
