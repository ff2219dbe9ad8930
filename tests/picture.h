// A picture file read back with libpng, for the tests of the graphics
// screen and of the drawing programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mdstest {

struct Picture {
  bool ok = false;
  int width = 0, height = 0;
  int depth = 0;       // bits per pixel
  bool paletted = false;
  std::vector<std::uint8_t> palette;  // red, green, blue of each entry
  std::vector<std::uint8_t> pixels;   // palette indexes, row by row

  int at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

Picture readPicture(const std::string& path);

}  // namespace mdstest
