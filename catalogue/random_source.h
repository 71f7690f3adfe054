#pragma once

#include <cstdint>
#include <functional>

namespace catalogue {

// Yields a value u with 0 <= u < 1. Compositions that need chance draw through this, so
// that tests can fix what they get.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double draw() = 0;
};

// Seeds a fresh generator from the clock at every draw, so each draw stands on its own.
class ClockSeededRandom final : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;

    ClockSeededRandom();  // the system clock, in nanoseconds
    explicit ClockSeededRandom(Clock clock);

    double draw() override;

private:
    Clock clock_;
};

}  // namespace catalogue
