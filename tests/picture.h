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

// The character that a cell of a picture of 8 x 16 cells shows, read back
// by its glyph: ' ' for a blank cell, '?' for pixels that are no character
// of the font. Its colour is set when the cell is not blank.
char cellChar(const Picture& p, int column, int row, int* colour = nullptr);
// The characters of `length` cells from (column, row) on.
std::string cellText(const Picture& p, int column, int row, int length);

}  // namespace mdstest
