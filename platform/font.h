// The bitmap glyphs of the graphics screen's printable characters (codes 32
// to 126), one byte a row with the leftmost pixel in the top bit.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kFontFirst = 32;
constexpr int kFontLast = 126;
constexpr int kFontGlyphs = kFontLast - kFontFirst + 1;

// Five pixels wide, eight rows.
extern const std::uint8_t kSmall[kFontGlyphs][8];
// Eight pixels wide, sixteen rows; the first and last rows are blank in
// every glyph, so cells of fourteen rows show rows 1 to 14.
extern const std::uint8_t kLarge[kFontGlyphs][16];

}  // namespace platform
