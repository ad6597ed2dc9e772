#include "game/screens/RankFormat.h"

namespace Harrowdale::UI {

std::string RankFormat::GetRankFormatSuffix(int number) {
    if (number < 0) return "th";
    int tens = number % 100;
    if (tens >= 11 && tens <= 13) return "th";
    switch (number % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

}  // namespace Harrowdale::UI
