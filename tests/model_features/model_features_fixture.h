// The model features screen and its subaddress editor run headless on an enhanced type-33
// pager. Its codes give every kind of source:
//   code A, Mail Drop, "TNAX": sources 1, 2 (tone, numeric) have no features; 3 and 4 (alpha and
//     inactive) may have SuperMail;
//   code B, Individual, "AAAA": sources 5..8 have CmdDecode only;
//   code C, blank, "TNAA", Individual: sources 11 and 12 have CmdDecode only;
//   code D, Mail Drop, "AAAA": sources 13..16 may have SuperMail.
// The prompts are ideographic without source prompts, so the lists have room for 105 entries.
#pragma once
#include <string>
#include <vector>

#include "model/code_rules.h"
#include "model/model.h"
#include "screens/editor_screens.h"
#include "tests/code_screen/screen_recorder.h"
#include "ui/ui_state.h"

struct ModelFeaturesTest : EditorScreenTest {
  // Where the editing role showed at each key read: "f<field>", "s<slot>" in the subaddress
  // editor, or "" (a message box, say).
  std::vector<std::string> at;

  void SetUp() override {
    EditorScreenTest::SetUp();
    // Editing and message boxes apart: with the default colours both are 6Fh.
    Ui.colors.highlight = 14;
    PagerConfig& c = Shared.config;
    c.EnhancedFeatures = 1;
    c.LatinPrompts = 0;
    c.IdeographicPrompts = 1;
    c.ShowSource = 0;
    for (int s = 0; s < kSourceCount; ++s) SetList(s, {});
    for (FixedText<2>& key : c.EncryptionKey) key.Set("00");
    SetCode(0, "1234567", "TNAX", kCodeMailDrop);
    SetCode(1, "0000008", "AAAA", kCodeIndividual);
    SetCode(3, "0000016", "AAAA", kCodeMailDrop);
    HeadlessOnKey([this](int key) {
      seen.push_back(ScreenRows());
      keys.push_back(key);
      at.push_back(Where());
    });
  }

  static int SlotRow(int slot) { return 10 + (slot - 1) % 8; }
  static int SlotCol(int slot) { return 18 + 17 * ((slot - 1) / 8); }
  static int FieldRow(int field) { return field <= 80 ? 6 + (field - 1) / 5 : 22; }
  static int FieldCol(int field) {
    constexpr int kKeyCols[] = {28, 31, 34, 37, 67};
    return field <= 80 ? 22 + 10 * ((field - 1) % 5) : kKeyCols[field - 81];
  }

  static std::string Where() {
    const uint8_t editing = AttrEditing();
    if (HeadlessText(6, 26, 26) == "SuperMaildrop SubAddresses") {
      for (int k = 1; k <= 32; ++k) {
        if (HeadlessAttr(SlotRow(k), SlotCol(k)) == editing) return "s" + std::to_string(k);
      }
      return "";
    }
    for (int f = 1; f <= 85; ++f) {
      if (f <= 80 && f % 5 == 0) continue;
      if (HeadlessAttr(FieldRow(f), FieldCol(f)) == editing) return "f" + std::to_string(f);
    }
    return "";
  }

  // Runs the screen over the scripted keys; every key must be used.
  int Run(std::initializer_list<int> script) {
    HeadlessPushKeys(script);
    const int key = ModelFeaturesScreen();
    EXPECT_EQ(HeadlessKeysLeft(), 0);
    return key;
  }

  static void SetList(int source, const std::vector<std::string>& entries) {
    FixedText<kSubaddressListWidth>& list = Shared.config.SourceSubaddresses[source];
    ClearSubaddressList(list);
    for (size_t k = 0; k < entries.size(); ++k) {
      list.s[3 * (k + 1) - 2] = entries[k][0];
      list.s[3 * (k + 1) - 1] = entries[k][1];
    }
    Shared.config.SourceSubaddressCount[source] = static_cast<int16_t>(entries.size());
  }
  static std::string Slot(int source, int slot) {
    return std::string(Shared.config.SourceSubaddresses[source].s + 3 * slot - 2, 2);
  }
  // The text of the screen at key read k, from (row, col).
  std::string SeenText(size_t k, int row, int col, int length) const {
    return k < seen.size() ? seen[k][row].substr(col, length) : "";
  }
};
