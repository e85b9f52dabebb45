// SPDX-License-Identifier: GPL-2.0-or-later
// `zebmenu --help` and the manual page name the same settings and commands,
// and every setting the manual lists is one the command line knows.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "pc/host/machine_settings.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

std::string HelpText() {
  const std::string command = std::string(ZEB_BINARY_DIR) + "/zebmenu --help";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    text.append(buffer, n);
  return text;
}

std::string FirstWord(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  return word;
}

// The entries of the help: lines indented by exactly two blanks start with
// the setting or command they describe; deeper lines continue the text.
std::set<std::string> HelpEntries(const std::string& help) {
  std::set<std::string> entries;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ')
      entries.insert(FirstWord(line));
  }
  return entries;
}

// A roff tag line as text: the font macro, quotes, font changes and the
// escaped minus signs go.
std::string PlainTag(std::string line) {
  if (!line.empty() && line[0] == '.') line = line.substr(std::min(line.find(' '), line.size()));
  std::string plain;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') continue;
    if (line[i] == '\\' && i + 1 < line.size()) {
      if (line[i + 1] == '-') plain += '-';
      if (line[i + 1] == 'f') ++i;  // \fB, \fI, \fR, \fP: skip the font letter too
      ++i;
      continue;
    }
    plain += line[i];
  }
  return plain;
}

struct ManEntries {
  std::set<std::string> commands;  // the tags of COMMANDS, with their own options
  std::set<std::string> settings;  // the tags of OPTIONS
};

// The tags (the line after each .TP) of the COMMANDS and OPTIONS sections.
ManEntries ManPageEntries(const std::string& page) {
  ManEntries entries;
  std::set<std::string>* section = nullptr;
  bool tagNext = false;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH", 0) == 0) {
      const std::string name = PlainTag(line);
      section = name.find("COMMANDS") != std::string::npos  ? &entries.commands
                : name.find("OPTIONS") != std::string::npos ? &entries.settings
                                                            : nullptr;
      tagNext = false;
    } else if (line == ".TP") {
      tagNext = true;
    } else if (tagNext) {
      tagNext = false;
      if (section != nullptr) section->insert(FirstWord(PlainTag(line)));
    }
  }
  return entries;
}

std::string Joined(const std::set<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + " ";
  return text;
}

class ManPage : public ::testing::Test {
 protected:
  const std::string page_ = test::Bytes(std::string(ZEB_BINARY_DIR) + "/zebmenu.1");
  const ManEntries man_ = ManPageEntries(page_);
  const std::set<std::string> help_ = HelpEntries(HelpText());
};

TEST_F(ManPage, NamesWhatTheHelpNames) {
  std::set<std::string> manAll = man_.commands;
  manAll.insert(man_.settings.begin(), man_.settings.end());
  ASSERT_GE(help_.size(), 10u) << "the help lists too little to compare: " << Joined(help_);
  EXPECT_TRUE(help_.count("--help") == 1 && help_.count("install") == 1) << Joined(help_);

  std::set<std::string> onlyHelp, onlyMan;
  for (const std::string& entry : help_)
    if (manAll.count(entry) == 0) onlyHelp.insert(entry);
  for (const std::string& entry : manAll)
    if (help_.count(entry) == 0) onlyMan.insert(entry);
  EXPECT_TRUE(onlyHelp.empty()) << "in --help, missing from the manual: " << Joined(onlyHelp);
  EXPECT_TRUE(onlyMan.empty()) << "in the manual, missing from --help: " << Joined(onlyMan);
}

TEST_F(ManPage, ListsOnlySettingsTheCommandLineKnows) {
  ASSERT_FALSE(man_.settings.empty());
  for (const std::string& setting : man_.settings) {
    EXPECT_EQ(setting.rfind("--", 0), 0u) << "not a setting: " << setting;
    try {
      ParseMachineSettings({setting});
    } catch (const std::invalid_argument& error) {
      // A missing value is fine here; an unknown name is not.
      EXPECT_EQ(std::string(error.what()).find("unknown setting"), std::string::npos)
          << setting << ": " << error.what();
    }
  }
}

TEST(ManPageTags, LoseTheirRoffMarkup) {
  const struct {
    const char* line;
    const char* word;
  } cases[] = {
      {".B \\-\\-headless", "--headless"},
      {".BI \\-\\-script \" FILE\"", "--script"},
      {".BI \"\\-\\-drive C=\" DIR", "--drive"},
      {".BR \\-\\-help \", \" \\-h", "--help"},
      {".B install", "install"},
      {"\\fB\\-\\-no\\-mouse\\fR", "--no-mouse"},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstWord(PlainTag(c.line)), c.word) << c.line;
}

}  // namespace
}  // namespace zeb
