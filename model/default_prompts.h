// Built-in prompt texts beyond the operations declared in model/model.h.
#pragma once

// Gives type 35's KoreanPowerUpPrompt and KoreanStatusPrompt their built-in texts (KS X 1001
// code pairs, high bit cleared, padded with the double-byte blank "!!").
void LoadKoreanDefaultPrompts();
// Moves the prompts of a configuration made for type 32 to the numbers the other types give
// the same prompts (type 32's "Set Time" 13 becomes 29, its sources 18..33 become 30..45, and
// so on). Type 32's prompts 42 and 43 have no place on the other types and are dropped; prompt
// 13 keeps what it held until its own default is loaded.
void RenumberType32Prompts();
