#pragma once
// MD5 digests as 32 lower-case hexadecimal digits (OpenSSL), for cache names and file matching.
#include <string>
#include <string_view>

namespace Ostra {

std::string Md5Hex(std::string_view bytes);
// The digest of a whole file; throws vessa::IOError when it cannot be read.
std::string Md5OfFile(const std::string& path);

}  // namespace Ostra
