// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <array>
#include <stdexcept>

#include "icon.h"

namespace zeb::icon {
namespace {

// How much of source cell [cell, cell + 1) lies in [from, to).
double Overlap(int cell, double from, double to) {
  // Clamping at zero gives a cell that lies outside the range no weight instead of a negative one.
  return std::max(0.0, std::min<double>(cell + 1, to) - std::max<double>(cell, from));
}

}  // namespace

Image ScaleByArea(const Image& source, int width, int height) {
  // Zero sizes would break the step divisions below, and a pixel count that doesn't match the
  // dimensions would let the loops index past the vector.
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
      source.rgb.size() != static_cast<std::size_t>(source.width) * source.height)
    throw std::invalid_argument("cannot scale an empty image or to an empty size");
  Image target{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  const double stepX = static_cast<double>(source.width) / width;
  const double stepY = static_cast<double>(source.height) / height;
  for (int ty = 0; ty < height; ++ty) {
    const double y0 = ty * stepY, y1 = y0 + stepY;
    for (int tx = 0; tx < width; ++tx) {
      const double x0 = tx * stepX, x1 = x0 + stepX;
      std::array<double, 3> sum{};
      double area = 0;
      // From 47 rows to 64 the step is 0.734375, so target row 1 covers 0.734375 to 1.46875 and
      // takes 0.265625 of source row 0 and 0.46875 of row 1.
      for (int sy = static_cast<int>(y0); sy < source.height && sy < y1; ++sy) {
        const double wy = Overlap(sy, y0, y1);
        for (int sx = static_cast<int>(x0); sx < source.width && sx < x1; ++sx) {
          const double w = wy * Overlap(sx, x0, x1);
          const std::uint32_t pixel = source.rgb[static_cast<std::size_t>(sy) * source.width + sx];
          // Shifts of 16, 8 and 0 pick red, green and blue, averaged separately.
          for (int channel = 0; channel < 3; ++channel)
            sum[channel] += w * ((pixel >> (16 - 8 * channel)) & 0xFF);
          area += w;
        }
      }
      std::uint32_t pixel = 0;
      for (int channel = 0; channel < 3; ++channel) {
        // Adding 0.5 rounds to nearest: equal parts of 0x00 and 0xFF give 127.5, stored as 128.
        const auto value = static_cast<std::uint32_t>(sum[channel] / area + 0.5);
        pixel |= std::min<std::uint32_t>(value, 0xFF) << (16 - 8 * channel);
      }
      target.rgb[static_cast<std::size_t>(ty) * width + tx] = pixel;
    }
  }
  return target;
}

}  // namespace zeb::icon
