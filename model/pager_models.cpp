/*
 * Looks up the constant row of a pager type and answers questions from it. A lookup cannot fail: a
 * type that matches no table row gets a fallback row kept outside the table, and the known-type
 * test depends on that separation. The queries about the current pager read Shared on every call,
 * so their answers follow any change to it.
 */
#include "model/pager_models.h"

#include "model/pager_config.h"

namespace {

// clang-format off
constexpr PagerModel kModels[] = {
  // type  pgm   prompts codes image contrast morePr moreFt srcSet prnLast partit clock  patSum history srcB  codeTy ic row thai   mdNote lcd    canned rxOff  mdAlways click  grpOta
  {32,     0x07, 47,     61,   0,    "009",   true,  false, false, false,  false, false, false, false,  false, 3,     3, 20, false, false, true,  true,  false, false,   false, false},
  {33,     0x0F, 46,     64,   1,    "162",   true,  true,  false, false,  true,  true,  true,  true,   false, 3,     4, 19, false, true,  false, true,  false, false,   true,  true},
  {34,     0x0F, 46,     64,   2,    "162",   true,  true,  false, false,  true,  true,  true,  true,   false, 3,     4, 19, true,  true,  false, true,  false, false,   true,  true},
  {35,     0x02, 46,     64,   3,    "162",   false, true,  false, false,  true,  true,  true,  false,  true,  2,     4, 19, false, true,  false, false, true,  false,   true,  true},
  {36,     0x0F, 46,     64,   4,    "162",   true,  true,  true,  true,   true,  true,  true,  true,   false, 3,     4, 19, false, true,  false, true,  false, true,    true,  true},
};
// Any other type.
constexpr PagerModel kOtherModel =
  {0,      0x0F, 46,     64,   4,    "162",   true,  true,  false, false,  true,  true,  true,  true,   false, 3,     4, 19, false, true,  false, true,  false, false,   true,  true};
// clang-format on

}  // namespace

const PagerModel& PagerModelFor(uint16_t pagerType) {
  for (const PagerModel& m : kModels) {
    if (m.type == pagerType) return m;
  }
  return kOtherModel;
}

bool KnownPagerType(uint16_t pagerType) {
  // Compares addresses, not contents, so the fallback must stay out of kModels. Type 204 matches
  // no row and gives false; type 0 does too, although the fallback row carries that number.
  return &PagerModelFor(pagerType) != &kOtherModel;
}

const PagerModel& CurrentPagerModel() {
  return PagerModelFor(Shared.identity.PagerType);
}

bool SourceCharSetsOffered() {
  // Both conditions count: an enabled flag left in the configuration has no effect on a type whose
  // row lacks the sets.
  return CurrentPagerModel().sourceCharSets && Shared.config.SourceSpecificCharSetsEnabled != 0;
}
