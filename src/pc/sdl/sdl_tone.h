// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC speaker on the host's audio: square waves queued to an SDL audio
// device. SDL's audio (and its threads) starts with the first tone and stops
// again a few seconds after the last, so a silent PC keeps no audio thread.
// Without an audio device the speaker stays silent, after one line on stderr.
#include <SDL.h>

#include <memory>

#include "pc/sdl/quiet_alsa.h"

namespace zeb {

class SdlTone {
 public:
  // How long the device stays open after the last tone has ended.
  static constexpr double kCloseAfterSeconds = 3.0;

  SdlTone() = default;
  ~SdlTone() { Close(); }
  SdlTone(const SdlTone&) = delete;
  SdlTone& operator=(const SdlTone&) = delete;

  // Queues `seconds` of a square wave after what is still playing, so tones
  // played one after another join without gaps. `uptime` is now.
  void Play(double hertz, double seconds, double uptime);
  // Closes the device once its last tone ended kCloseAfterSeconds ago.
  void CloseIfIdle(double uptime);
  bool IsOpen() const { return device_ != 0; }

 private:
  bool Open();
  void Close();

  enum class Audio { Untried, Usable, Missing };
  Audio audio_ = Audio::Untried;
  std::unique_ptr<QuietAlsa> quiet_;  // while SDL's audio runs
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  double phase_ = 0;       // 0 <= phase < 1, kept across tones
  double playsUntil_ = 0;  // uptime when the queued tones end
};

}  // namespace zeb
