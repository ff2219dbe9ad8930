// Collects what a shared routine writes to the screen and to the echo file
// while a test calls it in-process.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/records.h"
#include "drive.h"
#include "platform/console.h"

namespace mdstest {

class ScreenAndEcho {
 public:
  ScreenAndEcho() : path_(freshDir("echo") + "/echo.lst") {
    mds::openNew(mds::kUnitEcho, path_);
    platform::screenFlush();
    testing::internal::CaptureStdout();
  }
  ~ScreenAndEcho() {
    if (!done_) finish();
  }
  ScreenAndEcho(const ScreenAndEcho&) = delete;
  ScreenAndEcho& operator=(const ScreenAndEcho&) = delete;

  // Stops collecting; screen and echo then hold the text.
  void finish() {
    platform::screenFlush();
    screen = testing::internal::GetCapturedStdout();
    mds::closeUnit(mds::kUnitEcho);
    echo = readFile(path_);
    done_ = true;
  }

  std::string screen;
  std::string echo;

 private:
  std::string path_;
  bool done_ = false;
};

}  // namespace mdstest
