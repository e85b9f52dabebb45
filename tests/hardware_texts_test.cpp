// SPDX-License-Identifier: GPL-2.0-or-later
// The texts the hardware screen shows for the probe codes.
#include "menu/hardware/hardware_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeb {
namespace {

struct CodeText {
  int code;
  std::string text;
};

TEST(HardwareTexts, ProcessorNamesAndUnknownCodes) {
  // Both ends of the table and the codes just outside it.
  const std::vector<CodeText> cases{
      {0, "8088"}, {4, "80486"}, {5, "Unknow"}, {-1, "Unknow"}, {255, "Unknow"}};
  for (const auto& c : cases) EXPECT_EQ(ProcessorText(c.code), c.text) << c.code;
}

// Code 4, an 80486's built-in coprocessor, is not in the table.
TEST(HardwareTexts, CoprocessorNamesAndUnknownCodes) {
  const std::vector<CodeText> cases{
      {0, "Absent"}, {3, "80387"}, {4, "Unknow"}, {-1, "Unknow"}, {9, "Unknow"}};
  for (const auto& c : cases) EXPECT_EQ(CoprocessorText(c.code), c.text) << c.code;
}

TEST(HardwareTexts, VideoAdapterShowsNothingForOtherCodes) {
  const std::vector<CodeText> cases{{0, "EGA"}, {1, "EGA"}, {3, "VGA"},
                                    {-1, ""},   {4, ""},    {0x80, ""}};
  for (const auto& c : cases) EXPECT_EQ(VideoAdapterText(c.code), c.text) << c.code;
}

// One quarter and one half are the code page 437 bytes ACh and ABh.
TEST(HardwareTexts, DisketteTypesInCodePage437) {
  const std::vector<CodeText> cases{{0, "Not Installed"},
                                    {1, "(5\xAC) 360  Kbytes"},
                                    {4, "(3\xAB) 1.44 Kbytes"},
                                    {5, "Unknow"},
                                    {-1, "Unknow"}};
  for (const auto& c : cases) EXPECT_EQ(DisketteTypeText(c.code), c.text) << c.code;
  EXPECT_EQ(DisketteTypeText(1)[2], '\xAC');
  EXPECT_EQ(DisketteTypeText(4)[2], '\xAB');
  EXPECT_EQ(DisketteTypeText(1).size(), 16u);
}

TEST(HardwareTexts, DriveStatusTextsAndOtherFirmwareStatus) {
  const std::vector<CodeText> cases{{0x00, "Drive Ready"},      {0x03, "Write Protect"},
                                    {0x80, "No Disk in Drive"}, {0x06, "Error 06h"},
                                    {0xAA, "Error AAh"},        {0xFF, "Error FFh"},
                                    {0x100, "Unknow"},          {-1, "Unknow"}};
  for (const auto& c : cases) EXPECT_EQ(DriveStatusText(c.code), c.text) << c.code;
}

TEST(HardwareTexts, PortCountHasOneLeadingBlank) {
  EXPECT_EQ(PortCountText(0), " 0");
  EXPECT_EQ(PortCountText(7), " 7");
}

TEST(HardwareTexts, DosVersionValue) {
  EXPECT_FLOAT_EQ(DosVersionValue(3, 30), 3.30f);
  EXPECT_FLOAT_EQ(DosVersionValue(5, 0), 5.0f);
  EXPECT_FLOAT_EQ(DosVersionValue(6, 22), 6.22f);
  EXPECT_FLOAT_EQ(DosVersionValue(10, 0), 10.0f);
  // 100 x major + minor is a 16-bit integer: 400 x 100 wraps to -25536.
  EXPECT_FLOAT_EQ(DosVersionValue(400, 0), -255.36f);
}

}  // namespace
}  // namespace zeb
