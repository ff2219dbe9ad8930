#include "process.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kMaxFinishers = 8;
void (*finishers[kMaxFinishers])() = {};
int finisherCount = 0;
int finishersRun = 0;

}  // namespace

void finish() {
  // Each runs once: one that ends the run itself comes back here, and those
  // after it still run.
  while (finishersRun < finisherCount) finishers[finishersRun++]();
  std::fflush(stdout);
  std::fflush(stderr);
}

void atFinish(void (*fn)()) {
  if (finisherCount < kMaxFinishers) finishers[finisherCount++] = fn;
}

void stopProgram(int status) {
  finish();
  std::fputs("\nSTOP \n", stderr);
  std::fflush(stderr);
  std::_Exit(status);
}

void chainProgram(const std::string& program, const std::vector<std::string>& args) {
  finish();
  std::string path = "./" + program;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // The pointers borrow the strings of args, which outlive the call; the first, if any, becomes
  // the new program's argv[0].
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  // Reached just when execv fails, as success does not return.
  std::fputs("CHAIN error\n", stderr);
  std::fflush(stderr);
  std::_Exit(4);
}

void failProgram(const std::string& report, int status) {
  // A failure found while finishing is reported too; the run ends with the
  // status of the first.
  static int firstStatus = 0;
  if (firstStatus == 0) firstStatus = status;
  std::fflush(stdout);
  std::fputs(report.c_str(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  finish();
  std::_Exit(firstStatus);
}

}  // namespace platform
