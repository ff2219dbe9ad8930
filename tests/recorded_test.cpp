// The files that the scaling programs write on a few representative inputs,
// from small ones to the programs' capacities, compared byte for byte with
// those recorded in tests/data/recorded/<run>/, so that a change made for
// speed shows at once when it changes a result. Pictures are compared by
// their pixels: frames.txt holds each picture's size and a digest of its
// palette and pixels. screen.txt is the run's standard output.
//
// With MDS_RECORD set in the environment the runs write the recorded files
// instead of comparing with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "drive.h"
#include "picture.h"

namespace {

namespace fs = std::filesystem;
using mdstest::readFile;
using mdstest::writeFile;

struct RecordedRun {
  const char* name;     // its folder of recorded files
  const char* program;
  const char* data;     // copied to data.dis
  const char* start;    // a recorded file copied to start.vec, or empty
  const char* answers;
  const char* adaptor;  // for the pictures, or empty
};

// Harnock's answers end with the keys that its first and last frames wait for.
const RecordedRun kRuns[] = {
    {"fostrel-capacity", "fostrel", "capacity.dis", "", "data.dis\necho.txt\n\n2\n500\nout.vec\nout.she\n\n", ""},
    {"fostrel-ties", "fostrel", "ties.dis", "", "data.dis\necho.txt\n\n10\n100\nout.vec\nout.she\n\n", ""},
    {"fostrel-small", "fostrel", "small.dis", "", "data.dis\necho.txt\n\n3\n200\nout.vec\nout.she\n\n", ""},
    {"fostrel-continued", "fostrel", "small.dis", "fostrel-small/out.vec",
     "data.dis\necho.txt\nstart.vec\n3\n50\nout.vec\nout.she\n\n", ""},
    {"harnock-capacity", "harnock", "capacity.dis", "", "data.dis\necho.txt\n\n2\n30\n0\n\n\nout.vec\nout.she\n",
     "vga"},
    {"harnock-small", "harnock", "small.dis", "", "data.dis\necho.txt\n\n3\n60\n0\n\n\nout.vec\nout.she\n", "ega"},
    {"nesbrin-capacity", "nesbrin", "capacity.dis", "", "data.dis\necho.txt\n\n2\n200\nout.vec\n\n", ""},
    {"nesbrin-ties", "nesbrin", "ties.dis", "", "data.dis\necho.txt\n\n4\n100\nout.vec\n\n", ""},
    {"jarvond-sphere", "jarvond", "sphere.dis", "", "data.dis\necho.txt\n\n200\nout.vec\nout.she\n\n", ""},
    {"quenrik-triadic", "quenrik", "triadic.dis", "", "data.dis\necho.txt\n\n2\n200\nout.vec\nout.she\n\n", ""},
    {"yarbeck-line", "yarbeck", "line.dis", "", "data.dis\necho.txt\n\n30\n10\nout.vec\n\n", ""},
    {"yarbeck-ten", "yarbeck", "tenline.dis", "", "data.dis\necho.txt\n\n5\n5\nout.vec\n\n", ""},
    {"yarbeck-one", "yarbeck", "capacity.dis", "", "data.dis\necho.txt\n\n1\n20\nout.vec\n\n", ""},
};

std::string recorded(const std::string& path) { return mdstest::dataFile("recorded/" + path); }

// FNV-1a over the palette and the pixels.
std::uint64_t digest(const mdstest::Picture& p) {
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&h](std::uint8_t b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  for (std::uint8_t b : p.palette) add(b);
  for (std::uint8_t b : p.pixels) add(b);
  return h;
}

// A line of frames.txt for each picture, in the order of their names.
std::string frames(const std::vector<fs::path>& pictures) {
  std::string out;
  for (const fs::path& path : pictures) {
    const mdstest::Picture p = mdstest::readPicture(path.string());
    char line[128];
    std::snprintf(line, sizeof line, "%s %dx%d %016llx\n", path.filename().c_str(), p.width, p.height,
                  static_cast<unsigned long long>(p.ok ? digest(p) : 0));
    out += line;
  }
  return out;
}

// The written files of a run by name, the pictures as frames.txt.
std::map<std::string, std::string> written(const std::string& dir, const mdstest::Run& run) {
  std::map<std::string, std::string> files{{"screen.txt", run.screen}};
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name == "data.dis" || name == "start.vec") continue;
    if (entry.path().extension() == ".png")
      pictures.push_back(entry.path());
    else
      files[name] = readFile(entry.path().string());
  }
  std::sort(pictures.begin(), pictures.end());
  if (!pictures.empty()) files["frames.txt"] = frames(pictures);
  return files;
}

// Where two texts part: the line number and the two lines.
std::string firstDifference(const std::string& got, const std::string& want) {
  std::size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  const std::size_t start = want.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  const auto line = [from](const std::string& s) { return s.substr(from, s.find('\n', from) - from); };
  return "line " + std::to_string(std::count(want.begin(), want.begin() + static_cast<std::ptrdiff_t>(from), '\n') + 1) +
         ": written \"" + line(got) + "\", recorded \"" + line(want) + "\"";
}

TEST(RecordedOutputs, FilesWrittenAreThoseRecorded) {
  const bool record = std::getenv("MDS_RECORD") != nullptr;
  for (const RecordedRun& r : kRuns) {
    SCOPED_TRACE(r.name);
    const std::string dir = mdstest::freshDir("recorded");
    writeFile(dir + "/data.dis", readFile(recorded(r.data)));
    if (*r.start) writeFile(dir + "/start.vec", readFile(recorded(r.start)));
    std::map<std::string, std::string> env{{"MDS_PICTURES", dir}};
    if (*r.adaptor) env["MDS_ADAPTOR"] = r.adaptor;
    const mdstest::Run run = mdstest::runProgram(r.program, dir, r.answers, {}, env);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::map<std::string, std::string> files = written(dir, run);
    const fs::path folder = recorded(r.name);
    if (record) {
      fs::remove_all(folder);
      fs::create_directories(folder);
      for (const auto& [name, text] : files) writeFile((folder / name).string(), text);
      continue;
    }
    std::vector<std::string> names, want;
    for (const auto& [name, text] : files) names.push_back(name);
    for (const auto& entry : fs::directory_iterator(folder)) want.push_back(entry.path().filename().string());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);
    for (const auto& [name, text] : files) {
      if (!fs::exists(folder / name)) continue;
      const std::string expected = readFile((folder / name).string());
      EXPECT_TRUE(text == expected) << name << ", " << firstDifference(text, expected);
    }
  }
}

}  // namespace
