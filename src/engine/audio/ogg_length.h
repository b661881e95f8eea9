// The length of an Ogg Vorbis clip read from its pages, without decoding it.
#pragma once

#include <string_view>

namespace engine {

// Seconds from the last page's sample position and the first header's sample rate; 0 when the
// bytes are no Ogg Vorbis stream (or a cut-off one without a finished page).
double oggVorbisSeconds(std::string_view bytes);

}  // namespace engine
