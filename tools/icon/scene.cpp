// SPDX-License-Identifier: GPL-2.0-or-later
#include "icon.h"
#include "menu/widgets/drawing.h"
#include "pc/event_log.h"
#include "pc/font.h"
#include "pc/headless/headless_backend.h"
#include "pc/pc.h"
#include "pc/render/render.h"

namespace zeb::icon {
namespace {

// The scene occupies the page's top left corner: 64 x 47 page pixels show as
// 64 x 64 on the PC's 4:3 display.
constexpr int kSceneWidth = 64;
constexpr int kSceneHeight = 47;
// Each pixel of the title font's "Z" becomes a block of 3 x 2 page pixels.
constexpr int kBlockWidth = 3;
constexpr int kBlockHeight = 2;

void DrawBigLetter(Pc& pc, unsigned char letter, int left, int top, int attribute) {
  const auto& glyph = kGlyphs8x8[letter];
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      if ((glyph[row] & (0x80 >> column)) == 0) continue;
      const int x = left + column * kBlockWidth, y = top + row * kBlockHeight;
      pc.FillBox(x, y, x + kBlockWidth - 1, y + kBlockHeight - 1, attribute);
    }
  }
}

}  // namespace

Image DrawScene() {
  HeadlessBackend backend;
  EventLog log;
  Pc pc(backend, log);
  pc.SetGraphicsMode();
  pc.SetPalette(4, 0);  // attribute 4 shows black, as in the menu
  DrawRaisedPanel(pc, 0, 0, kSceneWidth - 1, kSceneHeight - 1);
  DrawSunkenPanel(pc, 4, 3, kSceneWidth - 5, 24);
  DrawBigLetter(pc, 'Z', (kSceneWidth - 8 * kBlockWidth) / 2, 6, colour::kBlue);
  // A 33-pixel button centres its lamp (x + 10 to x + 23).
  DrawButton(pc, (kSceneWidth - 1 - 33) / 2, 28, 33, lamp::kGreen);

  const std::vector<std::uint32_t> page = DisplayRgb(pc);
  Image scene{kSceneWidth, kSceneHeight, {}};
  for (int y = 0; y < kSceneHeight; ++y) {
    const auto row = page.begin() + static_cast<std::ptrdiff_t>(y) * kPageWidth;
    scene.rgb.insert(scene.rgb.end(), row, row + kSceneWidth);
  }
  return scene;
}

Image Icon(int size) {
  return ScaleByArea(DrawScene(), size, size);
}

}  // namespace zeb::icon
