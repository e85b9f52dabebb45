// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files: signature, header fields, chunk checksums, and pixels that
// decompress back to what was written.
#include "pc/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <stdexcept>
#include <string>

#include "support/test_pc.h"

namespace zeb {
namespace {

using namespace std::string_literals;

// Assembles four bytes from `at`, most significant first, the order PNG uses for its integers: 00
// 00 00 0D gives 13. The cast to unsigned char stops bytes from 0x80 up from sign-extending over
// the higher bits.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Chunks {
  std::map<std::string, std::string> data;  // IDAT pieces joined
  std::vector<std::string> order;
};

// Splits the file after the signature into chunks, checking each CRC.
Chunks ReadChunks(const std::string& png) {
  Chunks chunks;
  std::size_t at = 8;
  // Twelve bytes is the smallest chunk: length, type and CRC of four each, with no data.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian(png, at);
    // The CRC covers the type and the data but not the length, so those two are cut out together.
    const std::string typeAndData = png.substr(at + 4, 4 + length);
    const std::uint32_t crc = BigEndian(png, at + 8 + length);
    EXPECT_EQ(crc,
              crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), typeAndData.size()));
    const std::string type = typeAndData.substr(0, 4);
    chunks.order.push_back(type);
    chunks.data[type] += typeAndData.substr(4);
    at += 12 + length;
  }
  // Trailing bytes, or a length running past the end, leave `at` off the file size.
  EXPECT_EQ(at, png.size());
  return chunks;
}

class PngTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  // Must stay below folder_: members initialise in declaration order, and this one reads its path.
  std::filesystem::path file_ = folder_.path() / "shot.png";
};

TEST_F(PngTest, WritesHeaderAndPixelsThatDecodeBack) {
  constexpr int kWidth = 3, kHeight = 2;
  const std::vector<std::uint32_t> rgb = {0xFF0000, 0x00FF00, 0x0000FF,
                                          0x123456, 0xFFFFFF, 0x000000};
  WritePng(file_, kWidth, kHeight, rgb);
  const std::string png = test::Bytes(file_);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  const Chunks chunks = ReadChunks(png);
  ASSERT_FALSE(chunks.order.empty());
  EXPECT_EQ(chunks.order.front(), "IHDR");
  EXPECT_EQ(chunks.order.back(), "IEND");
  const std::string& header = chunks.data.at("IHDR");
  ASSERT_EQ(header.size(), 13u);
  EXPECT_EQ(BigEndian(header, 0), static_cast<std::uint32_t>(kWidth));
  EXPECT_EQ(BigEndian(header, 4), static_cast<std::uint32_t>(kHeight));
  EXPECT_EQ(header.substr(8), std::string("\x08\x02\x00\x00\x00", 5));  // 8-bit RGB

  const std::string& packed = chunks.data.at("IDAT");
  // Each row is a filter byte plus three bytes per pixel, 2 * (1 + 9) = 20 here; the spare byte
  // lets a stream one byte too long show up in the comparison.
  std::string raw(kHeight * (1 + 3 * kWidth) + 1, '\0');
  // Goes in as the buffer's capacity and comes back as the decompressed length.
  uLongf size = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
            Z_OK);
  // Each row opens with filter type 0, so its pixels follow unchanged as R, G, B.
  const std::string expected = std::string("\0", 1) + "\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF"s +
                               std::string("\0", 1) + "\x12\x34\x56\xFF\xFF\xFF\x00\x00\x00"s;
  EXPECT_EQ(raw.substr(0, size), expected);
}

TEST_F(PngTest, RejectsPixelCountThatDoesNotMatch) {
  EXPECT_THROW(WritePng(file_, 2, 2, std::vector<std::uint32_t>(3)), std::invalid_argument);
  // Zero pixels do match 0 x 0, so the empty size itself has to be refused.
  EXPECT_THROW(WritePng(file_, 0, 0, {}), std::invalid_argument);
}

TEST_F(PngTest, UnwritableFileThrows) {
  // The pixel count fits 1 x 1, leaving the nonexistent parent folder as the cause.
  EXPECT_THROW(WritePng(file_ / "no" / "such.png", 1, 1, {0}), std::runtime_error);
}

}  // namespace
}  // namespace zeb
