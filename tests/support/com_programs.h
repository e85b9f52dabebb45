// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small DOS .COM programs, a few bytes of 8086 machine code each, for the
// tests that run DOS programs in DOSBox.
#include <string>
#include <string_view>

namespace zeb::test {

inline std::string HexBytes(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// Creates OUT.TXT holding "OK" in the current directory and exits with 3:
// INT 21h functions 3Ch (create), 40h (write), 3Eh (close), 4Ch (exit).
inline const std::string kWriteAndExit3 =
    HexBytes("B43C31C9BA1E01CD2189C3B440B90200BA2601CD21B43ECD21B8034CCD21") +
    std::string("OUT.TXT\0OK", 10);
// Writes its command tail (the bytes after the length at 80h of its PSP) to
// TAIL.TXT in the current directory and exits with 0.
inline const std::string kWriteTail =
    HexBytes("B43C31C9BA2101CD2189C3B44030ED8A0E8000BA8100CD21B43ECD21B8004CCD21") +
    std::string("TAIL.TXT\0", 9);

// Creates OUT.TXT holding "OK", then loops for ever (JMP $): a program that
// never ends until it is stopped.
inline const std::string kWriteAndLoop =
    HexBytes("B43C31C9BA1B01CD2189C3B440B90200BA2301CD21B43ECD21EBFE") +
    std::string("OUT.TXT\0OK", 10);

}  // namespace zeb::test
