#include "files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

struct OpenFile {
  std::FILE* fp = nullptr;
  dev_t dev = 0;
  ino_t ino = 0;
  bool ended = false;
};

std::vector<OpenFile> files;

// Every file read in this run, open or closed since: a program may come back
// to an input it closed, so no new file may replace one.
struct FileId {
  dev_t dev;
  ino_t ino;
};
std::vector<FileId> readFiles;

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

bool inUseHere(const struct stat& st) {
  return std::any_of(files.begin(), files.end(),
                     [&](const OpenFile& f) { return f.fp != nullptr && f.dev == st.st_dev && f.ino == st.st_ino; }) ||
         std::any_of(readFiles.begin(), readFiles.end(),
                     [&](const FileId& f) { return f.dev == st.st_dev && f.ino == st.st_ino; });
}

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

}  // namespace

int fileOpen(const std::string& name, FileStatus status) {
  if (name.empty()) return -1;
  struct stat st {};
  if (status == FileStatus::Old) {
    std::string path = name;
    if (::stat(path.c_str(), &st) != 0) {
      path = caseMatch(name);
      if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
    }
    if (S_ISDIR(st.st_mode)) return -1;
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) return -1;
    readFiles.push_back({st.st_dev, st.st_ino});
    return remember(fp);
  }
  if (::stat(name.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || inUseHere(st))) return -1;
  std::FILE* fp = std::fopen(name.c_str(), "w+b");
  return fp == nullptr ? -1 : remember(fp);
}

void fileClose(int handle) {
  if (OpenFile* f = lookup(handle)) {
    std::fclose(f->fp);
    *f = OpenFile{};
  }
}

void fileRewind(int handle) {
  if (OpenFile* f = lookup(handle)) {
    std::fflush(f->fp);
    std::rewind(f->fp);
    f->ended = false;
  }
}

bool fileReadLine(int handle, std::string& line) {
  OpenFile* f = lookup(handle);
  if (f == nullptr || f->ended) return false;
  line.clear();
  // One program reads its files in one thread: the stream need not be locked.
  int c = getc_unlocked(f->fp);
  if (c == EOF || c == 0x1A) {
    f->ended = true;
    return false;
  }
  while (c != EOF && c != '\n') {
    if (c == 0x1A) {
      // A DOS end-of-file mark ends the file here.
      f->ended = true;
      break;
    }
    line.push_back(static_cast<char>(c));
    c = getc_unlocked(f->fp);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool fileWriteRecord(int handle, std::string_view record) {
  OpenFile* f = lookup(handle);
  if (f == nullptr) return false;
  if (record.empty()) record = " ";
  return std::fwrite(record.data(), 1, record.size(), f->fp) == record.size() && putc_unlocked('\r', f->fp) != EOF &&
         putc_unlocked('\n', f->fp) != EOF;
}

}  // namespace platform
