// The configuration editor's state machine: the transition table, the screen of each state
// (screens/editor_screens.h) or its action menu, and the code check made before the editor is
// left.
#include "shell/config_editor.h"

#include <cstdint>

#include "help/help.h"
#include "model/code_rules.h"
#include "model/model.h"
#include "model/pager_config.h"
#include "model/pager_models.h"
#include "screens/editor_screens.h"
#include "ui/feedback.h"
#include "ui/keyboard.h"
#include "ui/messages.h"

namespace {

// ---- The transition table ----

// What a row asks of the pager and the configuration.
enum Condition {
  kAlways,
  kModelFeatures,   // the Model Features screen exists (the model features are on)
  kMorePrompts,     // the More Prompts screen exists
  kNoMorePrompts,   // ... does not
  kMoreFeatures,    // the More Features screen exists
  kNoMoreFeatures,  // ... does not
  kPrintMenuLast,   // the PRINT menu is the pager type's last state
  kSourceSets,      // the Source Specific Character Sets screen exists
  kSequential,      // programming sequential pagers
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
// The screens from which F7 leads to the per-source character sets.
constexpr uint32_t kF7Screens = From(kStateCode, kStatePrompts, kStateMorePrompts, kStateAlert,
                                     kStatePassword, kStateFeatures, kStateMoreFeatures);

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
    {kKeyF10, From(kStateModelFeatures), kAlways, kStateCode},
    {kKeyF10, kAnyState, kAlways, kStateLeave},
    {kKeyF3, kAnyState, kAlways, kStateCode},
    {kKeyF4, From(kStatePrompts), kMorePrompts, kStateMorePrompts},
    {kKeyF4, From(kStatePrompts), kAlways, kSame},
    {kKeyF4, kAnyState, kAlways, kStatePrompts},
    {kKeyF5, kAnyState, kAlways, kStateAlert},
    {kKeyF6, kAnyState, kAlways, kStatePassword},

    {kKeyF7, kF7Screens, kSourceSets, kStateSourceSets},
    {kKeyF7, kF7Screens, kAlways, kSame},
    {kKeyF7, From(kStateProgramMenu), kNoMoreFeatures, kStateFeatures},
    {kKeyF7, From(kStateProgramMenu), kAlways, kStateMoreFeatures},
    {kKeyF7, From(kStateSaveMenu), kAlways, kStateProgramMenu},
    {kKeyF7, From(kStatePrintMenu), kAlways, kStateSaveMenu},
    {kKeyF7, kAnyState, kAlways, kTransitionInvalid},

    {kKeyF8, From(kStateProgramMenu), kAlways, kStateSaveMenu},
    {kKeyF8, From(kStateSaveMenu), kAlways, kStatePrintMenu},
    {kKeyF8, From(kStatePrintMenu), kSequential, kStateCode},
    {kKeyF8, From(kStatePrintMenu), kAlways, kStateLeave},
    {kKeyF8, From(kStateFeatures), kMoreFeatures, kStateMoreFeatures},
    {kKeyF8, From(kStateFeatures), kAlways, kStateProgramMenu},
    {kKeyF8, kAnyState, kAlways, kStateFeatures},

    {kKeyPgDn, From(kStateCode), kModelFeatures, kStateModelFeatures},
    {kKeyPgDn, From(kStateCode), kAlways, kStatePrompts},
    {kKeyPgDn, From(kStateModelFeatures), kAlways, kStatePrompts},
    {kKeyPgDn, From(kStatePrompts), kNoMorePrompts, kStateAlert},
    {kKeyPgDn, From(kStatePrompts), kAlways, kStateMorePrompts},
    {kKeyPgDn, From(kStateMorePrompts), kSourceSets, kStateSourceSets},
    {kKeyPgDn, From(kStateMorePrompts), kAlways, kStateAlert},
    {kKeyPgDn, From(kStateSourceSets), kAlways, kStateAlert},
    {kKeyPgDn, From(kStateAlert), kAlways, kStatePassword},
    {kKeyPgDn, From(kStatePassword), kAlways, kStateFeatures},
    {kKeyPgDn, From(kStateFeatures), kNoMoreFeatures, kStateProgramMenu},
    {kKeyPgDn, From(kStateFeatures), kAlways, kStateMoreFeatures},
    {kKeyPgDn, From(kStateMoreFeatures), kAlways, kStateProgramMenu},
    {kKeyPgDn, From(kStateProgramMenu), kAlways, kStateSaveMenu},
    {kKeyPgDn, From(kStateSaveMenu), kAlways, kStatePrintMenu},
    {kKeyPgDn, From(kStatePrintMenu), kSequential, kStateCode},
    {kKeyPgDn, From(kStatePrintMenu), kPrintMenuLast, kTransitionInvalid},
    {kKeyPgDn, From(kStatePrintMenu), kAlways, kStateLeave},

    {kKeyPgUp, From(kStatePrompts), kModelFeatures, kStateModelFeatures},
    {kKeyPgUp, From(kStatePrompts), kAlways, kStateCode},
    {kKeyPgUp, From(kStateModelFeatures), kAlways, kStateCode},
    {kKeyPgUp, From(kStateMorePrompts), kAlways, kStatePrompts},
    {kKeyPgUp, From(kStateAlert), kSourceSets, kStateSourceSets},
    {kKeyPgUp, From(kStateAlert), kNoMorePrompts, kStatePrompts},
    {kKeyPgUp, From(kStateAlert), kAlways, kStateMorePrompts},
    {kKeyPgUp, From(kStateSourceSets), kNoMorePrompts, kStatePrompts},
    {kKeyPgUp, From(kStateSourceSets), kAlways, kStateMorePrompts},
    {kKeyPgUp, From(kStatePassword), kAlways, kStateAlert},
    {kKeyPgUp, From(kStateFeatures), kAlways, kStatePassword},
    {kKeyPgUp, From(kStateMoreFeatures), kAlways, kStateFeatures},
    {kKeyPgUp, From(kStateProgramMenu), kNoMoreFeatures, kStateFeatures},
    {kKeyPgUp, From(kStateProgramMenu), kAlways, kStateMoreFeatures},
    {kKeyPgUp, From(kStateSaveMenu), kAlways, kStateProgramMenu},
    {kKeyPgUp, From(kStatePrintMenu), kAlways, kStateSaveMenu},
};

bool Holds(Condition condition) {
  switch (condition) {
    case kAlways:
      return true;
    case kModelFeatures:
      return EditorScreenExists(kStateModelFeatures);
    case kMorePrompts:
      return EditorScreenExists(kStateMorePrompts);
    case kNoMorePrompts:
      return !EditorScreenExists(kStateMorePrompts);
    case kMoreFeatures:
      return EditorScreenExists(kStateMoreFeatures);
    case kNoMoreFeatures:
      return !EditorScreenExists(kStateMoreFeatures);
    case kPrintMenuLast:
      return CurrentPagerModel().printMenuLast;
    case kSourceSets:
      return EditorScreenExists(kStateSourceSets);
    case kSequential:
      return Shared.identity.SequentialMode;
  }
  return false;
}

// Runs the screen or menu of the state; a state without either shows the Code screen.
int RunStateScreen(int state) {
  if (const EditorScreen* screen = EditorScreenOf(state)) return screen->run();
  if (state == kStateProgramMenu || state == kStateSaveMenu || state == kStatePrintMenu) {
    return ActionMenu(state);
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
