// SPDX-License-Identifier: GPL-2.0-or-later
// The installation's two locks: which holds keep which others off, that the
// kernel lets go of them when their holder dies, waiting for one, the
// holder's note, and the console that lets go of the writing lock while a
// program runs.
#include "dos/drives/drive_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "dos/console/releasing_console.h"
#include "support/test_pc.h"

namespace zeb {
namespace {

// Every test puts DriveLock objects on one lock file in a temporary folder mapped as drive C and
// lets them compete. Except for one forked child the competitors live in the same process, so the
// tests rely on a hold belonging to the object that took it, not to the process. Two tests work
// through LockHold and ReleasingConsole, which take and release on a DriveLock given to them,
// while a second object asks HeldElsewhere to see the effect.
constexpr std::string_view kLockPath = "C:\\PC.LCK";

class DriveLockTest : public ::testing::Test {
 protected:
  DriveLockTest() { drives.Map('C', folder.path()); }
  DriveLock Open() const { return DriveLock(drives, kLockPath); }

  test::TempFolder folder;
  DosDrives drives;
};

TEST_F(DriveLockTest, EachLockKeepsOnlyItsOwnKindOff) {
  struct Case {
    LockRange first, second;
    bool secondTakesIt;
  };
  constexpr Case kCases[] = {
      {LockRange::Running, LockRange::Running, false},
      {LockRange::Writing, LockRange::Writing, false},
      {LockRange::Running, LockRange::Writing, true},
      {LockRange::Writing, LockRange::Running, true},
  };
  // Both objects are opened afresh for each row, so no hold survives into the next. HeldElsewhere
  // leaves out the asker's own hold: with Running held by first, second reports it and first does
  // not.
  for (const Case& c : kCases) {
    DriveLock first = Open(), second = Open();
    ASSERT_TRUE(first.TryHold(c.first));
    EXPECT_EQ(second.TryHold(c.second), c.secondTakesIt);
    EXPECT_EQ(second.Holds(c.second), c.secondTakesIt);
    EXPECT_EQ(second.HeldElsewhere(c.first), true);
    EXPECT_EQ(first.HeldElsewhere(c.first), false) << "its own lock";
    first.Release(c.first);
    EXPECT_FALSE(second.HeldElsewhere(c.first));
    if (!c.secondTakesIt) {
      EXPECT_TRUE(second.TryHold(c.second)) << "once let go";
    }
  }
}

TEST_F(DriveLockTest, ADeadHolderLeavesNoLock) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DriveLock lock = Open();
    const char held = lock.TryHold(LockRange::Running) ? 'y' : 'n';
    // The byte is sent only after the try, so once the parent has read it the child's hold is
    // settled. The child then sleeps without releasing, which leaves its death as the way the lock
    // comes free.
    [[maybe_unused]] const ssize_t wrote = ::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(held, 'y');
  DriveLock mine = Open();
  EXPECT_FALSE(mine.TryHold(LockRange::Running));
  ::kill(child, SIGKILL);
  int status = 0;
  // kill only sends the signal; waiting makes sure that the child is gone before the next try.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(mine.TryHold(LockRange::Running));
}

TEST_F(DriveLockTest, HoldTriesUntilTheOtherLetsGoOrTheWaiterGivesUp) {
  DriveLock other = Open(), waiter = Open();
  ASSERT_TRUE(other.TryHold(LockRange::Writing));
  int asked = 0;
  // The callback is asked after a failed try and ends the waiting with false: true, true, false
  // makes three calls.
  EXPECT_FALSE(waiter.Hold(LockRange::Writing, [&] { return ++asked < 3; }));
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(waiter.Holds(LockRange::Writing));
  asked = 0;
  EXPECT_TRUE(waiter.Hold(LockRange::Writing, [&] {
    if (++asked == 2) other.Release(LockRange::Writing);
    return true;
  }));
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(other.HeldElsewhere(LockRange::Writing));
}

TEST_F(DriveLockTest, AHoldLetsGoOfWhatItTookOnly) {
  DriveLock lock = Open(), other = Open();
  const auto never = [] { return false; };
  {
    const LockHold outer(lock, LockRange::Writing, never);
    EXPECT_TRUE(outer.Held());
    {
      // The outer hold already has the lock, so inner counts as held but took nothing, and its
      // destructor leaves the lock alone. Otherwise the end of this block would free the lock
      // under the outer hold.
      const LockHold inner(lock, LockRange::Writing, never);
      EXPECT_TRUE(inner.Held());
    }
    EXPECT_TRUE(other.HeldElsewhere(LockRange::Writing)) << "still the outer hold's";
  }
  EXPECT_FALSE(other.HeldElsewhere(LockRange::Writing));
  ASSERT_TRUE(other.TryHold(LockRange::Writing));
  const LockHold refused(lock, LockRange::Writing, never);
  EXPECT_FALSE(refused.Held());
}

TEST_F(DriveLockTest, TheHolderNoteIsReadBackAndNoNoteIsNone) {
  DriveLock lock = Open();
  EXPECT_EQ(lock.Holder(), std::nullopt) << "an empty file";
  lock.NoteHolder({4242, 0x2a00007});
  const std::optional<LockHolder> holder = Open().Holder();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->pid, 4242);
  EXPECT_EQ(holder->window, 0x2a00007u);
  lock.NoteHolder({17, 0});
  EXPECT_EQ(Open().Holder()->window, 0u);
  // These lack numbers, have a pid of zero, have a negative pid, and lack the window. A window of
  // 0 is still a proper note, as the check before shows.
  for (const char* text : {"junk\n", "0 5\n", "-3 1\n", "12\n"}) {
    test::Put(folder.path() / "PC.LCK", text);
    EXPECT_EQ(Open().Holder(), std::nullopt) << text;
  }
}

// A program run that records whether another could take the writing lock
// meanwhile, and then returns `status` or throws.
class ProbeConsole : public Console {
 public:
  ProbeConsole(DriveLock& other, bool fails) : other_(other), fails_(fails) {}
  int Run(const ProgramRun&, const ProgramFolder&) override {
    freeMeanwhile = other_.TryHold(LockRange::Writing);
    if (freeMeanwhile) other_.Release(LockRange::Writing);
    if (fails_) throw std::system_error(EAGAIN, std::generic_category(), "no process");
    return 7;
  }
  bool freeMeanwhile = false;

 private:
  DriveLock& other_;
  bool fails_;
};

TEST_F(DriveLockTest, TheWritingLockIsFreeWhileAProgramRunsAndTakenBackAfter) {
  const ProgramFolder where(folder.path());
  for (const bool fails : {false, true}) {
    for (const bool heldBefore : {true, false}) {
      DriveLock lock = Open(), other = Open();
      if (heldBefore) {
        ASSERT_TRUE(lock.TryHold(LockRange::Writing));
      }
      ProbeConsole probe(other, fails);
      ReleasingConsole console(probe, lock, [] { return true; });
      if (fails) {
        EXPECT_THROW(console.Run({}, where), std::system_error);
      } else {
        EXPECT_EQ(console.Run({}, where), 7);
      }
      EXPECT_TRUE(probe.freeMeanwhile) << fails << heldBefore;
      // The state before the run decides: a lock that was not held must not be held afterwards,
      // also when the run ends in an exception.
      EXPECT_EQ(lock.Holds(LockRange::Writing), heldBefore) << fails;
      EXPECT_EQ(other.HeldElsewhere(LockRange::Writing), heldBefore) << fails;
    }
  }
}

}  // namespace
}  // namespace zeb
