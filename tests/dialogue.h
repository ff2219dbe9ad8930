// Pieces of the screen text that every program's dialogue shows, for
// comparing a driven program's screen byte for byte.
#pragma once

#include <string>

#include "drive.h"

namespace mdstest {

// A file prompt, up to the name typed.
inline std::string fileQuestion(const std::string& title, bool old) {
  return "\n\n" + pad(title, 55) + "\nInput " + (old ? "an existing" : "a new") + " file name ";
}

// The line that names the file typed (blank path).
inline std::string fileIs(const std::string& name) { return "\nFile is  " + pad(name, 20); }

// A file prompt, the typed name and the line that names the file.
inline std::string filePrompt(const std::string& title, bool old, const std::string& name) {
  return fileQuestion(title, old) + fileIs(name);
}

inline const std::string kEchoTitle = "Echo of the output, provides a record of the session";

// The end of a run by the end routine, without a menu to hand over to.
inline std::string stopLines(int stop) {
  std::string n = std::to_string(stop);
  return "\n\nPress return to continue\n\n\n\nStop " + pad("", 2 - n.size()) + n + "\n\n";
}

}  // namespace mdstest
