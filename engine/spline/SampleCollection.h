#pragma once
// A copy of a spline's samples, evaluated and travelled without the spline: percents between
// samples are interpolated, distances are arc length (percent x the spline's length at the fill).
// An optional clip range maps the collection's own percents (0..1) onto [clipFrom, clipTo].
#include <vector>

#include "engine/spline/Spline.h"

namespace vessa {

class SampleCollection {
public:
    std::vector<SplineSample> samples;  // ascending percent
    double length = 0.0;               // of the whole spline when filled
    double clipFrom = 0.0, clipTo = 1.0;

    size_t Count() const { return samples.size(); }
    void Clear() { samples.clear(); length = 0.0; }

    // Spline percent of a percent relative to the clip range, and back (both clamped).
    double UnclipPercent(double percent) const;
    double ClipPercent(double percent) const;

    // Interpolates the sample at a spline percent (clamped to the clip range).
    void Evaluate(double percent, SplineSample& result) const;
    Vector3 EvaluatePosition(double percent) const;
    // Percent reached by travelling `distance` from `start` (spline percents) within the clip
    // range; `moved` gets the distance actually covered.
    double Travel(double start, double distance, Spline::Direction direction, double& moved) const;
    double Travel(double start, double distance, Spline::Direction direction) const {
        double moved;
        return Travel(start, distance, direction, moved);
    }
    double CalculateLength(double from = 0.0, double to = 1.0) const;
};

}  // namespace vessa
