// Expands patterns into tracks and checks the arrangement against the meter and the loop.
#include "synth/arrangement.h"

#include <cmath>
#include <map>

#include "synth/statement.h"
#include "synth/synth_error.h"

namespace synth {

namespace {

// Turns parsed patterns and track definitions into absolute-beat note lists, appended to the
// description as tracks. Patterns are checked and indexed first, then instruments, because the
// track pass looks both up by name. Each track is walked item by item with a running position in
// beats, which notes and patterns advance and bar checks only test. The first problem found throws
// a SynthError carrying the file name and, where one applies, the source line.
constexpr double kBeatTolerance = 1e-6;

bool onBar(double beat, int beatsPerBar) {
    // A beat that rounding has left just short of a bar gives a remainder near beatsPerBar, not
    // near 0, so both ends count: in 4/4, 7.9999999 leaves 3.9999999 and still passes as beat 8.
    const double within = std::fmod(beat, static_cast<double>(beatsPerBar));
    return within < kBeatTolerance || within > beatsPerBar - kBeatTolerance;
}

std::string barLineMessage(double beat, int beatsPerBar, const std::string& where) {
    return "bar line in " + where + " falls at beat " + formatNumber(beat) + ", which is not the start of a bar of " +
           std::to_string(beatsPerBar) + " beats";
}

}  // namespace

void arrange(Description& description, const std::vector<PatternDefinition>& patterns,
             const std::vector<TrackDefinition>& tracks) {
    const std::string& file = description.fileName;
    std::map<std::string, const PatternDefinition*> patternsByName;
    for (const auto& pattern : patterns) {
        // These beats count from the pattern's own start, so a pattern is tested as if it began on
        // a bar, even when no track plays it.
        for (const auto& check : pattern.barChecks) {
            if (!onBar(check.beat, description.beatsPerBar))
                throw SynthError(file, check.line,
                                 barLineMessage(check.beat, description.beatsPerBar, "pattern '" + pattern.name + "'"));
        }
        // The map points into the caller's vector, which must stay unchanged during the call. When
        // two patterns share a name, the later one wins.
        patternsByName[pattern.name] = &pattern;
    }

    std::map<std::string, std::size_t> instrumentsByName;
    for (std::size_t i = 0; i < description.instruments.size(); ++i)
        instrumentsByName[description.instruments[i].name] = i;

    for (const auto& definition : tracks) {
        const auto instrument = instrumentsByName.find(definition.instrument);
        if (instrument == instrumentsByName.end())
            throw SynthError(file, definition.line,
                             "track '" + definition.name + "' plays unknown instrument '" + definition.instrument +
                                 "'");
        Track track;
        track.name = definition.name;
        track.instrument = instrument->second;
        track.line = definition.line;
        double position = 0.0;
        const auto place = [&](const NoteEvent& note, double offset, double transpose) {
            // A rest has no pitches and adds no note; the caller still advances the position by
            // its length, which leaves the gap.
            if (note.pitches.empty()) return;
            // Works on a copy, since the same pattern note is placed again on each repeat and must
            // keep its own beat and pitches.
            NoteEvent placed = note;
            placed.beat = offset + note.beat;
            for (auto& pitch : placed.pitches) {
                pitch += transpose;
                // Tested after transposing, so a pattern can be valid as written and fail here:
                // pitch 130 moved up 7 gives 137.
                if (pitch < 0.0 || pitch > 135.0)
                    throw SynthError(file, note.line,
                                     "note at beat " + formatNumber(placed.beat) + " of track '" + track.name +
                                         "' is out of range after transposing by " + formatNumber(transpose));
            }
            track.notes.push_back(placed);
        };
        for (const auto& item : definition.items) {
            switch (item.kind) {
                case TrackItem::Kind::BarCheck:
                    if (!onBar(position, description.beatsPerBar))
                        throw SynthError(file, item.line,
                                         barLineMessage(position, description.beatsPerBar,
                                                        "track '" + track.name + "'"));
                    break;
                case TrackItem::Kind::Note:
                    place(item.note, position, 0.0);
                    position += item.note.lengthBeats;
                    break;
                case TrackItem::Kind::Pattern: {
                    const auto found = patternsByName.find(item.pattern);
                    if (found == patternsByName.end())
                        throw SynthError(file, item.line,
                                         "track '" + track.name + "' plays unknown pattern '" + item.pattern + "'");
                    // Each pass starts where the last one ended. A 4-beat pattern played twice
                    // from beat 0 puts its note at beat 1 on beats 1 and 5 and leaves the position
                    // at 8. A repeat of 0 adds nothing.
                    for (int r = 0; r < item.repeat; ++r) {
                        for (const auto& note : found->second->notes) place(note, position, item.transpose);
                        position += found->second->lengthBeats;
                    }
                    break;
                }
            }
        }
        // A track may end before the loop does, but not after it: 4 bars of 4 beats allow 16. The
        // tolerance absorbs rounding from summing fractional lengths.
        if (description.isLoop() && position > description.loopBeats() + kBeatTolerance)
            throw SynthError(file, definition.line,
                             "track '" + track.name + "' lasts " + formatNumber(position) + " beats but the loop is " +
                                 formatNumber(description.loopBeats()) + " beats (" +
                                 formatNumber(description.loopBars) + " bars)");
        description.tracks.push_back(std::move(track));
    }

    bool anyNote = false;
    // Looks at placed notes, not at items, so tracks made only of rests count as empty.
    for (const auto& track : description.tracks) anyNote = anyNote || !track.notes.empty();
    if (!anyNote) throw SynthError(file, 0, "nothing to play: no track has a note");
}

}  // namespace synth
