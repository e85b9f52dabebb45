// SPDX-License-Identifier: GPL-2.0-or-later
// The batch language: GOTO and labels, IF, CALL, SHIFT, FOR, PAUSE, and
// Ctrl+C between lines; also the idle point of a batch that never waits.
#include <charconv>

#include "dos/drives/dos_wildcard.h"
#include "dos/drives/folder_entries.h"
#include "dos/shell/break_key.h"
#include "dos/shell/command_line.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/scoped_value.h"

namespace zeb {

namespace {

// Lines a batch job may carry out with the PC never waiting before every
// further line reaches the idle point, taking the time a PC took to read a
// batch line from its disk. The menu's own batch lines wait in the menu well
// within this, so they run exactly as before.
constexpr int kBusyLines = 32;
constexpr double kBusyLineSeconds = 0.005;
// DOS tells labels apart by their first eight characters.
constexpr std::size_t kLabelLength = 8;

constexpr std::string_view kBlanks = " \t";

// The next blank-separated word of `text`, taken off it.
std::string_view TakeWord(std::string_view& text) {
  const std::size_t start = std::min(text.find_first_not_of(kBlanks), text.size());
  text.remove_prefix(start);
  const std::size_t end = std::min(text.find_first_of(kBlanks), text.size());
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

// A file name: a word, or a long name in double quotes, which go.
std::string TakeName(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  if (text.empty() || text.front() != '"') return std::string(TakeWord(text));
  const std::size_t close = std::min(text.find('"', 1), text.size());
  std::string name(text.substr(1, close - 1));
  text.remove_prefix(std::min(close + 1, text.size()));
  return name;
}

std::string LabelKey(std::string_view label) {
  if (!label.empty() && label.front() == ':') label.remove_prefix(1);
  return ToUpper(label.substr(0, std::min(label.size(), kLabelLength)));
}

// The label a batch line sets, if it is a label line.
std::optional<std::string> LabelOf(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() != ':') return std::nullopt;
  std::string_view rest = text.substr(1);
  return LabelKey(TakeWord(rest));
}

}  // namespace

std::span<const std::string> CommandInterpreter::Parameters() const {
  if (job_ == nullptr || job_->frames.empty()) return {};
  const BatchFrame& frame = job_->frames.back();
  return std::span<const std::string>(frame.parameters)
      .subspan(std::min(frame.shift, frame.parameters.size()));
}

void CommandInterpreter::IdleIfBusy() {
  if (pc_.IdlePoints() != idleMark_) {
    busyLines_ = 0;
  } else if (++busyLines_ >= kBusyLines) {
    busyLines_ = kBusyLines;
    pc_.Work(kBusyLineSeconds);
  }
  idleMark_ = pc_.IdlePoints();
}

bool CommandInterpreter::BreakPressed() {
  const std::deque<KeyEvent>& keys = pc_.Input().keys;
  const auto found = std::find_if(keys.begin(), keys.end(), IsBreak);
  if (found == keys.end()) return false;
  // The keys typed before it go with it, as DOS empties the buffer at a break.
  for (auto count = found - keys.begin() + 1; count > 0; --count) pc_.TakeKey();
  if (pc_.CursorColumn() != 1) pc_.PrintText("", LineEnd::Yes);
  pc_.PrintText("^C", LineEnd::Yes);
  return true;
}

char CommandInterpreter::AskChoice(std::string_view choices) {
  for (;;) {
    if (const std::optional<KeyEvent> key = pc_.TakeKey()) {
      const char typed = ToUpper(std::string(1, static_cast<char>(key->ascii)))[0];
      const char answer = IsBreak(*key) ? choices.front() : typed;
      if (answer != '\0' && choices.find(answer) != std::string_view::npos) {
        // On the page, where the question is, whatever the command's output.
        pc_.PrintText(std::string(1, answer), LineEnd::Yes);
        return answer;
      }
    }
    pc_.Idle();
  }
}

bool CommandInterpreter::AskTerminate() {
  pc_.PrintText("Terminate batch job (Y/N)?");
  return AskChoice("YN") == 'Y';
}

bool CommandInterpreter::AskTerminateAfterProgram() {
  // The keys typed into the program are gone with it.
  while (pc_.TakeKey()) {
  }
  if (pc_.CursorColumn() != 1) pc_.PrintText("", LineEnd::Yes);
  return AskTerminate();
}

CommandInterpreter::Flow CommandInterpreter::Pause(std::string_view) {
  Print("Press any key to continue . . .");
  std::optional<KeyEvent> key;
  while (!(key = pc_.TakeKey())) pc_.Idle();
  PrintLine("");
  if (IsBreak(*key)) {
    PrintLine("^C");
    if (job_ != nullptr && AskTerminate()) return Flow::Exit;
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::SyntaxError() {
  PrintLine("Syntax error");
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::GoTo(std::string_view rest) {
  if (job_ == nullptr) return Flow::Next;  // as at the DOS prompt: nothing to go to
  std::string_view text = rest;
  const std::string label = LabelKey(TakeWord(text));
  if (label.empty()) return Flow::Next;
  LineSource& source = *job_->frames.back().source;
  source.Restart();
  while (const std::optional<std::string> line = source.NextLine()) {
    if (LabelOf(*line) == label) return Flow::Next;
  }
  PrintLine("Label not found");
  return Flow::Exit;
}

CommandInterpreter::Flow CommandInterpreter::If(std::string_view rest) {
  const ExpansionContext context = Expansion();
  const auto expand = [&](std::string_view text) {
    return ExpandBatchLine(text, context, Quoting::AsWritten);
  };
  std::string_view text = rest;
  std::string_view word = TakeWord(text);
  const bool negate = ToUpper(word) == "NOT";
  if (negate) word = TakeWord(text);
  std::optional<bool> holds;
  if (ToUpper(word) == "ERRORLEVEL") {
    const std::string number = expand(TakeWord(text));
    int level = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    if (error == std::errc() && end == number.data() + number.size()) holds = errorLevel_ >= level;
  } else if (ToUpper(word) == "EXIST") {
    const std::string name = expand(TakeName(text));  // IF EXIST "Long Name.txt"
    // X:\PATH\NUL: a device is in every folder there is.
    if (!name.empty()) {
      holds =
          DeviceNamed(name) ? DeviceExists(drives_, name) : !MatchingFiles(drives_, name).empty();
    }
  } else {
    // string1==string2, blanks allowed around the signs.
    text = TrimBlanks(std::string_view(word.data(), text.data() + text.size() - word.data()));
    const std::size_t signs = text.find("==");
    if (signs != std::string_view::npos) {
      const std::string left = expand(TrimBlanks(text.substr(0, signs)));
      text.remove_prefix(signs + 2);
      const std::string right = expand(TakeWord(text));
      holds = left == right;
    }
  }
  if (!holds || TrimBlanks(text).empty()) {
    return SyntaxError();
  }
  if (*holds == negate) return Flow::Next;
  return Execute(text);
}

CommandInterpreter::Flow CommandInterpreter::Call(std::string_view rest) {
  const std::string_view line = TrimBlanks(rest);
  if (line.empty()) return Flow::Next;
  std::optional<BatchStart> batch = BatchFileNamed(line);
  if (!batch) return Execute(line);
  if (job_ == nullptr) {
    StartJob(std::move(*batch), nullptr);
    return Flow::Next;
  }
  if (job_->frames.size() >= kMaxCallDepth) {
    PrintLine("Batch files nested too deeply: more than " + std::to_string(kMaxCallDepth) +
              " CALLs; the batch job ends");
    return Flow::Exit;
  }
  BatchFrame frame;
  frame.owned = std::make_unique<BatchFile>(drives_, batch->path);
  frame.source = frame.owned.get();
  frame.parameters = std::move(batch->parameters);
  job_->frames.push_back(std::move(frame));
  // Run to its end before the line goes on, so that a FOR calls in the
  // order of its set.
  return RunFrames(*job_, job_->frames.size() - 1) == Flow::Exit ? Flow::Exit : Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Shift(std::string_view) {
  if (job_ != nullptr) {
    BatchFrame& frame = job_->frames.back();
    if (frame.shift < frame.parameters.size()) ++frame.shift;
  }
  return Flow::Next;
}

// FOR %%V IN (set) DO command: the set's names, wildcards matched against
// the files they name, one after the other in the command.
CommandInterpreter::Flow CommandInterpreter::For(std::string_view rest) {
  if (forVariable_) {
    PrintLine("FOR cannot be nested");
    return Flow::Next;
  }
  std::string_view text = TrimBlanks(rest);
  const std::string_view marker = job_ != nullptr ? "%%" : "%";
  std::string_view variable = TakeWord(text);
  std::string_view in = TakeWord(text);
  text = TrimBlanks(text);
  const std::size_t close = text.find(')');
  if (variable.size() != marker.size() + 1 || variable.substr(0, marker.size()) != marker ||
      ToUpper(in) != "IN" || text.empty() || text.front() != '(' || close == std::string::npos) {
    return SyntaxError();
  }
  const std::string set =
      ExpandBatchLine(text.substr(1, close - 1), Expansion(), Quoting::AsWritten);
  text.remove_prefix(close + 1);
  const std::string_view doWord = TakeWord(text);
  const std::string_view command = TrimBlanks(text);
  if (ToUpper(doWord) != "DO" || command.empty()) {
    return SyntaxError();
  }
  for (const std::string& item : SplitParameters(set)) {
    std::vector<std::string> names = {item};
    if (HasWildcards(item)) names = MatchingFiles(drives_, item);
    for (const std::string& name : names) {
      const ScopedValue<std::optional<ForVariable>> current(forVariable_,
                                                            ForVariable{variable.back(), name});
      // A batch file named without CALL takes over with this item.
      const Flow flow = Execute(command);
      if (flow != Flow::Next) return flow;
      if (programBroken_) return Flow::Next;  // asked before the next line
    }
  }
  return Flow::Next;
}

}  // namespace zeb
