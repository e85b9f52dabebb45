// SPDX-License-Identifier: GPL-2.0-or-later
// The tools of the DOS folder that batch files relied on, built in: FIND,
// SORT, MORE and CHOICE, over the interpreter's standard input and page.
#include <fcntl.h>

#include <functional>

#include "dos/drives/dos_error.h"
#include "dos/drives/dos_wildcard.h"
#include "dos/shell/batch_line.h"
#include "dos/shell/break_key.h"
#include "dos/shell/interpreter.h"
#include "dos/shell/tools/choice_keys.h"
#include "dos/shell/tools/find_tool.h"
#include "dos/shell/tools/more_pager.h"
#include "dos/shell/tools/sort_tool.h"

namespace zeb {

namespace {

// ERRORLEVELs of FIND: found, not found, could not search.
constexpr int kFound = 0;
constexpr int kNotFound = 1;
constexpr int kFindFailed = 2;
// CHOICE's ERRORLEVEL when its switches are wrong.
constexpr int kChoiceFailed = 255;

// The command's output (the page, or where it is redirected) as a tool's.
class ToolOutput : public TextOutput {
 public:
  using Print = std::function<void(std::string_view)>;
  ToolOutput(Print print, std::function<void()> endLine)
      : print_(std::move(print)), endLine_(std::move(endLine)) {}
  void Write(std::string_view text) override { print_(text); }
  void EndLine() override { endLine_(); }

 private:
  Print print_;
  std::function<void()> endLine_;
};

// Ctrl+C typed into a tool's standard input: the tool stops where it is, as
// DOS ended a program at a break.
struct InputBroken {};

// Lines typed at the keyboard; the line with Ctrl+Z is the last, its text
// before the mark still one. Ctrl+C throws InputBroken.
class KeyboardLines : public LineSource {
 public:
  explicit KeyboardLines(std::function<std::optional<std::string>()> readLine)
      : readLine_(std::move(readLine)) {}

  std::optional<std::string> NextLine() override {
    if (ended_) return std::nullopt;
    std::optional<std::string> line = readLine_();
    if (!line) {
      ended_ = true;
      throw InputBroken{};
    }
    if (const std::size_t mark = line->find(kEndOfFileMark); mark != std::string::npos) {
      ended_ = true;
      if (mark == 0) return std::nullopt;
      line->resize(mark);
    }
    return line;
  }
  void Restart() override {}

 private:
  std::function<std::optional<std::string>()> readLine_;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<LineSource> CommandInterpreter::OpenStandardInput() {
  // What a redirection or a pipe gives the command, else the keyboard.
  if (std::unique_ptr<LineSource> redirected = RedirectedInput()) return redirected;
  return std::make_unique<KeyboardLines>([this]() -> std::optional<std::string> {
    std::optional<std::string> line = ReadInputLine();
    PrintLine("");
    return line;
  });
}

std::unique_ptr<LineSource> CommandInterpreter::OpenToolInput(
    const std::optional<std::string>& file) {
  if (!file) return OpenStandardInput();
  if (HasWildcards(*file) || !drives_.IsFile(*file)) {
    PrintLine(std::string(IsFolder(*file) ? "Access denied" : "File not found") + " - " +
              ToUpper(*file));
    return nullptr;
  }
  try {
    // Without blocking: a pipe swapped in for the file cannot hang the PC.
    return std::make_unique<DescriptorLines>(drives_.Open(*file, O_RDONLY | O_NONBLOCK));
  } catch (const DosError&) {
    PrintLine("File not found - " + ToUpper(*file));
    return nullptr;
  }
}

CommandInterpreter::Flow CommandInterpreter::AfterBreak() {
  return job_ != nullptr && AskTerminate() ? Flow::Exit : Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Find(std::string_view rest) {
  const std::variant<FindOptions, std::string> parsed = ParseFind(rest);
  if (const std::string* message = std::get_if<std::string>(&parsed)) {
    PrintLine(*message);
    errorLevel_ = kFindFailed;
    return Flow::Next;
  }
  const FindOptions& options = std::get<FindOptions>(parsed);
  ToolOutput page([this](std::string_view text) { Print(text); }, [this] { PrintLine(""); });
  std::size_t found = 0;
  bool failed = false;
  if (options.files.empty()) {
    try {
      found = FindLines(options, *OpenStandardInput(), "", page);
    } catch (const InputBroken&) {
      errorLevel_ = kFindFailed;
      return AfterBreak();
    }
  }
  for (const std::string& file : options.files) {
    const std::unique_ptr<LineSource> input = OpenToolInput(file);
    if (!input) {
      failed = true;
      continue;
    }
    found += FindLines(options, *input, file, page);
  }
  errorLevel_ = failed ? kFindFailed : found > 0 ? kFound : kNotFound;
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Sort(std::string_view rest) {
  const std::variant<SortOptions, std::string> parsed = ParseSort(rest);
  if (const std::string* message = std::get_if<std::string>(&parsed)) {
    PrintLine(*message);
    return Flow::Next;
  }
  const SortOptions& options = std::get<SortOptions>(parsed);
  const std::unique_ptr<LineSource> input = OpenToolInput(options.file);
  if (!input) return Flow::Next;
  ToolOutput page([this](std::string_view text) { Print(text); }, [this] { PrintLine(""); });
  try {
    if (SortLines(options, *input, page) == SortResult::OutOfMemory) {
      PrintLine("Insufficient memory");
    }
  } catch (const InputBroken&) {
    return AfterBreak();  // nothing sorted is shown
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::More(std::string_view rest) {
  const Arguments arguments = SplitArguments(rest);
  if (!ArgumentsFit(arguments, 0, 1, {})) return Flow::Next;
  const std::optional<std::string> file =
      arguments.names.empty() ? std::nullopt : std::optional(arguments.names.front());
  const std::unique_ptr<LineSource> input = OpenToolInput(file);
  if (!input) return Flow::Next;
  ToolOutput page([this](std::string_view text) { Print(text); }, [this] { PrintLine(""); });
  // A cursor left inside a row would push the first page off by one.
  if (pc_.CursorColumn() != 1) PrintLine("");
  const auto waitForKey = [this] {
    std::optional<KeyEvent> key;
    while (!(key = pc_.TakeKey())) pc_.Idle();
    if (!IsBreak(*key)) return KeyAnswer::Go;
    PrintLine("^C");
    return KeyAnswer::Stop;
  };
  try {
    if (PageLines(*input, page, waitForKey, {kTextRows, kColumns}) == KeyAnswer::Stop) {
      return AfterBreak();
    }
  } catch (const InputBroken&) {
    return AfterBreak();
  }
  return Flow::Next;
}

CommandInterpreter::Flow CommandInterpreter::Choice(std::string_view rest) {
  const std::variant<ChoiceOptions, std::string> parsed = ParseChoice(rest);
  if (const std::string* message = std::get_if<std::string>(&parsed)) {
    PrintLine(*message);
    errorLevel_ = kChoiceFailed;
    return Flow::Next;
  }
  const ChoiceOptions& options = std::get<ChoiceOptions>(parsed);
  Print(ChoicePrompt(options));
  const double start = pc_.SecondsSinceMidnight();
  for (;;) {
    if (options.timeout) {
      double waited = pc_.SecondsSinceMidnight() - start;
      if (waited < 0) waited += 24 * 60 * 60;  // past midnight
      if (waited >= options.timeout->seconds) {
        const int position = ChoicePosition(options, options.timeout->key);
        PrintLine(std::string(1, options.keys[static_cast<std::size_t>(position - 1)]));
        errorLevel_ = position;
        return Flow::Next;
      }
    }
    if (const std::optional<KeyEvent> key = pc_.TakeKey()) {
      if (IsBreak(*key)) {
        PrintLine("^C");
        errorLevel_ = 0;
        return AfterBreak();
      }
      const char typed = static_cast<char>(key->ascii);
      if (const int position = ChoicePosition(options, typed)) {
        PrintLine(std::string(1, options.keys[static_cast<std::size_t>(position - 1)]));
        errorLevel_ = position;
        return Flow::Next;
      }
      pc_.Beep();  // not one of the keys
      continue;
    }
    pc_.Idle();
  }
}

}  // namespace zeb
