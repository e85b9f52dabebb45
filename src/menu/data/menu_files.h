// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The menu's installation: its folder, file names, slot sizes, record numbers
// and version text, each defined once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace zeb {

// Texts joined at compile time, for messages built from the constants below.
template <const std::string_view&... Parts>
struct JoinedText {
  static constexpr auto kStorage = [] {
    std::array<char, (Parts.size() + ... + 0)> text{};
    std::size_t at = 0;
    ((std::copy(Parts.begin(), Parts.end(), text.begin() + static_cast<std::ptrdiff_t>(at)),
      at += Parts.size()),
     ...);
    return text;
  }();
  static constexpr std::string_view value{kStorage.data(), kStorage.size()};
};

inline constexpr std::string_view kMenuVersion = "2.61 E";
inline constexpr std::string_view kMenuNamePrefix = "ZEB Menu Version ";
// "ZEB Menu Version 2.61 E"
inline constexpr std::string_view kMenuTitle = JoinedText<kMenuNamePrefix, kMenuVersion>::value;

inline constexpr std::string_view kZebDirectory = "C:\\ZEB";
inline constexpr std::string_view kInstallDirectory = "C:\\ZEB\\MENU";
// The menu opens its two open files by these (lower-case) names.
inline constexpr std::string_view kGroupFilePath = "c:\\zeb\\menu\\ZEBMENU.DAT";
inline constexpr std::string_view kConfigFilePath = "c:\\zeb\\menu\\ZEBMENU.CFG";
inline constexpr std::string_view kMemoryFileName = "Memory.zeb";
inline constexpr std::string_view kBatchFileName = "ZEBMENU.BAT";
inline constexpr std::string_view kBatchFilePath = "C:\\ZEB\\MENU\\ZEBMENU.BAT";
// Held by the PC that runs on this installation (see DriveLock).
inline constexpr std::string_view kLockFilePath = "C:\\ZEB\\MENU\\ZEBMENU.LCK";

// The command word that starts the menu (a program built into the interpreter),
// and the batch lines that come back to the installation directory.
inline constexpr std::string_view kStartWord = "ZEBSTART";
inline constexpr std::string_view kCdWord = "CD";
inline constexpr std::string_view kInstallDirectoryOnDrive = kInstallDirectory.substr(2);
// "CD\ZEB\MENU"
inline constexpr std::string_view kCdInstallDirectory =
    JoinedText<kCdWord, kInstallDirectoryOnDrive>::value;

// Slot sizes of the record files.
inline constexpr int kGroupSlot = 50;
inline constexpr int kConfigSlot = 30;
inline constexpr int kProgramSlot = 125;
inline constexpr int kMemorySlot = 10;

// Groups and program lines: records 1..15 of their files.
inline constexpr int kGroupCount = 15;
inline constexpr int kLinesPerGroup = 15;

// Configuration record numbers.
namespace cfg {
inline constexpr int kAutoDate = 2;
inline constexpr int kMemory = 3;
inline constexpr int kListColumn = 4;
inline constexpr int kScreenSavers = 5;
inline constexpr int kPasswordConfig = 6;
inline constexpr int kPasswordDos = 7;
inline constexpr int kDosPassword = 8;
inline constexpr int kConfigPassword = 9;
}  // namespace cfg

}  // namespace zeb
