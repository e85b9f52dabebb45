// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// CHOICE of DOS 6.22: its switches, the prompt it shows and which of its
// keys a typed character is (ERRORLEVEL is its position, from 1).
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dos/shell/tools/text_output.h"

namespace zeb {

struct ChoiceTimeout {
  char key = 'Y';
  int seconds = 0;  // 0-99
};

struct ChoiceOptions {
  std::string keys = "YN";                   // /C[:]keys
  bool showKeys = true;                      // /N hides "[Y,N]?"
  LetterCase letters = LetterCase::Ignored;  // /S: case matters
  std::optional<ChoiceTimeout> timeout;      // /T[:]c,nn
  std::string text;                          // the prompt, its quotes taken off
};

std::variant<ChoiceOptions, std::string> ParseChoice(std::string_view rest);

// "Continue [Y,N]?" as shown before the wait.
std::string ChoicePrompt(const ChoiceOptions& options);

// The position (from 1) of `typed` among the keys; 0 when it is none of them.
int ChoicePosition(const ChoiceOptions& options, char typed);

}  // namespace zeb
