// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/dir_format.h"

namespace zeb {

namespace {

// Turns switch words into settings of a DirFormat, in the order given, so a later word overrides
// an earlier one and the command line can undo what DIRCMD set. The first word that ApplyOne
// rejects stops the work, and the changes made up to then stay in the format.
constexpr std::string_view kAttributeLetters = "DRHSA";
constexpr std::string_view kOrderLetters = "NESDG";
// /O alone: folders first, then by name.
constexpr std::string_view kDefaultOrder = "GN";

// "A:-D" -> "-D": what follows a switch's letter, its colon taken off.
std::string_view SwitchValue(std::string_view word) {
  std::string_view value = word.substr(1);
  if (!value.empty() && value.front() == ':') value.remove_prefix(1);
  return value;
}

// "-DR" -> not D, R; false when a letter is not one of `letters`.
template <typename Item>
bool ReadLetters(std::string_view value, std::string_view letters, std::vector<Item>& items) {
  items.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    const bool minus = value[i] == '-';
    // A minus belongs to the letter after it, so the index steps on to that letter. "-DR" gives D
    // with true, then R with false; "D-" fails, as its minus has no letter.
    if (minus && ++i == value.size()) return false;
    if (letters.find(value[i]) == std::string_view::npos) return false;
    items.push_back({value[i], minus});
  }
  return true;
}

std::optional<std::string> ApplyOne(std::string_view word, DirFormat& format) {
  const bool off = word.front() == '-';
  const std::string_view name = off ? word.substr(1) : word;
  if (name.empty()) return "Invalid switch - /" + std::string(word);
  // W, B, L, S and P take no value: "WX" leaves the switch below and ends as an invalid switch.
  // Only A and O read what follows the letter.
  const bool plain = name.size() == 1;
  switch (name.front()) {
    case 'W':
      if (!plain) break;
      format.style = off ? DirStyle::Long : DirStyle::Wide;
      return std::nullopt;
    case 'B':
      if (!plain) break;
      format.names = off ? DirNames::Columns : DirNames::Bare;
      return std::nullopt;
    case 'L':
      if (!plain) break;
      format.letters = off ? DirLetters::Capitals : DirLetters::Small;
      return std::nullopt;
    case 'S':
      if (!plain) break;
      format.depth = off ? DirDepth::Folder : DirDepth::Subfolders;
      return std::nullopt;
    case 'P':
      if (!plain) break;
      format.pause = off ? DirPause::No : DirPause::EachPage;
      return std::nullopt;
    case 'A': {
      format.allAttributes = !off;
      format.attributes.clear();
      if (off || plain) return std::nullopt;
      const std::string_view value = SwitchValue(name);
      if (!ReadLetters(value, kAttributeLetters, format.attributes)) {
        return "Parameter format not correct - " + std::string(value);
      }
      // ReadLetters stores whether a minus was there, while `set` means the opposite, so each is
      // turned round: "-DR" ends as D not set and R set. The keys of /O need no such step, since
      // there a minus does mean reversed.
      for (DirAttribute& attribute : format.attributes) attribute.set = !attribute.set;
      return std::nullopt;
    }
    case 'O': {
      // A new /O replaces the earlier keys instead of adding to them; /-O leaves none, which is
      // name order.
      format.order.clear();
      if (off) return std::nullopt;
      const std::string_view value = plain ? kDefaultOrder : SwitchValue(name);
      if (!ReadLetters(value, kOrderLetters, format.order)) {
        return "Parameter format not correct - " + std::string(value);
      }
      return std::nullopt;
    }
    default:
      break;
  }
  return "Invalid switch - /" + std::string(word);
}

}  // namespace

std::optional<std::string> ApplyDirSwitches(const std::vector<std::string>& switches,
                                            DirFormat& format) {
  for (const std::string& word : switches) {
    if (std::optional<std::string> wrong = ApplyOne(word, format)) return wrong;
  }
  return std::nullopt;
}

}  // namespace zeb
