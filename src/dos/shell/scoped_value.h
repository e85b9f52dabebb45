// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sets a variable for the length of a scope and puts the old value back.
#include <utility>

namespace zeb {

template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& place, T value) : place_(place), old_(std::move(place)) {
    place_ = std::move(value);
  }
  ~ScopedValue() { place_ = std::move(old_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& place_;
  T old_;
};

}  // namespace zeb
