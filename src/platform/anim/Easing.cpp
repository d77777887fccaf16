#include "platform/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
// Overshoot of the back curves: the curve dips about 10 % below its start.
constexpr double kBackOvershoot = 1.70158;
constexpr double kBackOvershootInOut = kBackOvershoot * 1.525;
// Period of the elastic curves, as a fraction of the whole progress.
constexpr double kElasticPeriod = 0.3;

double power(double t, int exponent) {
    double result = 1.0;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

// In-out from an in curve: the in curve on the first half, its mirror on the second.
template <class In>
double inOut(In in, double t) {
    return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0;
}

double inPower(double t, int exponent) {
    return power(t, exponent);
}
double outPower(double t, int exponent) {
    return 1.0 - power(1.0 - t, exponent);
}

double inSine(double t) {
    return 1.0 - std::cos(t * kPi / 2.0);
}
double inExpo(double t) {
    return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
}
double inCirc(double t) {
    return 1.0 - std::sqrt(1.0 - t * t);
}
double inBack(double t, double s) {
    return t * t * ((s + 1.0) * t - s);
}

double outBounce(double t) {
    // Four falling parabolas, each bounce a quarter as high as the one before.
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double inBounce(double t) {
    return 1.0 - outBounce(1.0 - t);
}

double inElastic(double t) {
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    const double shift = kElasticPeriod / 4.0;
    return -std::pow(2.0, 10.0 * (t - 1.0)) *
           std::sin((t - 1.0 - shift) * 2.0 * kPi / kElasticPeriod);
}

// A damped oscillation around the target that starts at 0 and is pinned to 1 at the end:
// 1 - cos(w t) e^(-k t) (1 - t). About 1.75 swings, the first overshooting by about 23 %.
double spring(double t) {
    constexpr double angular = 3.5 * kPi;
    constexpr double damping = 4.0;
    return 1.0 - std::cos(angular * t) * std::exp(-damping * t) * (1.0 - t);
}

}  // namespace

std::optional<EaseType> easeTypeFromInt(std::int32_t value) {
    if (value < 0 || value >= kEaseTypeCount) return std::nullopt;
    return static_cast<EaseType>(value);
}

double easeUnit(EaseType kind, double t) {
    if (!(t > 0.0)) return 0.0;  // also NaN
    if (t >= 1.0) return 1.0;
    switch (kind) {
        case EaseType::EaseInQuad:
            return inPower(t, 2);
        case EaseType::EaseOutQuad:
            return outPower(t, 2);
        case EaseType::EaseInOutQuad:
            return inOut([](double x) { return inPower(x, 2); }, t);
        case EaseType::EaseInCubic:
            return inPower(t, 3);
        case EaseType::EaseOutCubic:
            return outPower(t, 3);
        case EaseType::EaseInOutCubic:
            return inOut([](double x) { return inPower(x, 3); }, t);
        case EaseType::EaseInQuart:
            return inPower(t, 4);
        case EaseType::EaseOutQuart:
            return outPower(t, 4);
        case EaseType::EaseInOutQuart:
            return inOut([](double x) { return inPower(x, 4); }, t);
        case EaseType::EaseInQuint:
            return inPower(t, 5);
        case EaseType::EaseOutQuint:
            return outPower(t, 5);
        case EaseType::EaseInOutQuint:
            return inOut([](double x) { return inPower(x, 5); }, t);
        case EaseType::EaseInSine:
            return inSine(t);
        case EaseType::EaseOutSine:
            return 1.0 - inSine(1.0 - t);
        case EaseType::EaseInOutSine:
            return inOut(inSine, t);
        case EaseType::EaseInExpo:
            return inExpo(t);
        case EaseType::EaseOutExpo:
            return 1.0 - inExpo(1.0 - t);
        case EaseType::EaseInOutExpo:
            return inOut(inExpo, t);
        case EaseType::EaseInCirc:
            return inCirc(t);
        case EaseType::EaseOutCirc:
            return 1.0 - inCirc(1.0 - t);
        case EaseType::EaseInOutCirc:
            return inOut(inCirc, t);
        case EaseType::Linear:
            return t;
        case EaseType::Spring:
            return spring(t);
        case EaseType::EaseInBounce:
            return inBounce(t);
        case EaseType::EaseOutBounce:
            return outBounce(t);
        case EaseType::EaseInOutBounce:
            return inOut(inBounce, t);
        case EaseType::EaseInBack:
            return inBack(t, kBackOvershoot);
        case EaseType::EaseOutBack:
            return 1.0 - inBack(1.0 - t, kBackOvershoot);
        case EaseType::EaseInOutBack:
            return inOut([](double x) { return inBack(x, kBackOvershootInOut); }, t);
        case EaseType::EaseInElastic:
            return inElastic(t);
        case EaseType::EaseOutElastic:
            return 1.0 - inElastic(1.0 - t);
        case EaseType::EaseInOutElastic:
            return inOut(inElastic, t);
    }
    return t;  // a value cast from bad data: behave as linear
}

float ease(EaseType kind, float from, float to, float t) {
    if (!(t > 0.0f)) return from;
    if (t >= 1.0f) return to;
    const double from64 = from;
    return static_cast<float>(from64 + (static_cast<double>(to) - from64) * easeUnit(kind, t));
}

}  // namespace engine
