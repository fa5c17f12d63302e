// The pager types of the model table, for the tests that run once per type: a new row is tested
// with the rest.
#pragma once
#include <cstdint>
#include <vector>

#include "model/pager_models.h"

// The types with a row of their own whose row answers keep (every known type without one).
template <class Keep>
std::vector<uint16_t> PagerTypesWhere(Keep keep) {
  std::vector<uint16_t> types;
  for (const PagerModel& model : KnownPagerModels()) {
    if (keep(model)) types.push_back(model.type);
  }
  return types;
}
inline std::vector<uint16_t> KnownPagerTypes() {
  return PagerTypesWhere([](const PagerModel&) { return true; });
}
// The types whose prompts are numbered the newer way and are not the Korean two.
inline std::vector<uint16_t> NewerNumberingPagerTypes() {
  return PagerTypesWhere(
      [](const PagerModel& m) { return !m.legacyPromptNumbers && !m.koreanPrompts; });
}
// A type byte without a row: the one after the last row's.
inline uint16_t PagerTypeWithoutRow() {
  return static_cast<uint16_t>(KnownPagerModels().back().type + 1);
}
