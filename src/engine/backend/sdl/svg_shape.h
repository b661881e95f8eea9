// The size an SVG picture declares in its root element, read without rasterising it.
#pragma once

#include <optional>
#include <string_view>

namespace engine::sdl {

struct SvgShape {
    float width = 0, height = 0;  // in pixels, both above zero
};

// From the root <svg> element's width, height and viewBox, the way the rasteriser sizes it: width
// and height in px (or pt, pc, mm, cm, in at 96 per inch); a missing or relative (%, em) one comes
// from the viewBox, keeping its proportions. Nothing when the text has no <svg> root element or
// declares no usable size.
std::optional<SvgShape> svgShape(std::string_view svg);

}  // namespace engine::sdl
