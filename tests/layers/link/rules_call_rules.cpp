// The same way of calling, declared by hand, of a function of the rules themselves: it links.
#include <cstdint>

namespace board {
enum class ColorType : std::int32_t;
const char* colorName(ColorType color);
}  // namespace board

int main(int argc, char**) { return board::colorName(static_cast<board::ColorType>(argc))[0] == '?' ? 1 : 0; }
