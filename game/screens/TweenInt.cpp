/*
 * Shows 12500 as "12,500" when CurrencyStyle is set and as "12500" otherwise.
 */
#include "game/screens/TweenInt.h"

#include <string>

#include "game/services/StringExtension.h"

namespace Harrowdale {

void TweenInt::Write(int value) {
    if (Text) Text->SetText(CurrencyStyle ? IntExtension::ToCurrencyString(value) : std::to_string(value));
}

}  // namespace Harrowdale
