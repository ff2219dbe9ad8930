/*
 * Ends the process in three ways, and each first runs the registered functions and flushes the
 * standard streams, since neither _Exit nor a successful execv does so.
 */
#include "process.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kMaxFinishers = 8;
void (*finishers[kMaxFinishers])() = {};
int finisherCount = 0;

void finish() {
  for (int i = 0; i < finisherCount; ++i) finishers[i]();
  std::fflush(stdout);
  std::fflush(stderr);
}

}  // namespace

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
  finish();
  std::fputs(report.c_str(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace platform
