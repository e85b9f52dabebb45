// SPDX-License-Identifier: GPL-2.0-or-later
// DOS names of big folders: the aliases of N long host names, and a path
// resolved through such a folder by an alias, against one resolved by a
// plain name in other capitals (the cost every lookup had before aliases).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "dos/drives/short_names.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

std::string LongName(int i) {
  return "Long document number " + std::to_string(i) + ".text";
}

std::vector<std::string> LongNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(LongName(i));
  return names;
}

void BM_AliasesOfAFolder(benchmark::State& state) {
  const std::vector<std::string> names = LongNames(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DosNamesOf(names));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AliasesOfAFolder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A drive C: whose root holds `count` files, named by `name`.
class BigFolder {
 public:
  BigFolder(int count, std::string (*name)(int)) {
    std::string pattern = (fs::temp_directory_path() / "zebbench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    for (int i = 0; i < count; ++i) std::ofstream(folder_ / name(i)) << "x";
    drives_.Map('C', folder_);
  }
  ~BigFolder() { fs::remove_all(folder_); }
  BigFolder(const BigFolder&) = delete;
  BigFolder& operator=(const BigFolder&) = delete;

  const DosDrives& drives() const { return drives_; }

 private:
  fs::path folder_;
  DosDrives drives_;
};

void BM_ResolveByAlias(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const BigFolder folder(count, LongName);
  const std::vector<DosName> names = DosNamesOf(LongNames(count));
  const std::string alias = "C:\\" + names.back().dos;
  for (auto _ : state) benchmark::DoNotOptimize(folder.drives().Resolve(alias, PathUse::Existing));
}
BENCHMARK(BM_ResolveByAlias)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

std::string LowerName(int i) {
  return "f" + std::to_string(i) + ".txt";
}

void BM_ResolveInOtherCapitals(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const BigFolder folder(count, LowerName);
  const std::string path = "C:\\F" + std::to_string(count - 1) + ".TXT";
  for (auto _ : state) benchmark::DoNotOptimize(folder.drives().Resolve(path, PathUse::Existing));
}
BENCHMARK(BM_ResolveInOtherCapitals)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeb
