// The help viewer: topics of VANTIC.HLP, looked up by their file-style keys ("MAIN.HLP").
//
// The help file is read as bytes from the working directory. A line that contains ".INDEX "
// directly followed by the key starts that key's topic (the first such line in the file wins);
// the topic runs to the next line that contains ".INDEX" or to the end of the file. A line
// holds at most 255 bytes: the rest of a longer line is cut off and never shown.
#pragma once

constexpr const char* kHelpFileName = "VANTIC.HLP";

constexpr int kHelpTextBytes = 10000;  // the topic buffer of one call
constexpr int kHelpTextLimit = 9998;   // bytes a topic may use, each line with its CR LF
constexpr int kHelpLineBytes = 256;    // a help-file line holds at most 255 bytes
constexpr int kHelpPageLines = 15;     // display lines of a page, rows 6..20
constexpr int kHelpPageWidth = 76;     // columns 2..77; the rest of a longer line is cut off

// Shows the help topic full-screen over the current screen and returns when the user leaves
// it; the caller's screen and cursor are as before. A missing file or topic shows the "not
// found" box, a topic over the size limit message -90. Returns the key that closed the viewer
// or the last box shown, or -1 when nothing took a key.
int ShowHelp(const char* topic);

// F1 (the topic's help, when there is a topic) and Alt-V (the version flash), answered alike on
// every screen and menu. True when key was one of them and has been answered.
bool AnswerCommonKey(int key, const char* helpTopic);
// The same, and any other key is refused with "Invalid Key".
void AnswerOtherKey(int key, const char* helpTopic);
