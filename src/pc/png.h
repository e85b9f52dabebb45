// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writes 24-bit RGB images as PNG files (screenshots).
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zeb {

// `rgb` holds width x height pixels 0xRRGGBB, rows from the top. Throws
// std::invalid_argument when the sizes disagree, std::runtime_error when the
// file cannot be written.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint32_t>& rgb);

}  // namespace zeb
