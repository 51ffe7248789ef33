// The width check every answer passes before the library decodes it: which
// numbers fit their 32-bit fields, and which byte strings are no message.
#include "platform/snmp/integer_widths.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::snmp {
namespace {

// Builds a BER tag-length-value element: a length below 0x80 takes one byte, a longer one the 0x82
// form with two length bytes, so content must stay below 65536 bytes; 300 bytes of content give
// the length bytes 82 01 2C.
std::string Tlv(unsigned char tag, const std::string& content) {
  std::string out(1, static_cast<char>(tag));
  if (content.size() < 0x80) {
    out += static_cast<char>(content.size());
  } else {
    out += '\x82';
    out += static_cast<char>(content.size() >> 8);
    out += static_cast<char>(content.size() & 0xFF);
  }
  return out + content;
}

// Each value is cut to a char, so only values 0 to 255 are meant.
std::string Bytes(std::initializer_list<unsigned> bytes) {
  std::string out;
  for (const unsigned byte : bytes)
    out += static_cast<char>(byte);
  return out;
}

// Contents of number encodings, as an agent would put them on the wire.
const std::string kZero = Bytes({0x00});
const std::string kFive = Bytes({0x05});
const std::string kInt32Max = Bytes({0x7F, 0xFF, 0xFF, 0xFF});
const std::string kInt32Min = Bytes({0x80, 0x00, 0x00, 0x00});
// Five bytes, since a leading 0x80 byte would make the number negative; the 00 in front keeps it
// at +2^31.
const std::string kInt32MaxPlusOne = Bytes({0x00, 0x80, 0x00, 0x00, 0x00});
// -2^31-1 needs a fifth, leading FF byte to keep its sign negative.
const std::string kInt32MinMinusOne = Bytes({0xFF, 0x7F, 0xFF, 0xFF, 0xFF});
const std::string kTwoTo32 = Bytes({0x01, 0x00, 0x00, 0x00, 0x00});
const std::string kMinusTwoTo32 = Bytes({0xFF, 0x00, 0x00, 0x00, 0x00});
// Its low 32 bits read 3, so a decoder that drops the high byte would see a small, plausible
// value.
const std::string kTwoTo32Plus3 = Bytes({0x01, 0x00, 0x00, 0x00, 0x03});
const std::string kMinusTwoTo63 = Bytes({0x80, 0, 0, 0, 0, 0, 0, 0});
const std::string kTwoTo63 = Bytes({0x00, 0x80, 0, 0, 0, 0, 0, 0, 0});  // 9 bytes
// Padded forms carry redundant leading 00 or FF bytes; their values, 5 and -1, fit 32 bits, so
// they must pass despite their length.
const std::string kPaddedFive = Bytes({0x00, 0x00, 0x00, 0x00, 0x05});
const std::string kPaddedMinusOne = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
// The leading 00 keeps 2^32-1 positive; it fits an unsigned 32-bit field but not a signed one.
const std::string kUint32Max = Bytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF});

constexpr unsigned char kInteger = 0x02;
constexpr unsigned char kOctets = 0x04;
constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kResponse = 0xA2;
// An OBJECT IDENTIFIER element (tag 0x06) that serves as the name of the one binding.
const std::string kName = Tlv(0x06, Bytes({0x2B, 6, 1, 4, 1, 0x81, 0x2B, 1}));

// A GetResponse with one binding of `valueTag` and `value`.
struct Message {
  // The defaults make an honest answer: version 0, a three-byte request id, no error and the
  // INTEGER 5; each case overrides one field.
  std::string version = kZero;
  std::string requestId = Bytes({0x12, 0x34, 0x56});
  std::string errorStatus = kZero;
  std::string errorIndex = kZero;
  unsigned char valueTag = kInteger;
  std::string value = kFive;

  // Nests the parts as an SNMP message: a SEQUENCE of version, community "public" and a
  // GetResponse PDU (tag 0xA2) that holds request id, error status, error index and a list with
  // the one binding.
  [[nodiscard]] std::string Encoded() const {
    const std::string binding = Tlv(kSequence, kName + Tlv(valueTag, value));
    const std::string pdu = Tlv(kInteger, requestId) + Tlv(kInteger, errorStatus) +
                            Tlv(kInteger, errorIndex) + Tlv(kSequence, binding);
    return Tlv(kSequence, Tlv(kInteger, version) + Tlv(kOctets, "public") + Tlv(kResponse, pdu));
  }
};

struct WidthCase {
  const char* name;
  Message message;
  bool fits;
};

// Signed fields must fit 32-bit signed, while Counter (0x41), Gauge (0x42) and TimeTicks (0x43)
// must fit 32-bit unsigned, so TimeTicks 2^31 passes; only the value counts, not its byte count; a
// number with no content bytes fails; OCTET STRING and IpAddress content is never read as a
// number.
TEST(IntegerWidths, EveryNumberOfAnAnswerMustFitItsField) {
  const WidthCase cases[] = {
      {"an honest answer", {}, true},
      {"request id 2^31-1", {.requestId = kInt32Max}, true},
      {"request id -2^31", {.requestId = kInt32Min}, true},
      {"request id 2^31", {.requestId = kInt32MaxPlusOne}, false},
      {"request id -2^31-1", {.requestId = kInt32MinMinusOne}, false},
      {"request id 2^32 plus one's own",
       {.requestId = Bytes({0x01, 0x00, 0x12, 0x34, 0x56})},
       false},
      {"error status 2^32", {.errorStatus = kTwoTo32}, false},
      {"error status -2^32", {.errorStatus = kMinusTwoTo32}, false},
      {"error status -2^63", {.errorStatus = kMinusTwoTo63}, false},
      {"error status 2^63, in 9 bytes", {.errorStatus = kTwoTo63}, false},
      {"error index 2^32", {.errorIndex = kTwoTo32}, false},
      {"version 2^32", {.version = kTwoTo32}, false},
      {"INTEGER 2^32+3", {.value = kTwoTo32Plus3}, false},
      {"INTEGER 2^31-1", {.value = kInt32Max}, true},
      {"INTEGER 5 in 5 bytes", {.value = kPaddedFive}, true},
      {"INTEGER -1 in 5 bytes", {.value = kPaddedMinusOne}, true},
      {"INTEGER without bytes", {.value = ""}, false},
      {"Counter 2^32-1", {.valueTag = 0x41, .value = kUint32Max}, true},
      {"Counter 2^32", {.valueTag = 0x41, .value = kTwoTo32}, false},
      {"Gauge 2^32+3", {.valueTag = 0x42, .value = kTwoTo32Plus3}, false},
      {"TimeTicks 2^31", {.valueTag = 0x43, .value = kInt32MaxPlusOne}, true},
      {"TimeTicks without bytes", {.valueTag = 0x43, .value = ""}, false},
      {"OCTET STRING of 9 bytes", {.valueTag = kOctets, .value = kTwoTo63}, true},
      {"IpAddress", {.valueTag = 0x40, .value = Bytes({10, 0, 0, 1})}, true},
  };
  for (const WidthCase& c : cases)
    EXPECT_EQ(IntegersFitTheirTypes(c.message.Encoded()), c.fits) << c.name;
}

// Besides widths, the datagram must be exactly one SEQUENCE with definite lengths, nested at most
// eight levels deep, each child ending inside its parent; otherwise it counts as not fitting.
TEST(IntegerWidths, WhatIsNotOneWellFormedElementIsNoAnswer) {
  const std::string good = Message{}.Encoded();
  std::string indefinite = good;
  // Setting the outer length byte to 0x80 turns it into the indefinite form.
  indefinite[1] = '\x80';
  // 0x85 announces five length bytes, while the two-byte 0x82 form of the last case passes.
  std::string fiveLengthBytes = Bytes({kSequence, 0x85, 0, 0, 0, 0, 3}) + Tlv(kInteger, kZero);
  // A number inside 7 and 8 sequences: on the 8th and the 9th level.
  std::string eightLevels = Tlv(kInteger, kFive);
  // Starting from a bare INTEGER, seven wraps give seven SEQUENCEs, so the number sits at the
  // eighth level; one more wrap makes nine.
  for (int level = 1; level < 8; ++level)
    eightLevels = Tlv(kSequence, eightLevels);
  const std::string nineLevels = Tlv(kSequence, eightLevels);
  // An inner element that runs past its parent's end.
  const std::string overrun = Tlv(
      kSequence, Tlv(kSequence, Bytes({kInteger, 0x05, 0x01})) + Bytes({0x00, 0x00, 0x00, 0x00}));

  // A bare INTEGER fails because the top element is no SEQUENCE; 0x3F is the high-tag form whose
  // number continues in further bytes; one byte too many or too few fails the whole datagram.
  const struct {
    const char* name;
    std::string datagram;
    bool fits;
  } cases[] = {
      {"the honest answer", good, true},
      {"nothing", "", false},
      {"a byte after it", good + '\0', false},
      {"its last byte cut", good.substr(0, good.size() - 1), false},
      {"an indefinite length", indefinite, false},
      {"a length in 5 bytes", fiveLengthBytes, false},
      {"a tag number in further bytes", Bytes({0x3F, 0x01, 0x00}), false},
      {"a number alone", Tlv(kInteger, kFive), false},
      {"eight levels", eightLevels, true},
      {"nine levels", nineLevels, false},
      {"an element past its parent", overrun, false},
      {"a long length form", Tlv(kSequence, Tlv(kOctets, std::string(300, 'x'))), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IntegersFitTheirTypes(c.datagram), c.fits) << c.name;
}

}  // namespace
}  // namespace platform::snmp
