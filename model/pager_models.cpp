/*
 * Holds a constant table that answers what a pager of a given type can do, and the lookups that
 * read it. A type number goes through one linear search, which yields a reference to the matching
 * row or to a shared fallback row. The known-type test and the lookup for the pager in memory are
 * both built on that search, so they can't disagree about which types have a row. The rows never
 * change after compilation, and only the last two functions read the program's shared state.
 * Designated initializers must follow the field order of the struct, and a field left out of a row
 * silently becomes false, zero or null.
 */
#include "model/pager_models.h"

#include "model/pager_config.h"

namespace {

#include "model/factory_image_bytes.inc"

// One row per pager type the program knows, in the order of their type bytes. A new type is a
// new row: copy the row of the type it resembles most and change what differs.
// clang-format off
constexpr PagerModel kModels[] = {
    {.type = 32, .programByte = 0x07, .factoryImage = kFactoryImage32, .factoryFirmware = 0,
     .morePrompts = true, .moreFeatures = false, .sourceCharSets = false, .printMenuLast = false,
     .codeTypes = 3, .receiverIcTypes = 3, .codeTypeRow = 20, .maildropHistory = false,
     .maildropSourceB = false, .priorityHint = true,
     .memoryPartition = false, .setsClock = false, .patternChecksum = false,
     .maildropNotebook = false, .lcdControl = true, .lcdContrast = "009", .cannedFields = true,
     .cannedRangeChecked = true, .receiveWhileOff = false, .maildropFeaturesAlways = false,
     .keyClick = false, .groupOtaPassword = false, .modelFeatures = false,
     .patchFeaturesKept = true,
     .promptCount = 47, .alphabetCodes = 61, .legacyPromptNumbers = true, .koreanPrompts = false,
     .fittedIdeographicPrompts = false, .limitThaiSpacing = false,
     .sourcePromptsWithShowSource = false, .promptTailKept = false, .shortAreaWithR0102 = true,
     .builtInReadAsMarker = true,
     .morePromptLabels = kBuiltInLabels, .defaultToggleHint = true, .defaultToggle = true},
    {.type = 33, .programByte = 0x0F, .factoryImage = kFactoryImage33, .factoryFirmware = 0,
     .morePrompts = true, .moreFeatures = true, .sourceCharSets = false, .printMenuLast = false,
     .codeTypes = 3, .receiverIcTypes = 4, .codeTypeRow = 19, .maildropHistory = true,
     .maildropSourceB = false, .priorityHint = true,
     .memoryPartition = true, .setsClock = true, .patternChecksum = true, .maildropNotebook = true,
     .lcdControl = false, .lcdContrast = "162", .cannedFields = true, .cannedRangeChecked = true,
     .receiveWhileOff = false, .maildropFeaturesAlways = false, .keyClick = true,
     .groupOtaPassword = true, .modelFeatures = true, .patchFeaturesKept = false,
     .promptCount = 46, .alphabetCodes = 64, .legacyPromptNumbers = false, .koreanPrompts = false,
     .fittedIdeographicPrompts = false, .limitThaiSpacing = false,
     .sourcePromptsWithShowSource = true, .promptTailKept = true, .shortAreaWithR0102 = false,
     .builtInReadAsMarker = true,
     .morePromptLabels = kMarkedLabels, .defaultToggleHint = true, .defaultToggle = true},
    {.type = 34, .programByte = 0x0F, .factoryImage = kFactoryImage34, .factoryFirmware = 0,
     .morePrompts = true, .moreFeatures = true, .sourceCharSets = false, .printMenuLast = false,
     .codeTypes = 3, .receiverIcTypes = 4, .codeTypeRow = 19, .maildropHistory = true,
     .maildropSourceB = false, .priorityHint = true,
     .memoryPartition = true, .setsClock = true, .patternChecksum = true, .maildropNotebook = true,
     .lcdControl = false, .lcdContrast = "162", .cannedFields = true, .cannedRangeChecked = true,
     .receiveWhileOff = false, .maildropFeaturesAlways = false, .keyClick = true,
     .groupOtaPassword = true, .modelFeatures = true, .patchFeaturesKept = false,
     .promptCount = 46, .alphabetCodes = 64, .legacyPromptNumbers = false, .koreanPrompts = false,
     .fittedIdeographicPrompts = true, .limitThaiSpacing = true,
     .sourcePromptsWithShowSource = true, .promptTailKept = true, .shortAreaWithR0102 = false,
     .builtInReadAsMarker = false,
     .morePromptLabels = kPlainLabels, .defaultToggleHint = false, .defaultToggle = true},
    {.type = 35, .programByte = 0x02, .factoryImage = kFactoryImage35, .factoryFirmware = 0,
     .morePrompts = false, .moreFeatures = true, .sourceCharSets = false, .printMenuLast = false,
     .codeTypes = 2, .receiverIcTypes = 4, .codeTypeRow = 19, .maildropHistory = false,
     .maildropSourceB = true, .priorityHint = false,
     .memoryPartition = true, .setsClock = true, .patternChecksum = true, .maildropNotebook = true,
     .lcdControl = false, .lcdContrast = "162", .cannedFields = false, .cannedRangeChecked = false,
     .receiveWhileOff = true, .maildropFeaturesAlways = false, .keyClick = true,
     .groupOtaPassword = true, .modelFeatures = false, .patchFeaturesKept = false,
     .promptCount = 46, .alphabetCodes = 64, .legacyPromptNumbers = false, .koreanPrompts = true,
     .fittedIdeographicPrompts = false, .limitThaiSpacing = false,
     .sourcePromptsWithShowSource = true, .promptTailKept = true, .shortAreaWithR0102 = false,
     .builtInReadAsMarker = false,
     .morePromptLabels = kPlainLabels, .defaultToggleHint = false, .defaultToggle = true},
    {.type = 36, .programByte = 0x0F, .factoryImage = kFactoryImage36, .factoryFirmware = 5,
     .morePrompts = true, .moreFeatures = true, .sourceCharSets = true, .printMenuLast = true,
     .codeTypes = 3, .receiverIcTypes = 4, .codeTypeRow = 19, .maildropHistory = true,
     .maildropSourceB = false, .priorityHint = true,
     .memoryPartition = true, .setsClock = true, .patternChecksum = true, .maildropNotebook = true,
     .lcdControl = false, .lcdContrast = "162", .cannedFields = true, .cannedRangeChecked = true,
     .receiveWhileOff = false, .maildropFeaturesAlways = true, .keyClick = true,
     .groupOtaPassword = true, .modelFeatures = true, .patchFeaturesKept = false,
     .promptCount = 46, .alphabetCodes = 64, .legacyPromptNumbers = false, .koreanPrompts = false,
     .fittedIdeographicPrompts = false, .limitThaiSpacing = false,
     .sourcePromptsWithShowSource = true, .promptTailKept = true, .shortAreaWithR0102 = false,
     .builtInReadAsMarker = false,
     .morePromptLabels = kPlainLabels, .defaultToggleHint = true, .defaultToggle = false},
};

// Any other type.
constexpr PagerModel kOtherModel =
    {.type = 0, .programByte = 0x0F, .factoryImage = nullptr, .factoryFirmware = 0,
     .morePrompts = true, .moreFeatures = true, .sourceCharSets = false, .printMenuLast = false,
     .codeTypes = 3, .receiverIcTypes = 4, .codeTypeRow = 19, .maildropHistory = true,
     .maildropSourceB = false, .priorityHint = true,
     .memoryPartition = true, .setsClock = true, .patternChecksum = true, .maildropNotebook = true,
     .lcdControl = false, .lcdContrast = "162", .cannedFields = true, .cannedRangeChecked = true,
     .receiveWhileOff = false, .maildropFeaturesAlways = false, .keyClick = true,
     .groupOtaPassword = true, .modelFeatures = true, .patchFeaturesKept = false,
     .promptCount = 46, .alphabetCodes = 64, .legacyPromptNumbers = false, .koreanPrompts = false,
     .fittedIdeographicPrompts = false, .limitThaiSpacing = false,
     .sourcePromptsWithShowSource = true, .promptTailKept = true, .shortAreaWithR0102 = false,
     .builtInReadAsMarker = false,
     .morePromptLabels = kPlainLabels, .defaultToggleHint = false, .defaultToggle = true};
// clang-format on

// A factory default for a type without a row is made for this type.
constexpr uint16_t kFactoryDefaultTypeForOthers = 36;

}  // namespace

// The result is a reference into constant storage, so it stays valid for the whole run and needs
// no null check. The row it leads to may still have a null factoryImage, which is the case for the
// fallback row.
const PagerModel& PagerModelFor(uint16_t pagerType) {
  for (const PagerModel& m : kModels) {
    // All 16 bits are compared, not just the low byte: 288 (0x0120) doesn't match the row of type
    // 32 (0x20). If two rows carried the same type, the first would win and the second would never
    // be found.
    if (m.type == pagerType) return m;
  }
  // For example, 204 fails all five comparisons and ends here, as does 0. The fallback is a full
  // set of working values, not a blank row: it matches the row of type 34 except for the type, the
  // missing image, fittedIdeographicPrompts and limitThaiSpacing.
  return kOtherModel;
}

bool KnownPagerType(uint16_t pagerType) {
  // Compares addresses, not contents, so a row counts as known even if its settings equal the
  // fallback's. This relies on PagerModelFor returning a reference; a returned copy would have an
  // address of its own and every type would look known.
  return &PagerModelFor(pagerType) != &kOtherModel;
}

// The span views the table itself without copying, and its length follows the number of rows. The
// fallback row is left out, so each row seen here names a factory image.
std::span<const PagerModel> KnownPagerModels() {
  return kModels;
}

// This type must keep a row in the table. Looking up 36 gives an image and firmware revision 5;
// without that row the lookup would end at the fallback, whose image is null.
uint16_t FactoryDefaultTypeForOthers() {
  return kFactoryDefaultTypeForOthers;
}

// Searches again on each call, so the answer follows a change of PagerType at once. A reference
// kept from before such a change still points to the old type's row.
const PagerModel& CurrentPagerModel() {
  return PagerModelFor(Shared.identity.PagerType);
}

bool SourceCharSetsOffered() {
  // Both conditions are needed because the setting alone doesn't prove that the pager supports it.
  // Only the row of type 36 has sourceCharSets, so type 34 with the setting at 1 gives false, and
  // so does type 36 with the setting at 0.
  return CurrentPagerModel().sourceCharSets && Shared.config.SourceSpecificCharSetsEnabled != 0;
}
