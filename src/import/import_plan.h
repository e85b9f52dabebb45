// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What an import does to one group: which applications go to which free
// lines, under which batch files, and which are skipped and why. Planning
// reads the installation and writes nothing.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "import/application.h"

namespace zeb {

struct ImportTarget {
  int group = 0;
  std::string name;  // the 21-character name field as stored
  bool isNew = false;
};

struct PlannedLine {
  Application app;
  int line = 0;
  std::string batchName;  // "" when the command fits the record itself
  std::string record;     // the program record text
  // The batch file is there already, made for this application by an import
  // that did not finish: it is written anew rather than beside it.
  bool batchExists = false;
};

struct PlanItem {
  std::string id;
  std::optional<PlannedLine> add;
  std::string skipReason;  // when not added
};

struct ImportPlan {
  ImportTarget target;
  std::vector<PlanItem> items;
  int leftoverLines = 0;  // lines of others in a new group's program file, kept
  bool full = false;      // an application found no free line
  int Added() const;
  int Skipped() const;
};

// The judged applications against the lines in use of the target group and
// of every other group in use. An application is in a group when a line
// starts its batch file (by the desktop id recorded there) or holds the very
// command the import would write; one found anywhere is skipped, so a second
// import into a new group goes on with the applications the first left out.
// Only groups in use count: a new group's program file may hold the lines of
// an import that did not finish, and an application found there takes its
// line (and batch file) again, so it is in the menu once.
ImportPlan PlanImport(DosDrives& drives, const ImportTarget& target,
                      const std::vector<std::pair<std::string, Judgement>>& judged);

// The line an application gets: its command in the record when it fits the
// 21-character field, else the batch file.
bool CommandFitsRecord(const Application& app);

// The command as the record holds it. The menu writes the field into its
// batch file as a line, where the interpreter takes "%1" for a parameter and
// "%%" for one "%": the command line holds each "%" doubled already, so
// that the program gets it.
std::string RecordCommand(const Application& app);

}  // namespace zeb
