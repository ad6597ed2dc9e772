/*
 * Builds a place's English ordinal from its last digits, with the number in a size tag.
 */
#include "game/screens/RankFormat.h"

namespace Harrowdale::UI {

std::string RankFormat::GetRankFormatSuffix(int number) {
    if (number < 0) return "th";
    int tens = number % 100;
    // 112 leaves 12 and gets "th"; 122 leaves 22 and gets "nd".
    if (tens >= 11 && tens <= 13) return "th";
    switch (number % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

std::string RankFormat::RankText(int number) {
    std::string text = "<size=100>";
    text += std::to_string(number);
    text += "</size>";
    text += GetRankFormatSuffix(number);
    return text;
}

}  // namespace Harrowdale::UI
