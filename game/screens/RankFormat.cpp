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

const std::string& RankText::For(int32_t rank) {
    if (rank != rank_ || text_.empty()) {
        text_.assign("<size=100>");
        text_ += std::to_string(rank);
        text_ += "</size>";
        text_ += RankFormat::GetRankFormatSuffix(rank);
        rank_ = rank;
    }
    return text_;
}

}  // namespace Harrowdale::UI
