// SPDX-License-Identifier: GPL-2.0-or-later
// Reading desktop entries: the form of the file, the keys a launcher needs,
// the locale's names, and the faults with their lines.
#include "import/desktop_entry.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

// Parses entries written inline and checks the fields, the name chosen for a locale, the unescaped
// values, or the line and message of the DesktopEntryError thrown. Read turns the locale string
// into a DesktopLocale and hands both to ReadDesktopEntry; with the default empty locale the plain
// Name is taken. Many texts are built on kHead, so their line numbers depend on its length.
DesktopEntry Read(const std::string& text, const std::string& locale = "") {
  return ReadDesktopEntry(text, ParseLocale(locale));
}

const std::string kHead = "[Desktop Entry]\nType=Application\nExec=prog\n";

TEST(DesktopEntry, ReadsTheKeysOfTheMainGroup) {
  const DesktopEntry entry = Read(
      "# a comment\n\n[Desktop Entry]\r\nType=Application\nName = Editor \nExec=ed %F\n"
      "Path=/srv/work\n\tTryExec=ed\nIcon=ed\nTerminal=true\nNoDisplay=false\n"
      "OnlyShowIn=GNOME;KDE;\nNotShowIn=X\\;Y;Z\n  # indented comment\n"
      "  [Desktop Action New]\nName=Other\nExec=other\n");
  EXPECT_EQ(entry.type, "Application");
  // The blanks around the = are dropped, but the one at the end of the value stays.
  EXPECT_EQ(entry.name, "Editor ");
  EXPECT_EQ(entry.exec, "ed %F");
  EXPECT_EQ(entry.execLine, 6);
  EXPECT_EQ(entry.path, "/srv/work");
  EXPECT_EQ(entry.tryExec, "ed");
  EXPECT_EQ(entry.icon, "ed");
  EXPECT_TRUE(entry.terminal);
  EXPECT_FALSE(entry.noDisplay);
  EXPECT_FALSE(entry.hidden);
  // The closing ; ends the last item and does not start an empty one.
  EXPECT_EQ(entry.onlyShowIn, (std::vector<std::string>{"GNOME", "KDE"}));
  // An escaped ; belongs to the item, so X\;Y;Z splits into two items, not three.
  EXPECT_EQ(entry.notShowIn, (std::vector<std::string>{"X;Y", "Z"}));
}

TEST(DesktopEntry, UnescapesStringsAndKeepsOtherBackslashesForExec) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"a\\sb", "a b"},
      {"a\\nb", "a\nb"},
      {"a\\tb\\rc", "a\tb\rc"},
      {"a\\\\b", "a\\b"},
      {"say \\\"hi\\\"", "say \\\"hi\\\""},
      {"end\\", "end\\"},
      {"\\\\\\\\", "\\\\"},
      {"\\$HOME", "\\$HOME"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnescapeValue(c.value), c.text) << c.value;
}

TEST(DesktopEntry, TakesTheNameOfTheUsersLocale) {
  const std::string names =
      kHead +
      "Name=Files\nName[de]=Dateien\nName[de_AT]=Dateien AT\nName[sr@latin]=Datoteke\n"
      "Name[sr]=Датотеке\nName[ca_ES@valencia]=Fitxers V\nName[ca]=Fitxers\n";
  const struct {
    const char* locale;
    const char* name;
  } cases[] = {
      {"", "Files"},
      {"C", "Files"},
      {"C.UTF-8", "Files"},
      {"POSIX", "Files"},
      {"de_DE.UTF-8", "Dateien"},
      {"de_AT.UTF-8", "Dateien AT"},
      {"de", "Dateien"},
      {"sr_RS@latin", "Datoteke"},
      {"sr_RS.UTF-8", "Датотеке"},
      {"ca_ES.UTF-8@valencia", "Fitxers V"},
      {"ca_ES", "Fitxers"},
      {"fr_FR.UTF-8", "Files"},
  };
  // The closest key wins, whatever its place in the file: de_AT finds its own name, de_DE falls
  // back to Name[de] and fr_FR to the plain Name. sr_RS@latin takes Name[sr@latin] although
  // Name[sr] comes later and would fit too. ca_ES has no modifier, so it passes over
  // ca_ES@valencia and gets Name[ca].
  for (const auto& c : cases) EXPECT_EQ(Read(names, c.locale).name, c.name) << c.locale;
}

TEST(DesktopEntry, ParsesTheLocaleAsTheFormatMatchesIt) {
  // The encoding between the dot and the @ is dropped, as keys are matched by language, country
  // and modifier.
  const DesktopLocale locale = ParseLocale("ca_ES.UTF-8@valencia");
  EXPECT_EQ(locale.lang, "ca");
  EXPECT_EQ(locale.country, "ES");
  EXPECT_EQ(locale.modifier, "valencia");
  EXPECT_EQ(ParseLocale("en").lang, "en");
  EXPECT_EQ(ParseLocale("en").country, "");
  // An empty language matches no localized key, which is how C and POSIX end up with the plain
  // Name.
  EXPECT_EQ(ParseLocale("C.UTF-8").lang, "");
}

TEST(DesktopEntry, ReadsHiddenEntriesAndOtherTypes) {
  EXPECT_TRUE(Read(kHead + "Name=A\nHidden=true\n").hidden);
  EXPECT_TRUE(Read(kHead + "Name=A\nNoDisplay=true\n").noDisplay);
  // A deleted entry needs no other key; a bad Hidden is still a fault.
  EXPECT_TRUE(Read("[Desktop Entry]\nHidden=true\n").hidden);
  // A boolean is the word true or false; 1 is refused even where the entry would otherwise need no
  // other key.
  EXPECT_THROW(Read("[Desktop Entry]\nHidden=1\n"), DesktopEntryError);
  // Exec is required of applications only, so a link without one is read.
  EXPECT_EQ(Read("[Desktop Entry]\nType=Link\nName=Web\nURL=http://x\n").type, "Link");
  // An application started over D-Bus needs no Exec.
  const DesktopEntry bus =
      Read("[Desktop Entry]\nType=Application\nName=B\nDBusActivatable=true\n");
  EXPECT_TRUE(bus.dbusActivatable);
  EXPECT_EQ(bus.exec, "");
}

TEST(DesktopEntry, NamesTheLineOfEachFault) {
  const struct {
    std::string text;
    int line;
    const char* message;
  } cases[] = {
      {"Name=A\n[Desktop Entry]\n", 1, "a key before the [Desktop Entry] group"},
      {"[Other]\n[Desktop Entry]\n", 1, "the first group is not [Desktop Entry]"},
      {kHead + "Name=A\njust words\n", 5, "neither a key, a group header nor a comment"},
      {kHead + "Name=A\n[Broken\n", 5, "a group header ends with ]"},
      {kHead + "Name=A\nName=B\n", 5, "key Name given twice"},
      {kHead + "Name=A\n[Desktop Entry]\n", 5, "group [Desktop Entry] given twice"},
      {kHead + "Name=A\nTerminal=yes\n", 5, "Terminal is neither true nor false"},
      {kHead + "Name=A\nNa me=B\n", 5, "a key name is letters, digits and -"},
      {kHead + "Name=A\n=B\n", 5, "a key name is letters, digits and -"},
      {kHead + "Name=A\nName[de=B\n", 5, "a key name is letters, digits and -"},
      {kHead + "Name=A\n[Bad\x01]\n", 5, "bad character in a group name"},
      {"[Desktop Entry]\nName=A\n", 0, "no Type key"},
      {"[Desktop Entry]\nName=A\nType =\nExec=a\n", 3, "Type is empty"},
      {"[Desktop Entry]\nType=Application\n", 0, "no Name key"},
      {"[Desktop Entry]\nType=Application\nName=A\n", 0, "an application without an Exec key"},
      {"# only a comment\n", 0, "no [Desktop Entry] group"},
      {"", 0, "no [Desktop Entry] group"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.text);
      // Reached only when Read returns normally; without it a text wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "no fault in " << c.text;
    } catch (const DesktopEntryError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text;
      EXPECT_STREQ(error.what(), c.message) << c.text;
    }
  }
}

TEST(DesktopEntry, KeysOfOtherGroupsMayRepeatThoseOfTheMainGroup) {
  // Keys are checked for repeats within their group, so three groups may each have a Name, and the
  // main group's values are the ones kept.
  const DesktopEntry entry =
      Read(kHead + "Name=Main\n[Desktop Action A]\nName=A\nExec=a\n[Desktop Action B]\nName=B\n");
  EXPECT_EQ(entry.name, "Main");
  EXPECT_EQ(entry.exec, "prog");
}

}  // namespace
}  // namespace zeb
