// The pager simulator: the programming interface box and a Q7 pager sitting in it, as a pure
// state machine. The PC's bytes go in with the time they were written; the bytes for the PC
// come out when they are due.
//
// Times (SimTime) are whole microseconds on any monotonic clock the caller chooses; the
// simulator only compares and adds them.
//
// The line model: without pacing (bitRate 0) every byte is due the moment it is caused. With
// pacing each byte spends 10 bits at the bit rate on its wire: a byte the PC writes reaches the
// box one byte time later (bytes written back to back queue up on the PC's wire), the box echoes
// it at once, and the echo and every answer of the pager take one byte time each on the wire
// back to the PC, one after another. So a byte the PC sends and waits for costs two byte times,
// and a block the pager sends costs one byte time a byte.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using SimTime = int64_t;
constexpr SimTime kSimNever = INT64_MAX;
constexpr SimTime kSimSecond = 1000000;

constexpr int kSimImageBytes = 768;
using SimImage = std::array<uint8_t, kSimImageBytes>;

// Where the pager keeps what the PC asks about.
constexpr int kSimTypeByte = 1;        // image byte holding the type
constexpr int kSimPasswordByte = 83;   // image bytes 83..92: download password, scrambled
constexpr int kSimSerialByte = 93;     // image bytes 93..102: serial number
constexpr int kSimSecurityByte = 114;  // b1..b0 = 3: the pager demands its download password
constexpr int kSimFirstCodeByte = 24;  // four 3-byte code slots, 00 00 F0 when empty
constexpr uint8_t kSimProbe = 0xAA;
constexpr uint8_t kSimAck = 0x06;
constexpr uint8_t kSimNak = 0x15;
constexpr uint8_t kSimPasswordGood = 0xBB;
constexpr uint8_t kSimDone = '.';  // acknowledge of test mode; also the completion byte
constexpr uint8_t kSimUnknownCommand = '?';

enum class SimModel {
  kQ7,       // the pager the program programs
  kCorvane,  // the older model that is only read (see corvane_pager.h)
};

struct SimConfig {
  SimModel model = SimModel::kQ7;
  // What the pager is.
  uint8_t type = 33;                  // 32..36, answered to the probe and kept in image byte 1
  std::string language = "E0";        // the two-byte language reply ("T1", "TW", "P ", "K ", ...)
  int memoryK = 32;                   // memory-size byte of the extended read
  std::string revision = "R0301 ";    // six characters at identity bytes 9..14
  std::string serial = "Q700000001";  // ten characters of the serial block
  int status = 0;                     // status byte; 0: from the pager's state (see StatusByte)
  uint8_t access = 'N';               // answer to the access query: 'N', 'Y' or 'U'
  // Clear download password; when set it is put into image bytes 83..92 (scrambled) and the
  // pager demands it (image byte 114).
  std::optional<std::string> password;

  // The Corvane pager: its answer to the probe, the first byte of its reply to the start
  // command ('P': password wanted, 'B': unprogrammed, 'D': download disabled), and its 258-byte
  // memory (empty: CorvaneDefaultData()). Its password is `password` (blanks when unset).
  uint8_t corvaneType = 19;
  uint8_t corvaneReply = 'N';
  std::vector<uint8_t> corvaneData;

  // Test-mode results.
  uint8_t cgromChecksum = 0x3C;  // 0: no CGROM
  uint8_t upChecksum = 0xA5;
  uint8_t ramResult = 'P';
  uint8_t keyByte = 0;         // key-test reply: 0 none, 1 function, 4 read, 16 left...
  std::string cgromId = "P1";  // two bytes
  SimTime longTestTime = 0;    // time the CGROM, uP and RAM tests take
  SimTime programTime = 0;     // time to store a programmed image before the completion byte

  // The line and its faults.
  long bitRate = 0;             // pacing at 10 bits a byte; 0: no pacing
  bool echo = true;             // the box echoes every byte the PC sends
  bool silent = false;          // the pager answers nothing (the box still echoes)
  SimTime pagerInAfter = -1;    // >= 0: the box is empty (it echoes, nothing answers) until this
                                // long after the first byte reaches it; then the pager is in
  bool nak = false;             // every checksum verdict is NAK
  int wrongByte = -1;           // >= 0: a programmed image is stored with this byte wrong
  int wrongPasswordTries = -1;  // >= 0: every password is refused, reporting this many
                                // tries left first and one fewer each time after
  long stopAfter = -1;          // >= 0: nothing more reaches the PC after this many bytes
  bool unknownType = false;     // the probe is answered with unknownTypeByte
  uint8_t unknownTypeByte = 0x25;
  // The probe race: the pager sleeps through the first probe of an exchange and answers at the
  // very moment the PC's repeated probe reaches the box...
  bool answerOnRepeatProbe = false;
  // ...or it needs this long after the first probe of an exchange before it answers (probes
  // that come meanwhile are only echoed)...
  SimTime wakeTime = 0;
  // ...and the box echoes a probe that crosses the answer (the repeated probe above, or one that
  // reaches the box less than a byte time, at least 1 ms, before the answer goes out) after the
  // answer instead of before it.
  bool echoCrossingProbe = false;

  // The production line: with lineGap >= 0 the box is fed a stream of pagers. A pager is done
  // once it was programmed and its clock set (on type 32: once its image is stored) or its
  // password was refused; takeOutAfter later it is taken out (the box echoes, nothing answers),
  // and lineGap after that the next one is put in: unprogrammed, with the next serial number.
  SimTime lineGap = -1;
  SimTime takeOutAfter = kSimSecond / 5;
  int linePagers = 0;  // how many pagers the stream holds (the first included); 0: no end
};

// What the pager has been told, for tests and logs.
struct SimClock {
  bool set = false;
  int hour = 0, minute = 0, day = 0, month = 0, year = 0;
};

// The line settings the PC has set on its port, as the box's end of the line reads them.
struct SimLineSettings {
  long bitRate = 0;
  int dataBits = 8;
  char parity = 'N';  // 'N', 'E' or 'O'
  int stopBits = 1;
  bool operator==(const SimLineSettings&) const = default;
};

struct SimObserved {
  std::string mode;  // last special receive mode ("QuickPage", ...), or empty
  bool testMode = false;
  std::vector<uint8_t> testCommands;  // every command byte taken in test mode, sub-commands too
  uint8_t annunciators = 0;           // last annunciator sub-command
  int receiverLines = -1;             // last receiver-line set (0..15)
  std::vector<std::vector<uint8_t>> patterns;  // display patterns accepted
  SimClock clock;
  int programmed = 0;                     // images stored
  int triesLeft = 8;                      // download-password tries the pager has left
  std::vector<std::string> transactions;  // names of the command packets taken, in order
  int corvaneReads = 0;                   // Corvane memories sent
  int corvaneBadLoaders = 0;  // loaders refused because they were not the expected program
  std::optional<SimLineSettings> line;  // the PC's line settings, when they have been seen
  int pagersTakenOut = 0;               // production line: pagers taken out of the box
};

class PagerSim {
 public:
  explicit PagerSim(SimConfig config);
  PagerSim(SimConfig config, const SimImage& image);

  // A byte the PC wrote at `now`.
  void Receive(uint8_t byte, SimTime now);
  // The next byte due at `now`, or -1.
  int Read(SimTime now);
  // How many bytes are due at `now`.
  long Ready(SimTime now);
  // The earliest time at which something happens (a byte falls due or reaches the pager), or
  // kSimNever.
  SimTime NextEvent() const;
  // Throws away what is on its way to the PC (the PC closed its port).
  void DropOutput();
  // The line settings the PC's port has at `now`; a change is noted in the log.
  void LineSettings(const SimLineSettings& line, SimTime now);

  // The status byte the pager answers now: the configured one, else 'D' once the password
  // tries are used up, 'U' while the image is unprogrammed (all four code slots empty), 'Y' when
  // the pager demands its password, else 'N'.
  uint8_t StatusByte() const;
  bool Unprogrammed() const;

  const SimImage& image() const { return image_; }
  const SimConfig& config() const { return config_; }
  const SimObserved& observed() const { return observed_; }
  long bytesSent() const { return sent_; }
  // One byte time of the line in microseconds (0 without pacing).
  SimTime byteTime() const { return byteTime_; }

  // Stores a programmed image; false makes the pager refuse it (NAK). Without one the image is
  // only kept in memory.
  void SetStore(std::function<bool(const SimImage&)> store) { store_ = std::move(store); }
  // Receives one text line per exchange: time, direction, what, bytes in hex.
  void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

 private:
  enum class State {
    kIdle,          // waiting for a probe or a command packet
    kPacket,        // inside a command packet
    kPassword,      // taking the 10 password bytes
    kImage,         // taking the 768 image bytes and their checksum
    kClock,         // taking the 5 clock bytes and their checksum
    kTest,          // test mode, waiting for a command byte
    kAnnunciator,   // annunciator sub-commands
    kReceiver,      // receiver-line sub-commands
    kPatternCount,  // display test: waiting for a count
    kPatternData,   // display test: taking the pattern (and its checksum)
    kCvCommand,     // Corvane: inside the start command
    kCvPassword,    // Corvane: taking the 10 password bytes
    kCvLoader,      // Corvane: taking the loader program
    kCvStart,       // Corvane: waiting for the byte that starts the memory dump
  };
  enum class Job { kNone, kRead, kProgram, kClock };

  enum class EventKind {
    kArrival,  // a byte reaches the box
    kOutput,   // bytes go out on the line to the PC
    kWake,     // the pager has woken up and answers the probe
  };
  struct Event {
    EventKind kind = EventKind::kOutput;
    std::vector<uint8_t> bytes;
  };

  void Advance(SimTime now);
  void Arrive(uint8_t byte, SimTime at);
  void Take(uint8_t byte, SimTime at);
  // True while nothing in the box answers: a silent pager, or no pager in it yet.
  bool Silent(SimTime at) const;
  void Schedule(SimTime at, EventKind kind, std::vector<uint8_t> bytes = {});
  void Emit(SimTime at, std::vector<uint8_t> bytes, const char* what);
  void Put(uint8_t byte, SimTime at);
  void Log(SimTime at, const char* dir, const std::string& what, const uint8_t* bytes, size_t n);
  void LogBlock(SimTime at, const char* dir, const std::string& what,
                const std::vector<uint8_t>& bytes);

  void Probe(SimTime at);
  void Answer(SimTime at, bool now);
  void Packet(SimTime at);
  void StartJob(Job job, SimTime at);
  void Verdict(bool passwordSent, SimTime at);
  void ImageDone(SimTime at);
  void ClockDone(SimTime at);
  void TestCommand(uint8_t byte, SimTime at);
  void PatternDone(SimTime at);
  void TakeCorvane(uint8_t byte, SimTime at, SimTime gap);
  void CorvaneVerdict(SimTime at);
  void CorvaneLoaderDone(SimTime at);
  void BackToIdle();
  bool DemandsPassword() const;
  // Production line: the pager in the box is done (taken out later); the next one goes in.
  void PagerDone(SimTime at);
  void FeedLine(SimTime at);

  SimConfig config_;
  SimImage image_{};
  SimObserved observed_;
  std::function<bool(const SimImage&)> store_;
  std::function<void(const std::string&)> log_;

  SimTime byteTime_ = 0;
  SimTime inFree_ = 0;          // when the PC's wire is free again
  SimTime outFree_ = 0;         // when the wire to the PC is free again
  SimTime origin_ = kSimNever;  // first time seen, for the log
  SimTime lastByte_ = 0;        // when the pager last took a byte
  SimTime firstByte_ = -1;      // when the first byte reached the box
  uint64_t seq_ = 0;
  std::map<std::pair<SimTime, uint64_t>, Event> events_;
  std::deque<std::pair<SimTime, uint8_t>> line_;  // bytes on their way to the PC, with due time
  long sent_ = 0;
  bool deadNoted_ = false;

  State state_ = State::kIdle;
  Job job_ = Job::kNone;
  bool awake_ = false;   // answered or woken by a probe in this exchange
  bool woken_ = false;   // slept through a first probe (answerOnRepeatProbe)
  bool waking_ = false;  // woken by a probe, answering at wakeAt_ (wakeTime)
  SimTime wakeAt_ = 0;
  bool locked_ = false;  // password tries used up
  int forcedTries_ = 0;  // next tries count of a forced refusal
  std::vector<uint8_t> block_;
  size_t want_ = 0;

  bool programmedNow_ = false;  // production line: this pager's image was stored
  SimTime outAt_ = kSimNever;   // when the pager in the box is taken out
  SimTime inAt_ = kSimNever;    // when the next one is put in
  int pagerNumber_ = 1;         // the pager of the stream in the box, from 1
  bool inBox_ = true;           // false once taken out, until the next is put in
};

// The serial number after serial: its trailing digits count up with their width kept
// ("Q700000009" -> "Q700000010"), wrapping to zeros.
std::string SimNextSerial(const std::string& serial);

// Name of the transaction an 8-byte command packet selects, or "" when it is none.
std::string SimPacketName(const uint8_t* packet);
