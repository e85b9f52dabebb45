#pragma once
// The window's logical size: the 640 x 350 page stretched to the 4:3 aspect
// of the original display. SDL scales the logical size to the window and maps
// pointer positions back to it.
#include "screen/pages.h"

namespace zeb {

inline constexpr int kLogicalWidth = kPageWidth;
inline constexpr int kLogicalHeight = 480;
static_assert(kLogicalWidth * 3 == kLogicalHeight * 4);

}  // namespace zeb
