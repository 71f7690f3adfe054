#pragma once

// A random source that gives the tests the draw they ask for.

#include "random_source.h"

namespace testing_support {

// Gives one value at every draw and counts the draws.
class FixedRandom final : public catalogue::RandomSource {
public:
    // A value exactly as given, an end of [0, 1) for example.
    struct Exactly {
        double u;
    };

    // The image number n: the middle of its draw interval [n/1000, (n+1)/1000), away from any
    // rounding.
    explicit FixedRandom(int imageNumber) : u_(middleOf(imageNumber)) {}
    explicit FixedRandom(Exactly value) : u_(value.u) {}

    void set(int imageNumber) { u_ = middleOf(imageNumber); }
    double draw() override
    {
        ++draws;
        return u_;
    }

    int draws = 0;

private:
    static double middleOf(int imageNumber) { return (imageNumber + 0.5) / 1000.0; }

    double u_;
};

}  // namespace testing_support
