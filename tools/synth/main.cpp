// moonshift-synth: renders one sound description into an Ogg Vorbis clip.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/platform/log.h"
#include "synth/mastering.h"
#include "synth/ogg_encoder.h"
#include "synth/parser.h"
#include "synth/renderer.h"
#include "synth/synth_error.h"
#include "synth/values.h"

namespace {

// Reads the command line, then loads a description, renders it, encodes the clip and prints a
// one-line summary unless told to be quiet. The steps run in that order, each using the result of
// the one before, and report failure by throwing. The exit code is 0 on success, 1 when a step
// throws and 2 when the command line is wrong.
int usage() {
    engine::log("usage: moonshift-synth [--quiet] DESCRIPTION OUTPUT.ogg");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool quiet = false;
    std::string input, output;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // The flag may stand anywhere among the arguments. Any other word starting with two
        // dashes, or a third path, ends in the usage text.
        if (argument == "--quiet") quiet = true;
        else if (argument.rfind("--", 0) == 0 || !output.empty()) return usage();
        else if (input.empty()) input = argument;
        else output = argument;
    }
    if (input.empty() || output.empty()) return usage();

    try {
        const synth::Description description = synth::loadDescription(input);
        synth::RenderReport report;
        const synth::AudioClip clip = synth::render(description, &report);
        synth::OggOptions options;
        options.quality = description.quality;
        // The title is the file name without folder or extension: out/theme.ogg gives theme.
        options.title = std::filesystem::path(output).stem().string();
        options.loop = description.isLoop();
        synth::writeOgg(clip, output, options);
        if (!quiet) {
            char line[256];
            // A very long file name is cut to fit the buffer. The peak is measured on the rendered
            // clip, not on the encoded file.
            std::snprintf(line, sizeof line, "%s: %.2f s %s, %zu voices, peak %.1f dBFS%s",
                          std::filesystem::path(output).filename().string().c_str(), clip.seconds(),
                          clip.channels.size() == 1 ? "mono" : "stereo", report.voices,
                          synth::gainToDecibels(synth::peakOf(clip)), description.isLoop() ? ", loops" : "");
            std::puts(line);
        }
        return 0;
    } catch (const synth::SynthError& error) {
        engine::log(error.what());
    } catch (const std::exception& error) {
        // Other exceptions do not know which description was being processed, so its path is put
        // in front.
        engine::log(input + ": " + error.what());
    }
    return 1;
}
