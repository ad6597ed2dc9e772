#pragma once
// The English ordinal suffix of a place: 1 "st", 2 "nd", 3 "rd", 11 to 13 "th".
#include <string>

namespace Harrowdale::UI {

class RankFormat {
public:
    static std::string GetRankFormatSuffix(int number);
    // The place as the race HUD shows it: the number large, then its suffix.
    static std::string RankText(int number);
};

}  // namespace Harrowdale::UI
