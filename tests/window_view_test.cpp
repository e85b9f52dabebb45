// SPDX-License-Identifier: GPL-2.0-or-later
// The display's place in a window: 4:3 fit, pointer mapping, changed areas and
// nearest-pixel scaling that agrees with the area mapping.
#include "pc/render/window_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pc/pages.h"

namespace zeb {
namespace {

using Frame = std::vector<std::uint32_t>;

Frame BlankFrame() {
  return Frame(kPageWidth * kPageHeight, 0);
}

void Set(Frame& frame, int x, int y, std::uint32_t colour) {
  frame[static_cast<std::size_t>(y) * kPageWidth + x] = colour;
}

TEST(WindowViewTest, FitsTheLargestCentredFourByThreeRectangle) {
  const struct {
    int width, height;
    ViewRect view;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},  {1920, 1080, {240, 0, 1440, 1080}},
      {800, 1000, {0, 200, 800, 600}}, {640, 480, {0, 0, 640, 480}},
      {641, 480, {0, 0, 641, 480}},    {1, 1, {0, 0, 1, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitDisplay(c.width, c.height), c.view) << c.width << "x" << c.height;
}

TEST(WindowViewTest, PointerPositionsMapToPagePixelsClamped) {
  const ViewRect full{0, 0, 1280, 960};
  const ViewRect boxed{240, 0, 1440, 1080};
  const struct {
    ViewRect view;
    int x, y;
    PagePoint page;
  } cases[] = {
      {full, 0, 0, {0, 0}},         {full, 1279, 959, {639, 349}},
      {full, 640, 480, {320, 175}}, {full, 3, 2, {1, 0}},
      {full, 3, 3, {1, 1}},         {boxed, 100, 50, {0, 16}},
      {boxed, 240, 0, {0, 0}},      {boxed, 5000, 5000, {639, 349}},
      {full, -20, -20, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(PagePointAt(c.view, c.x, c.y), c.page) << c.x << "," << c.y;
}

TEST(WindowViewTest, ChangedAreaBoundsEveryDifference) {
  Frame before = BlankFrame(), after = BlankFrame();
  EXPECT_FALSE(ChangedArea(before, after));
  Set(after, kPageWidth - 1, kPageHeight - 1, 1);
  EXPECT_EQ(ChangedArea(before, after), (ViewRect{kPageWidth - 1, kPageHeight - 1, 1, 1}));
  Set(after, 3, 10, 1);
  Set(after, 600, 5, 1);
  EXPECT_EQ(ChangedArea(before, after), (ViewRect{3, 5, kPageWidth - 3, kPageHeight - 5}));
}

// Scaling the whole frame and taking the window area of a page rectangle
// must name exactly the window pixels that show it.
TEST(WindowViewTest, WindowAreaIsExactlyWhereScalingShowsThePageArea) {
  const ViewRect area{13, 7, 21, 9};
  Frame frame = BlankFrame();
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) Set(frame, x, y, 0xFFFFFF);
  for (auto [windowWidth, windowHeight] : {std::pair{1280, 960}, {1000, 800}, {640, 480}}) {
    const ViewRect view = FitDisplay(windowWidth, windowHeight);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(windowWidth) * windowHeight, 7);
    ScaleInto(frame, view, view, window.data(), windowWidth);
    const ViewRect shown = WindowArea(view, area);
    for (int y = 0; y < windowHeight; ++y) {
      for (int x = 0; x < windowWidth; ++x) {
        const bool inView =
            x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
        const bool inArea =
            x >= shown.x && x < shown.x + shown.width && y >= shown.y && y < shown.y + shown.height;
        const std::uint32_t expected = !inView ? 7 : inArea ? 0xFFFFFF : 0;
        ASSERT_EQ(window[static_cast<std::size_t>(y) * windowWidth + x], expected)
            << windowWidth << "x" << windowHeight << " at " << x << "," << y;
      }
    }
  }
}

// Window pixels of a frame whose pixels hold their own page position, scaled
// into a window that holds kUntouched elsewhere.
constexpr std::uint32_t kUntouched = 0xFFFFFFFF;

struct Shown {
  int width, height;
  std::vector<std::uint32_t> pixels;
  PagePoint At(int x, int y) const {
    const std::uint32_t v = pixels[static_cast<std::size_t>(y) * width + x];
    return {static_cast<int>(v & 1023), static_cast<int>(v >> 10)};
  }
  bool Untouched(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x] == kUntouched;
  }
};

Shown ScalePlaces(int width, int height, const ViewRect& view) {
  Frame frame = BlankFrame();
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) Set(frame, x, y, static_cast<std::uint32_t>(y << 10 | x));
  Shown shown{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, kUntouched)};
  ScaleInto(frame, view, view, shown.pixels.data(), width);
  return shown;
}

// How many window pixels show each page pixel along one axis.
std::vector<int> Strokes(const std::vector<int>& pageOfWindowPixel, int pagePixels) {
  std::vector<int> strokes(static_cast<std::size_t>(pagePixels), 0);
  for (int page : pageOfWindowPixel) ++strokes[static_cast<std::size_t>(page)];
  return strokes;
}

// Strokes of one pixel keep one width within a pixel, and a run of `cell`
// page pixels (a character's cell) is within a pixel of its scaled width.
void ExpectEvenStrokes(const std::vector<int>& strokes, int thinnest, int widest, int shown,
                       int cell, const char* axis) {
  const auto [least, most] = std::minmax_element(strokes.begin(), strokes.end());
  EXPECT_EQ(*least, thinnest) << axis;
  EXPECT_EQ(*most, widest) << axis;
  const double cellWidth = static_cast<double>(shown) * cell / strokes.size();
  for (std::size_t start = 0; start + cell <= strokes.size(); ++start) {
    int run = 0;
    for (int i = 0; i < cell; ++i) run += strokes[start + i];
    ASSERT_LT(std::abs(run - cellWidth), 1.0) << axis << " from " << start;
  }
}

// Whatever size the window has (from the page's own size up): the largest
// centred 4:3 picture, nothing drawn outside it, the page's corners in its
// corners, and strokes of even width (one width for every page column at a
// whole scale; the page's 350 lines stretch to 480 a scale, so lines take
// two neighbouring heights).
TEST(WindowViewTest, EverySizeShowsTheWholePageWithEvenStrokes) {
  const struct {
    int width, height;
    ViewRect view;
    int columns[2], rows[2];  // thinnest and widest stroke
  } cases[] = {
      {640, 480, {0, 0, 640, 480}, {1, 1}, {1, 2}},        // scale 1
      {1280, 960, {0, 0, 1280, 960}, {2, 2}, {2, 3}},      // 2, the default on 1920 x 1080
      {1920, 1440, {0, 0, 1920, 1440}, {3, 3}, {4, 5}},    // 3
      {1280, 720, {160, 0, 960, 720}, {1, 2}, {2, 3}},     // bars at the sides
      {1920, 1080, {240, 0, 1440, 1080}, {2, 3}, {3, 4}},  // full screen
      {1920, 1061, {253, 0, 1414, 1061}, {2, 3}, {3, 4}},  // maximised below a title bar
      {800, 800, {0, 100, 800, 600}, {1, 2}, {1, 2}},      // bars above and below
      {3840, 2160, {480, 0, 2880, 2160}, {4, 5}, {6, 7}},  //
      {1281, 961, {0, 0, 1281, 960}, {2, 3}, {2, 3}},      // one wider column
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const ViewRect view = FitDisplay(c.width, c.height);
    ASSERT_EQ(view, c.view);
    const Shown shown = ScalePlaces(c.width, c.height, view);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool inside = x >= view.x && x < view.Right() && y >= view.y && y < view.Bottom();
        ASSERT_EQ(shown.Untouched(x, y), !inside) << x << "," << y;
      }
    }
    const int right = view.Right() - 1, bottom = view.Bottom() - 1;
    EXPECT_EQ(shown.At(view.x, view.y), (PagePoint{0, 0}));
    EXPECT_EQ(shown.At(right, view.y), (PagePoint{kPageWidth - 1, 0}));
    EXPECT_EQ(shown.At(view.x, bottom), (PagePoint{0, kPageHeight - 1}));
    EXPECT_EQ(shown.At(right, bottom), (PagePoint{kPageWidth - 1, kPageHeight - 1}));
    // Each window column shows one page column, each window row one page row.
    std::vector<int> columns, rows;
    for (int x = view.x; x <= right; ++x) columns.push_back(shown.At(x, view.y).x);
    for (int y = view.y; y <= bottom; ++y) rows.push_back(shown.At(view.x, y).y);
    for (int y = view.y; y <= bottom; y += 37)
      for (int x = view.x; x <= right; ++x)
        ASSERT_EQ(shown.At(x, y), (PagePoint{columns[x - view.x], rows[y - view.y]}));
    ASSERT_TRUE(std::is_sorted(columns.begin(), columns.end()));
    ASSERT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    ExpectEvenStrokes(Strokes(columns, kPageWidth), c.columns[0], c.columns[1], view.width, 8,
                      "columns");
    ExpectEvenStrokes(Strokes(rows, kPageHeight), c.rows[0], c.rows[1], view.height, 14, "rows");
  }
}

}  // namespace
}  // namespace zeb
