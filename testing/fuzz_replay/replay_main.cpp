// The replay driver of every fuzz target: runs the target's
// LLVMFuzzerTestOneInput once on each seed, as libFuzzer runs one input, so
// that a test build compiles each target and its seeds are replayed under
// the build's sanitizers.
//
//   <target>_replay PATH...
//
// A PATH that is a folder stands for the regular files in it (not those in
// its sub-folders), in the order of their names. Each seed is handed over in
// a buffer of exactly its size, so that a read past its end is reported.
// Exits 0 when every seed ran; 1 when a path cannot be read, when the target
// returns a value libFuzzer does not take, or when there was no seed at all
// (a seed folder moved or emptied must not pass unseen). A broken property or
// a sanitizer report ends the program as it would end the fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace testing_fuzz_replay {
namespace {

namespace fs = std::filesystem;

// The seed files `path` stands for, or nothing when it cannot be listed.
std::optional<std::vector<fs::path>> SeedFiles(const fs::path& path) {
  std::error_code error;
  if (!fs::is_directory(path, error))
    return fs::is_regular_file(path, error) ? std::optional(std::vector{path}) : std::nullopt;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error))
      files.push_back(it->path());
  }
  if (error)
    return std::nullopt;
  std::sort(files.begin(), files.end());
  return files;
}

// Runs the target on the bytes of `seed`; false when they cannot be read or
// the target answers other than 0 or -1, the two answers libFuzzer takes.
bool Replay(const fs::path& seed) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(seed, error);
  std::ifstream in(seed, std::ios::binary);
  // A buffer of its own, of exactly the seed's size (a non-null one for an
  // empty seed too, as libFuzzer hands over).
  const auto data = std::make_unique_for_overwrite<std::uint8_t[]>(error ? 0 : size);
  if (error || !in ||
      !in.read(reinterpret_cast<char*>(data.get()), static_cast<std::streamsize>(size))) {
    std::fprintf(stderr, "%s: cannot be read\n", seed.c_str());
    return false;
  }
  std::printf("%s (%ju bytes)\n", seed.c_str(), size);
  std::fflush(stdout);  // named before a report that ends the program
  const int answer = LLVMFuzzerTestOneInput(data.get(), static_cast<std::size_t>(size));
  if (answer != 0 && answer != -1) {
    std::fprintf(stderr, "%s: the target answered %d\n", seed.c_str(), answer);
    return false;
  }
  return true;
}

int Main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SEED-FILE-OR-FOLDER...\n", argv[0]);
    return 2;
  }
  std::size_t replayed = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::optional<std::vector<fs::path>> seeds = SeedFiles(argv[i]);
    if (!seeds) {
      std::fprintf(stderr, "%s: no such seed file or folder\n", argv[i]);
      ok = false;
      continue;
    }
    for (const fs::path& seed : *seeds) {
      ok = Replay(seed) && ok;
      ++replayed;
    }
  }
  if (replayed == 0) {
    std::fprintf(stderr, "no seed to replay\n");
    return 1;
  }
  std::printf("%zu seeds replayed\n", replayed);
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace testing_fuzz_replay

int main(int argc, char** argv) {
  return testing_fuzz_replay::Main(argc, argv);
}
