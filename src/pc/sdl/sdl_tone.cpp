// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/sdl_tone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace zeb {
namespace {

// Turns a pitch and a length into 16-bit square-wave samples and queues them on an SDL audio
// device. Play opens the device when needed and moves playsUntil_ on; CloseIfIdle compares that
// with its own uptime, so both need the same clock. After Close a later Play opens the device
// again, unless audio_ has become Missing.
constexpr int kWantedRate = 44100;
constexpr std::int16_t kAmplitude = 6000;  // about a fifth of full scale
constexpr double kLowestAudible = 20;

}  // namespace

bool SdlTone::Open() {
  if (device_ != 0) return true;
  if (audio_ == Audio::Missing) return false;
  quiet_ = std::make_unique<QuietAlsa>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ != 0) {
      rate_ = got.freq;
      SDL_PauseAudioDevice(device_, 0);
      audio_ = Audio::Usable;
      return true;
    }
  }
  // Once is enough: the PC stays silent for the rest of the session.
  if (audio_ == Audio::Untried) std::fprintf(stderr, "zebmenu: no sound: %s\n", SDL_GetError());
  audio_ = Audio::Missing;
  Close();
  return false;
}

void SdlTone::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  quiet_.reset();
}

void SdlTone::CloseIfIdle(double uptime) {
  if (device_ != 0 && uptime >= playsUntil_ + kCloseAfterSeconds) Close();
}

void SdlTone::Play(double hertz, double seconds, double uptime) {
  if (seconds <= 0 || !Open()) return;
  const auto count = static_cast<std::size_t>(std::lround(seconds * rate_));
  std::vector<std::int16_t> samples(count, 0);
  // Frequencies below hearing or above what the rate can carry play as silence.
  if (hertz >= kLowestAudible && hertz < rate_ / 2.0) {
    // The share of a wave each sample covers: 441 Hz at a rate of 44100 gives 0.01, so about 50
    // samples high, then 50 low.
    const double step = hertz / rate_;
    for (auto& sample : samples) {
      sample = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += step;
      if (phase_ >= 1) phase_ -= 1;
    }
  }
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0]));
  // With playsUntil_ at 5, a one-second tone at uptime 4 ends at 6, queued behind the last; at
  // uptime 7 it ends at 8.
  playsUntil_ = std::max(playsUntil_, uptime) + seconds;
}

}  // namespace zeb
