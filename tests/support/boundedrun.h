// RunBounded runs a piece of test work in a forked child that may add only a
// bounded amount to the address space it starts with and must end within a
// time limit, so work that believes a hostile size or freezes on a hostile
// shape fails its case instead of taking the machine's memory or the whole
// test run's time. The bound is relative to what the child starts with, so
// it means the same with and without a sanitizer's reserved shadow memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vbl::test {

inline constexpr uint64_t kDefaultAddressBudget = uint64_t(512) << 20;
inline constexpr unsigned kDefaultSecondsPerCase = 20;

struct BoundedResult {
  bool finished = false;  // exited by itself, status 0, within the time limit
  std::string report;     // what the work returned, then how the child ended
                          // when it did not exit by itself
};

// Runs `work` in the child and returns what it returned. An escaping
// std::bad_alloc is reported as "escaped: std::bad_alloc"; any other way of
// ending (a signal, the time limit) leaves `finished` false.
BoundedResult RunBounded(const std::function<std::string()>& work, uint64_t addressBudget = kDefaultAddressBudget,
                         unsigned seconds = kDefaultSecondsPerCase);

}  // namespace vbl::test
