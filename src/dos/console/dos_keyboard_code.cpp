// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/dos_keyboard_code.h"

namespace zeb {

namespace {

struct CodeOfLayout {
  std::string_view layout, variant;  // the variant: any when empty
  std::string_view code;
};

// XKB's layout names against the codes of KEYB (and DOSBox's layout files,
// each of which loads in DOSBox 0.74). They differ where DOS named a layout
// by its language: XKB's "gr" is Greek, DOS's German.
constexpr CodeOfLayout kCodes[] = {
    {"us", "", "us"},    {"gb", "", "uk"}, {"ie", "", "uk"},    {"de", "", "gr"}, {"at", "", "gr"},
    {"ch", "fr", "sf"},  {"ch", "", "sg"}, {"fr", "", "fr"},    {"be", "", "be"}, {"nl", "", "nl"},
    {"it", "", "it"},    {"es", "", "sp"}, {"latam", "", "la"}, {"pt", "", "po"}, {"br", "", "br"},
    {"ca", "eng", "us"}, {"ca", "", "cf"}, {"dk", "", "dk"},    {"no", "", "no"}, {"se", "", "sv"},
    {"fi", "", "su"},    {"is", "", "is"}, {"cz", "", "cz"},    {"sk", "", "sk"}, {"hu", "", "hu"},
    {"pl", "", "pl"},    {"ro", "", "ro"}, {"hr", "", "yu"},    {"si", "", "yu"}, {"ru", "", "ru"},
    {"bg", "", "bg"},    {"tr", "", "tr"}, {"gr", "", "gk"},    {"al", "", "sq"}, {"mk", "", "mk"},
};

// A variant's entry must come before its layout's catch-all, which would win.
constexpr bool VariantsFirst() {
  for (std::size_t i = 0; i < std::size(kCodes); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (kCodes[j].layout == kCodes[i].layout && kCodes[j].variant.empty()) return false;
    }
  }
  return true;
}
static_assert(VariantsFirst());

}  // namespace

std::string_view DosKeyboardCode(const KeyboardLayout& layout) {
  for (const CodeOfLayout& known : kCodes) {
    // Variants are matched by their start: "fr_nodeadkeys" is a French one.
    if (known.layout == layout.layout &&
        std::string_view(layout.variant).starts_with(known.variant))
      return known.code;
  }
  return "us";
}

}  // namespace zeb
