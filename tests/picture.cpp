/*
 * Reads a PNG into a Picture and recognises text in it by matching 8 x 16 pixel cells against the
 * font's glyphs. readPicture passes an empty Picture through readInto to readRows, which sets ok
 * last, so a failure on the way leaves it false. The cell functions then need only the pixels.
 */
#include "picture.h"

#include <cstdio>
#include <png.h>

#include "platform/font.h"

namespace mdstest {
namespace {

void readRows(png_structp png, png_infop info, Picture& p) {
  png_read_info(png, info);
  p.width = static_cast<int>(png_get_image_width(png, info));
  p.height = static_cast<int>(png_get_image_height(png, info));
  p.depth = png_get_bit_depth(png, info);
  p.paletted = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  // One palette index a byte, whatever the depth.
  png_set_packing(png);
  png_colorp pal = nullptr;
  int n = 0;
  if (png_get_PLTE(png, info, &pal, &n))
    for (int i = 0; i < n; ++i) p.palette.insert(p.palette.end(), {pal[i].red, pal[i].green, pal[i].blue});
  p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y)
    png_read_row(png, p.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width), nullptr);
  png_read_end(png, nullptr);
  p.ok = true;
}

void readInto(const std::string& path, Picture& p) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error inside readRows jumps back here with a nonzero value, so control goes to the
  // clean-up with ok still false.
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    readRows(png, info, p);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

}  // namespace

char cellChar(const Picture& p, int column, int row, int* colour) {
  // Cells count from 1: column 3, row 2 starts at pixel (16, 16).
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
  std::uint8_t rows[16] = {};
  int ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      int c = p.at(x0 + x, y0 + y);
      // Index 0 is background and at() gives -1 outside the picture, so a cell beyond the edge
      // reads as blank.
      if (c <= 0) continue;
      if (ink != 0 && c != ink) return '?';
      ink = c;
      rows[y] = static_cast<std::uint8_t>(rows[y] | (0x80 >> x));
    }
  if (ink == 0) return ' ';
  // Set even if no glyph matches below, but not for a cell of two colours.
  if (colour) *colour = ink;
  for (int g = 0; g < platform::kFontGlyphs; ++g) {
    bool same = true;
    for (int y = 0; y < 16 && same; ++y) same = platform::kLarge[g][y] == rows[y];
    if (same) return static_cast<char>(platform::kFontFirst + g);
  }
  return '?';
}

std::string cellText(const Picture& p, int column, int row, int length) {
  std::string s;
  for (int k = 0; k < length; ++k) s.push_back(cellChar(p, column + k, row));
  return s;
}

Picture readPicture(const std::string& path) {
  Picture p;
  readInto(path, p);
  // Drops sizes and pixels left by a read that failed midway.
  if (!p.ok) p = Picture{};
  return p;
}

}  // namespace mdstest
