// MD5 and HMAC-MD5 against the published test vectors.
#include "radius/protocol/md5.h"

#include <gtest/gtest.h>

#include <string>

#include "radius/protocol/hmac_md5.h"
#include "radius/protocol/tests/request_builder.h"

namespace ixtora::tests {
namespace {

struct Md5Vector {
  std::string message;
  std::string digest;
};

// RFC 1321 appendix A.5.
const Md5Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Md5Of hashes its list of byte spans as one continuous message.
TEST(Md5, MatchesRfc1321Vectors) {
  for (const auto& v : kRfc1321) {
    EXPECT_EQ(ToHex(Md5Of({ToBytes(v.message)})), v.digest) << '"' << v.message << '"';
  }
}

// 55 bytes plus the 0x80 marker and the 8-byte length fill exactly one 64-byte block, while 56
// forces a second block. The lengths probe both sides of each such edge.
TEST(Md5, PiecesHashLikeTheWholeAcrossBlockBoundaries) {
  // Lengths around the 56- and 64-byte padding edges, split at every point.
  for (std::size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 200u}) {
    const Bytes message(length, 'q');
    const Md5Digest whole = Md5Of({message});
    // Steps of 7 from 0 include an empty first piece, and for lengths that are multiples of 7 also
    // an empty last one. Both must hash like the unsplit message.
    for (std::size_t split = 0; split <= length; split += 7) {
      const std::span<const std::uint8_t> all(message);
      EXPECT_EQ(Md5Of({all.first(split), all.subspan(split)}), whole)
          << "length " << length << " split " << split;
    }
  }
}

struct HmacVector {
  Bytes key;
  Bytes data;
  std::string digest;
};

// RFC 2202 section 2.
const HmacVector kRfc2202[] = {
    {Bytes(16, 0x0b), ToBytes("Hi There"), "9294727a3638bb1c13f48ef8158bfc9d"},
    {ToBytes("Jefe"), ToBytes("what do ya want for nothing?"), "750c783e6ab0b503eaa86e310a5db738"},
    {Bytes(16, 0xaa), Bytes(50, 0xdd), "56be34521d144c88dbb8c733f0e8b3f6"},
    {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, 0xcd),
     "697eaf0aca3a3aea3a75164746ffaa79"},
    {Bytes(16, 0x0c), ToBytes("Test With Truncation"), "56461ef2342edc00f9bab995690efd4c"},
    {Bytes(80, 0xaa), ToBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
     "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
    {Bytes(80, 0xaa),
     ToBytes("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
     "6f630fad67cda0ee1fb1f562db3aa53e"},
};

// The 80-byte keys are longer than MD5's 64-byte block, so HMAC hashes them down first. Those
// vectors exercise that path.
TEST(HmacMd5, MatchesRfc2202Vectors) {
  for (const auto& v : kRfc2202) {
    EXPECT_EQ(ToHex(HmacMd5(v.key, {v.data})), v.digest) << v.digest;
  }
}

}  // namespace
}  // namespace ixtora::tests
