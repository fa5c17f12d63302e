// The per-operation state of the pager link: what the current operation has learnt from the
// pager about access and passwords. (The pager's identity lives in PagerIdentity.)
#pragma once
#include <cstdint>

// Called during long transfers (the 768-byte image) with the bytes moved so far and the total.
using LinkProgressHook = void (*)(int bytesDone, int bytesTotal);

struct LinkState {
  // ---- Per operation (the read and program flows reset these) ----
  int16_t AccessReply = 0;      // the pager's answer to the access query; 0: not asked yet
  int16_t PasswordEntered = 0;  // 1 once the download password was typed in this operation
  int16_t ExtendedRead = 0;     // 1: read with 'f', the pager then adds its memory size
  // The scrambled download password as typed (space padded to 10); kept after the operation.
  uint8_t TransactionPassword[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

  // ---- Hooks ----
  LinkProgressHook progress = nullptr;  // drawn by the read/program box while an image moves
};

extern LinkState Link;
