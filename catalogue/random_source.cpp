/*
 * Turns one clock reading into a uniform double through a newly seeded engine, keeping nothing
 * between draws but the clock.
 */
#include "random_source.h"

#include <chrono>
#include <random>
#include <utility>

namespace catalogue {

ClockSeededRandom::ClockSeededRandom()
    : ClockSeededRandom([] {
          const auto now = std::chrono::system_clock::now().time_since_epoch();
          return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
      })
{
}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) {}

double ClockSeededRandom::draw()
{
    // Equal readings give equal draws, so a fixed clock makes the result repeatable.
    const std::uint64_t seed = clock_();
    // seed_seq keeps only 32 bits per element, so the reading goes in as two halves.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    std::mt19937_64 generator(seq);
    // 53 random bits give a double in [0, 1) that can never round up to 1.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

}  // namespace catalogue
