// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the hardware screen shows for the probe codes. All texts are code page
// 437 byte strings.
#include <string>
#include <string_view>

namespace zeb {

// "8088" .. "80486"; "Unknow" outside 0..4.
std::string_view ProcessorText(int code);
// "Absent", "8087", "80287", "80387"; "Unknow" outside 0..3 (so also for 4).
std::string_view CoprocessorText(int code);
// "EGA", "EGA", "MCGA", "VGA" for 0..3; no text for any other code.
std::string_view VideoAdapterText(int code);
// "Not Installed" and the four drive kinds for 0..4; "Unknow" for any other.
std::string_view DisketteTypeText(int code);
// The five known status texts; another firmware status 00h-FFh shows as
// "Error 20h" (its number), anything else as "Unknow".
std::string DriveStatusText(int code);
// A port count as the screen prints it: one blank, then the decimal number.
std::string PortCountText(int count);
// The DOS version as the screen's picture gets it: 100 x major + minor as a
// 16-bit integer, divided by 100 in single precision.
float DosVersionValue(int major, int minor);

}  // namespace zeb
