#include "files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Records are read through the stream and written straight to its
// descriptor, so that every byte handed to the system is accounted for.
struct OpenFile {
  std::FILE* fp = nullptr;
  dev_t dev = 0;
  ino_t ino = 0;
  bool ended = false;
  bool reading = false;             // the stream may hold read-ahead
  bool written = false;             // a close that fails may have lost records
  std::string waiting{};            // records not yet handed to the system
  std::vector<std::size_t> ends{};  // where each waiting record ends in it
  int error = 0;                    // once a write has failed, every later one fails
  long lost = 0;                    // records that never reached the file
};

// Waiting records are handed over once they fill this many bytes.
constexpr std::size_t kWriteSize = 64 * 1024;

std::vector<OpenFile> files;
WriteFailure failure;

// The files the run will read later, by name.
std::vector<std::string> laterReads;

// The space getdelim grows for the longest record read so far.
struct LineBuffer {
  char* data = nullptr;
  std::size_t size = 0;
  ~LineBuffer() { std::free(data); }
};

// The pointer holds until the next open, which may move the table's storage.
OpenFile* lookup(int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= files.size() || files[handle].fp == nullptr)
    return nullptr;
  return &files[handle];
}

bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The name of an existing entry of the folder that matches with letter case
// ignored; the first in sorted order when several do.
std::string caseMatch(const std::string& name) {
  std::size_t slash = name.rfind('/');
  std::string dir = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return {};
  std::vector<std::string> hits;
  while (dirent* e = ::readdir(d))
    if (sameLetters(e->d_name, base)) hits.emplace_back(e->d_name);
  ::closedir(d);
  if (hits.empty()) return {};
  std::sort(hits.begin(), hits.end());
  return slash == std::string::npos ? hits.front() : dir + hits.front();
}

// The path an old file of that name opens, and its status; empty when
// there is none.
std::string oldPath(const std::string& name, struct stat& st) {
  if (::stat(name.c_str(), &st) == 0) return name;
  std::string path = caseMatch(name);
  return !path.empty() && ::stat(path.c_str(), &st) == 0 ? path : std::string();
}

bool openHere(const struct stat& st) {
  return std::any_of(files.begin(), files.end(),
                     [&](const OpenFile& f) { return f.fp != nullptr && f.dev == st.st_dev && f.ino == st.st_ino; });
}

bool readLater(const struct stat& st) {
  return std::any_of(laterReads.begin(), laterReads.end(), [&](const std::string& name) {
    struct stat later {};
    return !oldPath(name, later).empty() && later.st_dev == st.st_dev && later.st_ino == st.st_ino;
  });
}

int refuse(OpenRefusal reason, OpenRefusal* why) {
  if (why != nullptr) *why = reason;
  return -1;
}

// Takes over fp: on failure it is closed here and the caller gets -1.
int remember(std::FILE* fp) {
  struct stat st {};
  if (::fstat(::fileno(fp), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(fp);
    return -1;
  }
  OpenFile f{fp, st.st_dev, st.st_ino, false};
  for (size_t i = 0; i < files.size(); ++i)
    if (files[i].fp == nullptr) {
      files[i] = f;
      return static_cast<int>(i);
    }
  files.push_back(f);
  return static_cast<int>(files.size() - 1);
}

bool failed(OpenFile& f) {
  failure = {f.lost, std::strerror(f.error)};
  return false;
}

// Hands the waiting records to the system. On a failure the records whose
// end did not reach the file are lost.
bool handOver(OpenFile& f) {
  if (f.error != 0) return failed(f);
  std::size_t done = 0;
  while (done < f.waiting.size()) {
    ssize_t n = ::write(::fileno(f.fp), f.waiting.data() + done, f.waiting.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      f.error = n == 0 ? EIO : errno;
      break;
    }
  }
  if (f.error != 0) f.lost += f.ends.end() - std::upper_bound(f.ends.begin(), f.ends.end(), done);
  f.waiting.clear();
  f.ends.clear();
  return f.error == 0 || failed(f);
}

}  // namespace

int fileOpen(const std::string& name, FileStatus status, OpenRefusal* why) {
  if (why != nullptr) *why = OpenRefusal::None;
  if (name.empty()) return refuse(OpenRefusal::Fails, why);
  // The system would see the name only up to the NUL.
  if (name.find('\0') != std::string::npos) return refuse(OpenRefusal::NulInName, why);
  struct stat st {};
  if (status == FileStatus::Old) {
    std::string path = oldPath(name, st);
    if (path.empty() || S_ISDIR(st.st_mode)) return refuse(OpenRefusal::Fails, why);
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) return refuse(OpenRefusal::Fails, why);
    int h = remember(fp);
    return h < 0 ? refuse(OpenRefusal::Fails, why) : h;
  }
  const bool existed = ::stat(name.c_str(), &st) == 0;
  if (existed) {
    if (S_ISDIR(st.st_mode)) return refuse(OpenRefusal::Fails, why);
    if (openHere(st)) return refuse(OpenRefusal::OpenHere, why);
    if (readLater(st)) return refuse(OpenRefusal::ReadLater, why);
  }
  std::FILE* fp = std::fopen(name.c_str(), "w+b");
  if (fp == nullptr) return refuse(OpenRefusal::Fails, why);
  // A file made just now may be one that a later read would find by its
  // name (another spelling of it): it goes again, as it came.
  if (!existed && ::fstat(::fileno(fp), &st) == 0 && readLater(st)) {
    std::fclose(fp);
    std::remove(name.c_str());
    return refuse(OpenRefusal::ReadLater, why);
  }
  int h = remember(fp);
  return h < 0 ? refuse(OpenRefusal::Fails, why) : h;
}

void fileWillBeRead(const std::string& name) {
  if (std::find(laterReads.begin(), laterReads.end(), name) == laterReads.end()) laterReads.push_back(name);
}

bool isFolder(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileClose(int handle) {
  OpenFile* f = lookup(handle);
  if (f == nullptr) return true;
  bool ok = handOver(*f);
  if (std::fclose(f->fp) != 0 && ok && f->written) {
    f->error = errno;
    ok = failed(*f);
  }
  *f = OpenFile{};
  return ok;
}

bool fileRewind(int handle) {
  OpenFile* f = lookup(handle);
  if (f == nullptr) return true;
  bool ok = handOver(*f);
  // The read-ahead is dropped first: the stream would otherwise keep it
  // and leave the descriptor after it, where the next write would go.
  std::fflush(f->fp);
  std::rewind(f->fp);
  f->ended = false;
  f->reading = false;
  return ok;
}

bool fileReadLine(int handle, std::string& line) {
  OpenFile* f = lookup(handle);
  if (f == nullptr || f->ended) return false;
  if (!f->reading) {
    // What was written before is read back after it reaches the file; a
    // failure stays with the file for its next write and its close.
    if (!f->waiting.empty()) handOver(*f);
    // The stream does not see the writes on its descriptor: it takes up
    // reading where they left the file.
    if (f->written) ::fseeko(f->fp, ::lseek(::fileno(f->fp), 0, SEEK_CUR), SEEK_SET);
    f->reading = true;
  }
  line.clear();
  // The record up to its newline, taken from the stream at once.
  static LineBuffer buffer;
  const ssize_t got = ::getdelim(&buffer.data, &buffer.size, '\n', f->fp);
  if (got <= 0) {
    f->ended = true;
    return false;
  }
  auto n = static_cast<std::size_t>(got);
  if (const void* mark = std::memchr(buffer.data, 0x1A, n)) {
    // A DOS end-of-file mark ends the file where it stands; the stream is
    // left just after it.
    const auto at = static_cast<std::size_t>(static_cast<const char*>(mark) - buffer.data);
    std::fseek(f->fp, -static_cast<long>(n - at - 1), SEEK_CUR);
    f->ended = true;
    if (at == 0) return false;
    n = at;
  } else if (buffer.data[n - 1] == '\n') {
    --n;
  }
  if (n > 0 && buffer.data[n - 1] == '\r') --n;
  line.assign(buffer.data, n);
  return true;
}

bool fileWriteRecord(int handle, std::string_view record) {
  OpenFile* f = lookup(handle);
  if (f == nullptr) {
    failure = {1, "the file is not open"};
    return false;
  }
  if (f->error != 0) {
    ++f->lost;
    return failed(*f);
  }
  if (f->reading) {
    // The descriptor moves to where the stream's reading stands, and the
    // read-ahead is dropped.
    std::fflush(f->fp);
    f->reading = false;
  }
  f->ended = false;
  f->written = true;
  if (f->waiting.capacity() < kWriteSize) f->waiting.reserve(kWriteSize + 256);
  f->waiting.append(record.empty() ? std::string_view(" ") : record).append("\r\n");
  f->ends.push_back(f->waiting.size());
  return f->waiting.size() < kWriteSize || handOver(*f);
}

const WriteFailure& lastWriteFailure() { return failure; }

}  // namespace platform
