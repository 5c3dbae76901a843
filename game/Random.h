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
// Reseed the generator from the clock.
void Randomize();

// Replaces the generator; nullptr brings back the real one.
void SetRandomSource(RandomSource* source);

} // namespace clickmonger
