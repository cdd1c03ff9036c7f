/*
 * Moves RGBA pixels between the GL back buffer, an Image in memory and PNG files. Image rows run
 * from the top with no padding, so every function here works with a stride of Size.x * 4 bytes.
 */
#include "platform/Screenshot.h"

#include "platform/GlApi.h"

#include <cstddef>
#include <stb_image.h>
#include <stb_image_write.h>

namespace Platform
{

glm::u8vec4 Image::At(int x, int y) const
{
    // Four bytes a pixel, row after row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92. Nothing checks the range, so x and y must lie inside Size.
    const auto index =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(Size.x) + static_cast<std::size_t>(x)) * 4;
    return {Pixels[index], Pixels[index + 1], Pixels[index + 2], Pixels[index + 3]};
}

Image ReadBackBuffer(glm::ivec2 size)
{
    Image image;
    image.Size = size;
    const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    const auto rows = static_cast<std::size_t>(size.y);
    std::vector<std::uint8_t> bottomUp(rowBytes * rows);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom.
    image.Pixels.resize(bottomUp.size());
    for (std::size_t row = 0; row < rows; ++row)
    {
        // With 3 rows, row 0 of the image comes from row 2 of the buffer, and row 2 from row 0.
        const auto source = bottomUp.begin() + static_cast<std::ptrdiff_t>((rows - 1 - row) * rowBytes);
        std::copy(source, source + static_cast<std::ptrdiff_t>(rowBytes),
                  image.Pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
    }
    return image;
}

bool WritePng(const std::string& path, const Image& image)
{
    return stbi_write_png(path.c_str(), image.Size.x, image.Size.y, 4, image.Pixels.data(),
                          image.Size.x * 4) != 0;
}

Image ReadPng(const std::string& path)
{
    Image image;
    int channels = 0;
    // The last argument forces RGBA whatever the file holds; `channels` only receives the file's
    // own count.
    stbi_uc* data = stbi_load(path.c_str(), &image.Size.x, &image.Size.y, &channels, 4);
    if (data == nullptr)
    {
        image.Size = {0, 0};
        return image;
    }
    image.Pixels.assign(data, data + static_cast<std::ptrdiff_t>(image.Size.x) * image.Size.y * 4);
    stbi_image_free(data);
    return image;
}

} // namespace Platform
