// SPDX-License-Identifier: GPL-2.0-or-later
// The headless script language: one command per line, blank-separated
// arguments, quoted texts with escapes, "#" comment lines.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

#include "pc/cp437.h"
#include "pc/excerpt.h"
#include "pc/headless/script.h"
#include "pc/input/key_table.h"
#include "pc/text_lines.h"

namespace zeb {
namespace {

// Turns script text into a list of commands, each tagged with its line number for error messages.
// ParseScript walks the lines, skips blank and "#" ones, and passes the rest to Tokenize;
// ParseLine then finds the first token in kCommandWords and calls that row's parser, which checks
// the argument count before it touches an argument. No state carries over from one line to the
// next. The first error throws ScriptError out of ParseScript, so a bad script yields no commands,
// not even those before the bad line.
constexpr double kExpectSeconds = 5;

// Bare words leave `keys` empty. The `quoted` flag is what lets the parsers refuse a quoted "5" as
// a number, or a quoted word as a key or action name.
struct Token {
  std::string text;  // quoted texts: with escapes applied, still UTF-8
  bool quoted = false;
  std::vector<HostKey> keys;  // for quoted texts: one code page 437 character per key
};

// The null row marks a key with no entry in the key table; PcKeys tests for it and then sends the
// typed character as it is.
HostKey Typed(char cp437) {
  return HostKey{nullptr, 0, TypedCharacter(cp437)};
}

// Gives -1 for anything that is not a hex digit. The cast to unsigned char is needed because
// std::tolower is undefined for negative values, which bytes above 0x7F are where char is signed.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted text starting at line[i] == '"'; fills the token's keys.
void ReadQuoted(int lineNo, std::string_view line, std::size_t& i, Token& token) {
  token.quoted = true;
  std::string pendingUtf8;
  // Plain characters are collected and converted together, since one UTF-8 character can span
  // several bytes and would be lost if each byte were converted alone.
  auto flush = [&] {
    for (char c : Utf8ToCp437(pendingUtf8)) token.keys.push_back(Typed(c));
    pendingUtf8.clear();
  };
  for (++i; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      flush();
      // Leaves `i` just past the closing quote, where Tokenize resumes. No blank is required
      // there, so "a"b reads as two tokens.
      ++i;
      return;
    }
    if (c != '\\') {
      pendingUtf8 += c;
      token.text += c;
      continue;
    }
    // A backslash that ends the line has nothing to escape, so it leaves the loop and is reported
    // as unterminated text.
    if (++i >= line.size()) break;
    // Converts what came before the escape first, to keep the keys in order. The escaped byte then
    // skips the UTF-8 conversion: \x gives a code page 437 character directly.
    flush();
    const char e = line[i];
    char byte;
    switch (e) {
      case '"':
        byte = '"';
        break;
      case '\\':
        byte = '\\';
        break;
      case 'r':
        byte = '\r';
        break;
      case 'n':
        byte = '\n';
        break;
      case 't':
        byte = '\t';
        break;
      case 'x': {
        // Both digits are checked against the end of the line before they are read. For \x41 the
        // digits 4 and 1 give 4 * 16 + 1 = 65, and `i` is left on the last digit because the
        // loop's own increment steps past it.
        const int hi = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
        const int lo = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
        if (hi < 0 || lo < 0) throw ScriptError(lineNo, "bad \\x escape");
        byte = static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        throw ScriptError(lineNo, "unknown escape \\" + Excerpt(std::string_view(&e, 1)));
    }
    token.keys.push_back(Typed(byte));
    token.text += byte;
  }
  throw ScriptError(lineNo, "unterminated text");
}

std::vector<Token> Tokenize(int lineNo, std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Token token;
    if (line[i] == '"') {
      ReadQuoted(lineNo, line, i, token);
    } else {
      // A bare word ends only at a blank, so a quote inside it is an ordinary character: a"b is
      // one token.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// A decimal number: an optional "-", digits, and an optional fraction.
double Number(int lineNo, const Token& token, double low, double high) {
  const std::string& t = token.text;
  const std::size_t start = !t.empty() && t[0] == '-' ? 1 : 0;
  const std::size_t point = t.find('.');
  const auto digits = [&t](std::size_t from, std::size_t to) {
    return std::all_of(t.begin() + static_cast<std::ptrdiff_t>(from),
                       t.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t end = point == std::string::npos ? t.size() : point;
  // Asks for at least one character besides the sign and the point. "-" leaves 0 and needs more
  // than 0, "." leaves 1 and needs more than 1, so both fail; "5." leaves 2 and passes, as does
  // ".5".
  const bool someDigit = t.size() - start > (point == std::string::npos ? 0 : 1);
  const bool decimal = !token.quoted && someDigit && digits(start, end) &&
                       (point == std::string::npos || digits(point + 1, t.size()));
  // strtod runs only on text already checked, so the forms it would also take, such as exponents,
  // hex, "inf" or leading blanks, are refused. A second point fails too, as it is not a digit.
  const double value = decimal ? std::strtod(t.c_str(), nullptr) : 0;
  if (!decimal || !(value >= low && value <= high)) {
    throw ScriptError(lineNo, "bad number: " + Excerpt(t));
  }
  return value;
}

// Tests the value and not the spelling: "2.0" is accepted as 2, while "2.5" is refused. Number
// applies the int bounds first, so the casts cannot overflow.
int Integer(int lineNo, const Token& token, int low, int high) {
  const double value = Number(lineNo, token, low, high);
  if (value != static_cast<int>(value)) throw ScriptError(lineNo, "whole number expected");
  return static_cast<int>(value);
}

// The limits count arguments without the command word at t[0]. `t` must not be empty, or the
// unsigned subtraction would wrap around.
void Arity(int lineNo, const std::vector<Token>& t, std::size_t low, std::size_t high) {
  if (t.size() - 1 < low || t.size() - 1 > high) {
    throw ScriptError(lineNo, "wrong number of arguments for " + Excerpt(t[0].text));
  }
}

using Tokens = std::vector<Token>;

script::Action ParseMouse(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 2, 2);
  return script::Mouse{Integer(lineNo, t[1], -10000, 10000), Integer(lineNo, t[2], -10000, 10000)};
}

script::Action ParseClick(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 2, 3);
  script::Click click{Integer(lineNo, t[1], -10000, 10000), Integer(lineNo, t[2], -10000, 10000)};
  // Size 4 means three arguments after the command word. Without the third, `buttons` keeps the
  // struct's default of 1.
  if (t.size() == 4) click.buttons = Integer(lineNo, t[3], 0, 3);
  return click;
}

script::Action ParseButtons(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 1);
  return script::Buttons{Integer(lineNo, t[1], 0, 3)};
}

// A quoted text adds one key for each of its characters and a bare word adds one named key, all in
// the order written, so both kinds can be mixed in one command.
script::Action ParseKey(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 100000);
  script::Key key;
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i].quoted) {
      key.keys.insert(key.keys.end(), t[i].keys.begin(), t[i].keys.end());
      continue;
    }
    const std::optional<HostKey> named = HostKeyForName(t[i].text);
    if (!named) throw ScriptError(lineNo, "unknown key " + Excerpt(t[i].text));
    key.keys.push_back(*named);
  }
  return key;
}

script::Action ParseWait(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 1);
  return script::Wait{Number(lineNo, t[1], 0, 1e7)};
}

// expect "TEXT" [SECONDS]: until TEXT is on the page, 5 seconds by default.
script::Action ParseExpect(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 2);
  if (t[1].text.empty()) throw ScriptError(lineNo, "text expected");
  return script::Expect{t[1].text, t.size() == 3 ? Number(lineNo, t[2], 0, 3600) : kExpectSeconds};
}

// The dump commands differ only in the struct they produce, and that type later selects the
// overload of HeadlessBackend::Start.
template <typename Dump>
script::Action ParseDump(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 1);
  if (t[1].text.empty()) throw ScriptError(lineNo, "file name expected");
  return Dump{t[1].text};
}

script::Action ParsePointer(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 2);
  const std::optional<PointerAction> action = PointerActionNamed(t[1].text);
  if (!action || t[1].quoted) {
    throw ScriptError(lineNo, "unknown pointer action " + Excerpt(t[1].text));
  }
  return script::Pointer{*action, t.size() == 3 ? Integer(lineNo, t[2], 1, 10000) : 1};
}

script::Action ParsePad(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 1);
  const std::optional<PadButton> button = PadButtonNamed(t[1].text);
  if (!button || t[1].quoted) throw ScriptError(lineNo, "unknown pad button " + Excerpt(t[1].text));
  return script::Pad{*button};
}

script::Action ParsePadStick(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 3, 3);
  if (t[1].quoted || (t[1].text != "leftx" && t[1].text != "lefty")) {
    throw ScriptError(lineNo, "unknown pad axis " + Excerpt(t[1].text));
  }
  const PadAxis axis = t[1].text == "leftx" ? PadAxis::LeftX : PadAxis::LeftY;
  const double value = Number(lineNo, t[2], -1, 1);
  return script::PadStick{axis, value, Number(lineNo, t[3], 0, 1e7)};
}

script::Action ParseWheel(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 1);
  return script::Wheel{Integer(lineNo, t[1], -100, 100)};
}

// hold shift ctrl: the modifiers held with the mouse from now on; "none" lets go.
script::Action ParseHold(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 1, 3);
  constexpr std::pair<std::string_view, std::uint8_t> kNames[] = {
      {"shift", mod::kLeftShift}, {"ctrl", mod::kLeftCtrl}, {"alt", mod::kLeftAlt}, {"none", 0}};
  // The mask starts from zero, and each name adds its bit: "shift ctrl" gives both bits and "none"
  // alone gives 0. Repeating a name changes nothing.
  script::Hold hold;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const auto* name = std::find_if(std::begin(kNames), std::end(kNames),
                                    [&](const auto& entry) { return entry.first == t[i].text; });
    if (name == std::end(kNames) || t[i].quoted) {
      throw ScriptError(lineNo, "unknown modifier " + Excerpt(t[i].text));
    }
    hold.modifiers |= name->second;
  }
  return hold;
}

script::Action ParseDumpSelection(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 2, 2);
  if (t[1].text != "primary" && t[1].text != "clipboard") {
    throw ScriptError(lineNo, "primary or clipboard expected");
  }
  if (t[2].text.empty()) throw ScriptError(lineNo, "file name expected");
  return script::DumpSelection{
      t[1].text == "primary" ? HostSelection::Primary : HostSelection::Clipboard, t[2].text};
}

script::Action ParseQuit(int lineNo, const Tokens& t) {
  Arity(lineNo, t, 0, 0);
  return script::Quit{};
}

struct CommandWord {
  std::string_view word;
  script::Action (*parse)(int lineNo, const Tokens& tokens);
};
// ParseLine compares whole words, so the order of rows does not matter and "pad" cannot catch
// "pad-axis". A new command needs its struct in script::Action as well as a row here.
constexpr std::array<CommandWord, 16> kCommandWords = {{
    {"mouse", ParseMouse},
    {"click", ParseClick},
    {"buttons", ParseButtons},
    {"key", ParseKey},
    {"wait", ParseWait},
    {"expect", ParseExpect},
    {"screenshot", ParseDump<script::Screenshot>},
    {"dump-page", ParseDump<script::DumpPage>},
    {"dump-text", ParseDump<script::DumpText>},
    {"pointer", ParsePointer},
    {"pad", ParsePad},
    {"pad-axis", ParsePadStick},
    {"quit", ParseQuit},
    {"wheel", ParseWheel},
    {"hold", ParseHold},
    {"dump-selection", ParseDumpSelection},
}};
static_assert(kCommandWords.size() == std::variant_size_v<script::Action>,
              "one command word for each command");

// Compares each pair of rows once. ParseLine stops at the first match, so the later of two equal
// words could never be reached.
constexpr bool CommandWordsAreDistinct() {
  for (std::size_t i = 0; i < kCommandWords.size(); ++i) {
    for (std::size_t j = i + 1; j < kCommandWords.size(); ++j) {
      if (kCommandWords[i].word == kCommandWords[j].word) return false;
    }
  }
  return true;
}
static_assert(CommandWordsAreDistinct(), "each command word names one command");

// Needs at least one token, which ParseScript ensures by skipping blank lines.
ScriptCommand ParseLine(int lineNo, const Tokens& t) {
  const std::string& word = t[0].text;
  for (const CommandWord& command : kCommandWords) {
    if (command.word == word) return ScriptCommand{lineNo, command.parse(lineNo, t)};
  }
  throw ScriptError(lineNo, "unknown command " + Excerpt(word));
}

}  // namespace

// Gives one event per key, in order. Keys from the table go through PcKey with their modifiers;
// the others were built by Typed and already hold their event.
std::vector<KeyEvent> script::Key::PcKeys() const {
  std::vector<KeyEvent> pcKeys;
  for (const HostKey& key : keys) {
    pcKeys.push_back(key.row ? PcKey(*key.row, key.modifiers) : key.typed);
  }
  return pcKeys;
}

std::vector<ScriptCommand> ParseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  int lineNo = 0;
  // A carriage return stays in the line: the tokenizer reads it as a blank.
  for (std::optional<TextLine> next = LineAt(text, 0, CarriageReturn::Kept); next;
       next = LineAt(text, next->next, CarriageReturn::Kept)) {
    const std::string_view line = next->text;
    // Counted before any line is skipped, so blank and comment lines keep the numbers in step with
    // the script.
    ++lineNo;
    // These blanks must be the same set that Tokenize skips; that is what makes tokens[0] certain
    // to exist below.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    const auto tokens = Tokenize(lineNo, line);
    if (tokens[0].quoted) throw ScriptError(lineNo, "command expected");
    commands.push_back(ParseLine(lineNo, tokens));
  }
  return commands;
}

}  // namespace zeb
