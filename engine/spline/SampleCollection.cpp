/*
 * Answers position and distance queries from stored samples. Evaluate and Travel take spline
 * percents and clamp them to the clip range, while UnclipPercent and ClipPercent convert from and
 * to percents of that range. The clip ends may be in reverse order.
 */
#include "engine/spline/SampleCollection.h"

#include <algorithm>

namespace vessa {

double SampleCollection::UnclipPercent(double percent) const {
    if (percent <= 0.0) return Spline::Clamp01(clipFrom);
    if (percent >= 1.0) return Spline::Clamp01(clipTo);
    return Spline::Clamp01(clipFrom + (clipTo - clipFrom) * percent);
}

// With a clip from 0.25 to 0.75, 0.625 gives 0.75. An empty range returns 0 instead of dividing by
// zero.
double SampleCollection::ClipPercent(double percent) const {
    if (samples.empty() || clipTo == clipFrom) return 0.0;
    return Spline::Clamp01((percent - clipFrom) / (clipTo - clipFrom));
}

void SampleCollection::Evaluate(double percent, SplineSample& result) const {
    if (samples.empty()) {
        result = SplineSample{};
        result.percent = Spline::Clamp01(percent);
        return;
    }
    double lo = std::min(clipFrom, clipTo), hi = std::max(clipFrom, clipTo);
    percent = std::clamp(Spline::Clamp01(percent), lo, hi);
    // The binary search needs samples in ascending percent; it finds the first one at or after
    // `percent`, and the one before it completes the pair.
    auto it = std::lower_bound(samples.begin(), samples.end(), percent,
                               [](const SplineSample& s, double p) { return s.percent < p; });
    if (it == samples.begin()) {
        result = samples.front();
    } else if (it == samples.end()) {
        result = samples.back();
    } else {
        const SplineSample& b = *it;
        const SplineSample& a = *(it - 1);
        double span = b.percent - a.percent;
        SplineSample::Lerp(a, b, span > 0 ? (percent - a.percent) / span : 0.0, result);
    }
    result.percent = percent;
}

Vector3 SampleCollection::EvaluatePosition(double percent) const {
    SplineSample s;
    Evaluate(percent, s);
    return s.position;
}

double SampleCollection::Travel(double start, double distance, Spline::Direction direction, double& moved) const {
    moved = 0.0;
    double lo = std::min(clipFrom, clipTo), hi = std::max(clipFrom, clipTo);
    start = std::clamp(Spline::Clamp01(start), lo, hi);
    if (length <= 0.0 || distance == 0.0) return start;
    double p = start + static_cast<int>(direction) * distance / length;
    p = std::clamp(p, lo, hi);
    // Measured after clamping: from 0.5 with a clip end at 0.6 and length 200, a distance of 50
    // moves only 20.
    moved = std::abs(p - start) * length;
    return p;
}

double SampleCollection::CalculateLength(double from, double to) const {
    return std::abs(Spline::Clamp01(to) - Spline::Clamp01(from)) * length;
}

}  // namespace vessa
