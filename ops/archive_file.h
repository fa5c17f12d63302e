// Archive files: a configuration kept on disk. A file is ten lines of free comment, a header
// record with the pager identity, the 768-byte image as 48 S1 records and an S9 end record,
// every line ending in CR LF.
#pragma once
#include <cstdio>

#include "model/pager_config.h"
#include "ui/message_codes.h"

constexpr int kArchiveCommentLines = 10;
constexpr int kArchiveCommentWidth = 76;  // columns 2..77 of the comment area
constexpr int kArchiveNameWidth = 12;     // the name the user types
constexpr int kArchiveLineBytes = 254;    // longest line the reader takes
constexpr int kArchiveWorkBytes = 780;    // the reader's work buffer
constexpr int kArchiveRecordBytes = 16;   // data bytes of a written S1 record

constexpr int kArchiveLoadAgain = 1;  // LoadArchiveFile: ask for another name

// ---------------------------------------------------------------------------------------------
// The format (ops/archive_format.cpp): no screen, no messages, only the stream and the records
// given.

// Writes the comment lines (the first kArchiveCommentLines of comment, each as given), the
// header record of identity, the image records and the end record. 0, or -1 on a write error.
int WriteArchiveRecords(FILE* file, const char* const* comment, const CodeplugImage& image,
                        const PagerIdentity& identity);

// Reads a whole archive file by the reader rules. A sound file replaces image (the counted
// bytes), identity's PagerLanguage, MemorySizeK, LargeMemory, ConfigPagerType and canned range
// defaults, and config's canned addresses for the character ROMs without a range; the result is
// ConfigPagerType as a signed byte. A file that is not sound (no S1 record, a malformed S1
// record or checksum, data outside the image, a broken header, fewer than the image's bytes
// without an end record) gives 0 and changes nothing.
int ReadArchiveRecords(FILE* file, CodeplugImage& image, PagerIdentity& identity,
                       PagerConfig& config);
// The last step of the reader, for an image read from anywhere: takes loaded as the image, with
// id's PagerLanguage, MemorySizeK and LargeMemory (as a header gave them) and the rest as the
// reader makes them: ConfigPagerType from the type byte, the Korean and Thai character ROMs the
// image names, the canned range defaults. The result is the pager type; 0 (nothing changed) for
// a type byte of no pager type this program knows.
int AdoptArchiveImage(const CodeplugImage& loaded, PagerIdentity id, CodeplugImage& image,
                      PagerIdentity& identity, PagerConfig& config);

// ---------------------------------------------------------------------------------------------
// Names (ops/archive_format.cpp)

// The full name of an archive: the archive path without trailing blanks, a "\" when it does
// not end in one, then name. size: bytes of fullName.
void ArchiveFullName(const char* archivePath, const char* name, char* fullName, int size);
// The name of the backup kept when fullName is overwritten: its extension replaced by ".SAV"
// (the same name when it already has that extension).
void ArchiveBackupName(const char* fullName, char* backupName, int size);

// ---------------------------------------------------------------------------------------------
// The file steps of save and retrieve (ops/archive_file.cpp), over Shared, with their messages.

// Saves Shared.config under name in the archive directory, with the comment read back from the
// save screen's comment area. The old file of that name, when the user lets it be overwritten,
// is kept as its ".SAV" backup. Every outcome is shown; returns 0 when the file was written,
// else the status shown (or -17 when the user kept the old file).
int WriteArchiveFile(const char* name);

// Loads the archive file name into Shared. Returns 0 when the configuration was loaded, a
// negative status when the user gave up (after the message was shown), or kArchiveLoadAgain
// when the user is to be asked for another name.
int LoadArchiveFile(const char* name);

// ---------------------------------------------------------------------------------------------
// The screens (ops/archive_screens.cpp)

// The save operation: the save screen with the name field and the comment editor.
void SaveConfiguration();
// The retrieve operation: the file grid, the comment viewer and the factory default. Returns 0
// after a configuration was loaded, -17 when the user left without loading, or the status of a
// failure (already shown).
int RetrieveConfiguration();
