// The program's own settings of the host it runs on (which device each COM port is, where
// backups and the log go), apart from VANTIC.FIL, which holds what the program itself keeps.
//
// A settings file holds "key = value" lines; blank lines and lines whose first non-blank is '#'
// are comments. Keys are matched without regard to case; the value is the rest of the line,
// blanks around it removed. The system-wide file /etc/vantic/vantic.conf is read first, then the
// user's ${XDG_CONFIG_HOME:-~/.config}/vantic/vantic.conf, whose keys win. VANTIC_CONFIG, when
// set, names the one file read and written instead of both.
#pragma once
#include <string>
#include <vector>

// The files read, in order (the later one's keys win).
std::vector<std::string> HostSettingsFiles();
// The file the program writes: the user's (or VANTIC_CONFIG's).
std::string HostSettingsUserFile();

// The value of key in the files; false when no file sets it. An empty value sets nothing and
// takes back what an earlier file set.
bool FindHostSetting(const std::string& key, std::string* value);
// The same over the given files, in order.
bool FindHostSettingIn(const std::vector<std::string>& files, const std::string& key,
                       std::string* value);

// Sets key to value in the user's file, which is replaced whole and at once (a new file beside
// it, synced, renamed over it), its other lines and comments kept; the folders are made when
// missing. An empty value takes the key out. False with the reason in *error: a key that is not
// letters, digits, '_', '.' or '-', a value with a line break, a file that cannot be written.
bool WriteHostSetting(const std::string& key, const std::string& value, std::string* error);
// The same into the given file.
bool WriteHostSettingTo(const std::string& file, const std::string& key, const std::string& value,
                        std::string* error);

// The lines of the files that are neither comments nor "key = value", each as
// "FILE:LINE: not a key = value line"; they are ignored when reading and kept when writing.
std::vector<std::string> HostSettingsProblems();
