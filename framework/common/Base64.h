#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brindle {

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Standard alphabet with '=' padding; white space is skipped. Bad input throws FormatException.
std::string Base64Decode(std::string_view text);
std::string Base64Encode(std::string_view bytes);

}  // namespace Brindle
