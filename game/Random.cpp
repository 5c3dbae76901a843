// The production random generator: one std::mt19937_64 for the whole program.
#include "game/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace clickmonger {

namespace {

class ClockSeededSource final : public RandomSource {
  public:
    // 53 random bits scaled by 2^-53: never 1.0, unlike some uniform_real_distribution builds.
    double next() override { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }
    void reseed() override
    {
        engine.seed(std::chrono::steady_clock::now().time_since_epoch().count() ^
                    std::chrono::system_clock::now().time_since_epoch().count());
    }

  private:
    std::mt19937_64 engine{std::random_device{}()};
};

ClockSeededSource production;
RandomSource* currentSource = &production;

} // namespace

double Rnd()
{
    return currentSource->next();
}

int Draw(double n)
{
    return static_cast<int>(std::floor(Rnd() * n));
}

void Randomize()
{
    currentSource->reseed();
}

void SetRandomSource(RandomSource* source)
{
    currentSource = source ? source : &production;
}

} // namespace clickmonger
