#include "sim/pager_sim.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sim/factory_image.h"
#include "ui/password.h"

namespace {

// A multi-byte block that stalls this long is abandoned: the PC has given up on it.
constexpr SimTime kBlockGap = 3 * kSimSecond;

constexpr uint8_t kPacketTail[6] = {0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};
// Its last six bytes differ from kPacketTail, so SimPacketName compares this packet whole, before
// the table.
constexpr uint8_t kClockPacket[8] = {0x00, 0x03, 0x00, 0x80, 0x00, 0x00, 0x00, 0x05};

// The command packets a pager takes: first two bytes (-1: any) before the common tail.
struct PacketEntry {
  const char* name;
  int first;
  int second;
};
// ReadPager appears twice because the form with 0x66 also asks for the memory size. ProgramPager
// accepts any second byte here, so that Packet can recognise it and answer a packet for another
// model with its own status.
constexpr PacketEntry kPackets[] = {
    {"EnterTestMode", 0x00, 0x09},    {"QuickPage", 0x00, 0x0A},   {"ReadPager", 0x46, 0x01},
    {"ReadPager", 0x66, 0x01},        {"ProgramPager", 0x18, -1},  {"ReceiverAlwaysOn", 0x00, 0x0B},
    {"KeepGoodMessages", 0x00, 0x08}, {"AccessQuery", 0x01, 0x01}, {"ChirpMode", 0x00, 0x0C},
};

// The second byte of the programming packet that each pager type expects.
uint8_t ProgramModelByte(uint8_t type) {
  if (type == 32) return 0x07;
  if (type == 35) return 0x02;
  return 0x0F;
}

// Text cut or padded with blanks to exactly n bytes.
std::vector<uint8_t> Field(const std::string& text, size_t n) {
  std::vector<uint8_t> out(n, ' ');
  for (size_t i = 0; i < n && i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
  return out;
}

// True when the pager takes this byte as a probe: anywhere but inside a data block.
bool TakenAsProbe(uint8_t byte, bool dataState) {
  return byte == kSimProbe && !dataState;
}

// The checksum is the sum modulo 256: 0xFF + 0x02 = 0x101 gives 0x01.
uint8_t Sum(const std::vector<uint8_t>& bytes, size_t n) {
  unsigned sum = 0;
  for (size_t i = 0; i < n; ++i) sum += bytes[i];
  return static_cast<uint8_t>(sum);
}

}  // namespace

// Needs 8 readable bytes at p. An empty name means that the packet is unknown.
std::string SimPacketName(const uint8_t* p) {
  if (memcmp(p, kClockPacket, 8) == 0) return "SetPagerClock";
  if (memcmp(p + 2, kPacketTail, 6) != 0) return "";
  for (const PacketEntry& e : kPackets) {
    if (p[0] == e.first && (e.second < 0 || p[1] == e.second)) return e.name;
  }
  return "";
}

PagerSim::PagerSim(SimConfig config) : PagerSim(config, SimUnprogrammedImage(config)) {}

PagerSim::PagerSim(SimConfig config, const SimImage& image)
    : config_(std::move(config)), image_(image) {
  if (config_.bitRate > 0) {
    // Ten bit times per byte, rounded to the nearest unit: if a second has 1000000 units, 9600
    // bit/s gives 10004800 / 9600 = 1042.
    byteTime_ = (10 * kSimSecond + config_.bitRate / 2) / config_.bitRate;
  }
  // A configured password replaces the one in the given image; without it the image keeps its own.
  if (config_.password) SimPutPassword(&image_, *config_.password);
  if (config_.wrongPasswordTries >= 0) {
    // Verdict sends the count in three bits, so 7 is the largest that fits; 8 would arrive as 0.
    forcedTries_ = std::min(config_.wrongPasswordTries, 7);
    observed_.triesLeft = forcedTries_;
  }
}

std::string SimNextSerial(const std::string& serial) {
  std::string next = serial;
  for (size_t i = next.size(); i > 0; --i) {
    char& digit = next[i - 1];
    if (digit < '0' || digit > '9') break;
    if (digit != '9') {
      ++digit;
      return next;
    }
    digit = '0';
  }
  return next;
}

// A single slot with other contents makes the pager count as programmed.
bool PagerSim::Unprogrammed() const {
  for (int slot = 0; slot < 4; ++slot) {
    const uint8_t* code = &image_[kSimFirstCodeByte + 3 * slot];
    if (code[0] != 0x00 || code[1] != 0x00 || code[2] != 0xF0) return false;
  }
  return true;
}

bool PagerSim::DemandsPassword() const {
  return (image_[kSimSecurityByte] & 3) == 3 || config_.wrongPasswordTries >= 0;
}

// The order of the tests is the priority: a configured status overrides everything, a locked pager
// reports D whatever its image holds, and an unprogrammed one reports U even if it has a password.
uint8_t PagerSim::StatusByte() const {
  if (config_.status != 0) return static_cast<uint8_t>(config_.status);
  if (locked_) return 'D';
  if (Unprogrammed()) return 'U';
  if (DemandsPassword()) return 'Y';
  return 'N';
}

void PagerSim::Receive(uint8_t byte, SimTime now) {
  if (origin_ == kSimNever) origin_ = now;
  Advance(now);
  // Bytes sent in a burst queue up as on a real line: with a byte time of 1000, two bytes given at
  // time 0 arrive at 1000 and 2000.
  SimTime at = std::max(now, inFree_) + byteTime_;
  inFree_ = at;
  Schedule(at, EventKind::kArrival, {byte});
  // Whatever the byte causes can be worked out now: anything the PC sends later reaches the box
  // later still, so no later byte can come before it. Its effects fall due in their own time.
  Advance(at);
}

// Removes and returns the oldest byte that is complete by now, or returns -1 if there is none.
int PagerSim::Read(SimTime now) {
  Advance(now);
  if (line_.empty() || line_.front().first > now) return -1;
  int b = line_.front().second;
  line_.pop_front();
  return b;
}

long PagerSim::Ready(SimTime now) {
  Advance(now);
  long n = 0;
  for (const auto& [due, byte] : line_) {
    // Due times on line_ never decrease, since Put starts a byte no earlier than the end of the
    // one before, so the count can stop here.
    if (due > now) break;
    ++n;
  }
  return n;
}

// The earlier of the next queued event and the next byte on the line, or kSimNever when both are
// empty. A caller can move its clock straight to this time.
SimTime PagerSim::NextEvent() const {
  SimTime t = kSimNever;
  if (!events_.empty()) t = events_.begin()->first.first;
  if (!line_.empty()) t = std::min(t, line_.front().first);
  return t;
}

void PagerSim::DropOutput() {
  // Output events still in the queue are not touched and reach the line later.
  line_.clear();
}

void PagerSim::LineSettings(const SimLineSettings& line, SimTime now) {
  if (observed_.line == line) return;
  observed_.line = line;
  char what[64];
  snprintf(what, sizeof what, "line %ld bit/s %d%c%d", line.bitRate, line.dataBits, line.parity,
           line.stopBits);
  Log(now, "PC>", what, nullptr, 0);
}

void PagerSim::Advance(SimTime now) {
  while (!events_.empty() && events_.begin()->first.first <= now) {
    SimTime at = events_.begin()->first.first;
    Event e = std::move(events_.begin()->second);
    // The event is moved out and erased before it is handled, because handlers add events to the
    // same map. New ones that are already due are picked up by this loop.
    events_.erase(events_.begin());
    switch (e.kind) {
      case EventKind::kArrival:
        Arrive(e.bytes[0], at);
        break;
      case EventKind::kOutput:
        for (uint8_t b : e.bytes) Put(b, at);
        break;
      case EventKind::kWake:
        // BackToIdle clears waking_, so a wake event that falls due while it is clear is ignored.
        if (waking_) Answer(at, true);
        break;
    }
  }
}

void PagerSim::Schedule(SimTime at, EventKind kind, std::vector<uint8_t> bytes) {
  // The sequence number orders events with equal times by when they were scheduled. The order of
  // echo and reply in Arrive depends on this.
  events_.emplace(std::make_pair(at, seq_++), Event{kind, std::move(bytes)});
}

void PagerSim::Emit(SimTime at, std::vector<uint8_t> bytes, const char* what) {
  // Logging comes first because the next line moves the bytes away.
  LogBlock(at, "PG>", what, bytes);
  Schedule(at, EventKind::kOutput, std::move(bytes));
}

void PagerSim::Put(uint8_t byte, SimTime at) {
  // Echoes pass through here as well, so they count towards stopAfter. The dead line is logged
  // once.
  if (config_.stopAfter >= 0 && sent_ >= config_.stopAfter) {
    if (!deadNoted_) Log(at, "---", "line goes dead", nullptr, 0);
    deadNoted_ = true;
    return;
  }
  // Spaces the bytes of a block out: with a byte time of 1000, two bytes put at 5000 are due at
  // 6000 and 7000.
  SimTime start = std::max(at, outFree_);
  SimTime due = start + byteTime_;
  outFree_ = due;
  line_.emplace_back(due, byte);
  ++sent_;
}

void PagerSim::PagerDone(SimTime at) {
  if (config_.lineGap < 0 || outAt_ != kSimNever) return;
  outAt_ = at + config_.takeOutAfter;
  const bool more = config_.linePagers <= 0 || pagerNumber_ < config_.linePagers;
  inAt_ = more ? outAt_ + config_.lineGap : kSimNever;
  Log(at, "---", "pager done, taken out soon", nullptr, 0);
}

void PagerSim::FeedLine(SimTime at) {
  if (outAt_ > at) return;
  if (inBox_) {
    inBox_ = false;
    ++observed_.pagersTakenOut;
    Log(outAt_, "---", "pager taken out", nullptr, 0);
  }
  if (inAt_ > at) return;
  ++pagerNumber_;
  config_.serial = SimNextSerial(config_.serial);
  image_ = SimUnprogrammedImage(config_);
  if (config_.password) SimPutPassword(&image_, *config_.password);
  locked_ = false;
  forcedTries_ = std::min(std::max(config_.wrongPasswordTries, 0), 7);
  observed_.triesLeft = config_.wrongPasswordTries >= 0 ? forcedTries_ : 8;
  programmedNow_ = false;
  BackToIdle();
  Log(inAt_, "---", "pager put in: " + config_.serial, nullptr, 0);
  inBox_ = true;
  outAt_ = inAt_ = kSimNever;
}

void PagerSim::Arrive(uint8_t byte, SimTime at) {
  FeedLine(at);
  bool dataState =
      state_ == State::kImage || state_ == State::kClock || state_ == State::kPatternData;
  if (dataState && at - lastByte_ > kBlockGap) dataState = false;  // the block is abandoned
  if (firstByte_ < 0) firstByte_ = at;
  bool probe = TakenAsProbe(byte, dataState) && !Silent(at);
  // The repeated probe that the sleeping pager answers at the very moment it arrives.
  bool crossing =
      config_.echoCrossingProbe && config_.answerOnRepeatProbe && probe && woken_ && !awake_;
  // A probe that comes just before a waking pager's answer goes out.
  SimTime window = std::max<SimTime>(byteTime_, 1000);
  if (config_.echoCrossingProbe && probe && waking_ && wakeAt_ - at < window) {
    Log(at, "BOX", "probe crosses the answer", &byte, 1);
    if (config_.echo) Schedule(wakeAt_, EventKind::kOutput, {byte});  // after the answer
    Take(byte, at);
    return;
  }
  if (config_.model == SimModel::kCorvane) {  // the box gives no echo in this exchange
    Take(byte, at);
    return;
  }
  if (config_.echo && !crossing) Schedule(at, EventKind::kOutput, {byte});
  Take(byte, at);
  if (config_.echo && crossing) {
    Log(at, "BOX", "echo of the crossing probe", &byte, 1);
    Schedule(at, EventKind::kOutput, {byte});
  }
}

bool PagerSim::Silent(SimTime at) const {
  if (config_.silent || outAt_ <= at) return true;
  return config_.pagerInAfter >= 0 && (firstByte_ < 0 || at - firstByte_ < config_.pagerInAfter);
}

void PagerSim::Take(uint8_t byte, SimTime at) {
  SimTime gap = at - lastByte_;
  lastByte_ = at;
  if (Silent(at)) {
    Log(at, "PC>", config_.silent ? "byte (the pager is silent)" : "byte (no pager in the box)",
        &byte, 1);
    return;
  }
  if (config_.model == SimModel::kCorvane) {
    TakeCorvane(byte, at, gap);
    return;
  }
  bool inBlock = state_ == State::kPacket || state_ == State::kPassword ||
                 state_ == State::kImage || state_ == State::kClock;
  if (inBlock && gap > kBlockGap) {
    LogBlock(at, "---", "stalled block dropped", block_);
    BackToIdle();
  }
  if (state_ == State::kPatternData && gap > kBlockGap) {
    LogBlock(at, "---", "stalled pattern dropped", block_);
    state_ = State::kPatternCount;
  }
  switch (state_) {
    case State::kIdle:
      if (byte == kSimProbe) {
        Probe(at);
      } else {
        block_.assign(1, byte);
        state_ = State::kPacket;
      }
      return;
    case State::kPacket:
    case State::kPassword:
      if (byte == kSimProbe) {  // never part of a packet or a password: the PC starts over
        LogBlock(at, "---", "unfinished block dropped", block_);
        BackToIdle();
        Probe(at);
        return;
      }
      block_.push_back(byte);
      if (state_ == State::kPacket && block_.size() == 8) Packet(at);
      if (state_ == State::kPassword && block_.size() == 10) Verdict(true, at);
      return;
    case State::kImage:
      block_.push_back(byte);
      if (block_.size() == kSimImageBytes + 1) ImageDone(at);
      return;
    case State::kClock:
      block_.push_back(byte);
      if (block_.size() == 6) ClockDone(at);
      return;
    case State::kPatternData:
      block_.push_back(byte);
      if (block_.size() == want_) PatternDone(at);
      return;
    case State::kTest:
    case State::kAnnunciator:
    case State::kReceiver:
    case State::kPatternCount:
      TestCommand(byte, at);
      return;
    case State::kCvCommand:
    case State::kCvPassword:
    case State::kCvLoader:
    case State::kCvStart:
      BackToIdle();  // a Corvane state cannot last into a Q7 exchange
      return;
  }
}

// Ends test mode if it is on, then answers in one of three ways: on the second probe, once
// wakeTime has passed, or at once. A pager that has already answered is awake and replies at once
// until BackToIdle puts it to sleep.
void PagerSim::Probe(SimTime at) {
  Log(at, "PC>", "probe", &kSimProbe, 1);
  if (observed_.testMode) {
    observed_.testMode = false;
    Log(at, "---", "test mode left", nullptr, 0);
  }
  state_ = State::kIdle;
  if (config_.answerOnRepeatProbe && !awake_ && !woken_) {
    woken_ = true;
    Log(at, "---", "pager wakes, no answer yet", nullptr, 0);
    return;
  }
  if (!config_.answerOnRepeatProbe && config_.wakeTime > 0 && !awake_) {
    // Further probes during the wake time neither restart it nor add another answer.
    if (!waking_) {
      waking_ = true;
      wakeAt_ = at + config_.wakeTime;
      Schedule(wakeAt_, EventKind::kWake);
      Log(at, "---", "pager wakes, answers later", nullptr, 0);
    }
    return;
  }
  Answer(at, false);
}

// The type byte; when the pager wakes up, straight onto the line, ahead of the echo of a probe
// that crossed it.
void PagerSim::Answer(SimTime at, bool now) {
  uint8_t answer = config_.unknownType ? config_.unknownTypeByte : config_.type;
  if (now) {
    Log(at, "PG>", "type", &answer, 1);
    Put(answer, at);
  } else {
    Emit(at, {answer}, "type");
  }
  awake_ = true;
  woken_ = false;
  waking_ = false;
}

// Needs the 8 packet bytes in block_. It names the packet, sends the opening reply and either ends
// the exchange or leaves state_ set for the bytes that follow.
void PagerSim::Packet(SimTime at) {
  std::string name = SimPacketName(block_.data());
  LogBlock(at, "PC>", name.empty() ? "unknown packet" : name, block_);
  observed_.transactions.push_back(name.empty() ? "?" : name);
  // Copied because block_ is cleared before the branches need these two.
  uint8_t first = block_[0];
  uint8_t second = block_[1];
  block_.clear();
  state_ = State::kIdle;
  if (name == "EnterTestMode") {
    Emit(at, {kSimDone}, "test mode acknowledge");
    observed_.testMode = true;
    state_ = State::kTest;
  } else if (name == "QuickPage" || name == "ReceiverAlwaysOn" || name == "KeepGoodMessages" ||
             name == "ChirpMode") {
    Emit(at, {kSimAck}, "mode acknowledge");
    observed_.mode = name;
    BackToIdle();
  } else if (name == "AccessQuery") {
    Emit(at, {config_.access}, "access reply");
    BackToIdle();
  } else if (name == "ReadPager") {
    // A read opens with the language, then the memory size if the packet began with 0x66, the
    // 15-byte identity, the serial number and the status from StartJob. Field keeps each text at
    // its fixed width, so the PC can find the parts by position.
    Emit(at, Field(config_.language, 2), "language");
    if (first == 0x66) {
      Emit(at, {static_cast<uint8_t>(config_.memoryK)}, "memory size");
    }
    std::vector<uint8_t> identity = Field("Q7 PAGER ", 9);
    std::vector<uint8_t> revision = Field(config_.revision, 6);
    identity.insert(identity.end(), revision.begin(), revision.end());
    Emit(at, identity, "identity");
    Emit(at, Field(config_.serial, 20), "serial");
    StartJob(Job::kRead, at);
  } else if (name == "ProgramPager") {
    // The expected byte is 0x07 for type 32, 0x02 for type 35 and 0x0F for the others. A mismatch
    // is answered with B, and no image is accepted.
    if (second != ProgramModelByte(config_.type)) {
      Emit(at, {'B'}, "status (packet for another model)");
      BackToIdle();
      return;
    }
    StartJob(Job::kProgram, at);
  } else if (name == "SetPagerClock") {
    StartJob(Job::kClock, at);
  } else {
    BackToIdle();
  }
}

// Sends the status and chooses what follows: the end of the exchange, the wait for a password, or
// the verdict straight away. job_ remembers what to resume after the password.
void PagerSim::StartJob(Job job, SimTime at) {
  job_ = job;
  uint8_t status = StatusByte();
  Emit(at, {status}, "status");
  // U stops just a read, so an unprogrammed pager can still be programmed.
  if (status == 'B' || status == 'D' || (status == 'U' && job == Job::kRead)) {
    BackToIdle();
  } else if (status == 'Y') {
    state_ = State::kPassword;
    block_.clear();
  } else {
    Verdict(false, at);
  }
}

void PagerSim::Verdict(bool passwordSent, SimTime at) {
  bool good = true;
  int tries = 8;
  if (passwordSent) LogBlock(at, "PC>", "password", block_);
  if (config_.wrongPasswordTries >= 0) {
    good = false;
    tries = forcedTries_;
    forcedTries_ = std::max(0, forcedTries_ - 1);
  } else if (passwordSent) {
    good = std::equal(block_.begin(), block_.end(), image_.begin() + kSimPasswordByte);
    if (!good) tries = std::max(0, observed_.triesLeft - 1);
  }
  block_.clear();
  if (!good) {
    observed_.triesLeft = tries;
    char what[48];
    snprintf(what, sizeof what, "password refused, %d tries left", tries);
    Emit(at, {static_cast<uint8_t>(0x40 | (tries & 7))}, what);
    if (tries == 0) locked_ = true;
    if (job_ == Job::kProgram) PagerDone(at);
    BackToIdle();
    return;
  }
  observed_.triesLeft = 8;
  Emit(at, {kSimPasswordGood}, "password verdict");
  switch (job_) {
    case Job::kRead:
      Emit(at, std::vector<uint8_t>(image_.begin(), image_.end()), "image");
      BackToIdle();
      break;
    case Job::kProgram:
      state_ = State::kImage;
      break;
    case Job::kClock:
      state_ = State::kClock;
      break;
    case Job::kNone:
      BackToIdle();
      break;
  }
}

void PagerSim::ImageDone(SimTime at) {
  uint8_t sum = Sum(block_, kSimImageBytes);
  uint8_t sent = block_[kSimImageBytes];
  LogBlock(at, "PC>", "image", std::vector<uint8_t>(block_.begin(), block_.end() - 1));
  Log(at, "PC>", "checksum", &sent, 1);
  bool ok = sum == sent && !config_.nak;
  SimImage received;
  std::copy(block_.begin(), block_.begin() + kSimImageBytes, received.begin());
  if (config_.wrongByte >= 0) received[config_.wrongByte] ^= 0xFF;  // a cell that fails
  if (ok && store_ && !store_(received)) {
    Log(at, "---", "the image could not be stored", nullptr, 0);
    ok = false;
  }
  if (ok) {
    image_ = received;
    ++observed_.programmed;
    programmedNow_ = true;
  }
  Emit(at, {ok ? kSimAck : kSimNak}, "checksum verdict");
  if (ok) Emit(at + config_.programTime, {kSimDone}, "completion");
  if (ok && config_.type == 32) PagerDone(at + config_.programTime);
  BackToIdle();
}

void PagerSim::ClockDone(SimTime at) {
  uint8_t sum = Sum(block_, 5);
  LogBlock(at, "PC>", "clock", std::vector<uint8_t>(block_.begin(), block_.begin() + 5));
  Log(at, "PC>", "checksum", &block_[5], 1);
  bool ok = sum == block_[5] && !config_.nak;
  if (ok) {
    SimClock& c = observed_.clock;
    c.set = true;
    c.hour = block_[0];
    c.minute = block_[1];
    c.day = block_[2];
    c.month = block_[3];
    c.year = block_[4];
    char what[64];
    snprintf(what, sizeof what, "clock set to %02d:%02d %02d.%02d.%02d", c.hour, c.minute, c.day,
             c.month, c.year);
    Log(at, "---", what, nullptr, 0);
  }
  Emit(at, {ok ? kSimAck : kSimNak}, "checksum verdict");
  if (ok) Emit(at, {kSimDone}, "completion");
  if (ok && programmedNow_) PagerDone(at);
  BackToIdle();
}

// One byte is one command, and its meaning depends on state_. The annunciator, receiver and
// display tests each have their own closing byte, 0x68, 16 and 0, which leads back to kTest.
void PagerSim::TestCommand(uint8_t byte, SimTime at) {
  if (byte == kSimProbe) {  // no command of test mode: the PC starts a new exchange
    Probe(at);
    return;
  }
  observed_.testCommands.push_back(byte);
  char what[40];
  if (state_ == State::kAnnunciator) {
    snprintf(what, sizeof what, "annunciator command");
    Log(at, "PC>", what, &byte, 1);
    if (byte == 0x68) {
      state_ = State::kTest;
      Emit(at, {kSimDone}, "annunciator test ends");
    } else if (byte == 0xFF || (byte >= 0x60 && byte <= 0x67)) {
      observed_.annunciators = byte;
      Emit(at, {kSimDone}, "acknowledge");
    } else {
      Emit(at, {kSimUnknownCommand}, "unknown command");
    }
    return;
  }
  if (state_ == State::kReceiver) {
    Log(at, "PC>", "receiver lines", &byte, 1);
    if (byte == 16) {
      state_ = State::kTest;
      Emit(at, {kSimDone}, "receiver test ends");
    } else if (byte < 16) {
      observed_.receiverLines = byte;
      Emit(at, {kSimDone}, "acknowledge");
    } else {
      Emit(at, {kSimUnknownCommand}, "unknown command");
    }
    return;
  }
  if (state_ == State::kPatternCount) {
    Log(at, "PC>", "pattern count", &byte, 1);
    // Read as a signed number: 0xF0 becomes -16 and is refused as out of range.
    int n = static_cast<int8_t>(byte);
    if (n == 0) {
      state_ = State::kTest;
      Emit(at, {kSimDone}, "display test ends");
    } else if (n >= 1 && n <= 120) {
      // Type 32 sends no checksum: a count of 40 means 40 bytes for it and 41 for the others.
      want_ = static_cast<size_t>(n) + (config_.type == 32 ? 0 : 1);
      block_.clear();
      state_ = State::kPatternData;
      Emit(at, {kSimDone}, "acknowledge");
    } else {
      Emit(at, {kSimUnknownCommand}, "count out of range");
    }
    return;
  }
  snprintf(what, sizeof what, "test command %d", byte);
  Log(at, "PC>", what, &byte, 1);
  // Tests 1, 2 and 4 send their acknowledge and result together, after this delay.
  SimTime later = at + config_.longTestTime;
  switch (byte) {
    case 0:
    case 20:
      Emit(at, {kSimDone}, byte == 0 ? "test mode ends" : "standby, test mode ends");
      observed_.testMode = false;
      BackToIdle();
      break;
    case 1:
      Emit(later, {kSimDone, config_.cgromChecksum}, "CGROM checksum");
      break;
    case 2:
      Emit(later, {kSimDone, config_.upChecksum}, "uP checksum");
      break;
    case 3:
      Emit(at, {kSimDone}, "annunciator test");
      state_ = State::kAnnunciator;
      break;
    case 4:
      Emit(later, {kSimDone, config_.ramResult}, "RAM test");
      break;
    case 5:
      Emit(at, {kSimDone}, "display test");
      state_ = State::kPatternCount;
      break;
    case 6:
      Emit(at, {kSimDone, config_.keyByte}, "key test");
      break;
    case 15:
      Emit(at, {kSimDone}, "receiver connect test");
      state_ = State::kReceiver;
      break;
    case 16: {
      // Field guarantees two bytes, so id[0] and id[1] exist even for a shorter ID.
      std::vector<uint8_t> id = Field(config_.cgromId, 2);
      Emit(at, {kSimDone, id[0], id[1]}, "CGROM ID");
      break;
    }
    default:
      // These commands are acknowledged without any change of state.
      if ((byte >= 7 && byte <= 14) || (byte >= 17 && byte <= 19)) {
        Emit(at, {kSimDone}, "acknowledge");
      } else {
        Emit(at, {kSimUnknownCommand}, "unknown command");
      }
      break;
  }
}

// Checks a complete pattern and records it if good. Either way the pager goes back to waiting for
// a count, so the PC can send another pattern or end the test with 0.
void PagerSim::PatternDone(SimTime at) {
  bool withSum = config_.type != 32;
  size_t n = want_ - (withSum ? 1 : 0);
  std::vector<uint8_t> pattern(block_.begin(), block_.begin() + static_cast<long>(n));
  LogBlock(at, "PC>", "pattern", pattern);
  if (withSum) Log(at, "PC>", "pattern checksum", &block_[n], 1);
  bool ok = !withSum || Sum(block_, n) == block_[n];
  if (ok) observed_.patterns.push_back(pattern);
  Emit(at, {ok ? kSimDone : kSimNak}, ok ? "pattern shown" : "pattern checksum wrong");
  block_.clear();
  state_ = State::kPatternCount;
}

// Ends an exchange and puts the pager to sleep, so the next probe has to wake it again. Queued
// replies, the lock, the tries and the image are left as they are.
void PagerSim::BackToIdle() {
  state_ = State::kIdle;
  job_ = Job::kNone;
  block_.clear();
  awake_ = false;
  woken_ = false;
  waking_ = false;
}

void PagerSim::Log(SimTime at, const char* dir, const std::string& what, const uint8_t* bytes,
                   size_t n) {
  if (!log_) return;
  // If logging starts before any byte has arrived, this entry becomes time 0 of the log.
  if (origin_ == kSimNever) origin_ = at;
  char head[96];
  snprintf(head, sizeof head, "%11.6f %s %-28s", static_cast<double>(at - origin_) / kSimSecond,
           dir, what.c_str());
  std::string line = head;
  constexpr size_t kPerLine = 32;
  for (size_t i = 0; i < n; ++i) {
    // A block of 40 bytes takes two lines, 32 and 8. The second begins with as many blanks as the
    // head has characters, so the bytes line up.
    if (i > 0 && i % kPerLine == 0) {
      log_(line);
      line = std::string(strlen(head), ' ');
    }
    char hex[4];
    snprintf(hex, sizeof hex, " %02X", bytes[i]);
    line += hex;
  }
  log_(line);
}

void PagerSim::LogBlock(SimTime at, const char* dir, const std::string& what,
                        const std::vector<uint8_t>& bytes) {
  Log(at, dir, what, bytes.data(), bytes.size());
}
