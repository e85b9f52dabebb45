// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads a gzip-compressed PSF1 console font: its glyphs and, when present, its
// Unicode table. Used by the font generator and by the font test, which checks
// the compiled-in tables against the same files.
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zeb::tools {

struct PsfFont {
  int height = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;  // one byte per row, MSB leftmost
  std::map<char32_t, int> glyphOf;                // Unicode -> glyph index (empty: no table)
};

inline std::vector<std::uint8_t> ReadGzipFile(const std::filesystem::path& file) {
  gzFile in = gzopen(file.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("cannot open font file " + file.string());
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  int got = 0;
  while ((got = gzread(in, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  const bool failed = got < 0;
  gzclose(in);
  if (failed) throw std::runtime_error("cannot decompress font file " + file.string());
  return bytes;
}

// Single code points of the Unicode table; sequences (after FFFEh) name
// combined forms and are skipped.
inline void ReadUnicodeTable(const std::vector<std::uint8_t>& bytes, std::size_t at, PsfFont& font,
                             const std::string& name) {
  for (int glyph = 0; glyph < static_cast<int>(font.glyphs.size()); ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > bytes.size()) throw std::runtime_error(name + ": Unicode table cut short");
      const unsigned code = bytes[at] | (bytes[at + 1] << 8);
      at += 2;
      if (code == 0xFFFF) break;
      if (code == 0xFFFE) inSequence = true;
      if (!inSequence) font.glyphOf.emplace(static_cast<char32_t>(code), glyph);
    }
  }
}

inline PsfFont ReadPsf1(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = ReadGzipFile(file);
  const std::string name = file.string();
  if (bytes.size() < 4 || bytes[0] != 0x36 || bytes[1] != 0x04)
    throw std::runtime_error(name + ": not a PSF1 font");
  const int mode = bytes[2];
  PsfFont font;
  font.height = bytes[3];
  const int count = (mode & 1) ? 512 : 256;
  std::size_t at = 4;
  if (bytes.size() < at + static_cast<std::size_t>(count) * font.height)
    throw std::runtime_error(name + ": glyphs cut short");
  for (int glyph = 0; glyph < count; ++glyph) {
    font.glyphs.emplace_back(bytes.begin() + at, bytes.begin() + at + font.height);
    at += font.height;
  }
  if (mode & 2) ReadUnicodeTable(bytes, at, font, name);
  return font;
}

}  // namespace zeb::tools
