// SPDX-License-Identifier: GPL-2.0-or-later
// The golden pages: every script in tests/golden/scripts replayed against the
// zebmenu built beside the tests, each page it dumps compared with the one
// scripts/refresh-golden stored. What a run dumps stays in the build tree, and
// a page that differs keeps the display's screenshot there for a look.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pc/pages.h"
#include "support/zebmenu_process.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using test::RunZebmenu;

// What refresh-golden gives zebmenu too.
const std::vector<std::string> kSettings = {"--fixed-probes", "--clock", "01-01-1995 09:00:00",
                                            "--no-history"};
// A dump holds one attribute byte for each pixel, row after row, and the text rows follow it. This
// size is therefore also the offset at which the text begins, which FirstDifference relies on. The
// cast comes first so that the product is worked out as std::size_t.
constexpr std::size_t kPageBytes = static_cast<std::size_t>(kPageWidth) * kPageHeight;
static_assert(kPageBytes == 224000);

fs::path GoldenFolder() {
  return fs::path(ZEB_SOURCE_DIR) / "tests" / "golden";
}

std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(GoldenFolder() / "scripts")) {
    if (item.path().extension() == ".script") names.push_back(item.path().stem().string());
  }
  // A directory iterator gives its entries in no set order, so the names are sorted to keep the
  // order of the test instances the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that can't be opened gives an empty list rather than an error. For a script this ends in
// the check for empty shots in the replay test.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The shot a "dump-page NAME.page" line names, or "" for any other line.
std::string ShotOf(const std::string& line) {
  const std::string word = "dump-page ", suffix = ".page";
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // test. "dump-page menu.page" has 19 characters; less 10 for the word and 5 for the suffix, 4
  // are left: "menu".
  if (line.rfind(word, 0) != 0 || !line.ends_with(suffix)) return "";
  return line.substr(word.size(), line.size() - word.size() - suffix.size());
}

// The shots come in script order with repeats kept, so that the GoldenFolder test can notice a
// name dumped twice.
std::vector<std::string> ShotsOf(const std::string& script) {
  std::vector<std::string> shots;
  for (const std::string& line : Lines(GoldenFolder() / "scripts" / (script + ".script"))) {
    if (const std::string shot = ShotOf(line); !shot.empty()) shots.push_back(shot);
  }
  return shots;
}

std::string Quoted(const fs::path& file) {
  return "\"" + file.string() + "\"";
}

// The script with its dumps written into `run`, and a screenshot beside each page.
std::string Replayed(const std::string& script, const fs::path& run) {
  std::string text;
  for (const std::string& line : Lines(GoldenFolder() / "scripts" / (script + ".script"))) {
    const std::string shot = ShotOf(line);
    if (!shot.empty()) {
      // One dump line becomes two, with the screenshot straight after the page, so both show the
      // same moment of the replay.
      text += "dump-page " + Quoted(run / (shot + ".page")) + "\n";
      text += "screenshot " + Quoted(run / (shot + ".png")) + "\n";
    } else if (line.rfind("dump-text ", 0) == 0) {
      // The word and its blank are ten characters, and the rest is the file name. The replay test
      // looks for the text under the name of the shot, so a script has to name both dumps alike.
      text += "dump-text " + Quoted(run / line.substr(10)) + "\n";
    } else {
      text += line + "\n";
    }
  }
  return text;
}

// A missing file reads as an empty string, which FirstDifference then reports as a run without a
// whole page.
std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Gunzipped(const fs::path& file) {
  gzFile in = gzopen(file.c_str(), "rb");
  if (in == nullptr) return "";
  std::string bytes;
  char buffer[65536];
  // gzread gives 0 at the end and -1 on an error, and both end the loop. A damaged golden thus
  // yields the bytes read so far.
  for (int n; (n = gzread(in, buffer, sizeof buffer)) > 0;) bytes.append(buffer, buffer + n);
  gzclose(in);
  return bytes;
}

// Where the actual dump first differs from the golden one, "" when it does not.
std::string FirstDifference(const std::string& golden, const std::string& actual) {
  // With both strings at least one page long, a mismatch inside the page leaves both iterators on
  // real bytes, so the pixel message below can read them.
  if (golden.size() < kPageBytes) return "the golden page is missing or short";
  if (actual.size() < kPageBytes) return "the run dumped no whole page";
  const auto [g, a] = std::mismatch(golden.begin(), golden.end(), actual.begin(), actual.end());
  // Both ends must be reached: when one dump is merely the beginning of the other, the extra text
  // counts as a difference.
  if (g == golden.end() && a == actual.end()) return "";
  const std::size_t at = static_cast<std::size_t>(g - golden.begin());
  if (at >= kPageBytes) {
    const std::string text = golden.substr(kPageBytes, at - kPageBytes);
    // Rows count from 1, so two line breaks before the difference mean row 3.
    return "text row " + std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
  }
  // Column and row are the remainder and quotient by the page width: byte 2 x kPageWidth + 5 is
  // pixel (5, 2). The casts keep attributes above 127 from printing as negative numbers.
  return "pixel (" + std::to_string(at % kPageWidth) + ", " + std::to_string(at / kPageWidth) +
         "): attribute " + std::to_string(static_cast<unsigned char>(*a)) +
         " where the golden has " + std::to_string(static_cast<unsigned char>(*g));
}

class GoldenPages : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenPages, EveryDumpedPageMatchesItsGolden) {
  const std::string& script = GetParam();
  const fs::path run = fs::path(ZEB_BINARY_DIR) / "golden-actual" / script;
  // Pages left by an earlier run must go, or a dump that failed this time would be compared
  // through its old file.
  fs::remove_all(run);
  fs::create_directories(run / "C");
  const std::string drive = "C=" + (run / "C").string();
  ASSERT_EQ(RunZebmenu({"install", "--drive", drive}).status, 0);
  // The temporary stream is destroyed at the end of this statement, so the script is flushed and
  // closed before zebmenu reads it.
  std::ofstream(run / "replay.script") << Replayed(script, run);

  std::vector<std::string> args = {"--headless", "--script", (run / "replay.script").string(),
                                   "--drive", drive};
  args.insert(args.end(), kSettings.begin(), kSettings.end());
  const test::ZebmenuRun result = RunZebmenu(args);
  ASSERT_EQ(result.status, 0) << result.errors;

  const std::vector<std::string> shots = ShotsOf(script);
  // Without this check a script that dumps nothing would pass without comparing a page.
  ASSERT_FALSE(shots.empty());
  for (const std::string& shot : shots) {
    // Page first, text second: the same layout as the unpacked golden.
    const std::string actual = FileBytes(run / (shot + ".page")) + FileBytes(run / (shot + ".txt"));
    const std::string difference =
        FirstDifference(Gunzipped(GoldenFolder() / (shot + ".gz")), actual);
    if (difference.empty()) {
      fs::remove(run / (shot + ".png"));
    } else {
      // This failure doesn't end the test, so the remaining shots are still compared.
      ADD_FAILURE() << shot << ": " << difference << "; the actual page: " << run / (shot + ".png")
                    << " (scripts/refresh-golden makes the goldens afresh)";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, GoldenPages, ::testing::ValuesIn(ScriptNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may hold letters, digits and underscores but no hyphens,
                           // so "main-menu" would become "main_menu".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(GoldenFolder, HoldsAPageForEveryDumpAndNoOther) {
  std::set<std::string> dumped, stored;
  for (const std::string& script : ScriptNames()) {
    for (const std::string& shot : ShotsOf(script)) {
      // Goldens share one folder whichever script dumps them, so two dumps of one name would
      // compete for the same .gz file.
      EXPECT_TRUE(dumped.insert(shot).second) << shot << " is dumped twice";
    }
  }
  for (const auto& item : fs::directory_iterator(GoldenFolder())) {
    if (item.path().extension() == ".gz") stored.insert(item.path().stem().string());
  }
  // Comparing the sets catches both a dump without a golden and a golden that no script dumps any
  // more.
  EXPECT_EQ(dumped, stored);
}

}  // namespace
}  // namespace zeb
