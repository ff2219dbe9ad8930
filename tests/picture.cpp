#include "picture.h"

#include <cstdio>
#include <png.h>

namespace mdstest {
namespace {

void readRows(png_structp png, png_infop info, Picture& p) {
  png_read_info(png, info);
  p.width = static_cast<int>(png_get_image_width(png, info));
  p.height = static_cast<int>(png_get_image_height(png, info));
  p.depth = png_get_bit_depth(png, info);
  p.paletted = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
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
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    readRows(png, info, p);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

}  // namespace

Picture readPicture(const std::string& path) {
  Picture p;
  readInto(path, p);
  if (!p.ok) p = Picture{};
  return p;
}

}  // namespace mdstest
