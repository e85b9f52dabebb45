// SPDX-License-Identifier: GPL-2.0-or-later
// The report as one JSON object.
#include <cstdio>

#include "history/report_output.h"

namespace zeb {

namespace {

// Writes the report as JSON by hand, in order, straight to the stream. Texts pass through a
// quoting step that first repairs the UTF-8 and then escapes quotes, backslashes and controls,
// while counts and durations go out as bare numbers. The top level hands both lists to one array
// writer, which calls back a writer for a single program or launch.
std::string Quoted(std::string_view text) {
  std::string json = "\"";
  for (const char c : ValidUtf8(text)) {
    // A plain char may be signed; a UTF-8 byte such as 0xC3 would then be negative and pass for a
    // control below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (c == '\n') {
      json += "\\n";
    } else if (c == '\t') {
      json += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      json += escape;
    } else {
      json += c;
    }
  }
  return json + '"';
}

// A status of 0 stays 0; null means that there is no value.
std::string OrNull(const std::optional<int>& value) {
  return value ? std::to_string(*value) : "null";
}

void WriteProgram(const ProgramUse& use, std::ostream& out) {
  out << "{\"program\": " << Quoted(use.program)
      << ", \"menu\": " << (use.fromMenu ? "true" : "false") << ", \"runs\": " << use.runs
      << ", \"seconds\": " << use.seconds << ", \"failures\": " << use.failures
      << ", \"lastUse\": " << Quoted(use.lastUse) << "}";
}

void WriteLaunch(const HistoryEntry& entry, std::ostream& out) {
  const std::optional<int> group = entry.label ? std::optional(entry.label->group) : std::nullopt;
  const std::optional<int> line = entry.label ? std::optional(entry.label->line) : std::nullopt;
  out << "{\"start\": " << Quoted(entry.start) << ", \"seconds\": " << entry.seconds
      << ", \"exit\": " << OrNull(entry.status)
      << (entry.kind == RunKind::Started ? ", \"started\": true" : "")
      << ", \"directory\": " << Quoted(entry.directory)
      << ", \"command\": " << Quoted(entry.command) << ", \"group\": " << OrNull(group)
      << ", \"line\": " << OrNull(line)
      << ", \"name\": " << (entry.label ? Quoted(entry.label->name) : "null") << "}";
}

// The separator goes before an item, so no comma trails the last one; an empty list is written as
// [].
template <typename Item, typename Write>
void WriteArray(const std::vector<Item>& items, Write write, std::ostream& out) {
  out << "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out << (i == 0 ? "\n    " : ",\n    ");
    write(items[i], out);
  }
  out << (items.empty() ? "]" : "\n  ]");
}

}  // namespace

void WriteJson(const HistoryReport& report, std::ostream& out) {
  out << "{\n  \"since\": " << (report.since ? Quoted(*report.since) : "null")
      << ",\n  \"launches\": " << report.launches << ",\n  \"programs\": ";
  WriteArray(report.programs, WriteProgram, out);
  out << ",\n  \"recent\": ";
  WriteArray(report.recent, WriteLaunch, out);
  out << "\n}\n";
}

}  // namespace zeb
