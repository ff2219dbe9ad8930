// Records written and read under layout strings such as "(2A4,25G12.5)",
// free-form reading of answers and values, and the units that carry them:
// 1 to 3 further inputs, 4 main input, 5 keyboard, 6 screen, 7 echo file,
// 8 and 9 outputs.
//
// put() and get() take the items of one statement. Scalars are passed as
// they are; arrays as spans, or with Out::strided / In::strided for a row of
// a matrix stored by columns. A list built at run time (an implied loop) is
// a std::vector<Out> or std::vector<In>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/fixedtext.h"
#include "platform/files.h"
#include "platform/process.h"

namespace mds {

enum class ItemKind : std::uint8_t { Text, Int, Real, Single };

// An item of an output statement.
class Out {
 public:
  Out(std::int32_t v) : kind_(ItemKind::Int), i_(v) {}    // NOLINT
  Out(double v) : kind_(ItemKind::Real), d_(v) {}         // NOLINT
  Out(float v) : kind_(ItemKind::Single), f_(v) {}        // NOLINT
  Out(std::string_view s) : kind_(ItemKind::Text), p_(s.data()), len_(s.size()) {}  // NOLINT
  Out(const char* s) : Out(std::string_view(s)) {}       // NOLINT
  Out(const std::string& s) : Out(std::string_view(s)) {}  // NOLINT
  template <std::size_t N>
  Out(const Str<N>& s) : Out(s.view()) {}  // NOLINT
  Out(std::span<const double> a) : Out(ItemKind::Real, a.data(), a.size(), 1) {}        // NOLINT
  Out(std::span<const float> a) : Out(ItemKind::Single, a.data(), a.size(), 1) {}       // NOLINT
  Out(std::span<const std::int32_t> a) : Out(ItemKind::Int, a.data(), a.size(), 1) {}  // NOLINT
  template <std::size_t N>
  Out(std::span<const Str<N>> a) : kind_(ItemKind::Text), p_(a.data()), len_(N), count_(a.size()), stride_(N) {}  // NOLINT
  Out(char) = delete;
  Out(bool) = delete;

  // count values, each `stride` elements after the one before.
  static Out strided(const double* p, std::size_t count, std::size_t stride) {
    return Out(ItemKind::Real, p, count, stride);
  }
  static Out strided(const float* p, std::size_t count, std::size_t stride) {
    return Out(ItemKind::Single, p, count, stride);
  }
  static Out strided(const std::int32_t* p, std::size_t count, std::size_t stride) {
    return Out(ItemKind::Int, p, count, stride);
  }

  ItemKind kind() const { return kind_; }
  std::size_t count() const { return count_; }
  std::string_view text(std::size_t k) const {
    return {static_cast<const char*>(p_) + k * stride_, len_};
  }
  std::int32_t integer(std::size_t k) const {
    return p_ ? static_cast<const std::int32_t*>(p_)[k * stride_] : i_;
  }
  double real(std::size_t k) const {
    if (kind_ == ItemKind::Single) return p_ ? static_cast<const float*>(p_)[k * stride_] : f_;
    return p_ ? static_cast<const double*>(p_)[k * stride_] : d_;
  }

 private:
  Out(ItemKind k, const void* p, std::size_t count, std::size_t stride)
      : kind_(k), p_(p), count_(count), stride_(stride) {}

  ItemKind kind_;
  const void* p_ = nullptr;  // null for a scalar held by value
  std::size_t len_ = 0;      // characters of a text item
  std::size_t count_ = 1;
  std::size_t stride_ = 1;   // in elements; in characters for text
  union {
    std::int32_t i_;
    double d_ = 0.0;
    float f_;
  };
};

// An item of an input statement: the variable or array that receives values.
class In {
 public:
  In(std::int32_t& v) : In(ItemKind::Int, &v, 1, 1) {}  // NOLINT
  In(double& v) : In(ItemKind::Real, &v, 1, 1) {}        // NOLINT
  In(float& v) : In(ItemKind::Single, &v, 1, 1) {}       // NOLINT
  template <std::size_t N>
  In(Str<N>& s) : kind_(ItemKind::Text), p_(s.data()), len_(N) {}  // NOLINT
  In(std::span<double> a) : In(ItemKind::Real, a.data(), a.size(), 1) {}        // NOLINT
  In(std::span<float> a) : In(ItemKind::Single, a.data(), a.size(), 1) {}       // NOLINT
  In(std::span<std::int32_t> a) : In(ItemKind::Int, a.data(), a.size(), 1) {}  // NOLINT
  template <std::size_t N>
  In(std::span<Str<N>> a) : kind_(ItemKind::Text), p_(a.data()), len_(N), count_(a.size()), stride_(N) {}  // NOLINT

  // Text of `len` characters at `p`.
  static In text(char* p, std::size_t len) {
    In it(ItemKind::Text, p, 1, len);
    it.len_ = len;
    return it;
  }
  static In strided(double* p, std::size_t count, std::size_t stride) {
    return In(ItemKind::Real, p, count, stride);
  }
  static In strided(float* p, std::size_t count, std::size_t stride) {
    return In(ItemKind::Single, p, count, stride);
  }
  static In strided(std::int32_t* p, std::size_t count, std::size_t stride) {
    return In(ItemKind::Int, p, count, stride);
  }

  ItemKind kind() const { return kind_; }
  std::size_t count() const { return count_; }
  std::size_t textLength() const { return len_; }
  char* text(std::size_t k) const { return static_cast<char*>(p_) + k * stride_; }
  std::int32_t& integer(std::size_t k) const { return static_cast<std::int32_t*>(p_)[k * stride_]; }
  double& real(std::size_t k) const { return static_cast<double*>(p_)[k * stride_]; }
  float& single(std::size_t k) const { return static_cast<float*>(p_)[k * stride_]; }

 private:
  In(ItemKind k, void* p, std::size_t count, std::size_t stride)
      : kind_(k), p_(p), count_(count), stride_(stride) {}

  ItemKind kind_;
  void* p_;
  std::size_t len_ = 0;
  std::size_t count_ = 1;
  std::size_t stride_ = 1;
};

// Units by role.
enum Unit : int {
  kUnitIn1 = 1,
  kUnitIn2 = 2,
  kUnitIn3 = 3,
  kUnitIn = 4,
  kUnitKeys = 5,
  kUnitScreen = 6,
  kUnitEcho = 7,
  kUnitOut = 8,
  kUnitOut2 = 9,
};

// Exit statuses of runs that the platform ends on a record it cannot
// handle: a read without the branch its condition needs, a failed write,
// a layout that cannot be carried out (a fault of the program itself).
constexpr int kStatusReadFailure = 101;
constexpr int kStatusWriteFailure = platform::kWriteFailureStatus;
constexpr int kStatusLayoutFault = 103;

// Writes one statement's records.
void put(int unit, std::string_view layout, std::initializer_list<Out> items = {});
void put(int unit, std::string_view layout, std::span<const Out> items);
// One record holding the text as it stands: the record put() writes with
// the layout "(A)".
void putRecord(int unit, std::string_view text);
// The same records on the screen and then on the echo file.
void putBoth(std::string_view layout, std::initializer_list<Out> items = {});
void putBoth(std::string_view layout, std::span<const Out> items);
// A free-form record: a blank, then the items; text as it stands, each
// number after one blank, an integer in its digits and a real number as
// G15.7 edits it, without the field's leading blanks.
void putFree(int unit, std::initializer_list<Out> items = {});

enum class Got { Ok, End, Error };
// Which conditions the statement handles itself; any other condition ends
// the run with the platform's report and kStatusReadFailure.
enum Branch : unsigned { kNoBranch = 0, kOnEnd = 1, kOnError = 2, kOnBoth = 3 };

Got get(int unit, std::string_view layout, std::initializer_list<In> items, unsigned branches = kNoBranch);
Got get(int unit, std::string_view layout, std::span<const In> items, unsigned branches = kNoBranch);
Got getFree(int unit, std::initializer_list<In> items, unsigned branches = kNoBranch);
Got getFree(int unit, std::span<const In> items, unsigned branches = kNoBranch);
// Whether the last get() on the unit took a numeric field from past the
// end of its record: a value the record does not hold, read as zero.
bool lastReadShort(int unit);

// Files on units. open*() return false when the file cannot be opened, with
// the reason in `why` when it is given. Records written reach the file at
// the latest when the unit is rewound or closed; a record that cannot be
// written ends the run then, with the platform's report naming it, and
// kStatusWriteFailure.
using platform::OpenRefusal;
bool openOld(int unit, const std::string& name, OpenRefusal* why = nullptr);
bool openNew(int unit, const std::string& name, OpenRefusal* why = nullptr);
// The file open on the unit will be read again after it is closed, or the
// named file will be read later in the run: no new file may replace it.
void readAgainLater(int unit);
void readLater(const std::string& name);
void closeUnit(int unit);
void rewindUnit(int unit);
bool unitOpen(int unit);
// Flushes and closes every file; also done when the program ends.
void closeAllUnits();

}  // namespace mds
