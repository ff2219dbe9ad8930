// SHE files: the data of a Shepard diagram. After the heading (the data
// heading's first 75 columns and the tag " SHEP") and the size record (the
// number of pair records and the number of values per record, 3) comes one
// record per fitted pair: its code, dissimilarity, distance and disparity,
// in the order the fit left them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/records.h"

namespace mds {

// The values per pair record; the kind field of the size record.
constexpr std::int32_t kSheKind = 3;
constexpr std::string_view kSheTag = " SHEP";  // columns 76-80

constexpr std::string_view kSheHeadingLayout = "(A75,' SHEP')";
constexpr std::string_view kSheSizeLayout = "(I4,I2)";
constexpr std::string_view kShePairLayout = "(I8,3G16.9)";
// Readers take the code as text.
constexpr std::string_view kShePairReadLayout = "(A8,3G16.9)";

// ALS files share the shape of the first two records, with the tag " ALS"
// in columns 77-80 and the kind 2; each pair record holds the code as
// text, the dissimilarity, d hat and the subject number.
constexpr std::int32_t kAlsKind = 2;
constexpr std::string_view kAlsTag = " ALS";
constexpr std::string_view kAlsPairLayout = "(A8,2G16.9,I2)";

// WRSHE: the heading, the size record and pairs 1 to npair on unit 9.
void wrshe(const Str<80>& heading, std::int32_t npair, std::span<const std::int32_t> code,
           std::span<const double> delta, std::span<const double> d, std::span<const double> dhat);

// The size record: the number of pair records and the kind.
Got getSheSize(int unit, std::int32_t& records, std::int32_t& kind, unsigned branches = kNoBranch);
// One pair record of a SHE file.
Got getShePair(int unit, Str<8>& code, double& delta, double& d, double& dhat, unsigned branches = kNoBranch);

}  // namespace mds
