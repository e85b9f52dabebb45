// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/png.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zeb {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kColourTypeRgb = 2;

// PNG stores its integers high byte first: 300 goes out as 00 00 01 2C, whatever the host's byte
// order.
void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// Length, type, data and a CRC over type and data.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  // The length covers the data alone, while the CRC also covers the type, so type and data are
  // joined in one body for the checksum.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type);
  body += data;
  out += body;
  PutBigEndian(out, static_cast<std::uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// Each row: filter byte 0 (none), then R, G, B per pixel.
std::string RawScanlines(int width, int height, const std::vector<std::uint32_t>& rgb) {
  std::string raw;
  // A row takes one filter byte and three bytes per pixel, so a 2 x 2 image needs 14 bytes. The
  // cast makes the product a size_t.
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = rgb[static_cast<std::size_t>(y) * width + x];
      // Each cast keeps the low eight bits: 0x112233 gives 11, 22, 33, and bits above the red byte
      // are ignored.
      raw.push_back(static_cast<char>(pixel >> 16));
      raw.push_back(static_cast<char>(pixel >> 8));
      raw.push_back(static_cast<char>(pixel));
    }
  }
  return raw;
}

std::string Deflate(const std::string& raw) {
  // compressBound gives the worst case, so the buffer is large enough; compress2 then replaces
  // size with the length really used, and the resize cuts the unused tail.
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), raw.size(), Z_BEST_SPEED) != Z_OK)
    throw std::runtime_error("PNG compression failed");
  packed.resize(size);
  return packed;
}

std::string Header(int width, int height) {
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // The list appends single characters, so the zero bytes are kept; with the two sizes they make
  // the 13 bytes of an IHDR chunk.
  header += {8, static_cast<char>(kColourTypeRgb), 0, 0,
             0};  // depth, colour, deflate, filter, no interlace
  return header;
}

}  // namespace

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint32_t>& rgb) {
  // The signs are tested before the cast, and the count must match because RawScanlines indexes
  // rgb without a check of its own.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height)
    throw std::invalid_argument("PNG size does not match its pixels");
  // The whole image is built in memory first, so a compression failure throws before an existing
  // file is truncated.
  std::string png(kSignature.begin(), kSignature.end());
  PutChunk(png, "IHDR", Header(width, height));
  PutChunk(png, "IDAT", Deflate(RawScanlines(width, height, rgb)));
  PutChunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing flushes the last bytes, so the test after it catches a failed open, write or flush
  // alike.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace zeb
