/*
 * Plays the pager's side of the Corvane exchange, one received byte at a time. PagerSim::Take
 * hands each byte to TakeCorvane, whose state_ leads from the start command through an optional
 * password and the loader to the start byte that releases the configuration memory. Bytes of a
 * unit gather in block_ until its fixed length is reached, and then CorvaneVerdict or
 * CorvaneLoaderDone judges the password or the loader. A refusal or the end of the exchange goes
 * through BackToIdle, so the PC has to begin again with the command.
 */
#include "sim/corvane_pager.h"

#include <algorithm>
#include <cstdio>

#include "sim/factory_image.h"
#include "sim/pager_sim.h"

namespace {

// A block that stalls this long is abandoned: the PC has given up on it.
constexpr SimTime kCorvaneGap = 3 * kSimSecond;

// The loader program, as the PC sends it for every model but 18.
constexpr uint8_t kLoader[kCorvaneLoaderBytes] = {
    0x9C, 0x1A, 0x01, 0xBD, 0x29, 0xCD, 0x00, 0xC3, 0xA6, 0xAA, 0xCD, 0x01, 0x74, 0x0B, 0x10, 0xFD,
    0xBE, 0x11, 0xDC, 0x00, 0x65, 0xCC, 0x01, 0x00, 0xCC, 0x01, 0x2A, 0xCC, 0x01, 0x24, 0xE0, 0xE0,
    0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0x14,
    0x3F, 0x76, 0x3F, 0x77, 0xAE, 0x6C, 0xBF, 0x78, 0xBD, 0x26, 0xA6, 0x60, 0xB7, 0x76, 0xA6, 0x93,
    0xB7, 0x78, 0xBD, 0x26, 0x3F, 0x76, 0xBD, 0x23, 0xA1, 0x93, 0x27, 0x04, 0xA6, 0x20, 0x20, 0x02,
    0xA6, 0x08, 0x81, 0xA6, 0x00, 0xB7, 0x75, 0xA6, 0x69, 0xB7, 0x76, 0xA6, 0xA0, 0xB7, 0x77, 0xA6,
    0x14, 0xB7, 0x7F, 0xBD, 0x3B, 0x3F, 0x04, 0x1F, 0x01, 0xB6, 0x00, 0x1E, 0x01, 0x3A, 0x04, 0xCD,
    0x01, 0x74, 0x81, 0xA6, 0x25, 0xBD, 0x38, 0xA4, 0xE0, 0x4C, 0xB7, 0x6F, 0xAD, 0x05, 0xA6, 0x25,
    0xBD, 0x32, 0x81, 0xBD, 0x29, 0xA6, 0xAE, 0xBD, 0x44, 0xA6, 0xA5, 0xBD, 0x44, 0xA6, 0x80, 0xB7,
    0x73, 0xA6, 0x11, 0xBD, 0x2F, 0xA6, 0xCC, 0xAD, 0x05, 0xAD, 0x03, 0x4A, 0x26, 0xF9, 0x81, 0x00,
    0xCD, 0x00, 0x80, 0xCD, 0x01, 0x74, 0xCD, 0x00, 0xA3, 0x3F, 0x7E, 0x3F, 0x7D, 0xBD, 0x29, 0xB6,
    0x7E, 0xBD, 0x38, 0xAD, 0x5F, 0xBB, 0x7D, 0xB7, 0x7D, 0x3C, 0x7E, 0x26, 0xF0, 0xB6, 0x7D, 0xAD,
    0x53, 0xCC, 0x00, 0x53, 0xCE, 0x3F, 0xFF, 0xDC, 0x02, 0x00, 0x3F, 0x7D, 0x3F, 0x77, 0x3F, 0x76,
    0xBD, 0x29, 0xB6, 0x78, 0xAD, 0x3E, 0xAD, 0x42, 0xB7, 0x78, 0xBD, 0x26, 0xBD, 0x23, 0xBB, 0x7D,
    0xB7, 0x7D, 0x3C, 0x77, 0x26, 0xEA, 0xB6, 0x78, 0xAD, 0x2A, 0xAD, 0x2E, 0xB1, 0x7D, 0x26, 0x1D,
    0xA6, 0xAA, 0xAD, 0x20, 0xCD, 0x00, 0xD3, 0x3F, 0x77, 0x3F, 0x7E, 0xBD, 0x29, 0xBD, 0x23, 0xB7,
    0x6F, 0xB6, 0x7E, 0xBD, 0x32, 0x3C, 0x77, 0x3C, 0x7E, 0x26, 0xF0, 0x20, 0x04, 0xA6, 0xEE, 0xAD,
    0x03, 0xCC, 0x00, 0x53, 0x0F, 0x10, 0xFD, 0xB7, 0x11, 0x81, 0x0B, 0x10, 0xFD, 0xB6, 0x11, 0x81,
};

}  // namespace

std::array<uint8_t, kCorvaneLoaderBytes> CorvaneExpectedLoader(uint8_t model) {
  std::array<uint8_t, kCorvaneLoaderBytes> loader;
  for (int i = 0; i < kCorvaneLoaderBytes; ++i) loader[i] = kLoader[i];
  // For model 18 the two values change places: the common loader has 0x1F at 103 and 0x1E at 107.
  if (model == 18) {
    loader[103] = 0x1E;
    loader[107] = 0x1F;
  }
  return loader;
}

std::vector<uint8_t> CorvaneDefaultData() {
  // Starting from zeros means that just the bytes that differ need setting below.
  std::vector<uint8_t> d(kCorvaneDataBytes, 0);
  d[1] = ' ';
  // The frame is the address modulo 8: 1234567 = 8 * 154320 + 7, which leaves 154320 for the next
  // three bytes.
  d[3] = 0x07;  // frame of code A
  // The 18 bits of 154320 follow a 0 flag bit, highest first, which gives 0x4B 0x5A 0x00. Each
  // byte is stored with its bits reversed, so 0x4B becomes 0xD2, while 0x5A reads the same both
  // ways.
  d[4] = 0xD2;  // code A 1234567 in codeword order
  d[5] = 0x5A;
  d[6] = 0x00;
  d[25] = 0x01;  // functions of code A: T N A A
  d[26] = 0x02;
  d[27] = 0x08;
  d[28] = 0x08;
  d[33] = 0x80;  // POCSAG 1200
  d[85] = 0x01;  // priority on function 1 of code A
  return d;
}

// Handles one byte in three stages: drop a block that has gone stale, let the current state use
// the byte, or treat it as the beginning of something new. After a drop the state is idle, so the
// same byte falls through to the last stage and is not lost.
void PagerSim::TakeCorvane(uint8_t byte, SimTime at, SimTime gap) {
  bool inBlock =
      state_ == State::kCvCommand || state_ == State::kCvPassword || state_ == State::kCvLoader;
  // kCvStart is tested too, although it gathers no block: a loader that was accepted long ago must
  // not make a late byte count as the start.
  if ((inBlock || state_ == State::kCvStart) && gap > kCorvaneGap) {
    LogBlock(at, "---", "stalled block dropped", block_);
    BackToIdle();
  }
  // Neither the command nor a password holds the probe byte: the PC starts over.
  if (byte == kSimProbe && (state_ == State::kCvCommand || state_ == State::kCvPassword)) {
    LogBlock(at, "---", "unfinished block dropped", block_);
    BackToIdle();
  }
  switch (state_) {
    case State::kCvCommand:
      block_.push_back(byte);
      if (block_.size() < kCorvaneCommandBytes) return;
      if (!std::equal(block_.begin(), block_.end(), kCorvaneCommand)) {
        LogBlock(at, "PC>", "unknown command", block_);
        BackToIdle();
        return;
      }
      LogBlock(at, "PC>", "Corvane start command", block_);
      observed_.transactions.push_back("CorvaneRead");
      block_.clear();
      {
        std::vector<uint8_t> reply(kCorvaneReplyBytes, '0');
        // Only the first reply byte carries meaning here; the other 20 stay '0'. B and D end the
        // exchange, P asks for a password, and any other value goes straight on to the loader.
        reply[0] = config_.corvaneReply;
        Emit(at, reply, "reply");
      }
      if (config_.corvaneReply == 'B' || config_.corvaneReply == 'D') {
        BackToIdle();
      } else if (config_.corvaneReply == 'P') {
        state_ = State::kCvPassword;
      } else {
        // Without a password the PC still gets the good verdict, so the loader follows the same
        // byte in both cases.
        Emit(at, {kSimPasswordGood}, "password verdict");
        state_ = State::kCvLoader;
      }
      return;
    case State::kCvPassword:
      block_.push_back(byte);
      // The password has no terminator: its tenth byte completes it and triggers the verdict.
      if (block_.size() == 10) CorvaneVerdict(at);
      return;
    case State::kCvLoader:
      block_.push_back(byte);
      if (block_.size() == kCorvaneLoaderBytes) CorvaneLoaderDone(at);
      return;
    case State::kCvStart:
      if (byte == kCorvaneStart) {
        Log(at, "PC>", "start", &byte, 1);
        std::vector<uint8_t> data =
            config_.corvaneData.empty() ? CorvaneDefaultData() : config_.corvaneData;
        // Configured data of another length is cut or filled with zeros, so the PC receives
        // exactly 258 bytes before the trailer.
        data.resize(kCorvaneDataBytes, 0);
        Emit(at, data, "Corvane memory");
        Emit(at, {0x00, 0x00}, "trailer");
        ++observed_.corvaneReads;
      } else {
        Log(at, "PC>", "byte instead of the start", &byte, 1);
      }
      // The exchange ends after this one byte, whether or not it was the start.
      BackToIdle();
      return;
    default:
      break;
  }
  // Waiting for a probe or the start command.
  if (byte == kSimProbe) {
    Log(at, "PC>", "probe", &byte, 1);
    Emit(at, {config_.unknownType ? config_.unknownTypeByte : config_.corvaneType}, "type");
  } else if (byte == kCorvaneCommand[0]) {
    // The byte opens the 4-byte command, which is compared once it is complete.
    block_.assign(1, byte);
    state_ = State::kCvCommand;
  } else if (byte == kCorvaneClose) {
    Log(at, "PC>", "closing byte", &byte, 1);
  } else {
    Log(at, "PC>", "stray byte", &byte, 1);
  }
}

// Needs the 10 password bytes in block_ and compares them with the scrambled form of the
// configured password. A missing password counts as blanks. When wrongPasswordTries is 0 or more,
// even the right password is refused and forcedTries_ supplies the count.
void PagerSim::CorvaneVerdict(SimTime at) {
  LogBlock(at, "PC>", "password", block_);
  std::string expected = SimScrambledPassword(config_.password.value_or(""));
  bool good =
      config_.wrongPasswordTries < 0 && std::equal(block_.begin(), block_.end(), expected.begin());
  block_.clear();
  if (good) {
    observed_.triesLeft = 8;
    Emit(at, {kSimPasswordGood}, "password verdict");
    state_ = State::kCvLoader;
    return;
  }
  int tries;
  if (config_.wrongPasswordTries >= 0) {
    // The count is reported before it is lowered: a setting of 2 gives 2, 1, 0 and then stays at
    // 0.
    tries = forcedTries_;
    forcedTries_ = std::max(0, forcedTries_ - 1);
  } else {
    tries = std::max(0, observed_.triesLeft - 1);
  }
  observed_.triesLeft = tries;
  char what[48];
  snprintf(what, sizeof what, "password refused, %d tries left", tries);
  // With 7 tries left the byte is 1.
  Emit(at, {static_cast<uint8_t>(8 - tries)}, what);  // the PC shows 8 - byte as the tries left
  BackToIdle();
}

void PagerSim::CorvaneLoaderDone(SimTime at) {
  LogBlock(at, "PC>", "loader", block_);
  std::array<uint8_t, kCorvaneLoaderBytes> expected = CorvaneExpectedLoader(config_.corvaneType);
  // The index of the first differing byte, or 288 when the whole loader matches. It must be worked
  // out before block_ is cleared.
  long wrong = std::mismatch(block_.begin(), block_.end(), expected.begin()).first - block_.begin();
  block_.clear();
  if (wrong < kCorvaneLoaderBytes) {
    ++observed_.corvaneBadLoaders;
    char what[64];
    snprintf(what, sizeof what, "loader differs from byte %ld on", wrong);
    Log(at, "---", what, nullptr, 0);
    Emit(at, {kCorvaneLoaderRefused}, "loader refused");
    BackToIdle();
    return;
  }
  Emit(at, {kCorvaneLoaderAck}, "loader acknowledge");
  state_ = State::kCvStart;
}
