// SPDX-License-Identifier: GPL-2.0-or-later
// zebicon OUTDIR SIZE...: writes OUTDIR/hicolor/SIZExSIZE/apps/zebmenu.png for
// each size, the icon theme layout a desktop looks in.
#include <filesystem>
#include <iostream>
#include <string>

#include "icon.h"
#include "pc/png.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: zebicon OUTDIR SIZE...\n";
    return 2;
  }
  try {
    for (int i = 2; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      const std::string name = std::to_string(size) + "x" + std::to_string(size);
      const auto folder = std::filesystem::path(argv[1]) / "hicolor" / name / "apps";
      std::filesystem::create_directories(folder);
      const zeb::icon::Image image = zeb::icon::Icon(size);
      zeb::WritePng(folder / "zebmenu.png", image.width, image.height, image.rgb);
    }
  } catch (const std::exception& e) {
    std::cerr << "zebicon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
