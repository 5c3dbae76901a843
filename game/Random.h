// The random generator of the game: uniform reals in [0, 1) and reseeding from the clock.
// Tests replace the source with a scripted sequence.
#pragma once

namespace clickmonger {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
    virtual void reseed() = 0;
};

// A uniform real r with 0 <= r < 1.
double Rnd();
// floor(r * n): a whole number from 0 up to below n. Callers add their base to the result, not
// to r * n, which could round up to the next whole number when r is just below 1.
int Draw(double n);
// Reseed the generator from the clock.
void Randomize();

// Replaces the generator; nullptr brings back the real one.
void SetRandomSource(RandomSource* source);

} // namespace clickmonger
