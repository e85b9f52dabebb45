// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How DIR lists: its switches (/W /B /L /S /P /A /O and their "-" forms),
// read from DIRCMD first and the command line after it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

enum class DirStyle { Long, Wide };
enum class DirNames { Columns, Bare };       // /B: names only
enum class DirLetters { Capitals, Small };   // /L
enum class DirDepth { Folder, Subfolders };  // /S
enum class DirPause { No, EachPage };        // /P

// An attribute letter of /A (D R H S A) and whether it must be set or not.
struct DirAttribute {
  char letter;
  bool set;
};

// A key of /O (N E S D G) and whether it goes the other way.
struct DirOrderKey {
  char letter;
  bool reversed;
};

struct DirFormat {
  DirStyle style = DirStyle::Long;
  DirNames names = DirNames::Columns;
  DirLetters letters = DirLetters::Capitals;
  DirDepth depth = DirDepth::Folder;
  DirPause pause = DirPause::No;
  // Without /A hidden and system entries are left out; /A alone shows all.
  bool allAttributes = false;
  std::vector<DirAttribute> attributes;
  std::vector<DirOrderKey> order;  // none: by name
};

// Applies switches as SplitArguments gives them ("W", "A:D", "O-S", "-P")
// to `format`; the message DOS gave for the first wrong one.
std::optional<std::string> ApplyDirSwitches(const std::vector<std::string>& switches,
                                            DirFormat& format);

}  // namespace zeb
