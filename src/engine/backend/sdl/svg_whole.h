// Whether an SVG picture's text is whole: every element closed in order, nothing cut off.
#pragma once

#include <string>
#include <string_view>

namespace engine::sdl {

// Empty when the text's elements nest and close properly (comments, declarations, CDATA and
// processing instructions skipped); else what is wrong, e.g. "<g> is never closed (the file is cut
// short?)". The rasteriser would draw such a file in part, silently.
std::string svgFault(std::string_view svg);

}  // namespace engine::sdl
