// SPDX-License-Identifier: GPL-2.0-or-later
// The compiled-in code page 437 glyphs, checked against facts of the PC's
// character set and against the console fonts they were generated from.
#include "pc/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "../tools/cp437_unicode.h"
#include "../tools/psf_font.h"

namespace zeb {
namespace {

const char* const kFontDir = "/usr/share/consolefonts/";

template <std::size_t N>
bool Blank(const std::array<std::uint8_t, N>& glyph) {
  return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
}

template <std::size_t N>
std::vector<std::uint8_t> Rows(const std::array<std::uint8_t, N>& glyph) {
  return {glyph.begin(), glyph.end()};
}

TEST(FontTest, BlankFullAndShadeCharacters) {
  for (int code : {0x00, 0x20, 0xFF}) {
    EXPECT_TRUE(Blank(kGlyphs8x8[code])) << std::hex << code;
    EXPECT_TRUE(Blank(kGlyphs8x14[code])) << std::hex << code;
  }
  for (auto row : kGlyphs8x8[0xDB]) EXPECT_EQ(row, 0xFF);
  for (auto row : kGlyphs8x14[0xDB]) EXPECT_EQ(row, 0xFF);
  // Light, medium and dark shade are three different patterns.
  EXPECT_NE(kGlyphs8x8[0xB0], kGlyphs8x8[0xB1]);
  EXPECT_NE(kGlyphs8x8[0xB1], kGlyphs8x8[0xB2]);
  EXPECT_NE(kGlyphs8x14[0xB0], kGlyphs8x14[0xB1]);
  EXPECT_NE(kGlyphs8x14[0xB1], kGlyphs8x14[0xB2]);
}

// Every character but 00h, blank and no-break space has a visible form;
// a hole in the mapping would leave one blank.
TEST(FontTest, EveryOtherCharacterHasPixels) {
  for (int code = 0x01; code <= 0xFE; ++code) {
    if (code == 0x20) continue;
    EXPECT_FALSE(Blank(kGlyphs8x8[code])) << "8x8 " << std::hex << code;
    EXPECT_FALSE(Blank(kGlyphs8x14[code])) << "8x14 " << std::hex << code;
  }
}

// The character ROM drew each character its own way, but for the blanks
// 00h, 20h and FFh: the double lines are not the single ones, the triangles
// not the arrows.
template <std::size_t N>
void CheckAllDiffer(const std::array<std::array<std::uint8_t, N>, 256>& table, const char* name) {
  const auto blank = [](int code) { return code == 0x00 || code == 0x20 || code == 0xFF; };
  for (int a = 0; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      if (blank(a) && blank(b)) continue;
      EXPECT_NE(table[a], table[b]) << name << " " << std::hex << a << " and " << b;
    }
  }
  // A double horizontal line has two strokes, the single one one.
  const auto strokes = [&](int code) {
    return std::count_if(table[code].begin(), table[code].end(),
                         [](std::uint8_t row) { return row == 0xFF; });
  };
  EXPECT_EQ(strokes(0xC4), 1) << name;
  EXPECT_EQ(strokes(0xCD), 2) << name;
}

TEST(FontTest, EveryCharacterHasAGlyphOfItsOwn) {
  CheckAllDiffer(kGlyphs8x8, "8x8");
  CheckAllDiffer(kGlyphs8x14, "8x14");
}

struct FontFiles {
  tools::PsfFont uni2, cp865;
};

FontFiles Load(const char* uni2, const char* cp865) {
  return {tools::ReadPsf1(std::string(kFontDir) + uni2),
          tools::ReadPsf1(std::string(kFontDir) + cp865)};
}

// Where code page 865 differs (9Bh cent sign, 9Dh yen sign, AFh right
// guillemet), the glyph is Uni2's for the CP437 character, not cp865's.
// Where Uni2 has no glyph, cp865's fills in.
template <std::size_t N>
void CheckSources(const std::array<std::array<std::uint8_t, N>, 256>& table,
                  const FontFiles& fonts) {
  const std::array<std::pair<int, char32_t>, 3> differing = {
      {{0x9B, U'\u00A2'}, {0x9D, U'\u00A5'}, {0xAF, U'\u00BB'}}};
  for (auto [code, unicode] : differing) {
    ASSERT_EQ(tools::Cp437ToUnicode(static_cast<unsigned char>(code)), unicode);
    const int glyph = fonts.uni2.glyphOf.at(unicode);
    EXPECT_EQ(Rows(table[code]), fonts.uni2.glyphs[glyph]) << std::hex << code;
    EXPECT_NE(Rows(table[code]), fonts.cp865.glyphs[code]) << std::hex << code;
  }
  for (int code : {0x10, 0x11, 0x9E, 0xA9, 0xEC, 0xEF, 0xF0}) {
    EXPECT_FALSE(
        fonts.uni2.glyphOf.contains(*tools::Cp437ToUnicode(static_cast<unsigned char>(code))));
    EXPECT_EQ(Rows(table[code]), fonts.cp865.glyphs[code]) << std::hex << code;
  }
  // A letter and a control character's graphic form come through the Unicode table.
  EXPECT_EQ(Rows(table['A']), fonts.uni2.glyphs[fonts.uni2.glyphOf.at(U'A')]);
  EXPECT_EQ(Rows(table[0x03]), fonts.uni2.glyphs[fonts.uni2.glyphOf.at(U'\u2665')]);
}

TEST(FontTest, GlyphsComeFromUni2WithCp865FillingGaps) {
  CheckSources(kGlyphs8x8, Load("Uni2-VGA8.psf.gz", "cp865-8x8.psf.gz"));
  CheckSources(kGlyphs8x14, Load("Uni2-VGA14.psf.gz", "cp865-8x14.psf.gz"));
}

}  // namespace
}  // namespace zeb
