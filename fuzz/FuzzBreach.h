#pragma once

#include <cstdio>
#include <cstdlib>

namespace Fuzz
{

// A property the fuzzer checks does not hold: says which, and stops so the fuzzer keeps the input.
[[noreturn]] inline void Breach(const char* fuzzer, const char* what)
{
    std::fprintf(stderr, "%s fuzz: %s\n", fuzzer, what);
    std::abort();
}

} // namespace Fuzz
