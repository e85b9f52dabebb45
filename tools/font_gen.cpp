// SPDX-License-Identifier: GPL-2.0-or-later
// Generates the compiled-in code page 437 glyph tables from Debian's console
// fonts. Glyphs come from the Uni2 fonts through their Unicode tables; the few
// characters Uni2 lacks come from the cp865 fonts, which agree with code page
// 437 except at 9Bh, 9Dh and AFh, and stand in where a Uni2 glyph is empty.
// Uni2 draws some characters with another's glyph (the double lines with the
// single ones, the triangles 1Eh and 1Fh with the arrows 18h and 19h); where
// code page 437 characters would share a glyph, all but one take cp865's, as
// the character ROM gave each its own.
//
// Usage: zebfontgen UNI2_8x8 UNI2_8x14 CP865_8x8 CP865_8x14 OUTPUT.cpp
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp437_unicode.h"
#include "psf_font.h"

namespace {

using zeb::tools::PsfFont;

// Characters at which code page 865 differs from code page 437.
const std::set<int> kCp865Differs = {0x9B, 0x9D, 0xAF};

bool IsBlank(const std::vector<std::uint8_t>& glyph) {
  return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
}

std::vector<std::uint8_t> GlyphFor(int code, const PsfFont& uni2, const PsfFont& cp865) {
  const std::optional<char32_t> unicode =
      zeb::tools::Cp437ToUnicode(static_cast<unsigned char>(code));
  if (!unicode) return std::vector<std::uint8_t>(uni2.height, 0);
  if (auto found = uni2.glyphOf.find(*unicode); found != uni2.glyphOf.end()) {
    const std::vector<std::uint8_t>& glyph = uni2.glyphs[found->second];
    // Uni2-VGA14 maps some characters (the pilcrow 14h) to an empty glyph;
    // only the blank and the no-break space are meant to be empty.
    if (!IsBlank(glyph) || code == 0x20 || code == 0xFF) return glyph;
  }
  if (kCp865Differs.contains(code)) {
    char text[80];
    std::snprintf(text, sizeof text, "character %02Xh is neither in Uni2 nor the same in cp865",
                  code);
    throw std::runtime_error(text);
  }
  return cp865.glyphs[code];
}

bool IsRomBlank(int code) {
  return code == 0x00 || code == 0x20 || code == 0xFF;
}

// A glyph's bytes as a key of maps and sets. Strings, not the byte vectors:
// GCC 12 at -O3 warns falsely (stringop-overread) on comparing vectors.
std::string GlyphKey(const std::vector<std::uint8_t>& glyph) {
  return std::string(glyph.begin(), glyph.end());
}

// Of characters sharing a glyph, the one that keeps it: the first whose
// cp865 glyph is the same, else the first. Returns whether any changed.
bool SeparateOnce(std::vector<std::vector<std::uint8_t>>& table, const PsfFont& cp865) {
  bool changed = false;
  std::map<std::string, std::vector<int>> sharing;  // by the glyph's bytes
  for (int code = 0; code < 256; ++code) {
    if (!IsRomBlank(code)) sharing[GlyphKey(table[code])].push_back(code);
  }
  for (const auto& entry : sharing) {
    // Named, not bound: clang 14's lambdas cannot capture a structured binding.
    const std::string& glyph = entry.first;
    const std::vector<int>& codes = entry.second;
    if (codes.size() < 2) continue;
    const auto agrees = std::find_if(codes.begin(), codes.end(), [&](int code) {
      return GlyphKey(cp865.glyphs[code]) == glyph;
    });
    const int keeper = agrees != codes.end() ? *agrees : codes.front();
    for (int code : codes) {
      if (code != keeper && table[code] != cp865.glyphs[code]) {
        table[code] = cp865.glyphs[code];
        changed = true;
      }
    }
  }
  return changed;
}

// A cp865 glyph taken in may be one Uni2 gave another character (Uni2-VGA8
// draws Greek letters with double-line corners), so this goes on until no
// glyph is shared.
void SeparateShared(std::vector<std::vector<std::uint8_t>>& table, const PsfFont& cp865) {
  for (int round = 0; round < 8 && SeparateOnce(table, cp865); ++round) {
  }
  std::set<std::string> seen;
  for (int code = 0; code < 256; ++code) {
    if (!IsRomBlank(code) && !seen.insert(GlyphKey(table[code])).second) {
      char text[64];
      std::snprintf(text, sizeof text, "character %02Xh still shares its glyph", code);
      throw std::runtime_error(text);
    }
  }
}

void CheckFonts(const PsfFont& uni2, const PsfFont& cp865, int height) {
  if (uni2.height != height || cp865.height != height)
    throw std::runtime_error("font height is not " + std::to_string(height));
  if (uni2.glyphOf.empty()) throw std::runtime_error("Uni2 font has no Unicode table");
  if (cp865.glyphs.size() < 256) throw std::runtime_error("cp865 font has fewer than 256 glyphs");
}

void WriteTable(std::ostream& out, const std::string& name, const PsfFont& uni2,
                const PsfFont& cp865, int height) {
  CheckFonts(uni2, cp865, height);
  std::vector<std::vector<std::uint8_t>> table;
  for (int code = 0; code < 256; ++code) table.push_back(GlyphFor(code, uni2, cp865));
  SeparateShared(table, cp865);
  out << "const std::array<std::array<std::uint8_t, " << height << ">, 256> " << name << " = {{\n";
  for (int code = 0; code < 256; ++code) {
    out << "    {{";
    const std::vector<std::uint8_t>& rows = table[code];
    for (int row = 0; row < height; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", rows[row]);
      out << (row ? ", " : "") << hex;
    }
    char comment[16];
    std::snprintf(comment, sizeof comment, "}},  // %02Xh\n", code);
    out << comment;
  }
  out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: zebfontgen UNI2_8x8 UNI2_8x14 CP865_8x8 CP865_8x14 OUTPUT.cpp\n";
    return 2;
  }
  try {
    const PsfFont uni2Small = zeb::tools::ReadPsf1(argv[1]);
    const PsfFont uni2Tall = zeb::tools::ReadPsf1(argv[2]);
    const PsfFont cp865Small = zeb::tools::ReadPsf1(argv[3]);
    const PsfFont cp865Tall = zeb::tools::ReadPsf1(argv[4]);
    std::ostringstream out;
    out << "// Generated by tools/font_gen.cpp from Debian's console fonts; do not edit.\n"
        << "#include \"pc/font.h\"\n\nnamespace zeb {\n\n";
    WriteTable(out, "kGlyphs8x8", uni2Small, cp865Small, 8);
    WriteTable(out, "kGlyphs8x14", uni2Tall, cp865Tall, 14);
    out << "}  // namespace zeb\n";
    std::ofstream file(argv[5], std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[5]);
  } catch (const std::exception& error) {
    std::cerr << "zebfontgen: " << error.what() << "\n";
    std::remove(argv[5]);
    return 1;
  }
  return 0;
}
