// Records kept on the host beside the program's own files: the folder of the user's state
// (backups, the log), the host and user names and the UTC time they are stamped with, and the
// one way a line is added to a file that several programs, on several machines, append to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// ${XDG_STATE_HOME:-~/.local/state}/vantic: where backups and the log go by default.
std::string UserStateFolder();

// Makes folder and the folders above it that are missing. False with the reason in *error.
bool MakeFolders(const std::string& folder, std::string* error);

// The machine's host name and the name of the user running the program.
std::string RecordHostName();
std::string RecordUserName();

// Seconds since 1970 on the wall clock, with milliseconds.
int64_t RecordMillisNow();
// 2027-01-03T12:34:56.789Z for a time of RecordMillisNow; compact, 20270103T123456789Z, for a
// file name.
std::string IsoTimeUtc(int64_t millis);
std::string CompactTimeUtc(int64_t millis);

// Appends line (a line feed is added) to the file at path, made with its folders when
// missing: under an exclusive lock of the whole file that other programs honour (a POSIX record
// lock, which network file systems carry too), as one write at the end of the file, synced
// before the lock is let go. So lines of several programs never interleave and a line the call
// returned true for is on disk. False with the reason in *error; the file is then as it was
// (a write cut short is taken back).
bool AppendRecordLine(const std::string& path, const std::string& line, std::string* error);

// Gives the complete file at from the name to, only when no file has that name (atomically:
// of two programs placing files under one name at once, one gets it). True when it was placed
// (*placed) or the name is taken (!*placed); false with errno when it cannot be placed.
bool PlaceNewFile(const std::string& from, const std::string& to, bool* placed);

// The lines of the file at path (without line ends), taken under a shared lock; a line cut
// short at the end is left out. False with the reason when the file cannot be read; a file
// that does not exist has no lines.
bool ReadRecordLines(const std::string& path, std::vector<std::string>* lines, std::string* error);
