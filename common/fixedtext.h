// Text of a fixed length, as the suite's records carry it: assignment cuts a
// longer value and pads a shorter one with blanks, and comparison treats the
// shorter side as padded with blanks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mds {

// Compares two texts as if the shorter were padded with blanks.
inline bool sameText(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  if (a.compare(0, n, b.substr(0, n)) != 0) return false;
  std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
  return rest.find_first_not_of(' ') == std::string_view::npos;
}

inline bool isBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Length without trailing blanks.
inline std::size_t usedLength(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? 0 : n + 1;
}

template <std::size_t N>
class Str {
 public:
  static constexpr std::size_t size() { return N; }

  Str() { c_.fill(' '); }
  Str(std::string_view s) { assign(s); }  // NOLINT: implicit, like assignment
  Str(const char* s) { assign(s); }       // NOLINT

  Str& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  Str& operator=(const char* s) {
    assign(s);
    return *this;
  }
  template <std::size_t M>
  Str& operator=(const Str<M>& o) {
    assign(o.view());
    return *this;
  }

  void assign(std::string_view s) {
    std::size_t n = std::min(s.size(), N);
    std::copy_n(s.data(), n, c_.begin());
    std::fill(c_.begin() + n, c_.end(), ' ');
  }
  void clear() { c_.fill(' '); }

  std::string_view view() const { return {c_.data(), N}; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  // Without trailing blanks.
  std::string_view trimmed() const { return view().substr(0, usedLength(view())); }

  char* data() { return c_.data(); }
  const char* data() const { return c_.data(); }

  // Character i, counted from 1.
  char& at(std::size_t i) { return c_[i - 1]; }
  char at(std::size_t i) const { return c_[i - 1]; }
  // Characters i to j, counted from 1 and both included.
  std::string_view sub(std::size_t i, std::size_t j) const { return view().substr(i - 1, j - i + 1); }
  // Puts s into characters i to j, cut or padded to fit.
  void setSub(std::size_t i, std::size_t j, std::string_view s) {
    std::size_t len = j - i + 1;
    for (std::size_t k = 0; k < len; ++k) c_[i - 1 + k] = k < s.size() ? s[k] : ' ';
  }

  bool blank() const { return isBlank(view()); }

  friend bool operator==(const Str& a, std::string_view b) { return sameText(a.view(), b); }
  template <std::size_t M>
  friend bool operator==(const Str& a, const Str<M>& b) {
    return sameText(a.view(), b.view());
  }

 private:
  std::array<char, N> c_;
};

}  // namespace mds
