// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/history/command_secrets.h"

#include <array>
#include <vector>

namespace zeb {

namespace {

// Option and variable names end in one of these when they carry a secret
// ("--password", "PGPASSWORD", "api_token").
constexpr std::array<std::string_view, 5> kSecretEndings = {"password", "passwd", "passphrase",
                                                            "secret", "token"};
// These short ones only as the whole name or after a separator ("--pass",
// "db_pwd"), so that "--bypass" is no secret.
constexpr std::array<std::string_view, 2> kShortSecretEndings = {"pass", "pwd"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NamesSecret(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += Lower(c);
  const std::string_view text = lower;
  for (const std::string_view ending : kSecretEndings) {
    if (text.ends_with(ending)) return true;
  }
  for (const std::string_view ending : kShortSecretEndings) {
    if (!text.ends_with(ending)) continue;
    if (text.size() == ending.size()) return true;
    const char before = text[text.size() - ending.size() - 1];
    if (before == '-' || before == '_' || before == '.') return true;
  }
  return false;
}

std::string_view WithoutOptionMark(std::string_view token) {
  const std::size_t start = token.find_first_not_of("-/");
  return start == std::string_view::npos ? std::string_view() : token.substr(start);
}

// "user:password@" after "://" keeps the user only.
std::string MaskUrlPassword(std::string token) {
  const std::size_t scheme = token.find("://");
  if (scheme == std::string::npos) return token;
  const std::size_t userStart = scheme + 3;
  const std::size_t at = token.find('@', userStart);
  const std::size_t colon = token.find(':', userStart);
  const std::size_t slash = token.find('/', userStart);
  if (at == std::string::npos || colon == std::string::npos || colon > at ||
      (slash != std::string::npos && slash < at)) {
    return token;
  }
  return token.substr(0, colon + 1) + std::string(kMaskedSecret) + token.substr(at);
}

struct Token {
  std::size_t begin, end;
};

std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t begin = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > begin) tokens.push_back({begin, i});
  }
  return tokens;
}

}  // namespace

std::string MaskSecrets(std::string_view line) {
  std::string masked;
  std::size_t copied = 0;
  bool maskNext = false;
  for (const Token& token : Tokens(line)) {
    masked += line.substr(copied, token.begin - copied);
    copied = token.end;
    const std::string_view text = line.substr(token.begin, token.end - token.begin);
    if (maskNext) {
      masked += kMaskedSecret;
      maskNext = false;
      continue;
    }
    const std::string_view option = WithoutOptionMark(text);
    const std::size_t mark = option.find_first_of("=:");
    if (mark != std::string_view::npos && mark > 0 && NamesSecret(option.substr(0, mark)) &&
        option.substr(0, mark).find('/') == std::string_view::npos) {
      masked += text.substr(0, text.size() - option.size() + mark + 1);
      masked += kMaskedSecret;
    } else if (mark == std::string_view::npos && option.size() < text.size() &&
               NamesSecret(option)) {
      masked += text;  // "--password": the secret is the next word
      maskNext = true;
    } else {
      masked += MaskUrlPassword(std::string(text));
    }
  }
  masked += line.substr(copied);
  return masked;
}

}  // namespace zeb
