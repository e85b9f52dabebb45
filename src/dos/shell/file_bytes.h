// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading and writing the bytes of files the drives opened, for the file
// commands; host errors become DosError.
#include <cstddef>
#include <string>
#include <string_view>

namespace zeb {

// Bytes read or written at a time: a file of any size passes through this.
inline constexpr std::size_t kCopyPiece = 65536;

// How COPY takes a file's bytes: as text up to its end-of-file mark, or whole.
enum class CopyMode { Text, Binary };

[[noreturn]] void ThrowLastError(const std::string& what);
// Up to `size` bytes into `buffer`; 0 at the end of the file.
std::size_t ReadSome(int fd, char* buffer, std::size_t size, const std::string& what);
void WriteAll(int fd, std::string_view bytes, const std::string& what);
// The rest of `from` onto the end of `to`, a piece at a time; in Text mode
// up to the first end-of-file mark.
void CopyBytes(int from, int to, const std::string& source, const std::string& target,
               CopyMode mode = CopyMode::Binary);
// True when both descriptors are the one file.
bool SameFile(int a, int b);

}  // namespace zeb
