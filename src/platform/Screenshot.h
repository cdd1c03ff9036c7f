#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Platform
{

// An RGBA image, 8 bits a channel, rows from the top.
struct Image
{
    glm::ivec2 Size{0};
    std::vector<std::uint8_t> Pixels;

    // The pixel at (x, y) from the top left, each channel 0..255.
    glm::u8vec4 At(int x, int y) const;
};

// Reads the current back buffer (call before swapping).
Image ReadBackBuffer(glm::ivec2 size);
// Writes a PNG; false (and a log line) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
// Reads a PNG back (for the image tests); an empty image when it cannot.
Image ReadPng(const std::string& path);

} // namespace Platform
