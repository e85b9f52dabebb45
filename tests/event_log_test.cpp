#include "pc/event_log.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace zeb {
namespace {

using test::TestPc;

TEST(EventLog, StampsEachEventWithVirtualSecondsToThreeDecimals) {
  TestPc pc;
  pc.backend.KeepPowerAfterScript(true);
  pc.machine.Sound(440, 9.1);
  pc.machine.Beep();
  pc.backend.Advance(1234.5678);
  pc.machine.Log().Write("poweroff");
  EXPECT_EQ(pc.log.Lines(),
            (std::vector<std::string>{"0.000 tone 440 9.1", "0.500 beep", "1235.318 poweroff"}));
}

TEST(EventLog, WritesEveryByteOfALineToItsFile) {
  test::TempFolder folder;
  const std::string path = (folder.path() / "events.log").string();
  {
    EventLog log;
    log.OpenFile((folder.path() / "first.log").string());
    log.OpenFile(path);  // the second file replaces the first
    log.Write(std::string("exec A\0B", 8));
    log.Write("poweroff");
  }
  EXPECT_EQ(test::Bytes(path), std::string("0.000 exec A\0B\n0.000 poweroff\n", 30));
  EXPECT_EQ(test::Bytes(folder.path() / "first.log"), "");
}

}  // namespace
}  // namespace zeb
