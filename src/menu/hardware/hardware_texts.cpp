// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/hardware/hardware_texts.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace zeb {
namespace {

// Turns probe codes into the words and numbers the hardware screen prints. Dense codes index a
// table through Lookup, which gives a fallback text outside it, while status codes are searched
// for. The functions share only constant tables, so they can be called in any order.
constexpr std::string_view kUnknown = "Unknow";

// The position in each table is the probe code, so entries must keep their order.
constexpr std::array<std::string_view, 5> kProcessors{"8088", "80186", "80286", "80386", "80486"};
constexpr std::array<std::string_view, 4> kCoprocessors{"Absent", "8087", "80287", "80387"};
constexpr std::array<std::string_view, 4> kVideoAdapters{"EGA", "EGA", "MCGA", "VGA"};
// ACh is the character one quarter, ABh one half.
constexpr std::array<std::string_view, 5> kDisketteTypes{
    "Not Installed", "(5\xAC) 360  Kbytes", "(5\xAC) 1.2  Mbytes", "(3\xAB) 720  Kbytes",
    "(3\xAB) 1.44 Kbytes"};

struct StatusText {
  int code;
  std::string_view text;
};
// The codes jump from 03h to 80h, so each is stored beside its text.
constexpr std::array<StatusText, 5> kStatusTexts{{
    {0x00, "Drive Ready"},
    {0x01, "Not Disponible"},
    {0x02, "Not Formated"},
    {0x03, "Write Protect"},
    {0x80, "No Disk in Drive"},
}};

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, int code,
                        std::string_view otherwise) {
  // The sign is tested first, as a negative code cast to size_t would become huge.
  if (code < 0 || static_cast<std::size_t>(code) >= N) return otherwise;
  return table[static_cast<std::size_t>(code)];
}

}  // namespace

std::string_view ProcessorText(int code) {
  return Lookup(kProcessors, code, kUnknown);
}
std::string_view CoprocessorText(int code) {
  return Lookup(kCoprocessors, code, kUnknown);
}
std::string_view VideoAdapterText(int code) {
  return Lookup(kVideoAdapters, code, "");
}
std::string_view DisketteTypeText(int code) {
  return Lookup(kDisketteTypes, code, kUnknown);
}

std::string DriveStatusText(int code) {
  for (const auto& entry : kStatusTexts) {
    if (entry.code == code) return std::string(entry.text);
  }
  if (code < 0 || code > 0xFF) return std::string(kUnknown);
  char text[16];
  // Two hex digits at least: 6 gives "Error 06h". With its closing zero that takes 10 of the 16
  // bytes.
  std::snprintf(text, sizeof text, "Error %02Xh", code);
  return text;
}

std::string PortCountText(int count) {
  return " " + std::to_string(count);
}

float DosVersionValue(int major, int minor) {
  // Version 3 with minor 30 becomes 330, then 3.3.
  const auto version = static_cast<std::int16_t>(100 * major + minor);
  return static_cast<float>(version) / 100.0f;
}

}  // namespace zeb
