// Sequential text files. Records are written with carriage return and line
// feed; readers take CR LF, LF alone, a last line without a line end and a
// DOS end-of-file mark.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class FileStatus { Old, New };

// Opens a file and returns its handle, or -1. An old file that has no exact
// name match is looked for in its folder with letter case ignored. A folder
// never opens. A new file is refused when it is a file open here, or one
// read earlier in the run.
int fileOpen(const std::string& name, FileStatus status);

// Records written are gathered and handed to the system in large pieces:
// when enough are waiting, and at a rewind, a read and the close.
// Each of these returns false when what it hands over, or the close
// itself, fails; the handle is released by the close in any case.
bool fileClose(int handle);
bool fileRewind(int handle);

// One record without its line end; false at the end of the file.
bool fileReadLine(int handle, std::string& line);
// Writes the record and its line end.
bool fileWriteRecord(int handle, std::string_view record);

// After a write, rewind or close that failed: how many of the records
// written, the last one among them, never reached the file (0 when only the
// close failed), and the system's reason.
struct WriteFailure {
  long lostRecords = 0;
  std::string reason;
};
const WriteFailure& lastWriteFailure();

}  // namespace platform
