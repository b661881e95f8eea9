// Escaping of outside text for log lines.
#include "engine/platform/log_quote.h"

namespace engine {

std::string quotedForLog(const std::string& text, std::size_t maxBytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    // The limit counts input bytes, so escapes can make the result longer than maxBytes.
    const std::size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so UTF-8 bytes from 0x80 up are copied as they are; as negative chars they
        // would pass the test for control bytes.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            // A newline (0x0A) becomes \x0A: the high four bits pick '0', the low four 'A'.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    out += '"';
    return out;
}

}  // namespace engine
