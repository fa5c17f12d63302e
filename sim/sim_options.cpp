/*
 * Turns the pagersim command line into a SimOptions, driven by one table. Each table row holds an
 * option's name, whether it takes a value, and a small function that checks the value and stores
 * it. ParseSimOptions walks the arguments from left to right, finds the row for each and calls its
 * function, so a later option overrides an earlier one that sets the same field. Number, ByteValue
 * and Milliseconds are the shared value parsers. The limits in the table are repeated in the help
 * text at the end, and the two have to be kept in step by hand.
 */
#include "sim/sim_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// A whole-string number (decimal, or hexadecimal with 0x) within [low, high].
bool Number(const char* text, long low, long high, long* out) {
  // strtol would read an empty string as 0 with nothing left over, which would pass as a valid
  // number, so it is refused first.
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old error would make a good number
  // fail the check below.
  errno = 0;
  // Base 0 lets the prefix choose the radix: 65 and 0x41 both give 65, and a leading 0 means
  // octal, so 010 gives 8.
  long v = strtol(text, &end, 0);
  // Anything left after the digits, as in "12x", refuses the whole text. On failure *out keeps its
  // value, so a default already stored there survives.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  *out = v;
  return true;
}

// A byte given as one character, or as a number (65, 0x41).
bool ByteValue(const char* text, uint8_t* out) {
  long v;
  // A single digit is left to the number branch: "5" gives the byte 5, while "A" gives 65. To get
  // the character '5', pass 53 or 0x35.
  if (text != nullptr && strlen(text) == 1 && !(text[0] >= '0' && text[0] <= '9')) {
    *out = static_cast<uint8_t>(text[0]);
    return true;
  }
  if (!Number(text, 0, 255, &v)) return false;
  *out = static_cast<uint8_t>(v);
  return true;
}

// One row of the option table. For an option without a value, apply is called with a null pointer,
// so such a function must not read its second argument.
struct Option {
  const char* name;
  bool takesValue;
  // Applies the option; false when the value is bad.
  std::function<bool(SimOptions*, const char*)> apply;
};

bool Milliseconds(const char* v, SimTime* out) {
  long ms;
  // The limit is one day, 86400000 ms. The cast comes before the multiplication so that the
  // product is formed in SimTime rather than long; 1500 ms is stored as 1500000 microseconds.
  if (!Number(v, 0, 24L * 3600 * 1000, &ms)) return false;
  *out = static_cast<SimTime>(ms) * 1000;
  return true;
}

// The row for --help must stay last, because ParseSimOptions finds it by that position when it
// sees -h. Names must be unique, since the lookup would take the last of two equal ones.
const Option kOptions[] = {
    {"--type", true,
     [](SimOptions* o, const char* v) {
       long n;
       // The range check is what makes the narrowing cast below lossless; the other rows that cast
       // a parsed number rely on theirs in the same way.
       if (!Number(v, 32, 36, &n)) return false;
       o->config.type = static_cast<uint8_t>(n);
       return true;
     }},
    {"--language", true,
     [](SimOptions* o, const char* v) {
       // Just the length is checked, in bytes, so a code that the help text does not list is
       // accepted too.
       if (strlen(v) < 1 || strlen(v) > 2) return false;
       o->config.language = v;
       return true;
     }},
    {"--memory", true,
     [](SimOptions* o, const char* v) {
       long n;
       if (!Number(v, 0, 255, &n)) return false;
       o->config.memoryK = static_cast<int>(n);
       return true;
     }},
    {"--revision", true,
     [](SimOptions* o, const char* v) {
       if (strlen(v) > 6) return false;
       o->config.revision = v;
       return true;
     }},
    {"--serial", true,
     [](SimOptions* o, const char* v) {
       if (strlen(v) > 10) return false;
       o->config.serial = v;
       return true;
     }},
    {"--status", true,
     [](SimOptions* o, const char* v) {
       uint8_t b;
       // The byte goes through a local because 0 is a valid result for ByteValue but is refused
       // here; this way a refused 0 does not reach the configuration.
       if (!ByteValue(v, &b) || b == 0) return false;
       o->config.status = b;
       return true;
     }},
    {"--access", true,
     [](SimOptions* o, const char* v) { return ByteValue(v, &o->config.access); }},
    {"--password", true,
     [](SimOptions* o, const char* v) {
       if (strlen(v) > 10) return false;
       // Letters, digits and spaces are allowed, in either case and without conversion. An empty
       // value passes both checks and is stored as an empty password.
       for (const char* p = v; *p; ++p) {
         char c = *p;
         bool ok =
             (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
         if (!ok) return false;
       }
       o->config.password = std::string(v);
       return true;
     }},
    {"--image", true,
     [](SimOptions* o, const char* v) {
       // The value is stored before it is checked, so an empty one is refused but has already
       // replaced the old name. The options should not be used after a failed parse.
       o->image = v;
       return *v != '\0';
     }},
    {"--log", true,
     [](SimOptions* o, const char* v) {
       o->log = v;
       return *v != '\0';
     }},
    {"--link", true,
     [](SimOptions* o, const char* v) {
       o->link = v;
       return *v != '\0';
     }},
    {"--rate", true,
     [](SimOptions* o, const char* v) { return Number(v, 1, 1000000, &o->config.bitRate); }},
    {"--no-echo", false,
     [](SimOptions* o, const char*) {
       o->config.echo = false;
       return true;
     }},
    {"--silent", false,
     [](SimOptions* o, const char*) {
       o->config.silent = true;
       return true;
     }},
    {"--pager-in-after", true,
     [](SimOptions* o, const char* v) { return Milliseconds(v, &o->config.pagerInAfter); }},
    {"--nak", false,
     [](SimOptions* o, const char*) {
       o->config.nak = true;
       return true;
     }},
    {"--wrong-byte", true,
     [](SimOptions* o, const char* v) {
       long n;
       // Byte offsets into the 768-byte image, so 767 is the last one.
       if (!Number(v, 0, 767, &n)) return false;
       o->config.wrongByte = static_cast<int>(n);
       return true;
     }},
    {"--wrong-password", true,
     [](SimOptions* o, const char* v) {
       long n;
       if (!Number(v, 0, 7, &n)) return false;
       o->config.wrongPasswordTries = static_cast<int>(n);
       return true;
     }},
    {"--stop-after", true,
     [](SimOptions* o, const char* v) { return Number(v, 0, 100000000, &o->config.stopAfter); }},
    {"--unknown-type", false,
     [](SimOptions* o, const char*) {
       o->config.unknownType = true;
       return true;
     }},
    {"--unknown-type-byte", true,
     [](SimOptions* o, const char* v) {
       // Giving the byte implies --unknown-type, so the two need not be combined.
       o->config.unknownType = true;
       return ByteValue(v, &o->config.unknownTypeByte);
     }},
    {"--answer-on-repeat-probe", false,
     [](SimOptions* o, const char*) {
       o->config.answerOnRepeatProbe = true;
       return true;
     }},
    {"--wake-delay", true,
     [](SimOptions* o, const char* v) { return Milliseconds(v, &o->config.wakeTime); }},
    {"--echo-crossing-probe", false,
     [](SimOptions* o, const char*) {
       o->config.echoCrossingProbe = true;
       return true;
     }},
    {"--corvane", false,
     [](SimOptions* o, const char*) {
       o->config.model = SimModel::kCorvane;
       return true;
     }},
    {"--corvane-type", true,
     [](SimOptions* o, const char* v) {
       // Each --corvane-... option selects the Corvane model itself, so "--corvane-type 18" works
       // without --corvane. No option switches back to the other model.
       o->config.model = SimModel::kCorvane;
       return ByteValue(v, &o->config.corvaneType);
     }},
    {"--corvane-reply", true,
     [](SimOptions* o, const char* v) {
       o->config.model = SimModel::kCorvane;
       return ByteValue(v, &o->config.corvaneReply);
     }},
    {"--corvane-data", true,
     [](SimOptions* o, const char* v) {
       o->config.model = SimModel::kCorvane;
       // This keeps just the file name; the file is neither opened nor checked during parsing.
       o->corvaneData = v;
       return *v != '\0';
     }},
    {"--cgrom-checksum", true,
     [](SimOptions* o, const char* v) { return ByteValue(v, &o->config.cgromChecksum); }},
    {"--up-checksum", true,
     [](SimOptions* o, const char* v) { return ByteValue(v, &o->config.upChecksum); }},
    {"--ram-result", true,
     [](SimOptions* o, const char* v) { return ByteValue(v, &o->config.ramResult); }},
    {"--key", true, [](SimOptions* o, const char* v) { return ByteValue(v, &o->config.keyByte); }},
    {"--cgrom-id", true,
     [](SimOptions* o, const char* v) {
       if (strlen(v) != 2) return false;
       o->config.cgromId = v;
       return true;
     }},
    {"--test-delay", true,
     [](SimOptions* o, const char* v) { return Milliseconds(v, &o->config.longTestTime); }},
    {"--program-delay", true,
     [](SimOptions* o, const char* v) { return Milliseconds(v, &o->config.programTime); }},
    {"--exit-on-eof", false,
     [](SimOptions* o, const char*) {
       o->exitOnEof = true;
       return true;
     }},
    {"--version", false,
     [](SimOptions* o, const char*) {
       o->version = true;
       return true;
     }},
    {"--help", false,
     [](SimOptions* o, const char*) {
       // This sets a flag and parsing goes on, so a bad option after --help still makes the whole
       // parse fail.
       o->help = true;
       return true;
     }},
};

}  // namespace

bool ParseSimOptions(int argc, const char* const* argv, SimOptions* options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* inlineValue = nullptr;
    size_t eq = arg.find('=');
    // Without '=' the position is npos and substr returns the whole argument. With it, the first
    // '=' splits: "--link=/tmp/a=b" gives the value "/tmp/a=b".
    std::string name = arg.substr(0, eq);
    // Points into argv rather than into the local string, so it remains a valid C string.
    // "--serial=" gives an empty value, which is not the same as none.
    if (eq != std::string::npos) inlineValue = argv[i] + eq + 1;
    const Option* found = nullptr;
    for (const Option& o : kOptions) {
      // Names must match in full; abbreviations are not recognised.
      if (name == o.name) found = &o;
    }
    if (name == "-h") found = &kOptions[sizeof kOptions / sizeof kOptions[0] - 1];
    // Plain words without dashes end here too, as the program takes no positional arguments.
    if (found == nullptr) {
      *error = "unknown option " + arg;
      return false;
    }
    const char* value = nullptr;
    if (found->takesValue) {
      if (inlineValue != nullptr) {
        value = inlineValue;
      } else if (i + 1 < argc) {
        // The next argument is taken whatever it looks like, which is what lets "--log -" work;
        // "--log --nak" names a log file "--nak". Advancing i keeps the value from being parsed as
        // an option.
        value = argv[++i];
      } else {
        *error = "option " + name + " needs a value";
        return false;
      }
    } else if (inlineValue != nullptr) {
      *error = "option " + name + " takes no value";
      return false;
    }
    // The checks above guarantee a non-null value for every option that takes one, so the table's
    // functions can call strlen on it directly.
    if (!found->apply(options, value)) {
      *error = "bad value for " + name + ": " + (value ? value : "");
      return false;
    }
  }
  return true;
}

// Returns a string literal, so the caller must not free it. The defaults quoted in the text are
// not set by the parser, which touches a field just when its option is given.
const char* SimUsage() {
  return R"(Usage: pagersim [options]
Serves a simulated programming interface box with a Q7 pager in it on a pseudo-terminal.
Prints the device path (one line) on standard output; runs until SIGTERM or SIGINT.

The pager:
  --type N               pager type 32..36 (default 33)
  --language XX          language reply, one or two characters (default E0; T1, TW, P, K, H)
  --memory K             memory size answered to the extended read (default 32)
  --revision TEXT        six-character revision text with the feature code (default "R0301 ")
  --serial TEXT          serial number, up to 10 characters (default Q700000001)
  --status C             status byte to answer (Y N O U B D, or a number); default: U while the
                         image is unprogrammed, Y when the pager demands its password, else N
  --access C             answer to the access query: N (default), Y or U
  --password TEXT        download password; put into the image, and demanded
  --image FILE           the pager's 768-byte image; created unprogrammed when missing, and
                         rewritten atomically after every successful programming
  --log FILE             log every exchange (time, direction, what, bytes in hex); - for stderr
                         and the line settings the PC opens its port with ("line 4800 bit/s
                         8N1"; a pseudo-terminal always shows 8 data bits, no parity)
The Corvane pager (the older model that is only read; the box gives no echo):
  --corvane              simulate a Corvane pager instead of a Q7
  --corvane-type N       its answer to the probe (default 19; 18 expects the patched loader)
  --corvane-reply C      first byte of its reply: P (password wanted, see --password), B
                         (unprogrammed), D (download disabled); default N
  --corvane-data FILE    its 258-byte memory (default: code A 1234567, POCSAG 1200)
Test mode:
  --cgrom-checksum B     CGROM checksum (default 0x3C; 0 means no CGROM)
  --up-checksum B        uP checksum (default 0xA5)
  --ram-result C         RAM test result (default P)
  --key B                key test reply byte (default 0)
  --cgrom-id XX          CGROM ID, two characters (default P1)
  --test-delay MS        time the CGROM, uP and RAM tests take (default 0)
  --program-delay MS     time between the checksum verdict and the completion byte (default 0)
Faults:
  --rate BPS             pace the line at this bit rate, 10 bits a byte (default: no pacing)
  --no-echo              the box echoes nothing
  --silent               the pager answers nothing (the box still echoes)
  --no-echo --silent     nothing answers at all: no box on the port
  --pager-in-after MS    the box is empty (it echoes, nothing answers) until MS milliseconds
                         after the first byte reaches it; then the pager is put in
  --nak                  every checksum verdict is NAK
  --wrong-byte N         a programmed image is stored with byte N wrong (inverted)
  --wrong-password N     every password is refused, reporting N tries left, then one fewer
  --stop-after N         the line goes dead after N bytes have reached the PC
  --unknown-type         answer the probe with an unknown type byte (0x25)
  --unknown-type-byte B  ... with this byte
  --answer-on-repeat-probe   sleep through the first probe, answer as the repeated one arrives
  --wake-delay MS        answer the first probe of an exchange only after MS milliseconds
  --echo-crossing-probe  echo a probe that crosses the answer after the answer
Serving:
  --link PATH            make a symbolic link PATH to the pseudo-terminal (removed at exit)
  --exit-on-eof          also stop when standard input reaches its end
  --help                 this text
  --version              the version
)";
}
