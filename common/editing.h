// Editing of single fields: a value into the characters of a field on
// output, the characters of a field into a value on input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mds {

// Each appends exactly w characters to `out`.
void editInteger(std::string& out, std::int32_t v, int w);
void editFixed(std::string& out, double v, int w, int d);
void editExponent(std::string& out, double v, int w, int d, char letter);
void editGeneral(std::string& out, double v, int w, int d);
// The exponent form that spreadsheets and the usual number readers take:
// the sign (a blank for values not negative), one digit, the point, as many
// decimals as the field leaves, E, the exponent's sign and two digits
// (three where it needs them, with one decimal fewer).
void editScientific(std::string& out, double v, int w);
// Aw (w >= 0) or A (w < 0: the item as it stands).
void editText(std::string& out, std::string_view item, int w);

// Numeric fields. Blanks are ignored; a blank field is zero. `implied` is
// the number of digits taken as the fraction when the text has no point.
// False when the text is not a number (or is out of range).
bool readIntegerField(std::string_view field, std::int32_t& v);
bool readRealField(std::string_view field, int implied, double& v);
bool readSingleField(std::string_view field, int implied, float& v);

}  // namespace mds
