// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the headless backend's screenshot, dump-page and dump-text write.
#include <filesystem>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace zeb {

void WriteScreenshot(const Pc& pc, const std::filesystem::path& file);
// 224,000 bytes, one attribute per pixel, rows from the top.
void WritePageDump(const Pc& pc, const std::filesystem::path& file);
// One UTF-8 line of 80 characters per row (43 graphics rows or 25 text rows).
std::vector<std::string> TextDump(const Pc& pc);
void WriteTextDump(const Pc& pc, const std::filesystem::path& file);
// `bytes` as the whole file; throws std::runtime_error when it cannot be written.
void WriteDumpFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace zeb
