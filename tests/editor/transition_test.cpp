// The editor's transition table: (state, key, pager type, flags) -> next state.
#include <gtest/gtest.h>

#include <vector>

#include "shell/config_editor.h"
#include "shell/program_data.h"
#include "ui/keyboard.h"

namespace {

enum Flags : unsigned {
  kNone = 0,
  kEnhanced = 1,    // EnhancedFeatures
  kSourceSets = 2,  // SourceSpecificCharSetsEnabled
  kSequential = 4,  // SequentialMode
};

struct Case {
  int state;
  int key;
  uint16_t type;
  unsigned flags;
  int next;
};

constexpr int kInvalid = kTransitionInvalid;

const Case kCases[] = {
    // Esc, F2 and F10 leave; F10 from the model features goes back to the codes.
    {2, kKeyEsc, 33, kNone, 0},
    {13, kKeyEsc, 33, kNone, 0},
    {5, kKeyF2, 33, kNone, 0},
    {11, kKeyF2, 33, kNone, 0},
    {8, kKeyF10, 33, kNone, 0},
    {16, kKeyF10, 33, kEnhanced, 2},
    // F3..F6 go to their screens.
    {8, kKeyF3, 33, kNone, 2},
    {0, kKeyF3, 33, kNone, 2},
    {2, kKeyF4, 33, kNone, 3},
    {3, kKeyF4, 33, kNone, 4},
    {3, kKeyF4, 35, kNone, 3},
    {4, kKeyF4, 33, kNone, 3},
    {13, kKeyF5, 33, kNone, 5},
    {2, kKeyF6, 33, kNone, 6},
    // F7: the source-specific sets from the screens, the previous menu from the menus.
    {2, kKeyF7, 36, kSourceSets, 17},
    {14, kKeyF7, 36, kSourceSets, 17},
    {5, kKeyF7, 36, kNone, 5},
    {5, kKeyF7, 33, kSourceSets, 5},
    {11, kKeyF7, 32, kNone, 8},
    {11, kKeyF7, 33, kNone, 14},
    {12, kKeyF7, 33, kNone, 11},
    {13, kKeyF7, 33, kNone, 12},
    {16, kKeyF7, 36, kSourceSets, kInvalid},
    {17, kKeyF7, 36, kSourceSets, kInvalid},
    {0, kKeyF7, 33, kNone, kInvalid},
    // F8: the next menu, the More features screen, else the Features screen.
    {11, kKeyF8, 33, kNone, 12},
    {12, kKeyF8, 33, kNone, 13},
    {13, kKeyF8, 33, kNone, 0},
    {13, kKeyF8, 33, kSequential, 2},
    {8, kKeyF8, 33, kNone, 14},
    {8, kKeyF8, 32, kNone, 11},
    {2, kKeyF8, 33, kNone, 8},
    {14, kKeyF8, 33, kNone, 8},
    // PgDn walks forward.
    {2, kKeyPgDn, 33, kNone, 3},
    {2, kKeyPgDn, 33, kEnhanced, 16},
    {16, kKeyPgDn, 33, kEnhanced, 3},
    {3, kKeyPgDn, 33, kNone, 4},
    {3, kKeyPgDn, 35, kNone, 5},
    {4, kKeyPgDn, 33, kNone, 5},
    {4, kKeyPgDn, 36, kNone, 5},
    {4, kKeyPgDn, 36, kSourceSets, 17},
    {4, kKeyPgDn, 33, kSourceSets, 5},
    {17, kKeyPgDn, 36, kSourceSets, 5},
    {5, kKeyPgDn, 33, kNone, 6},
    {6, kKeyPgDn, 33, kNone, 8},
    {8, kKeyPgDn, 33, kNone, 14},
    {8, kKeyPgDn, 32, kNone, 11},
    {14, kKeyPgDn, 33, kNone, 11},
    {11, kKeyPgDn, 33, kNone, 12},
    {12, kKeyPgDn, 33, kNone, 13},
    {13, kKeyPgDn, 33, kNone, 0},
    {13, kKeyPgDn, 33, kSequential, 2},
    {13, kKeyPgDn, 36, kNone, kInvalid},
    {13, kKeyPgDn, 36, kSequential, 2},
    // PgUp walks back.
    {2, kKeyPgUp, 33, kNone, 2},
    {3, kKeyPgUp, 33, kNone, 2},
    {3, kKeyPgUp, 33, kEnhanced, 16},
    {16, kKeyPgUp, 33, kEnhanced, 2},
    {4, kKeyPgUp, 33, kNone, 3},
    {5, kKeyPgUp, 33, kNone, 4},
    {5, kKeyPgUp, 35, kNone, 3},
    {5, kKeyPgUp, 36, kSourceSets, 17},
    {17, kKeyPgUp, 36, kSourceSets, 4},
    {17, kKeyPgUp, 35, kNone, 3},
    {6, kKeyPgUp, 33, kNone, 5},
    {8, kKeyPgUp, 33, kNone, 6},
    {14, kKeyPgUp, 33, kNone, 8},
    {11, kKeyPgUp, 33, kNone, 14},
    {11, kKeyPgUp, 32, kNone, 8},
    {12, kKeyPgUp, 33, kNone, 11},
    {13, kKeyPgUp, 33, kNone, 12},
    // Other keys change nothing; a failed code check stays at 0 until a key moves.
    {5, kKeyEnter, 33, kNone, 5},
    {0, kKeyEnter, 33, kNone, 0},
    {0, kKeyPgDn, 33, kNone, 0},
    {11, 'x', 33, kNone, 11},
};

TEST(EditorTransitions, Table) {
  for (const Case& c : kCases) {
    ResetProgramData();
    Shared.identity.PagerType = c.type;
    Shared.config.EnhancedFeatures = (c.flags & kEnhanced) != 0;
    Shared.config.SourceSpecificCharSetsEnabled = (c.flags & kSourceSets) != 0;
    Shared.identity.SequentialMode = (c.flags & kSequential) != 0;
    EXPECT_EQ(EditorTransition(c.state, c.key), c.next)
        << "state " << c.state << " key " << c.key << " type " << c.type << " flags " << c.flags;
  }
}

// PgDn from the Code screen reaches every screen of the pager once and ends at the PRINT menu;
// PgUp walks the same way back.
TEST(EditorTransitions, PgDnAndPgUpWalkTheSameScreens) {
  const struct {
    uint16_t type;
    unsigned flags;
    std::vector<int> walk;
  } cases[] = {
      {33, kNone, {2, 3, 4, 5, 6, 8, 14, 11, 12, 13}},
      {33, kEnhanced, {2, 16, 3, 4, 5, 6, 8, 14, 11, 12, 13}},
      {32, kNone, {2, 3, 4, 5, 6, 8, 11, 12, 13}},
      {35, kNone, {2, 3, 5, 6, 8, 14, 11, 12, 13}},
      {36, kSourceSets, {2, 3, 4, 17, 5, 6, 8, 14, 11, 12, 13}},
  };
  for (const auto& c : cases) {
    ResetProgramData();
    Shared.identity.PagerType = c.type;
    Shared.config.EnhancedFeatures = (c.flags & kEnhanced) != 0;
    Shared.config.SourceSpecificCharSetsEnabled = (c.flags & kSourceSets) != 0;
    for (size_t k = 0; k + 1 < c.walk.size(); ++k) {
      EXPECT_EQ(EditorTransition(c.walk[k], kKeyPgDn), c.walk[k + 1]) << c.type << " " << k;
      EXPECT_EQ(EditorTransition(c.walk[k + 1], kKeyPgUp), c.walk[k]) << c.type << " " << k;
    }
  }
}

}  // namespace
