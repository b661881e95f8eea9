// A frame's draw list as stable text, and the 64-bit FNV-1a hash that golden replays compare.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"

namespace golden {

// One line for the background, then one line per item in draw order: its kind and everything that
// decides its pixels (picture, text, font, place, turn, scale, size, pivot, colours, width, sorting
// order). Numbers are written in thousandths, which is finer than a pixel and coarser than float
// noise; -0 is written as 0. Object names are not drawn, so they are left out unless `withNames`
// asks for them (as a trailing "# name", for a developer reading the text).
std::string frameText(const engine::DrawList& list, bool withNames = false);

std::uint64_t fnv1a64(std::string_view bytes);
// Sixteen lower-case hex digits.
std::string hex64(std::uint64_t value);

// The hash golden replays keep for a frame: of its text without names.
inline std::uint64_t frameHash(const engine::DrawList& list) { return fnv1a64(frameText(list)); }

}  // namespace golden
