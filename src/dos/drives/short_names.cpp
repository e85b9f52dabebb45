// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/short_names.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace zeb {

namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;
// An alias number takes "~" and up to six digits, and leaves the basis one
// character at least.
constexpr int kLastAliasNumber = 999999;

// The characters DOS allows in a name besides letters and digits.
constexpr std::string_view kDosPunctuation = "!#$%&'()-@^_`{}~";

constexpr std::array<bool, 128> MakeDosCharacters() {
  std::array<bool, 128> table{};
  for (char c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (char c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (char c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (char c : kDosPunctuation) table[static_cast<std::size_t>(c)] = true;
  return table;
}
constexpr std::array<bool, 128> kDosCharacters = MakeDosCharacters();
static_assert(kDosCharacters['~'] && kDosCharacters['$'] && kDosCharacters['z']);
static_assert(!kDosCharacters[' '] && !kDosCharacters['.'] && !kDosCharacters['+'] &&
              !kDosCharacters['['] && !kDosCharacters['*'] && !kDosCharacters['\\']);

bool IsDosCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < kDosCharacters.size() && kDosCharacters[code];
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Capitals(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), Upper);
  return result;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

// A name split at its one dot; nothing when it has more than one or holds a
// character DOS refuses. The kernel of DOS took a blank in a name it was
// asked to create (BASIC's OPEN made such names); its commands never did.
enum class Blanks { Refused, Taken };

struct SplitName {
  std::string_view base, extension;
  bool dot = false;
};

std::optional<SplitName> Split(std::string_view name, Blanks blanks) {
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const auto allowed = [blanks](char c) {
    return c == '.' || IsDosCharacter(c) || (c == ' ' && blanks == Blanks::Taken);
  };
  if (!std::all_of(name.begin(), name.end(), allowed)) return std::nullopt;
  if (dot == std::string_view::npos) return SplitName{name, {}, false};
  return SplitName{name.substr(0, dot), name.substr(dot + 1), true};
}

// The basis of an alias: the name in capitals without blanks and leading
// dots, each character DOS refuses made "_" (a UTF-8 sequence one "_"), the
// part before the first dot as the name and the part after the last dot, cut
// to 3, as the extension.
struct Basis {
  std::string base, extension;
};

Basis BasisOf(std::string_view host) {
  std::string mapped;
  for (const char c : host) {
    const auto code = static_cast<unsigned char>(c);
    if (c == ' ' || (code >= 0x80 && code < 0xC0)) continue;  // blanks, UTF-8 continuations
    if (c == '.' && mapped.empty()) continue;
    mapped += (c == '.' || IsDosCharacter(c)) ? Upper(c) : '_';
  }
  Basis basis;
  const std::size_t first = mapped.find('.');
  basis.base = mapped.substr(0, first);
  if (first != std::string::npos) {
    basis.extension = mapped.substr(mapped.rfind('.') + 1, kExtensionLength);
  }
  if (basis.base.empty()) basis.base = "_";
  return basis;
}

std::string Alias(const Basis& basis, int number) {
  const std::string tail = "~" + std::to_string(number);
  std::string alias = basis.base.substr(0, kBaseLength - tail.size()) + tail;
  if (!basis.extension.empty()) alias += "." + basis.extension;
  return alias;
}

bool Hidden(std::string_view host) {
  return host.empty() || host.front() == '.';
}

// The first host name in byte order equal to `typed` ignoring case.
std::optional<std::string> FirstIgnoringCase(const std::vector<std::string>& hostNames,
                                             std::string_view typed) {
  const std::string* best = nullptr;
  for (const std::string& host : hostNames) {
    if (SameIgnoringCase(host, typed) && (best == nullptr || host < *best)) best = &host;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::optional<std::string> HolderOfAlias(const std::vector<std::string>& hostNames,
                                         std::string_view typed) {
  if (typed.find('~') == std::string_view::npos) return std::nullopt;
  const std::string wanted = Capitals(typed);
  for (DosName& name : DosNamesOf(hostNames)) {
    if (name.dos == wanted) return std::move(name.host);
  }
  return std::nullopt;
}

}  // namespace

bool IsDosName(std::string_view name) {
  const std::optional<SplitName> split = Split(name, Blanks::Refused);
  return split && !split->base.empty() && split->base.size() <= kBaseLength &&
         split->extension.size() <= kExtensionLength && (!split->dot || !split->extension.empty());
}

std::optional<std::string> TruncatedDosName(std::string_view typed) {
  const std::optional<SplitName> split = Split(typed, Blanks::Taken);
  if (!split || split->base.empty()) return std::nullopt;
  std::string name = Capitals(split->base.substr(0, kBaseLength));
  if (!split->extension.empty())
    name += "." + Capitals(split->extension.substr(0, kExtensionLength));
  return name;
}

std::vector<DosName> DosNamesOf(std::vector<std::string> hostNames) {
  std::sort(hostNames.begin(), hostNames.end());
  hostNames.erase(std::unique(hostNames.begin(), hostNames.end()), hostNames.end());
  std::vector<DosName> names;
  std::unordered_set<std::string> taken;
  std::vector<std::size_t> aliased;  // indexes into `names`, in byte order
  for (std::string& host : hostNames) {
    if (Hidden(host)) continue;
    names.push_back(DosName{std::move(host), {}});
    DosName& name = names.back();
    if (IsDosName(name.host) && taken.insert(Capitals(name.host)).second) {
      name.dos = Capitals(name.host);
    } else {
      aliased.push_back(names.size() - 1);
    }
  }
  // Each basis goes on from its last number, so that a thousand names of one
  // basis are numbered in one pass.
  std::unordered_map<std::string, int> nextNumber;
  for (const std::size_t index : aliased) {
    const Basis basis = BasisOf(names[index].host);
    int& number =
        nextNumber.try_emplace(basis.base.substr(0, 6) + "." + basis.extension, 1).first->second;
    for (; number <= kLastAliasNumber; ++number) {
      std::string alias = Alias(basis, number);
      if (taken.insert(alias).second) {
        names[index].dos = std::move(alias);
        break;
      }
    }
  }
  std::erase_if(names, [](const DosName& name) { return name.dos.empty(); });
  return names;
}

std::optional<std::string> HostNameFor(const std::vector<std::string>& hostNames,
                                       std::string_view typed) {
  if (std::find(hostNames.begin(), hostNames.end(), typed) != hostNames.end()) {
    return std::string(typed);
  }
  if (std::optional<std::string> host = FirstIgnoringCase(hostNames, typed)) return host;
  if (std::optional<std::string> host = HolderOfAlias(hostNames, typed)) return host;
  if (IsDosName(typed)) return std::nullopt;
  const std::optional<std::string> cut = TruncatedDosName(typed);
  if (!cut) return std::nullopt;
  if (std::optional<std::string> host = FirstIgnoringCase(hostNames, *cut)) return host;
  return HolderOfAlias(hostNames, *cut);
}

}  // namespace zeb
