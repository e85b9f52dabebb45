// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// ALSA prints its configuration errors to stderr (a dozen lines on a machine
// without a sound card) when SDL probes it. While this guard lives, ALSA's
// error handler is a silent one; SDL loads the same library and so inherits it.
namespace zeb {

class QuietAlsa {
 public:
  QuietAlsa();  // does nothing when ALSA is not installed
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
};

}  // namespace zeb
