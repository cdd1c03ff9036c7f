// libFuzzer entry point: arbitrary bytes through the level pack reader, writer, board builder
// and a few moves.
#include "LevelPackFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzLevelPack(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
