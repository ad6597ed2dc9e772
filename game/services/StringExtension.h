#pragma once
// Small helpers used across the game: localized texts, thousands-separated numbers, transform
// reset, angles and Bezier points.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/SystemClock.h"
#include "framework/localize/Localize.h"

namespace vessa {
class Transform;
}

namespace Harrowdale {

class StringExtension {
public:
    static const std::string& GetLocalizeValue(const std::string& key) { return BrindleLocalize::Localize::Get(key); }
    static std::string GetLocalizeValueFormat(const std::string& key, const std::vector<BrindleLocalize::FormatArg>& args) {
        return BrindleLocalize::Localize::GetFormat(key, args);
    }
};

class IntExtension {
public:
    // Thousands separated by ",": 1234567 -> "1,234,567", -1234 -> "-1,234".
    static std::string ToCurrencyString(int32_t n);

private:
    static inline std::string sb;
};

class TransformExtension {
public:
    // Zero local rotation and position, unit scale.
    static void ResetParams(vessa::Transform& transform);
    static void MoveFaraway(vessa::Transform&) {}
};

class BezierUtil {
public:
    static glm::vec3 Bezier2(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t);
    // n points at t = i/n, i = 1..n: the start point is left out and the last point is the end.
    static std::vector<glm::vec3> Bezier2Path(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, int n);
    static glm::vec3 CalculateQuadraticBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
        return Bezier2(p0, p1, p2, t);
    }
    static std::vector<glm::vec3> GetBeizerList(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, int n) {
        return Bezier2Path(start, control, end, n);
    }
    static glm::vec3 Bezier3(const glm::vec3& start, const glm::vec3& control1, const glm::vec3& control2,
                             const glm::vec3& end, float t);
};

}  // namespace Harrowdale

namespace Cobblewick {

class DateTimeExtension {
public:
    // Unix milliseconds of a date-time, read as local time unless it is UTC.
    static int64_t ToTimeStampMilliseconds(const vessa::DateTime& dateTime) { return dateTime.ToUnixMilliseconds(); }
    static int64_t ToTimeStampSeconds(const vessa::DateTime& dateTime) {
        int64_t ms = dateTime.ToUnixMilliseconds();
        return ms / 1000 - (ms % 1000 < 0);
    }
};

}  // namespace Cobblewick

namespace Project_Assets::Scripts::Utilis {

class HelperUtulis {
public:
    static float AngleTo180(float angle);
    static float AngleTo360(float angle);
    static bool TryPow(float value, int pow, float& result);
    static int Max(const std::vector<int>& values);
    static int MIn(const std::vector<int>& values);
    static float Max(const std::vector<float>& values);
    static float Min(const std::vector<float>& values);
};

}  // namespace Project_Assets::Scripts::Utilis
