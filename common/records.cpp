/*
 * Carries out formatted and free-form input and output on numbered units, which stand for files,
 * the keyboard or the screen. A formatted statement pairs a parsed layout with a list of items:
 * execute and walk step through the descriptors, while Writer or Reader supplies the actions and
 * moves the data. Finished records pass through writeRecord and readRecord, which count them so
 * that reports can name the record concerned. The unit table and the text buffers are shared by
 * all statements, so one formatted statement has to finish before the next of its kind starts.
 * Failures end the run unless an input statement has a branch for them.
 */
#include "common/records.h"

#include <algorithm>
#include <vector>

#include "common/editing.h"
#include "common/layout.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

namespace mds {
namespace {

// The handle has meaning for a file unit alone. Assigning a fresh UnitState closes the entry and
// also clears the count and the short-read mark.
struct UnitState {
  enum class Kind { Closed, File, Keyboard, Screen };
  Kind kind = Kind::Closed;
  int handle = -1;
  std::string name;
  long records = 0;  // records read or written so far
  bool shortRead = false;  // the last statement read a numeric field past its record's end
};

UnitState& unitState(int unit) {
  // Ten entries let unit numbers 1 to 9 index the table directly; entry 0 is unused. The table is
  // static, so a reference to an entry stays valid while its contents are replaced.
  static UnitState units[10];
  static bool ready = false;
  // The first use of a unit sets up the keyboard and the screen and registers the closing of the
  // files, so no separate start call is needed.
  if (!ready) {
    ready = true;
    units[kUnitKeys].kind = UnitState::Kind::Keyboard;
    units[kUnitKeys].name = "keyboard";
    units[kUnitScreen].kind = UnitState::Kind::Screen;
    units[kUnitScreen].name = "screen";
    platform::atFinish(closeAllUnits);
  }
  if (unit < 1 || unit > 9)
    platform::failProgram("Unit " + std::to_string(unit) + " does not exist", kStatusLayoutFault);
  return units[unit];
}

// The unit, its file and a record: by default the next one, the record that
// could not be read or written.
std::string where(int unit, const UnitState& u, long record = 0) {
  // After four records the default names record 5, the one that failed. For a record already
  // counted the caller passes its number.
  return "unit " + std::to_string(unit) + " (" + (u.name.empty() ? "not open" : u.name) + "), record " +
         std::to_string(record > 0 ? record : u.records + 1);
}

// A field of a record in quotes, its control bytes shown as ^ and a letter.
std::string quoted(std::string_view field) {
  std::string q = "\"";
  for (char c : field) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      q.push_back('^');
      q.push_back(static_cast<char>(b ^ 0x40));
    } else {
      q.push_back(c);
    }
  }
  return q + "\"";
}

// The report on a file whose records did not all reach it, `written`
// counting the records given to it: the first of those lost, or the close
// that failed after the last.
std::string lossReport(int unit, const UnitState& u, long written) {
  const platform::WriteFailure& f = platform::lastWriteFailure();
  std::string file = "unit " + std::to_string(unit) + " (" + u.name + ")";
  // No lost record means that the close itself failed. Otherwise the first loss is counted back
  // from the end: with 10 records given and 3 lost, it is record 10 - 3 + 1 = 8.
  if (f.lostRecords == 0)
    return "File cannot be closed on " + file + " after record " + std::to_string(written) + ": " + f.reason;
  return "Record cannot be written on " + file + ", record " + std::to_string(written - f.lostRecords + 1) + ": " +
         f.reason;
}

// Ends the run on a write that failed; the unit is given up first, so that
// the end of the run does not try it again.
[[noreturn]] void abandon(int unit, UnitState& u, long written) {
  // The report is built before the close and the reset, since it needs the unit's name and the
  // failure that the write left behind.
  std::string report = lossReport(unit, u, written);
  platform::fileClose(u.handle);
  u = UnitState{};
  platform::failProgram(report, kStatusWriteFailure);
}

// Closes a file unit; false, with the report, when records were lost.
bool closeFile(int unit, std::string& report) {
  UnitState& u = unitState(unit);
  // Keyboard, screen and closed units count as closed without loss, so closing twice does no harm.
  if (u.kind != UnitState::Kind::File) return true;
  bool ok = platform::fileClose(u.handle);
  if (!ok) report = lossReport(unit, u, u.records);
  // The entry is cleared even after a failed close, so a later closeAllUnits does not report the
  // same file again.
  u = UnitState{};
  return ok;
}

[[noreturn]] void layoutFault(const std::string& why, std::string_view layout) {
  platform::failProgram("Layout fault: " + why + " in " + std::string(layout), kStatusLayoutFault);
}

void writeRecord(int unit, std::string_view rec) {
  UnitState& u = unitState(unit);
  switch (u.kind) {
    case UnitState::Kind::Screen: {
      // On the screen the first character is line control and is not shown: + returns to the start
      // of the line, 0 skips a line, 1 starts a page, and others begin a new line. The line feed
      // goes out before the text, so after a prompt the cursor waits at its end and the reply is
      // typed on the same line. Files keep the character as part of the record.
      char cc = rec.empty() ? ' ' : rec[0];
      platform::screenControl(cc == '+' ? "\r" : cc == '0' ? "\n\n" : cc == '1' ? "\n\f" : "\n");
      if (rec.size() > 1) platform::screenWrite(rec.substr(1));
      break;
    }
    case UnitState::Kind::File:
      // The failing record is not yet in the count, hence the 1 added.
      if (!platform::fileWriteRecord(u.handle, rec)) abandon(unit, u, u.records + 1);
      break;
    default:
      platform::failProgram("Record cannot be written on " + where(unit, u), kStatusWriteFailure);
  }
  ++u.records;
}

// Reads the next record of an input unit; false at the end.
bool readRecord(int unit, std::string& line) {
  UnitState& u = unitState(unit);
  bool got = false;
  if (u.kind == UnitState::Kind::Keyboard)
    got = platform::keyboardReadLine(line);
  else if (u.kind == UnitState::Kind::File)
    got = platform::fileReadLine(u.handle, line);
  else
    platform::failProgram("Record cannot be read from " + where(unit, u), kStatusReadFailure);
  // The end of input is not counted, so where() then names the record that was missing.
  if (got) ++u.records;
  return got;
}

// Ends the run unless the statement has the branch for the condition.
Got settle(Got got, unsigned branches, int unit, const std::string& detail) {
  // A branch bit hands the condition back to the caller; without it the call does not return.
  if (got == Got::End && (branches & kOnEnd) == 0) {
    UnitState& u = unitState(unit);
    platform::failProgram((u.kind == UnitState::Kind::Keyboard ? "End of keyboard input on " : "End of file on ") +
                              where(unit, u),
                          kStatusReadFailure);
  }
  if (got == Got::Error && (branches & kOnError) == 0) {
    // The faulty value stands in the record read last.
    const UnitState& u = unitState(unit);
    platform::failProgram("Unreadable value on " + where(unit, u, u.records) + ": " + detail, kStatusReadFailure);
  }
  return got;
}

// The scalar values of an item list, one after the other.
template <class Item>
class Cursor {
 public:
  explicit Cursor(std::span<const Item> items) : items_(items) {}
  bool more() {
    // Finished items are left here and empty ones skipped, so an array of count 0 uses no
    // descriptor. next() merely raises the element index, which is why more() must be called
    // before item() and element() are used.
    while (i_ < items_.size() && k_ >= items_[i_].count()) {
      ++i_;
      k_ = 0;
    }
    return i_ < items_.size();
  }
  const Item& item() const { return items_[i_]; }
  std::size_t element() const { return k_; }
  void next() { ++k_; }

 private:
  std::span<const Item> items_;
  std::size_t i_ = 0;
  std::size_t k_ = 0;
};

// Carries out a layout over a statement: Ctx supplies the actions.
template <class Ctx>
bool walk(const std::vector<Descriptor>& list, std::size_t from, Ctx& c) {
  // Starting at `from` serves the repeat of a layout from its reversion point; groups start at 0.
  // A result of false ends the whole statement through all nested groups.
  for (std::size_t i = from; i < list.size(); ++i) {
    const Descriptor& d = list[i];
    for (int r = 0; r < d.repeat; ++r) {
      switch (d.kind) {
        case Descriptor::Kind::Group:
          if (!walk(d.group, 0, c)) return false;
          break;
        case Descriptor::Kind::Slash:
          if (!c.slash()) return false;
          break;
        case Descriptor::Kind::Text:
          c.text(d.text);
          break;
        case Descriptor::Kind::X:
          c.move(c.column() + d.width);
          break;
        case Descriptor::Kind::T:
          // T counts columns from 1, the position in the record from 0.
          c.move(d.width - 1);
          break;
        default:
          // The statement ends at the first data descriptor that finds no item, not right after
          // the last item. One integer under (I3,' m',I3) is therefore written with its " m".
          if (!c.more() || !c.data(d)) return false;
      }
    }
  }
  return true;
}

template <class Ctx>
void execute(std::string_view text, Ctx& c) {
  const Layout& layout = layoutOf(text);
  if (!walk(layout.list, 0, c)) return;
  while (c.more()) {
    // Without a data descriptor in the repeated part no pass would use up an item and the loop
    // would not end.
    if (!layout.revertHasData) layoutFault("items left over and no data descriptor to take them", text);
    // Leftover items start a new record and run the layout again from its reversion point. Five
    // integers under (2I4) take three records, holding two, two and one.
    if (!c.revert() || !walk(layout.list, layout.revertAt, c)) return;
  }
}

// The text of the records that statements write and read, kept from one
// statement to the next so that its space is taken once, not per record.
struct Texts {
  std::string record, field, line;
};

Texts& texts() {
  static Texts t;
  return t;
}

class Writer {
 public:
  Writer(int unit, std::string_view layout, std::span<const Out> items, Texts& texts)
      : unit_(unit), layout_(layout), cur_(items), rec_(texts.record), field_(texts.field) {
    rec_.clear();
  }

  bool more() { return cur_.more(); }
  std::size_t column() const { return pos_; }
  void move(std::size_t col) {
    pos_ = col;
    // Moving right fills the gap with blanks at once, so a closing X lengthens the record. Moving
    // left keeps what is there for place() to write over.
    if (rec_.size() < pos_) rec_.resize(pos_, ' ');
  }
  void text(std::string_view t) { place(t); }
  bool slash() {
    flush();
    return true;
  }
  bool revert() {
    flush();
    return true;
  }
  bool data(const Descriptor& d) {
    const Out& it = cur_.item();
    std::size_t k = cur_.element();
    field_.clear();
    switch (d.kind) {
      case Descriptor::Kind::A:
        if (it.kind() != ItemKind::Text) layoutFault("A for a number", layout_);
        editText(field_, it.text(k), d.width);
        break;
      case Descriptor::Kind::I:
        if (it.kind() != ItemKind::Int) layoutFault("I for an item that is not an integer", layout_);
        editInteger(field_, it.integer(k), d.width);
        break;
      case Descriptor::Kind::G:
        if (it.kind() == ItemKind::Int) {
          editInteger(field_, it.integer(k), d.width);
          break;
        }
        [[fallthrough]];
      default:
        if (it.kind() != ItemKind::Real && it.kind() != ItemKind::Single)
          layoutFault("F, G or D for an item that is not real", layout_);
        if (d.kind == Descriptor::Kind::F)
          editFixed(field_, it.real(k), d.width, d.digits);
        else if (d.kind == Descriptor::Kind::G)
          editGeneral(field_, it.real(k), d.width, d.digits);
        else
          editExponent(field_, it.real(k), d.width, d.digits, 'D');
    }
    place(field_);
    cur_.next();
    return true;
  }
  // Writes the record even when it is empty, which is how two slashes in a row give an empty line.
  void flush() {
    writeRecord(unit_, rec_);
    rec_.clear();
    pos_ = 0;
  }

 private:
  void place(std::string_view t) {
    // The record grows only by what is missing, since after a move to the left the new text may
    // lie wholly inside it.
    if (rec_.size() < pos_ + t.size()) rec_.resize(pos_ + t.size(), ' ');
    std::copy(t.begin(), t.end(), rec_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += t.size();
  }

  int unit_;
  std::string_view layout_;
  Cursor<Out> cur_;
  std::string& rec_;
  std::string& field_;
  std::size_t pos_ = 0;
};

class Reader {
 public:
  Reader(int unit, std::string_view layout, std::span<const In> items, Texts& texts)
      : unit_(unit), layout_(layout), cur_(items), line_(texts.line) {}

  Got got = Got::Ok;
  std::string detail;
  bool pastEnd = false;

  bool start() { return nextRecord(); }
  // False after an error or the end of input as well, which stops walk and execute without a
  // separate test there.
  bool more() { return got == Got::Ok && cur_.more(); }
  std::size_t column() const { return pos_; }
  void move(std::size_t col) { pos_ = col; }
  // A literal text in an input layout is not compared with the record; it skips as many characters
  // as it has.
  void text(std::string_view t) { pos_ += t.size(); }
  bool slash() { return nextRecord(); }
  bool revert() { return nextRecord(); }
  bool data(const Descriptor& d) {
    const In& it = cur_.item();
    std::size_t k = cur_.element();
    if (d.kind == Descriptor::Kind::A) {
      if (it.kind() != ItemKind::Text) layoutFault("A for a number", layout_);
      // A negative width stands for an A without a number and takes the length of the item.
      readText(it.text(k), it.textLength(), d.width < 0 ? it.textLength() : static_cast<std::size_t>(d.width));
    } else {
      // Noted before the field is taken, as numericField moves the position. One such field marks
      // the whole statement, and a field that starts inside the record but runs over its end does
      // not count.
      if (pos_ >= line_.size()) pastEnd = true;
      std::string_view f = numericField(static_cast<std::size_t>(d.width));
      bool ok;
      int implied = d.kind == Descriptor::Kind::I ? 0 : d.digits;
      switch (it.kind()) {
        case ItemKind::Int:
          if (d.kind != Descriptor::Kind::I && d.kind != Descriptor::Kind::G)
            layoutFault("F or D for an integer item", layout_);
          ok = readIntegerField(f, it.integer(k));
          break;
        case ItemKind::Real:
          if (d.kind == Descriptor::Kind::I) layoutFault("I for a real item", layout_);
          ok = readRealField(f, implied, it.real(k));
          break;
        case ItemKind::Single:
          if (d.kind == Descriptor::Kind::I) layoutFault("I for a real item", layout_);
          ok = readSingleField(f, implied, it.single(k));
          break;
        default:
          layoutFault("a numeric descriptor for text", layout_);
      }
      if (!ok) {
        got = Got::Error;
        // quoted() makes a copy, which is needed because the field is a view into the line buffer
        // that the next read overwrites.
        detail = quoted(f);
        return false;
      }
    }
    cur_.next();
    return true;
  }

 private:
  bool nextRecord() {
    if (!readRecord(unit_, line_)) {
      got = Got::End;
      return false;
    }
    pos_ = 0;
    return true;
  }
  // Short records read as if they were filled up with blanks.
  char at(std::size_t i) const { return i < line_.size() ? line_[i] : ' '; }
  void readText(char* p, std::size_t len, std::size_t w) {
    // A field wider than the item gives its rightmost characters: A6 on ABCDEF leaves CDEF in an
    // item of four. A narrower one is stored from the left and filled with blanks, so A2 leaves AB
    // and two blanks.
    if (w >= len) {
      for (std::size_t i = 0; i < len; ++i) p[i] = at(pos_ + w - len + i);
    } else {
      for (std::size_t i = 0; i < len; ++i) p[i] = i < w ? at(pos_ + i) : ' ';
    }
    pos_ += w;
  }
  // The field's characters; a comma ends it early.
  std::string_view numericField(std::size_t w) {
    // Both ends are held to the length of the line, so a field beyond the record is empty rather
    // than out of range.
    std::size_t begin = std::min(pos_, line_.size());
    std::size_t end = std::min(pos_ + w, line_.size());
    std::string_view f(line_.data() + begin, end - begin);
    std::size_t comma = f.find(',');
    if (comma != std::string_view::npos) {
      f = f.substr(0, comma);
      // The next field starts right after the comma, whatever width was left over. Two I6 fields
      // on 12,345 read 12 and then 345.
      pos_ = begin + comma + 1;
    } else {
      pos_ += w;
    }
    return f;
  }

  int unit_;
  std::string_view layout_;
  Cursor<In> cur_;
  std::string& line_;
  std::size_t pos_ = 0;
};

bool storeFree(const In& it, std::size_t k, std::string_view token) {
  switch (it.kind()) {
    case ItemKind::Int:
      // The character test makes a token such as 2.0 or an empty one an error for an integer item
      // before the field reader sees it.
      return !token.empty() && token.find_first_not_of("+-0123456789") == std::string_view::npos &&
             readIntegerField(token, it.integer(k));
    case ItemKind::Real:
      return readRealField(token, 0, it.real(k));
    case ItemKind::Single:
      return readSingleField(token, 0, it.single(k));
    case ItemKind::Text: {
      char* p = it.text(k);
      for (std::size_t i = 0; i < it.textLength(); ++i) p[i] = i < token.size() ? token[i] : ' ';
      return true;
    }
  }
  return false;
}

// A free-form statement: values separated by blanks, tabs or a comma, read
// across records until every item has one or a slash ends the statement.
Got readFree(int unit, std::span<const In> items, std::string& detail) {
  std::string line;
  // One record is read even for an empty item list, so such a statement skips a record.
  if (!readRecord(unit, line)) return Got::End;
  Cursor<In> cur(items);
  std::size_t pos = 0;
  bool afterValue = false;  // a comma after a value is its separator
  std::string token;
  while (cur.more()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size()) {
      // The end of a record separates values like a blank does. afterValue is kept across it, so a
      // comma that opens the next record still belongs to the value before.
      if (!readRecord(unit, line)) return Got::End;
      pos = 0;
      continue;
    }
    char c = line[pos];
    if (c == ',') {
      ++pos;
      // In 1,,3 the first comma closes the value 1 and the second stands for a null value, so the
      // second item keeps its content and 3 goes to the third.
      if (afterValue)
        afterValue = false;
      else
        cur.next();  // a null value leaves the item as it was
      continue;
    }
    // The remaining items keep their values and the statement counts as complete.
    if (c == '/') return Got::Ok;
    token.clear();
    if (c == '\'' || c == '"') {
      ++pos;
      while (pos < line.size()) {
        // A doubled quote inside quotes stands for one quote character. Blanks, commas and slashes
        // are kept there, and a missing closing quote is made up for by the end of the record.
        if (line[pos] == c) {
          if (pos + 1 < line.size() && line[pos + 1] == c) {
            token.push_back(c);
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        token.push_back(line[pos++]);
      }
    } else {
      while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != ',' && line[pos] != '/')
        token.push_back(line[pos++]);
    }
    afterValue = true;
    long repeat = 1;
    std::string_view value = token;
    bool nulls = false;  // r* alone: r null values
    std::size_t star = token.find('*');
    // A repeat count needs at least one digit, and nothing but digits, before the star: 3*1.5
    // fills three items, 2* passes over two, and *5 is taken as a plain value.
    if (star != std::string::npos && star > 0 && token.find_first_not_of("0123456789") == star) {
      // At most nine digits are converted, which fits a 32-bit long, and a count of 0 is raised to
      // 1.
      repeat = std::max(1L, std::stol(token.substr(0, std::min<std::size_t>(star, 9))));
      value = std::string_view(token).substr(star + 1);
      nulls = value.empty();
    }
    // The loop also stops when the items run out, so a count larger than the list is accepted.
    for (long r = 0; r < repeat && cur.more(); ++r) {
      // Items filled before a faulty value keep their new contents; a caller that needs all or
      // nothing must read into copies.
      if (!nulls && !storeFree(cur.item(), cur.element(), value)) {
        detail = quoted(token);
        return Got::Error;
      }
      cur.next();
    }
  }
  return Got::Ok;
}

}  // namespace

void put(int unit, std::string_view layout, std::span<const Out> items) {
  Writer w(unit, layout, items, texts());
  execute(layout, w);
  // The last record is still in the buffer after the layout ends, so each put writes at least one
  // record.
  w.flush();
}

void put(int unit, std::string_view layout, std::initializer_list<Out> items) {
  put(unit, layout, std::span<const Out>(items.begin(), items.size()));
}

void putRecord(int unit, std::string_view text) { writeRecord(unit, text); }

void putBoth(std::string_view layout, std::span<const Out> items) {
  // The same layout serves both units, yet its first character acts as line control on the screen
  // and stays in the text of an echo file. The echo unit must be open, or the run ends in
  // writeRecord.
  put(kUnitScreen, layout, items);
  put(kUnitEcho, layout, items);
}

void putBoth(std::string_view layout, std::initializer_list<Out> items) {
  putBoth(layout, std::span<const Out>(items.begin(), items.size()));
}

void putFree(int unit, std::initializer_list<Out> items) {
  // The leading blank is the control character for the screen. Texts follow without a separator,
  // while a number loses its leading blanks and gets a single one in front.
  std::string rec = " ";
  for (const Out& it : items)
    for (std::size_t k = 0; k < it.count(); ++k) {
      if (it.kind() == ItemKind::Text) {
        rec.append(it.text(k));
        continue;
      }
      std::string field;
      if (it.kind() == ItemKind::Int)
        editInteger(field, it.integer(k), 11);
      else
        editGeneral(field, it.real(k), 15, 7);
      rec.push_back(' ');
      rec.append(field, field.find_first_not_of(' '));
    }
  writeRecord(unit, rec);
}

Got get(int unit, std::string_view layout, std::span<const In> items, unsigned branches) {
  Reader r(unit, layout, items, texts());
  if (r.start()) execute(layout, r);
  // Stored before settle, which may not return. Free-form reading leaves the mark untouched, so it
  // describes the last formatted read.
  unitState(unit).shortRead = r.pastEnd;
  return settle(r.got, branches, unit, r.detail);
}

Got get(int unit, std::string_view layout, std::initializer_list<In> items, unsigned branches) {
  return get(unit, layout, std::span<const In>(items.begin(), items.size()), branches);
}

Got getFree(int unit, std::span<const In> items, unsigned branches) {
  std::string detail;
  Got got = readFree(unit, items, detail);
  return settle(got, branches, unit, detail);
}

Got getFree(int unit, std::initializer_list<In> items, unsigned branches) {
  return getFree(unit, std::span<const In>(items.begin(), items.size()), branches);
}

bool openOld(int unit, const std::string& name, OpenRefusal* why) {
  UnitState& u = unitState(unit);
  // The unit's former file is closed before the new one is tried; if the opening fails, that file
  // is not restored.
  closeUnit(unit);
  int h = platform::fileOpen(name, platform::FileStatus::Old, why);
  if (h < 0) return false;
  u = UnitState{UnitState::Kind::File, h, name, 0};
  return true;
}

bool openNew(int unit, const std::string& name, OpenRefusal* why) {
  UnitState& u = unitState(unit);
  closeUnit(unit);
  int h = platform::fileOpen(name, platform::FileStatus::New, why);
  if (h < 0) return false;
  u = UnitState{UnitState::Kind::File, h, name, 0};
  return true;
}

void readAgainLater(int unit) {
  const UnitState& u = unitState(unit);
  if (u.kind == UnitState::Kind::File) platform::fileWillBeRead(u.name);
}

void readLater(const std::string& name) { platform::fileWillBeRead(name); }

void closeUnit(int unit) {
  std::string report;
  if (!closeFile(unit, report)) platform::failProgram(report, kStatusWriteFailure);
}

void rewindUnit(int unit) {
  UnitState& u = unitState(unit);
  if (u.kind != UnitState::Kind::File) return;
  // A failed rewind is treated as a loss of written records, so the report counts back from those
  // given to the file so far.
  if (!platform::fileRewind(u.handle)) abandon(unit, u, u.records);
  u.records = 0;
}

bool lastReadShort(int unit) { return unitState(unit).shortRead; }

bool unitOpen(int unit) { return unitState(unit).kind == UnitState::Kind::File; }

void closeAllUnits() {
  std::string first, report;
  // The loop goes on after a loss so that the remaining files are still closed; the run then ends
  // with the first report, when no file is left open.
  for (int unit = 1; unit <= 9; ++unit)
    if (!closeFile(unit, report) && first.empty()) first = report;
  platform::screenFlush();
  if (!first.empty()) platform::failProgram(first, kStatusWriteFailure);
}

}  // namespace mds
