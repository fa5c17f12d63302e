// The configuration editor's state machine: the screen of each state, the transition table,
// and the code check made before the editor is left.
#include "shell/config_editor.h"

#include <cstdint>

#include "help/help.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "screens/code_screen.h"
#include "screens/editor_screens.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/messages.h"

int EditorState = kStateCode;

namespace {

// The second pager model's type value: it has no source-specific character sets.
constexpr uint16_t kCorvanePagerType = 204;

// ---- The transition table ----

// What a row asks of the pager and the configuration.
enum Condition {
  kAlways,
  kEnhanced,  // the model features (EnhancedFeatures) are on
  kType32,
  kNotType32,
  kType35,
  kNotType35,
  kType36,
  kSourceSets,  // type 36 with the source-specific character sets enabled
  kSequential,  // programming sequential pagers
};

constexpr uint32_t From(int state) {
  return 1u << state;
}
template <typename... States>
constexpr uint32_t From(int state, States... more) {
  return From(state) | From(more...);
}
constexpr uint32_t kAnyState = 0xFFFFFFFFu;
constexpr int kSame = -2;  // the state does not change

struct Transition {
  int key;
  uint32_t from;  // the states the row applies to
  Condition condition;
  int to;  // a state, kSame or kTransitionInvalid
};

// The first row that matches (key, state, condition) decides; no row: no change.
constexpr Transition kTransitions[] = {
    {kKeyEsc, kAnyState, kAlways, kStateLeave},
    {kKeyF2, kAnyState, kAlways, kStateLeave},
    {kKeyF10, From(16), kAlways, kStateCode},
    {kKeyF10, kAnyState, kAlways, kStateLeave},
    {kKeyF3, kAnyState, kAlways, kStateCode},
    {kKeyF4, From(3), kNotType35, kStateMorePrompts},
    {kKeyF4, From(3), kAlways, kSame},
    {kKeyF4, kAnyState, kAlways, kStatePrompts},
    {kKeyF5, kAnyState, kAlways, kStateAlert},
    {kKeyF6, kAnyState, kAlways, kStatePassword},

    {kKeyF7, From(2, 3, 4, 5, 6, 8, 14), kSourceSets, kStateSourceSets},
    {kKeyF7, From(2, 3, 4, 5, 6, 8, 14), kAlways, kSame},
    {kKeyF7, From(11), kType32, kStateFeatures},
    {kKeyF7, From(11), kAlways, kStateMoreFeatures},
    {kKeyF7, From(12), kAlways, kStateProgramMenu},
    {kKeyF7, From(13), kAlways, kStateSaveMenu},
    {kKeyF7, kAnyState, kAlways, kTransitionInvalid},

    {kKeyF8, From(11), kAlways, kStateSaveMenu},
    {kKeyF8, From(12), kAlways, kStatePrintMenu},
    {kKeyF8, From(13), kSequential, kStateCode},
    {kKeyF8, From(13), kAlways, kStateLeave},
    {kKeyF8, From(8), kNotType32, kStateMoreFeatures},
    {kKeyF8, From(8), kAlways, kStateProgramMenu},  // type 32 has no More features screen
    {kKeyF8, kAnyState, kAlways, kStateFeatures},

    {kKeyPgDn, From(2), kEnhanced, kStateModelFeatures},
    {kKeyPgDn, From(2), kAlways, kStatePrompts},
    {kKeyPgDn, From(16), kAlways, kStatePrompts},
    {kKeyPgDn, From(3), kType35, kStateAlert},
    {kKeyPgDn, From(3), kAlways, kStateMorePrompts},
    {kKeyPgDn, From(4), kSourceSets, kStateSourceSets},
    {kKeyPgDn, From(4), kAlways, kStateAlert},
    {kKeyPgDn, From(17), kAlways, kStateAlert},
    {kKeyPgDn, From(5), kAlways, kStatePassword},
    {kKeyPgDn, From(6), kAlways, kStateFeatures},
    {kKeyPgDn, From(8), kType32, kStateProgramMenu},
    {kKeyPgDn, From(8), kAlways, kStateMoreFeatures},
    {kKeyPgDn, From(14), kAlways, kStateProgramMenu},
    {kKeyPgDn, From(11), kAlways, kStateSaveMenu},
    {kKeyPgDn, From(12), kAlways, kStatePrintMenu},
    {kKeyPgDn, From(13), kSequential, kStateCode},
    {kKeyPgDn, From(13), kType36, kTransitionInvalid},
    {kKeyPgDn, From(13), kAlways, kStateLeave},

    {kKeyPgUp, From(3), kEnhanced, kStateModelFeatures},
    {kKeyPgUp, From(3), kAlways, kStateCode},
    {kKeyPgUp, From(16), kAlways, kStateCode},
    {kKeyPgUp, From(4), kAlways, kStatePrompts},
    {kKeyPgUp, From(5), kSourceSets, kStateSourceSets},
    {kKeyPgUp, From(5), kType35, kStatePrompts},
    {kKeyPgUp, From(5), kAlways, kStateMorePrompts},
    {kKeyPgUp, From(17), kType35, kStatePrompts},
    {kKeyPgUp, From(17), kAlways, kStateMorePrompts},
    {kKeyPgUp, From(6), kAlways, kStateAlert},
    {kKeyPgUp, From(8), kAlways, kStatePassword},
    {kKeyPgUp, From(14), kAlways, kStateFeatures},
    {kKeyPgUp, From(11), kType32, kStateFeatures},
    {kKeyPgUp, From(11), kAlways, kStateMoreFeatures},
    {kKeyPgUp, From(12), kAlways, kStateProgramMenu},
    {kKeyPgUp, From(13), kAlways, kStateSaveMenu},
};

bool Holds(Condition condition) {
  const uint16_t type = Shared.identity.PagerType;
  switch (condition) {
    case kAlways:
      return true;
    case kEnhanced:
      return Shared.config.EnhancedFeatures != 0;
    case kType32:
      return type == kPagerType32;
    case kNotType32:
      return type != kPagerType32;
    case kType35:
      return type == kPagerType35;
    case kNotType35:
      return type != kPagerType35;
    case kType36:
      return type == kPagerType36;
    case kSourceSets:
      return type == kPagerType36 && Shared.config.SourceSpecificCharSetsEnabled != 0;
    case kSequential:
      return Shared.identity.SequentialMode;
  }
  return false;
}

// ---- The screen of each state ----

int RunProgramMenu() {
  return ActionMenu(kStateProgramMenu);
}
int RunSaveMenu() {
  return ActionMenu(kStateSaveMenu);
}
int RunPrintMenu() {
  return ActionMenu(kStatePrintMenu);
}

struct StateScreen {
  int state;
  int (*run)();
};

constexpr StateScreen kStateScreens[] = {
    {kStateCode, RunCodeScreen},
    {kStatePrompts, RunPromptsScreen},
    {kStateMorePrompts, RunMorePromptsScreen},
    {kStateAlert, RunAlertScreen},
    {kStatePassword, RunPasswordOtaScreen},
    {kStateFeatures, RunFeaturesScreen},
    {kStateProgramMenu, RunProgramMenu},
    {kStateSaveMenu, RunSaveMenu},
    {kStatePrintMenu, RunPrintMenu},
    {kStateMoreFeatures, RunMoreFeaturesScreen},
    {kStateModelFeatures, ModelFeaturesScreen},
    {kStateSourceSets, RunSourceCharSetsScreen},
};

// Runs the screen of the state; a state without a screen shows the Code screen.
int RunStateScreen(int state) {
  for (const StateScreen& screen : kStateScreens) {
    if (screen.state == state) return screen.run();
  }
  EditorState = kStateCode;
  return RunCodeScreen();
}

// Acts on the key that ended a screen, a menu or the code-check box.
void ApplyEditorKey(int key) {
  if (Shared.identity.PagerType == kCorvanePagerType && key == kKeyF7) {
    InvalidKey();
    return;
  }
  switch (key) {
    case kKeyF1:
      ShowHelp("UPDATE.HLP");
      return;
    case kKeyAltV:
      ShowVersionFlash();
      return;
    case kKeyF9:
      if (ShowMessage(kMsgResetToDefaults) == kKeyF2) {
        SetDefaults();
        EditorState = kStateCode;
      }
      return;
    default:
      break;
  }
  const int next = EditorTransition(EditorState, key);
  if (next == kTransitionInvalid) {
    InvalidKey();
  } else {
    EditorState = next;
  }
}

}  // namespace

int EditorTransition(int state, int key) {
  if (state < 0 || state > 31) return state;
  for (const Transition& t : kTransitions) {
    if (t.key != key || (t.from & From(state)) == 0 || !Holds(t.condition)) continue;
    return t.to == kSame ? state : t.to;
  }
  return state;
}

int ConfigEditor(int firstState) {
  EditorState = firstState;
  for (;;) {
    int key;
    if (EditorState == kStateLeave || EditorState == kStateLeaveToo) {
      // The editor is left only with a code that can page, unless the user insists.
      if (AnyCodeEntered() && AnyActiveCode()) break;
      key = ShowMessage(AnyCodeEntered() ? kMsgNoActiveCode : kMsgNoCodeEntered);
      if (key == kKeyF10 || key == kKeyEsc) break;
      EditorState = kStateLeave;
      if (key < 0) {
        // The box could not be shown, so no key can answer it: back to the codes.
        EditorState = kStateCode;
        continue;
      }
    } else {
      key = RunStateScreen(EditorState);
    }
    ApplyEditorKey(key);
  }
  return 0;
}
