// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker's audio device: opened by the first tone, closed with SDL's
// audio and its threads a few seconds after the last one, and a missing
// device explained in one line and never tried again.
#include "pc/sdl/sdl_tone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zeb {
namespace {

int Threads() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    ++count;
  }
  return count;
}

int Lines(const std::string& text) {
  int count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

TEST(SdlToneTest, AudioRunsFromTheFirstToneUntilAFewSecondsAfterTheLast) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const int threads = Threads();
  SdlTone tone;
  EXPECT_FALSE(tone.IsOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing opened before a tone";

  tone.Play(800, 0.25, 10.0);
  ASSERT_TRUE(tone.IsOpen());
  EXPECT_GT(Threads(), threads) << "the device plays on SDL's audio thread";
  tone.Play(1000, 0.25, 10.25);  // queued after the first: ends at 10.5

  tone.CloseIfIdle(10.5 + SdlTone::kCloseAfterSeconds - 0.01);
  EXPECT_TRUE(tone.IsOpen()) << "still within the grace after the last tone";
  tone.CloseIfIdle(10.5 + SdlTone::kCloseAfterSeconds);
  EXPECT_FALSE(tone.IsOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(Threads(), threads) << "no audio thread while silent";

  tone.Play(600, 0.1, 20.0);
  EXPECT_TRUE(tone.IsOpen()) << "a later tone opens it again";
}

TEST(SdlToneTest, WithoutAnAudioDeviceOneLineSaysSoAndTheSpeakerStaysSilent) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  SdlTone tone;
  testing::internal::CaptureStderr();
  tone.Play(800, 0.25, 1.0);
  tone.Play(800, 0.25, 2.0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(tone.IsOpen());
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_EQ(said.rfind("zebmenu: no sound: ", 0), 0u) << said;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// On a machine without a sound card ALSA has a dozen lines to say; with one,
// the device opens and nothing is said.
TEST(SdlToneTest, AlsaKeepsItsOwnMessagesToItself) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
  SdlTone tone;
  testing::internal::CaptureStderr();
  tone.Play(800, 0.05, 1.0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  EXPECT_EQ(Lines(said), tone.IsOpen() ? 0 : 1) << said;
}

}  // namespace
}  // namespace zeb
