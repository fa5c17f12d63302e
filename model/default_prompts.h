// Built-in prompt texts beyond the operations declared in model/model.h.
#pragma once

// Gives type 35's KoreanPowerUpPrompt and KoreanStatusPrompt their built-in texts (KS X 1001
// code pairs, high bit cleared, padded with the double-byte blank "!!").
void LoadKoreanDefaultPrompts();
