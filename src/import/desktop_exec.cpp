// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/desktop_exec.h"

#include <optional>

namespace zeb {

namespace {

// Characters that only a quoted argument may hold.
constexpr std::string_view kReserved = "'\\><~|&;$*?#()`";
// Characters a backslash escapes inside quotes.
constexpr std::string_view kQuotedEscapes = "\"`$\\";
// Field codes that stand for files or URLs, and the deprecated ones: removed.
constexpr std::string_view kRemovedCodes = "fFuUdDnNvm";

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

class Splitter {
 public:
  Splitter(std::string_view exec, const ExecFields& fields) : exec_(exec), fields_(fields) {}

  std::vector<std::string> Run() {
    while (at_ < exec_.size()) {
      const char c = exec_[at_];
      if (IsSeparator(c)) {
        EndArgument();
        ++at_;
      } else if (c == '"') {
        Quoted();
      } else if (c == '%') {
        FieldCode();
      } else if (kReserved.find(c) != std::string_view::npos) {
        throw ExecError(std::string("reserved character ") + c + " outside quotes");
      } else {
        Add(std::string(1, c));
        ++at_;
      }
    }
    EndArgument();
    if (arguments_.empty()) throw ExecError("Exec names no program");
    return arguments_;
  }

 private:
  void Add(std::string_view text) {
    current_ += text;
    started_ = true;
  }

  // An argument written only of removed field codes disappears; a quoted
  // one stays, even empty.
  void EndArgument() {
    if (started_) arguments_.push_back(std::move(current_));
    current_.clear();
    started_ = false;
  }

  void Quoted() {
    started_ = true;
    for (++at_; at_ < exec_.size(); ++at_) {
      const char c = exec_[at_];
      if (c == '"') {
        ++at_;
        return;
      }
      if (c == '\\' && at_ + 1 < exec_.size() &&
          kQuotedEscapes.find(exec_[at_ + 1]) != std::string_view::npos) {
        current_ += exec_[++at_];
      } else if (c == '$' || c == '`') {
        throw ExecError(std::string("unescaped ") + c + " inside quotes");
      } else if (c == '%') {
        FieldCode();
        --at_;
      } else {
        current_ += c;
      }
    }
    throw ExecError("a quote is not closed");
  }

  // The code at `at_` ('%' and its letter); leaves `at_` after it.
  void FieldCode() {
    if (at_ + 1 >= exec_.size()) throw ExecError("a % ends the Exec");
    const char code = exec_[at_ + 1];
    const bool alone = !started_ && (at_ + 2 >= exec_.size() || IsSeparator(exec_[at_ + 2]));
    at_ += 2;
    if (code == '%') {
      Add("%");
    } else if (code == 'c') {
      Add(fields_.name);
    } else if (code == 'k') {
      Add(fields_.file);
    } else if (code == 'i') {
      // Two arguments of its own, and only when it stands alone.
      if (alone && !fields_.icon.empty()) {
        arguments_.push_back("--icon");
        arguments_.push_back(fields_.icon);
      }
    } else if (kRemovedCodes.find(code) == std::string_view::npos) {
      throw ExecError(std::string("unknown field code %") + code);
    }
  }

  std::string_view exec_;
  const ExecFields& fields_;
  std::size_t at_ = 0;
  std::vector<std::string> arguments_;
  std::string current_;
  bool started_ = false;
};

}  // namespace

std::vector<std::string> ExecArguments(std::string_view exec, const ExecFields& fields) {
  return Splitter(exec, fields).Run();
}

}  // namespace zeb
