/*
 * Turns layout text into a tree of descriptors by recursive descent and keeps each parsed tree for
 * reuse. A list reads descriptors until its closing parenthesis, and a descriptor that opens a
 * group calls the list reader again, so nesting in the text becomes nesting in the tree. The first
 * failure stores its reason and passes false up through every level. After a successful parse the
 * reversion point is worked out, and the lookup by text hands out references to the stored
 * results.
 */
#include "layout.h"

#include <cctype>
#include <memory>
#include <string>
#include <unordered_map>

#include "common/records.h"
#include "platform/process.h"

namespace mds {
namespace {

class Parser {
 public:
  Parser(std::string_view s, std::string& error) : s_(s), error_(error) {}

  bool parse(std::vector<Descriptor>& out) {
    skipBlanks();
    if (!take('(')) return fail("layout does not begin with '('");
    if (!list(out)) return false;
    skipBlanks();
    if (pos_ != s_.size()) return fail("text after the closing ')'");
    return true;
  }

 private:
  bool fail(const char* why) {
    error_ = why;
    return false;
  }
  void skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  // Blanks before c are consumed even when c is not there.
  bool take(char c) {
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  char peekUpper() {
    skipBlanks();
    return pos_ < s_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))) : '\0';
  }
  // An unsigned number, blanks inside ignored; -1 when there is none.
  int number() {
    skipBlanks();
    int n = -1;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == ' ' || c == '\t') {
        ++pos_;
        continue;
      }
      if (!std::isdigit(static_cast<unsigned char>(c))) break;
      n = (n < 0 ? 0 : n) * 10 + (c - '0');
      // Tested after each digit, so n is at most 100000 before the next multiplication and cannot
      // overflow. The -2 lets callers tell an oversized number from a missing one.
      if (n > 100000) return -2;
      ++pos_;
    }
    return n;
  }

  // Descriptors up to and including the ')' that closes the list.
  bool list(std::vector<Descriptor>& out) {
    for (;;) {
      skipBlanks();
      if (pos_ >= s_.size()) return fail("missing ')'");
      char c = s_[pos_];
      if (c == ')') {
        ++pos_;
        return true;
      }
      // Commas are skipped wherever they stand between descriptors, so most are optional. One is
      // needed between a width and a following count, because number() ignores blanks: "I3 2X"
      // reads as I32 and then X.
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (!descriptor(out)) return false;
    }
  }

  bool descriptor(std::vector<Descriptor>& out) {
    // The leading number is read before the kind is known: it is a repeat count for most kinds,
    // but the text length for H and the width for X, which both then set repeat to 1.
    int repeat = number();
    if (repeat == -2) return fail("number too large");
    Descriptor d;
    d.kind = Descriptor::Kind::Text;
    char c = peekUpper();
    if (c == '\'') {
      ++pos_;
      if (!quoted(d.text)) return false;
    } else if (c == '(') {
      ++pos_;
      d.kind = Descriptor::Kind::Group;
      if (!list(d.group)) return false;
    } else if (c == '/') {
      ++pos_;
      d.kind = Descriptor::Kind::Slash;
    } else if (c == 'H') {
      if (repeat < 1) return fail("H without a count");
      ++pos_;
      if (pos_ + repeat > s_.size()) return fail("H runs past the end");
      // The counted characters are taken as they stand, so blanks, quotes and parentheses among
      // them are text: 3HA') gives A').
      d.text = std::string(s_.substr(pos_, repeat));
      pos_ += repeat;
      repeat = 1;
    } else if (c == 'X') {
      ++pos_;
      d.kind = Descriptor::Kind::X;
      d.width = repeat < 0 ? 1 : repeat;
      repeat = 1;
    } else if (c == 'T') {
      ++pos_;
      d.kind = Descriptor::Kind::T;
      d.width = number();
      if (d.width < 1) return fail("T without a column");
    } else if (c == 'A' || c == 'I' || c == 'F' || c == 'G' || c == 'D') {
      ++pos_;
      d.kind = c == 'A'   ? Descriptor::Kind::A
               : c == 'I' ? Descriptor::Kind::I
               : c == 'F' ? Descriptor::Kind::F
               : c == 'G' ? Descriptor::Kind::G
                          : Descriptor::Kind::D;
      d.width = number();
      if (d.width == -2) return fail("number too large");
      // Only A may go without a width, which stays -1; the zero test below therefore matters for A
      // alone.
      if (c != 'A' && d.width < 1) return fail("numeric descriptor without a width");
      if (d.width == 0) return fail("zero width");
      if (c == 'F' || c == 'G' || c == 'D') {
        if (!take('.')) return fail("F, G or D without its digits");
        d.digits = number();
        if (d.digits < 0) return fail("F, G or D without its digits");
      }
    } else {
      return fail("unknown descriptor");
    }
    // 0I3 is refused here, while 0X passes as a width of 0 because its count has already been
    // moved.
    if (repeat == 0) return fail("repeat count of zero");
    d.repeat = repeat < 0 ? 1 : repeat;
    out.push_back(std::move(d));
    return true;
  }

  bool quoted(std::string& text) {
    for (;;) {
      if (pos_ >= s_.size()) return fail("unclosed quoted text");
      char c = s_[pos_++];
      if (c == '\'') {
        // A doubled quote stands for one quote inside the text: 'DON''T' gives DON'T.
        if (pos_ < s_.size() && s_[pos_] == '\'') {
          text.push_back('\'');
          ++pos_;
          continue;
        }
        return true;
      }
      text.push_back(c);
    }
  }

  std::string_view s_;
  std::string& error_;
  std::size_t pos_ = 0;
};

bool holdsData(const std::vector<Descriptor>& list, std::size_t from) {
  for (std::size_t i = from; i < list.size(); ++i) {
    if (list[i].isData()) return true;
    if (list[i].kind == Descriptor::Kind::Group && holdsData(list[i].group, 0)) return true;
  }
  return false;
}

}  // namespace

bool parseLayout(std::string_view text, Layout& out, std::string& error) {
  out = Layout{};
  Parser p(text, error);
  if (!p.parse(out.list)) return false;
  // Searches backwards for the last outermost group; nested groups do not count. In
  // (I3,2(A4,1X),F6.2) the entries are 0, 1 and 2, so revertAt is 1, and the A4 inside makes
  // revertHasData true.
  for (std::size_t i = out.list.size(); i-- > 0;)
    if (out.list[i].kind == Descriptor::Kind::Group) {
      out.revertAt = i;
      break;
    }
  out.revertHasData = holdsData(out.list, out.revertAt);
  return true;
}

const Layout& layoutOf(std::string_view text) {
  // Entries are never removed and each Layout has its own allocation, so returned references stay
  // valid as the table grows.
  static std::unordered_map<std::string, std::unique_ptr<Layout>> cache;
  static std::string lastText;
  static const Layout* last = nullptr;
  // Repeated use of one layout, as in writing row after row, skips building a key and hashing it.
  if (last != nullptr && text == lastText) return *last;
  auto it = cache.find(std::string(text));
  if (it == cache.end()) {
    auto parsed = std::make_unique<Layout>();
    std::string error;
    if (!parseLayout(text, *parsed, error))
      platform::failProgram("Layout fault: " + error + " in " + std::string(text), kStatusLayoutFault);
    it = cache.emplace(std::string(text), std::move(parsed)).first;
  }
  lastText.assign(text);
  last = it->second.get();
  return *last;
}

}  // namespace mds
