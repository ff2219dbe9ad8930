/*
 * Runs a program in a child process for the tests, with its input fed and its screen, errors and
 * exit status captured, and supplies the folders and file helpers around such a run. A test takes
 * a folder from freshDir, fills it with writeFile, starts the program through one of three
 * wrappers over runWith, then checks the Run and what readFile finds in the folder. Folders share
 * one base per process, which an exit handler registered by the first freshDir call removes if the
 * tests passed.
 */
#include "drive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mdstest {

namespace {

// The process id in the name keeps test processes that run at the same time apart. An empty TMPDIR
// counts as unset.
std::filesystem::path runsBase() {
  const char* tmp = std::getenv("TMPDIR");
  return std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("mds-tests-" + std::to_string(::getpid()));
}

// At the exit of a test process its folders go when its tests have passed;
// those of a failure stay for a look at the files. (The child of a death
// test ends as a program does, without exit handlers, and leaves its own.)
void removeRunsIfPassed() {
  if (::testing::UnitTest::GetInstance()->Passed()) {
    std::error_code ignored;
    std::filesystem::remove_all(runsBase(), ignored);
  }
}

}  // namespace

// The serial number runs on across tags, so calls with "demo" and then "x" give demo-1 and x-2.
// Removing the path first clears anything left there by an earlier process that had the same id.
std::string freshDir(const std::string& tag) {
  namespace fs = std::filesystem;
  static const bool cleanupRegistered = std::atexit(removeRunsIfPassed) == 0;
  static_cast<void>(cleanupRegistered);
  static int serial = 0;
  fs::path dir = runsBase() / (tag + "-" + std::to_string(++serial));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

namespace {

// Standard input is the pipe fed with `input`, or the file at `inputPath`
// when that is not empty.
Run runWith(const std::string& program, const std::string& dir, const std::string& input, const std::string& inputPath,
            const std::vector<std::string>& args, const std::map<std::string, std::string>& env, double timeoutSeconds,
            long fileBytes) {
  std::string exe = std::string(MDS_BIN_DIR) + "/" + program;
  int inPipe[2], outPipe[2], errPipe[2];
  if (::pipe(inPipe) != 0 || ::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) throw std::runtime_error("pipe");
  pid_t pid = ::fork();
  if (pid == 0) {
    // Opened before the chdir below, so a relative inputPath is taken from the test's own
    // directory, not from dir.
    int in = inputPath.empty() ? inPipe[0] : ::open(inputPath.c_str(), O_RDONLY);
    if (in < 0) ::_exit(127);
    ::dup2(in, 0);
    if (in != inPipe[0]) ::close(in);
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    // The child must drop its copy of the input pipe's write end, or its standard input would
    // never reach end of file.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    if (fileBytes >= 0) {
      // A write past the limit then fails with EFBIG instead of a signal.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(fileBytes), static_cast<rlim_t>(fileBytes)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The pointers borrow from program and args, which stay alive until execv replaces the process
    // image.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(inPipe[0]);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ::signal(SIGPIPE, SIG_IGN);
  Run run;
  std::size_t written = 0;
  int inFd = inPipe[1];
  // With nothing to feed, closing at once gives a child that reads the pipe an immediate end of
  // file.
  if (input.empty()) {
    ::close(inFd);
    inFd = -1;
  } else {
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  bool outOpen = true, errOpen = true;
  char buf[8192];
  // Feeding and reading share one loop, so neither side can block for good on a full pipe. It ends
  // when both output pipes reach end of file, at the deadline, or when poll fails.
  while (outOpen || errOpen) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {outPipe[0], POLLIN, 0};
    if (errOpen) fds[n++] = {errPipe[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    if (left <= 0) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    // After an interrupted poll the revents are still the zeros set above, so the loop below skips
    // every entry and the next pass polls again with the time left.
    if (::poll(fds, n, left) < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = ::write(inFd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        // A child that stops reading early makes the write fail with EPIPE, as SIGPIPE is ignored
        // here. That ends the feeding but not the run, whose output is still collected.
        if (w < 0 || written == input.size()) {
          ::close(inFd);
          inFd = -1;
        }
        continue;
      }
      ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      bool isOut = fds[i].fd == outPipe[0];
      if (r <= 0) {
        (isOut ? outOpen : errOpen) = false;
      } else {
        (isOut ? run.screen : run.errors).append(buf, static_cast<std::size_t>(r));
      }
    }
  }
  if (inFd >= 0) ::close(inFd);
  ::close(outPipe[0]);
  ::close(errPipe[0]);
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  // A timeout or death by a signal leaves status at its initial value.
  if (!run.timedOut && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  // Under the sanitizers a report fails the test that ran the program.
  if (run.errors.find("Sanitizer") != std::string::npos || run.errors.find("runtime error:") != std::string::npos)
    ADD_FAILURE() << program << " reported:\n" << run.errors;
  return run;
}

}  // namespace

Run runProgram(const std::string& program, const std::string& dir, const std::string& input,
               const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               double timeoutSeconds) {
  return runWith(program, dir, input, "", args, env, timeoutSeconds, -1);
}

Run runProgramOnFile(const std::string& program, const std::string& dir, const std::string& inputPath,
                     const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                     double timeoutSeconds) {
  return runWith(program, dir, "", inputPath, args, env, timeoutSeconds, -1);
}

Run runProgramWithFileLimit(const std::string& program, const std::string& dir, const std::string& input,
                            long fileBytes) {
  return runWith(program, dir, input, "", {}, {}, 20.0, fileBytes);
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string crlf(const std::string& lines) {
  std::string out;
  for (char c : lines) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

// Splits at each CR LF, so "ab\r\n\r\n" gives "ab" and an empty record. A tail without CR LF fails
// the test and is left out of the result.
std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "record without CR LF";
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

std::string dataFile(const std::string& name) { return std::string(MDS_TEST_DATA) + "/" + name; }

}  // namespace mdstest
