/*
 * Computes digests with OpenSSL in one call and spells them as text; the file variant reads the
 * whole file into memory first.
 */
#include "sdk/backends/common/Md5.h"

#include <openssl/evp.h>

#include "engine/storage/Storage.h"

namespace Ostra {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // The high four bits come first, so byte 0x3f becomes "3f" and the 16 digest bytes give 32
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string Md5OfFile(const std::string& path) {
    auto bytes = vessa::File::ReadAllBytes(path);
    return Md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Ostra
