// SPDX-License-Identifier: GPL-2.0-or-later
// The Exec rules of desktop entries: quoting, escapes and field codes.
#include "import/desktop_exec.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

using Arguments = std::vector<std::string>;

// Supplies %c, %i and %k. The name holds a space on purpose: it shows that an expanded value is
// not split again.
const ExecFields kFields{"My Editor", "editor-icon", "/usr/share/applications/ed.desktop"};

TEST(DesktopExec, SplitsQuotesAndExpandsFieldCodes) {
  const struct {
    const char* exec;
    Arguments arguments;
  } cases[] = {
      {"prog", {"prog"}},
      {"  prog   -a\t-b ", {"prog", "-a", "-b"}},
      {"prog %f", {"prog"}},
      {"prog %F %u %U", {"prog"}},
      {"prog --file=%f", {"prog", "--file="}},
      {"prog %d %D %n %N %v %m", {"prog"}},
      {"prog 100%%", {"prog", "100%"}},
      {"prog %%1 x", {"prog", "%1", "x"}},  // a literal % before a digit
      {"prog %c", {"prog", "My Editor"}},
      {"prog --name=%c", {"prog", "--name=My Editor"}},
      {"prog %k", {"prog", "/usr/share/applications/ed.desktop"}},
      {"prog %i %U", {"prog", "--icon", "editor-icon"}},
      {"prog x%i", {"prog", "x"}},
      {"\"my prog\" \"a b\"", {"my prog", "a b"}},
      {"prog --opt=\"a b\"c", {"prog", "--opt=a bc"}},
      {"prog \"\"", {"prog", ""}},
      {"prog \"%f\"", {"prog", ""}},
      {"sh -c \"echo \\\"hi\\\" \\$HOME \\`x\\` \\\\\"", {"sh", "-c", "echo \"hi\" $HOME `x` \\"}},
      {"sh -c \"a > b | c; d & e\"", {"sh", "-c", "a > b | c; d & e"}},
      {"prog \"a\\zb\"", {"prog", "a\\zb"}},
      {"prog \"100%%\"", {"prog", "100%"}},
      {"/opt/App/bin/app -x", {"/opt/App/bin/app", "-x"}},
  };
  // Splitting comes before expansion, so %c stays one argument in spite of its space. The file and
  // URL codes expand to nothing: an unquoted argument made of one alone vanishes, --file=%f leaves
  // "--file=", and a quoted "%f" leaves an empty argument. %i gives two arguments when it stands
  // alone and nothing inside a word. In quotes a backslash is removed only before a quote,
  // backquote, $ or another backslash, so \z keeps it.
  for (const auto& c : cases) EXPECT_EQ(ExecArguments(c.exec, kFields), c.arguments) << c.exec;
}

TEST(DesktopExec, AnIconCodeWithoutAnIconVanishes) {
  // The --icon switch goes along with the missing name; left alone it would take the next argument
  // as its value.
  EXPECT_EQ(ExecArguments("prog %i", ExecFields{"N", "", "f"}), Arguments{"prog"});
}

TEST(DesktopExec, RefusesWhatTheRulesForbid) {
  const struct {
    const char* exec;
    const char* message;
  } cases[] = {
      {"", "Exec names no program"},
      {"   ", "Exec names no program"},
      {"%f %U", "Exec names no program"},
      {"prog \"open", "a quote is not closed"},
      {"prog 'a b'", "reserved character ' outside quotes"},
      {"prog a;b", "reserved character ; outside quotes"},
      {"prog > out", "reserved character > outside quotes"},
      {"prog $HOME", "reserved character $ outside quotes"},
      {"prog ~/x", "reserved character ~ outside quotes"},
      {"prog a\\ b", "reserved character \\ outside quotes"},
      {"prog \"$HOME\"", "unescaped $ inside quotes"},
      {"prog \"`id`\"", "unescaped ` inside quotes"},
      {"prog %x", "unknown field code %x"},
      {"prog %", "a % ends the Exec"},
      {"prog \"%\"", "unknown field code %\""},
  };
  for (const auto& c : cases) {
    try {
      // The program is looked for after expansion, so "%f %U" names none. A % takes the very next
      // character as its code, even a closing quote, which is why the last case reports an unknown
      // code and not an open quote.
      ExecArguments(c.exec, kFields);
      ADD_FAILURE() << "accepted " << c.exec;
    } catch (const ExecError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.exec;
    }
  }
}

}  // namespace
}  // namespace zeb
