// The description parser: top-level settings, instrument, pattern and track blocks.
#include "synth/parser.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "synth/arrangement.h"
#include "synth/note_words.h"
#include "synth/statement.h"
#include "synth/synth_error.h"
#include "synth/text_lines.h"
#include "synth/values.h"

namespace synth {

namespace {

// Reads a sound description line by line into a Description. Parser::run makes a Statement of each
// line and hands it on according to the open block: top-level lines set values or open a block,
// the others add to the instrument, pattern or track opened last. Patterns and tracks stay in the
// parser until arrange receives them, together with the Description, after the last line. An error
// ends the parse at once through an exception.
void readLayer(Statement& s, Instrument& instrument) {
    Layer layer;
    layer.wave = s.wave();
    // Options come in any order, and a repeated one overwrites the earlier value.
    while (!s.atEnd()) {
        const std::string key = s.word("an option");
        if (key == "ratio") layer.ratio = s.number("ratio", 0.001, 64.0);
        else if (key == "hz") layer.fixedHz = s.number("hz", 1.0, 20000.0);
        else if (key == "cents") layer.cents = s.number("cents", -2400.0, 2400.0);
        else if (key == "gain") layer.gainDb = s.number("gain", -96.0, 24.0);
        else if (key == "decay") layer.decaySeconds = s.number("decay", 0.001, 60.0);
        else if (key == "pan") layer.pan = s.number("pan", -1.0, 1.0);
        else s.fail("unknown osc option '" + key + "' (expected ratio, hz, cents, gain, decay or pan)");
    }
    instrument.layers.push_back(layer);
}

void readFilter(Statement& s, Instrument& instrument) {
    FilterSettings filter;
    filter.type = s.filterType();
    filter.from = s.cutoff("the cutoff");
    // Without '->' both ends are the same cutoff, so the filter stands still.
    filter.to = filter.from;
    while (!s.atEnd()) {
        const std::string key = s.word("an option");
        if (key == "->") {
            filter.to = s.cutoff("the target cutoff");
            // One end in hertz and one relative to the note would have no common unit to sweep
            // through.
            if (filter.to.relativeToNote != filter.from.relativeToNote)
                s.fail("'filter' sweeps between two cutoffs of different kinds; use hertz for both or 'x' for both");
            s.expect("over");
            filter.sweepSeconds = s.number("the sweep time", 0.001, 600.0);
        } else if (key == "q") {
            filter.q = s.number("q", 0.1, 30.0);
        } else {
            s.fail("unknown filter option '" + key + "' (expected '-> CUTOFF over SECONDS' or 'q Q')");
        }
    }
    instrument.filters.push_back(filter);
}

// Unlike top-level settings, a repeated statement is no error here: osc and filter add another
// entry, while the rest overwrite the values given before.
void readInstrumentStatement(Statement& s, Instrument& instrument) {
    const std::string& key = s.keyword();
    if (key == "osc") {
        readLayer(s, instrument);
    } else if (key == "env") {
        instrument.envelope.attack = s.number("the attack time", 0.0, 60.0);
        instrument.envelope.decay = s.number("the decay time", 0.0, 60.0);
        instrument.envelope.sustain = s.number("the sustain level", 0.0, 1.0);
        instrument.envelope.release = s.number("the release time", 0.0, 60.0);
    } else if (key == "filter") {
        readFilter(s, instrument);
    } else if (key == "pitch") {
        instrument.pitch.fromSemitones = s.number("the starting offset in semitones", -96.0, 96.0);
        s.expect("->");
        instrument.pitch.toSemitones = s.number("the final offset in semitones", -96.0, 96.0);
        s.expect("over");
        instrument.pitch.seconds = s.number("the sweep time", 0.001, 600.0);
    } else if (key == "vibrato") {
        instrument.vibrato.rateHz = s.number("the rate in hertz", 0.01, 40.0);
        instrument.vibrato.depthCents = s.number("the depth in cents", 0.0, 1200.0);
        if (s.accept("delay")) instrument.vibrato.delaySeconds = s.number("the delay", 0.0, 60.0);
    } else if (key == "tremolo") {
        instrument.tremolo.rateHz = s.number("the rate in hertz", 0.01, 40.0);
        instrument.tremolo.depth = s.number("the depth", 0.0, 1.0);
    } else if (key == "echo") {
        instrument.echo.time = s.duration("the delay time", 0.001, 8.0);
        // The limit below 1 lets the repeats die away; at 1 they would go on at full level.
        instrument.echo.feedback = s.number("the feedback", 0.0, 0.95);
        instrument.echo.mix = s.number("the mix", 0.0, 1.0);
    } else if (key == "gain") {
        instrument.gainDb = s.number("the gain in dB", -96.0, 24.0);
    } else if (key == "pan") {
        instrument.pan = s.number("the pan", -1.0, 1.0);
    } else if (key == "spread") {
        instrument.spread = s.number("the spread", 0.0, 1.0);
    } else if (key == "reverb") {
        instrument.reverbSend = s.number("the send", 0.0, 1.0);
    } else if (key == "humanize") {
        instrument.humanizeSeconds = s.number("the timing in seconds", 0.0, 0.1);
        instrument.humanizeVelocity = s.number("the velocity fraction", 0.0, 1.0);
    } else if (key == "strum") {
        instrument.strumSeconds = s.number("the strum time", 0.0, 1.0);
    } else {
        s.fail("unknown instrument statement '" + key +
               "' (expected osc, env, filter, pitch, vibrato, tremolo, echo, gain, pan, spread, reverb, humanize, " +
               "strum or end)");
    }
    s.finish();
}

// Reads the sequential words of a pattern or track body; the position advances with each note.
void readPatternLine(Statement& s, PatternDefinition& pattern) {
    // Only the first word of a line is tested for "grid", and a grid takes the whole rest of the
    // line, so notes cannot follow it there.
    if (s.keyword() == "grid") {
        std::vector<NoteEvent> notes;
        const double length = parseGrid(s, notes);
        for (auto& note : notes) {
            // parseGrid counts from beat 0, so in a grid that follows 4 beats of notes a hit at
            // 0.75 moves to 4.75.
            note.beat += pattern.lengthBeats;
            pattern.notes.push_back(note);
        }
        pattern.lengthBeats += length;
        return;
    }
    // Every word of the line, the first included, is a note or a bar line.
    const auto take = [&](const std::string& word) {
        if (word == "|") {
            // A bar line takes no time: it only records the beat reached so far and its source
            // line.
            pattern.barChecks.push_back({pattern.lengthBeats, s.lineNumber()});
            return;
        }
        if (!looksLikeNote(word))
            s.fail("pattern '" + pattern.name + "' expects notes such as C4:1 or _:1/2, or 'grid', got '" + word + "'");
        NoteEvent note = parseNoteWord(s, word);
        // "C4:1 _:1/2 E4:1/2" puts C4 at beat 0 and E4 at 1.5 and leaves lengthBeats at 2. The
        // position carries over to the next line of the same pattern.
        note.beat = pattern.lengthBeats;
        pattern.lengthBeats += note.lengthBeats;
        // A rest has moved the position but is not stored.
        if (!note.pitches.empty()) pattern.notes.push_back(note);
    };
    // The first word of the line is held apart as the keyword, so it has to be passed on by hand
    // before the loop.
    take(s.keyword());
    while (!s.atEnd()) take(s.word("a note"));
}

// Sorts a track word by its shape: bar line, then note or rest, then pattern. A word with ':' is
// taken as a note or rest, never as a pattern name. "verse^5*2" gives the pattern "verse",
// transposed by 5 and repeated 2 times.
TrackItem readTrackWord(const Statement& s, const std::string& word) {
    TrackItem item;
    item.line = s.lineNumber();
    if (word == "|") {
        item.kind = TrackItem::Kind::BarCheck;
        return item;
    }
    if (looksLikeNote(word)) {
        item.kind = TrackItem::Kind::Note;
        item.note = parseNoteWord(s, word);
        return item;
    }
    item.kind = TrackItem::Kind::Pattern;
    std::string name = word;
    // The part from '*' on is cut off first and read whole as the count, so a transposition has to
    // stand before the '*'.
    if (const auto star = name.find('*'); star != std::string::npos) {
        const auto count = parseNumber(name.substr(star + 1));
        // The range test runs before the cast to int, so the cast cannot overflow; the last test
        // then refuses counts such as 2.5.
        if (!count || *count < 1 || *count > 1000 || *count != static_cast<int>(*count))
            s.fail("pattern repeat '" + word + "' needs a whole count from 1 to 1000 after '*'");
        item.repeat = static_cast<int>(*count);
        name.erase(star);
    }
    if (const auto caret = name.find('^'); caret != std::string::npos) {
        const auto semitones = parseNumber(name.substr(caret + 1));
        if (!semitones || *semitones < -48 || *semitones > 48)
            s.fail("pattern transposition '" + word + "' needs semitones from -48 to 48 after '^'");
        item.transpose = *semitones;
        name.erase(caret);
    }
    // Words such as "*2" or "^3" have nothing before the sign and end here.
    if (name.empty()) s.fail("track word '" + word + "' names no pattern");
    item.pattern = name;
    return item;
}

// Holds the state of one parse and is used for a single run: a second one would meet the names and
// settings already recorded and report them as duplicates.
class Parser {
public:
    Parser(const std::string& text, const std::string& fileName) : lines_(splitLines(text)) {
        // The name goes into the Description as well, since render uses it for its own error about
        // silence.
        description_.fileName = fileName;
    }

    Description run() {
        for (const auto& line : lines_) {
            Statement s(description_.fileName, line);
            // 'end' is tested before the open block is looked at, so it closes every kind of
            // block, and a track line cannot begin with a pattern called "end".
            if (s.keyword() == "end") {
                if (block_ == Block::None) s.fail("'end' without an open instrument, pattern or track");
                s.finish();
                closeBlock(s);
                continue;
            }
            switch (block_) {
                case Block::None: readTopLevel(s); break;
                // The open block is the last element of its list, because opening one appends it
                // and no other can open before 'end'. The pattern and track cases rely on the same
                // rule.
                case Block::Instrument: readInstrumentStatement(s, description_.instruments.back()); break;
                case Block::Pattern: readPatternLine(s, patterns_.back()); break;
                case Block::Track: {
                    auto& items = tracks_.back().items;
                    items.push_back(readTrackWord(s, s.keyword()));
                    while (!s.atEnd()) items.push_back(readTrackWord(s, s.word("a pattern")));
                    break;
                }
            }
        }
        // The text ran out inside a block; the error points to the line that opened it, not to the
        // last line.
        if (block_ != Block::None)
            throw SynthError(description_.fileName, blockLine_,
                             "'" + blockKind() + " " + blockName_ + "' has no 'end'");
        // Tested after the last line because the two settings may come in either order.
        if (description_.isLoop() && description_.lengthSeconds > 0.0)
            throw SynthError(description_.fileName, settingLines_["length"],
                             "'length' and 'loop' cannot both be given: a loop's length is its bars");
        // Runs last because it needs the complete lists: a track may be read before the patterns
        // it names.
        arrange(description_, patterns_, tracks_);
        return description_;
    }

private:
    enum class Block { None, Instrument, Pattern, Track };

    std::string blockKind() const {
        switch (block_) {
            case Block::Instrument: return "instrument";
            case Block::Pattern: return "pattern";
            case Block::Track: return "track";
            case Block::None: break;
        }
        return "";
    }

    // Names are unique per kind only: an instrument and a pattern may both be called "bass". The
    // name and line are kept for errors found later in the block.
    void openBlock(Statement& s, Block block, std::set<std::string>& names) {
        const std::string name = s.word("a name");
        if (!names.insert(name).second) s.fail(s.keyword() + " '" + name + "' is defined twice");
        block_ = block;
        blockName_ = name;
        blockLine_ = s.lineNumber();
    }

    void closeBlock(const Statement& s) {
        // Has to run while block_ still tells which kind of block is being closed.
        if (block_ == Block::Instrument && description_.instruments.back().layers.empty())
            s.fail("instrument '" + blockName_ + "' has no 'osc'");
        block_ = Block::None;
    }

    // Each setting may be given once, before or after the blocks.
    void once(Statement& s) {
        // emplace leaves an existing entry alone, so on a repeat `at` still holds the line of the
        // first use.
        const auto [at, fresh] = settingLines_.emplace(s.keyword(), s.lineNumber());
        if (!fresh) s.fail("'" + s.keyword() + "' is given twice (first on line " + std::to_string(at->second) + ")");
    }

    void readTopLevel(Statement& s) {
        const std::string& key = s.keyword();
        if (key == "instrument") {
            openBlock(s, Block::Instrument, instrumentNames_);
            Instrument instrument;
            instrument.name = blockName_;
            instrument.line = s.lineNumber();
            description_.instruments.push_back(instrument);
        } else if (key == "pattern") {
            openBlock(s, Block::Pattern, patternNames_);
            PatternDefinition pattern;
            pattern.name = blockName_;
            pattern.line = s.lineNumber();
            patterns_.push_back(pattern);
        } else if (key == "track") {
            openBlock(s, Block::Track, trackNames_);
            TrackDefinition track;
            track.name = blockName_;
            // The instrument's name is stored as written and not looked up here.
            track.instrument = s.word("an instrument");
            track.line = s.lineNumber();
            tracks_.push_back(track);
        } else {
            once(s);
            readSetting(s);
        }
        s.finish();
    }

    void readSetting(Statement& s) {
        const std::string& key = s.keyword();
        Description& d = description_;
        if (key == "channels") {
            const std::string value = s.word("mono or stereo");
            if (value == "mono") d.channels = 1;
            else if (value == "stereo") d.channels = 2;
            else s.fail("'channels' expects mono or stereo, got '" + value + "'");
        } else if (key == "tempo") {
            d.tempo = s.number("the beats per minute", 20.0, 400.0);
        } else if (key == "meter") {
            d.beatsPerBar = s.integer("the beats per bar", 1, 16);
        } else if (key == "peak") {
            d.peakDb = s.number("the peak in dBFS", -40.0, 0.0);
        } else if (key == "seed") {
            d.seed = static_cast<std::uint64_t>(s.integer("the seed", 0, 2000000000));
        } else if (key == "length") {
            d.lengthSeconds = s.number("the length in seconds", 0.01, 600.0);
        } else if (key == "loop") {
            d.loopBars = s.number("the number of bars", 1.0, 512.0);
        } else if (key == "tail") {
            d.tailSeconds = s.number("the tail in seconds", 0.0, 60.0);
        } else if (key == "swing") {
            d.swing = s.number("the swing in beats", 0.0, 0.4);
        } else if (key == "room") {
            d.roomSize = s.number("the room size", 0.0, 1.0);
            d.roomDamping = s.number("the damping", 0.0, 1.0);
        } else if (key == "quality") {
            d.quality = s.number("the Vorbis quality", -0.1, 1.0);
        } else {
            s.fail("unknown statement '" + key +
                   "' (expected channels, tempo, meter, peak, seed, length, loop, tail, swing, room, quality, " +
                   "instrument, pattern or track)");
        }
    }

    std::vector<TextLine> lines_;
    Description description_;
    std::vector<PatternDefinition> patterns_;
    std::vector<TrackDefinition> tracks_;
    std::set<std::string> instrumentNames_, patternNames_, trackNames_;
    // Maps each top-level setting to its line, for the duplicate error and for the clash of
    // 'length' with 'loop'.
    std::map<std::string, int> settingLines_;
    Block block_ = Block::None;
    // The name and line of the block opened last; they are not reset by closeBlock and count only
    // while block_ is not None.
    std::string blockName_;
    int blockLine_ = 0;
};

}  // namespace

Description parseDescription(const std::string& text, const std::string& fileName) {
    return Parser(text, fileName).run();
}

Description loadDescription(const std::string& path) {
    // Binary mode passes the bytes on unchanged, so line endings reach splitLines as they are
    // stored in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw SynthError(path, 0, "cannot open the file");
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw SynthError(path, 0, "cannot read the file");
    return parseDescription(text.str(), path);
}

}  // namespace synth
