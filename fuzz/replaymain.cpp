// Replays a seed corpus through a fuzz target without libFuzzer: every file
// named on the command line (or found in a named directory), every prefix of
// it, and a fixed sequence of byte mutations of it, so truncated and damaged
// inputs run under the sanitizers on every test run.
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int kMutationsPerSeed = 300;

void Run(const std::string& input) {
  // A copy of exactly the input's size, so reading past it is caught.
  std::vector<uint8_t> bytes(input.begin(), input.end());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

void Replay(const std::string& seed, std::mt19937& random) {
  Run(seed);
  for (size_t length = 0; length < seed.size(); ++length) Run(seed.substr(0, length));
  if (seed.empty()) return;
  static const char kInteresting[] = {'{', '}', '\\', '\'', ' ', '0', '9', '-', ';', '\0', '\xA0'};
  for (int i = 0; i < kMutationsPerSeed; ++i) {
    std::string mutant = seed;
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits && !mutant.empty(); ++e) {
      const size_t at = random() % mutant.size();
      switch (random() % 4) {
        case 0:
          mutant[at] = char(random());
          break;
        case 1:
          mutant[at] = kInteresting[random() % sizeof kInteresting];
          break;
        case 2:
          mutant.erase(at, 1 + random() % 8);
          break;
        default:
          mutant.insert(at, mutant.substr(random() % mutant.size(), 1 + random() % 16));
      }
    }
    Run(mutant);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "no seed files given\n");
    return 1;
  }
  std::mt19937 random(20261218);
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Replay(seed, random);
  }
  std::printf("replayed %zu seed files\n", files.size());
  return 0;
}
