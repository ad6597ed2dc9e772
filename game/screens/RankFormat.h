#pragma once
// The English ordinal suffix of a place: 1 "st", 2 "nd", 3 "rd", 11 to 13 "th".
#include <cstdint>
#include <string>

namespace Harrowdale::UI {

class RankFormat {
public:
    static std::string GetRankFormatSuffix(int number);
};

// The HUD's text of a place ("<size=100>2</size>nd"), kept: the place arrives every frame and is
// mostly unchanged, so the text is built again only for a new place.
class RankText {
public:
    const std::string& For(int32_t rank);

private:
    std::string text_;
    int32_t rank_ = 0;
};

}  // namespace Harrowdale::UI
