// Sequential text files. Records are written with carriage return and line
// feed; readers take CR LF, LF alone, a last line without a line end and a
// DOS end-of-file mark.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class FileStatus { Old, New };

// Why a file did not open: Fails for any reason the system gives (no such
// file, a folder, no permission); the others are refusals of the name.
enum class OpenRefusal { None, Fails, NulInName, OpenHere, ReadLater };

// Opens a file and returns its handle, or -1 with the reason in `why`. An
// old file that has no exact name match is looked for in its folder with
// letter case ignored. A folder never opens. A new file is refused when it
// is a file open here, or one the run will read later.
int fileOpen(const std::string& name, FileStatus status, OpenRefusal* why = nullptr);

// Tells that the run will read the named file later, though it may be
// closed now or not exist yet: no new file may be that file. The name is
// looked up as an old file's is, at every open of a new file.
void fileWillBeRead(const std::string& name);
// True when the name is an existing folder.
bool isFolder(const std::string& name);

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
