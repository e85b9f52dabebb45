#pragma once
// The PC speaker on the host's audio: square waves queued to an SDL audio
// device. Without an audio device it stays silent.
#include <SDL.h>

namespace zeb {

class SdlTone {
 public:
  SdlTone();  // opens the default output device, if there is one
  ~SdlTone();
  SdlTone(const SdlTone&) = delete;
  SdlTone& operator=(const SdlTone&) = delete;

  // Queues `seconds` of a square wave after what is still playing, so tones
  // played one after another join without gaps.
  void Play(double hertz, double seconds);

 private:
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  double phase_ = 0;  // 0 <= phase < 1, kept across tones
};

}  // namespace zeb
