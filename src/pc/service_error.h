// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A failed service, carried as the BASIC/DOS error number that the menu's
// error restart prints. The PC throws it for arguments out of range; DOS
// derives its file and drive errors from it.
#include <stdexcept>
#include <string>

namespace zeb {

namespace err {
inline constexpr int kIllegalFunctionCall = 5;
}  // namespace err

class ServiceError : public std::runtime_error {
 public:
  ServiceError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace zeb
