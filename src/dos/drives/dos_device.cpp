// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/dos_device.h"

#include <array>
#include <utility>

namespace zeb {

namespace {

// Recognises device names in DOS paths by cutting off the folder part and any extension, then
// comparing what is left with this table. Rows stand in the order of the DosDevice values, because
// lookup by device indexes them directly, and the words are in capitals, because only the typed
// side is folded.
constexpr std::array<std::pair<std::string_view, DosDevice>, 12> kDevices = {{
    {"NUL", DosDevice::Nul},
    {"CON", DosDevice::Con},
    {"PRN", DosDevice::Prn},
    {"AUX", DosDevice::Aux},
    {"LPT1", DosDevice::Lpt1},
    {"LPT2", DosDevice::Lpt2},
    {"LPT3", DosDevice::Lpt3},
    {"COM1", DosDevice::Com1},
    {"COM2", DosDevice::Com2},
    {"COM3", DosDevice::Com3},
    {"COM4", DosDevice::Com4},
    {"CLOCK$", DosDevice::Clock},
}};

constexpr bool InDeviceOrder() {
  for (std::size_t i = 0; i < kDevices.size(); ++i) {
    if (static_cast<std::size_t>(kDevices[i].second) != i) return false;
  }
  return true;
}
// Moving a row or an enumerator out of step stops the build here.
static_assert(InDeviceOrder(), "DeviceName indexes the table by the device");

// `upper` must already be in capitals; digits and "$" compare unchanged.
bool SameLetters(std::string_view typed, std::string_view upper) {
  if (typed.size() != upper.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i] >= 'a' && typed[i] <= 'z' ? static_cast<char>(typed[i] - 32) : typed[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// "PRN:" as DOS also took it: the colon after a name longer than a drive letter.
std::string_view WithoutDeviceColon(std::string_view dosPath) {
  // With no separator, npos + 1 wraps to 0, the start of the text.
  const std::size_t start = dosPath.find_last_of("\\/") + 1;
  // "PRN:" has 4 characters and loses its colon; "C:" has only 2 and stays a drive.
  if (dosPath.size() > start + 2 && dosPath.back() == ':') dosPath.remove_suffix(1);
  return dosPath;
}

}  // namespace

std::string_view DeviceFolder(std::string_view dosPath) {
  dosPath = WithoutDeviceColon(dosPath);
  // The colon counts as a separator too, so "C:NUL" gives "C:".
  const std::size_t slash = dosPath.find_last_of("\\/:");
  return slash == std::string_view::npos ? std::string_view() : dosPath.substr(0, slash + 1);
}

std::optional<DosDevice> DeviceNamed(std::string_view dosPath) {
  // Both calls drop the same final colon, so the folder's length is a valid offset here.
  std::string_view name = WithoutDeviceColon(dosPath).substr(DeviceFolder(dosPath).size());
  // Any extension ("NUL.TXT") is still the device.
  name = name.substr(0, name.find('.'));
  for (const auto& [word, device] : kDevices) {
    if (SameLetters(name, word)) return device;
  }
  return std::nullopt;
}

std::string_view DeviceName(DosDevice device) {
  return kDevices[static_cast<std::size_t>(device)].first;
}

}  // namespace zeb
