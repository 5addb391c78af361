/*
 * Reads a JSON sound description into a checked Sound tree and renders it as mono float samples.
 * Validate, Length and Render all start with Read, so they accept the same descriptions. The free
 * function Length gives the duration that sizes the buffer; Add then walks the tree and sums tones
 * and noise into that buffer at sample offsets. The sum is clamped once at the end. Nothing is
 * kept between calls, and the noise seeds follow from the description, so a description renders to
 * the same samples again.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/core/JsonRead.h"

namespace engine {

namespace {

constexpr double TAU = 6.283185307179586;
// Half the sample rate is the highest frequency samples can carry; it limits pitches, cutoffs and
// the vibrato rate.
constexpr double NYQUIST = ClipSynth::SAMPLE_RATE / 2.0;
// Bounds that keep every description renderable in memory and in reasonable time: no clip of ours
// lasts more than a few minutes, and mixes nest a level or two.
constexpr double MAX_SECONDS = 600;
constexpr int MAX_MIX_DEPTH = 8;
// ParseNotes does not know the tempo, so it limits beats instead of seconds. The real time limit
// is checked at the end of Read.
constexpr double MAX_BEATS = 100000;
// Samples summed over every tone and noise of a clip, overlapping ones counted each time.
constexpr double MAX_WORK = 64.0 * MAX_SECONDS * ClipSynth::SAMPLE_RATE;

struct Envelope {
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.01;

    // Gain at time t of a sound lasting `length`; the release ends exactly at the end, so no clicks.
    double At(double t, double length) const {
        // With the default attack of 0.005, t = 0.0025 gives 0.5. A decay of 0 never reaches the
        // division, since the second range is then empty.
        double on = t < attack           ? (attack > 0 ? t / attack : 1.0)
                    : t < attack + decay ? 1.0 - (1.0 - sustain) * ((t - attack) / decay)
                                         : sustain;
        double off = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
        // Taking the smaller ramp lets attack and release overlap in a short sound: 0.01 s with
        // the default envelope peaks at about 0.67 and still ends at 0.
        return std::min(on, off);
    }
};

enum class Wave { Sine, Square, Pulse, Triangle, Saw, Noise };

bool ReadWave(const std::string& name, Wave& out) {
    if (name == "sine")
        out = Wave::Sine;
    else if (name == "square")
        out = Wave::Square;
    else if (name == "pulse")
        out = Wave::Pulse;
    else if (name == "triangle")
        out = Wave::Triangle;
    else if (name == "saw")
        out = Wave::Saw;
    else if (name == "noise")
        out = Wave::Noise;
    else
        return false;
    return true;
}

// A small deterministic generator: the same description always sounds the same.
struct Noise {
    std::uint32_t state;
    // A state of 0 would stay 0 through the shifts for ever, so seed 0 is replaced and sounds the
    // same as seed 1.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to about -1 to 1: a state of 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// `phase` is the part of a cycle already played and must be in 0 to 1, which AddTone ensures by
// wrapping it. Noise ignores the phase and takes the generator's next value instead.
double WaveAt(Wave wave, double phase, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TAU * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Pulse:
            return phase < 0.25 ? 1.0 : -1.0;
        case Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5 and falls back: 0.25 and 0.75 both give 0.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0;
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

// Rounds to the nearest whole sample. Clamping first keeps negative or huge values out of the
// integer conversion; the cap of twice MAX_SECONDS lies above what Read lets through.
std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::llround(std::clamp(seconds, 0.0, 2 * MAX_SECONDS) * ClipSynth::SAMPLE_RATE));
}

// Times are in seconds. A `to` of 0 means no glide, and vibratoDepth is a fraction of the
// frequency: 0.1 swings it by 10% either way.
struct Tone {
    Wave wave = Wave::Sine;
    double frequency = 440, to = 0, duration = 0.2, volume = 0.5;
    double vibratoRate = 0, vibratoDepth = 0;
    Envelope envelope;
    std::uint32_t seed = 1;
};

// A cutoff of 0 leaves the noise unfiltered.
struct NoiseBurst {
    double duration = 0.2, volume = 0.5, cutoff = 0, cutoffTo = 0;
    Envelope envelope;
    std::uint32_t seed = 1;
};

// Lengths are in beats and become seconds only in Length, Work and Add, where the tempo is known.
struct Note {
    bool rest = false;
    double frequency = 0;
    double beats = 1;
};

// `tone` is a pattern whose frequency, duration and seed Add replaces for every sounding note.
// `gate` is the part of a note's length that sounds; the next note still starts on its beat.
struct Track {
    Tone tone;
    double gate = 0.9;
    std::vector<Note> notes;
};

// A description read and checked once, so rendering meets only sane values.
struct Sound {
    // Only the fields belonging to `kind` are filled and read.
    enum class Kind { Tone, Noise, Mix, Sequence } kind = Kind::Tone;
    Tone tone;
    NoiseBurst noise;
    double offset = 0;         // where a part of a mix starts in it
    std::vector<Sound> parts;  // of a mix
    double tempo = 120;
    std::vector<Track> tracks;
};

// Adds a tone into `out` from sample `start`, lasting `duration` seconds.
void AddTone(const Tone& tone, std::vector<float>& out, std::size_t start) {
    std::size_t n = Samples(tone.duration);
    double phase = 0;
    Noise noise(tone.seed);
    // The glide divides by f0 and raises a ratio to a power, so both ends must be above 0. A
    // frequency of 0 is played as 1 Hz.
    double f0 = std::max(1.0, tone.frequency), f1 = tone.to > 0 ? tone.to : f0;
    // Start and length are rounded separately and may together pass the end of the buffer: an
    // offset and a duration of 10.5 samples each round to 11, while their sum of 21 sizes the
    // buffer.
    for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / ClipSynth::SAMPLE_RATE;
        // The glide is even in pitch, not in hertz: from 400 to 100 it is at 200 halfway.
        double f = f0 * std::pow(f1 / f0, tone.duration > 0 ? t / tone.duration : 0.0);
        if (tone.vibratoDepth > 0) f *= 1.0 + tone.vibratoDepth * std::sin(TAU * tone.vibratoRate * t);
        out[start + i] += static_cast<float>(WaveAt(tone.wave, phase, noise) * tone.volume *
                                             tone.envelope.At(t, tone.duration));
        // The phase is added up step by step, not computed from t, so the wave has no jumps while
        // glide or vibrato changes the frequency.
        phase += f / ClipSynth::SAMPLE_RATE;
        phase -= std::floor(phase);
    }
}

void AddNoise(const NoiseBurst& d, std::vector<float>& out, std::size_t start) {
    Noise noise(d.seed);
    std::size_t n = Samples(d.duration);
    double low = 0;
    for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / ClipSynth::SAMPLE_RATE;
        double v = noise.Next();
        if (d.cutoff > 0) {
            // A one-pole low pass whose cutoff glides, for whooshes and thuds.
            double c = d.cutoff * std::pow(d.cutoffTo / d.cutoff, d.duration > 0 ? t / d.duration : 0.0);
            // The share of the gap between `low` and the input that is closed per sample; it stays
            // between 0 and 1, and a higher cutoff follows the input faster.
            double a = 1.0 - std::exp(-TAU * c / ClipSynth::SAMPLE_RATE);
            low += a * (v - low);
            // The doubling can push values past 1; Render's final clamp catches what is still too
            // loud in the sum.
            v = low * 2.0;
        }
        out[start + i] += static_cast<float>(v * d.volume * d.envelope.At(t, d.duration));
    }
}

// Reads a letter of either case, an optional # or b, and an octave that must be there. A `b` after
// the letter is a flat, so "bb3" is B flat 3. `frequency` is written only on success.
bool NoteFrequency(const std::string& name, double& frequency) {
    static const int OFFSETS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.empty()) return false;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = OFFSETS[letter - 'A'];
    std::size_t i = 1;
    if (i < name.size() && name[i] == '#')
        semitone += 1, ++i;
    else if (i < name.size() && name[i] == 'b')
        semitone -= 1, ++i;
    if (i >= name.size()) return false;
    int octave = 0;
    const char* first = name.data() + i;
    const char* last = name.data() + name.size();
    auto [end, status] = std::from_chars(first, last, octave);
    // Octaves -1 to 9 span the hearing range; beyond them a "note" is a typing slip.
    if (status != std::errc() || end != last || octave < -1 || octave > 9) return false;
    // A4 gives 5 * 12 + 9 = 69 and so exactly 440 Hz; C4 gives 60, about 261.6 Hz. A flat may
    // cross the octave: Cb4 is 59, the same as B3.
    int midi = (octave + 1) * 12 + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool ParseBeats(const std::string& text, double& beats) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, status] = std::from_chars(first, last, beats);
    // The whole text must be used, so "1x" fails. from_chars also accepts "inf" and "nan", which
    // isfinite turns away.
    return status == std::errc() && end == last && std::isfinite(beats);
}

// Splits at white space: "C4:0.5 R x" is half a beat of C4, one beat of rest and a one-beat hit.
// An empty text is valid and gives no notes. After a failure `out` may hold the notes before the
// bad one.
bool ParseNotes(const std::string& text, std::vector<Note>& out, std::string& error) {
    std::istringstream in(text);
    std::string token;
    double total = 0;
    while (in >> token) {
        Note note;
        auto colon = token.find(':');
        // Without a colon `find` returns npos and substr takes the whole token, leaving the length
        // at 1 beat.
        std::string name = token.substr(0, colon);
        if (colon != std::string::npos && !ParseBeats(token.substr(colon + 1), note.beats)) {
            error = "bad note length in '" + token + "'";
            return false;
        }
        if (name == "R" || name == "r")
            note.rest = true;
        else if (name == "x" || name == "X")
            note.frequency = 0;  // a hit on a noise track
        else if (!NoteFrequency(name, note.frequency)) {
            error = "bad note '" + token + "'";
            return false;
        }
        if (!(note.beats > 0)) {
            error = "note '" + token + "' has no length";
            return false;
        }
        total += note.beats;
        if (total > MAX_BEATS) {
            error = "more than " + std::to_string(static_cast<int>(MAX_BEATS)) + " beats";
            return false;
        }
        out.push_back(note);
    }
    return true;
}

void ReadEnvelope(JsonReader& r, const nlohmann::json& owner, const std::string& path, Envelope& e) {
    const nlohmann::json* j = r.Object(owner, path, "envelope");
    if (!j) return;
    const std::string where = JsonReader::Join(path, "envelope");
    r.Optional(*j, where, "attack", e.attack, 0.0, MAX_SECONDS);
    r.Optional(*j, where, "decay", e.decay, 0.0, MAX_SECONDS);
    r.Optional(*j, where, "sustain", e.sustain, 0.0, 1.0);
    r.Optional(*j, where, "release", e.release, 0.0, MAX_SECONDS);
}

void ReadWaveName(JsonReader& r, const nlohmann::json& d, const std::string& path, const char* fallback, Wave& out) {
    std::string name = fallback;
    if (r.Optional(d, path, "wave", name) && !ReadWave(name, out)) r.Fail(path, "wave", "unknown wave '" + name + "'");
}

// A mix lasts until its latest part ends: an offset of 0.5 and a tone of 0.2 give 0.7. A sequence
// lasts as long as its longest track, rests and gated-off time included: 8 beats at tempo 120 are
// 4 s.
double Length(const Sound& s) {
    switch (s.kind) {
        case Sound::Kind::Tone: return s.tone.duration;
        case Sound::Kind::Noise: return s.noise.duration;
        case Sound::Kind::Mix: {
            double length = 0;
            for (const Sound& part : s.parts) length = std::max(length, part.offset + Length(part));
            return length;
        }
        case Sound::Kind::Sequence: {
            double beats = 0;
            for (const Track& track : s.tracks) {
                double sum = 0;
                for (const Note& n : track.notes) sum += n.beats;
                beats = std::max(beats, sum);
            }
            return beats * 60.0 / s.tempo;
        }
    }
    return 0;
}

// Samples the rendering of `s` writes, counting overlaps: what a description costs to render.
double Work(const Sound& s) {
    switch (s.kind) {
        case Sound::Kind::Tone: return s.tone.duration * ClipSynth::SAMPLE_RATE;
        case Sound::Kind::Noise: return s.noise.duration * ClipSynth::SAMPLE_RATE;
        case Sound::Kind::Mix: {
            double work = 0;
            for (const Sound& part : s.parts) work += Work(part);
            return work;
        }
        case Sound::Kind::Sequence: {
            // Adds the tracks up where Length takes the longest, and counts only what sounds: 4
            // beats at gate 0.9 and tempo 120 cost 1.8 s of samples.
            double beats = 0;
            for (const Track& track : s.tracks)
                for (const Note& n : track.notes) beats += n.rest ? 0 : n.beats * track.gate;
            return beats * 60.0 / s.tempo * ClipSynth::SAMPLE_RATE;
        }
    }
    return 0;
}

// Fills `out` and records problems in `r`, reading on after most of them. `out` is fit for use
// only when the result is true. `depth` is 0 for the outermost sound and grows by one per
// enclosing mix.
bool Read(JsonReader& r, const nlohmann::json& d, const std::string& path, int depth, Sound& out) {
    if (!d.is_object()) {
        r.Fail(path, "", "a sound description must be an object, got " + DescribeJson(d));
        return false;
    }
    // The reader is shared by the whole tree, so comparing counts shows whether this sound or one
    // inside it failed, whatever its siblings did.
    const std::size_t before = r.errors().size();
    std::string type = "tone";
    r.Optional(d, path, "type", type);
    if (type == "tone") {
        out.kind = Sound::Kind::Tone;
        Tone& tone = out.tone;
        ReadWaveName(r, d, path, "sine", tone.wave);
        r.Optional(d, path, "frequency", tone.frequency, 0.0, NYQUIST);
        r.Optional(d, path, "to", tone.to, 0.0, NYQUIST);
        if (r.Optional(d, path, "duration", tone.duration, 0.0, MAX_SECONDS) && !(tone.duration > 0))
            r.Fail(path, "duration", "tone needs a positive duration");
        r.Optional(d, path, "volume", tone.volume, 0.0, 1.0);
        ReadEnvelope(r, d, path, tone.envelope);
        if (const nlohmann::json* v = r.Object(d, path, "vibrato")) {
            const std::string where = JsonReader::Join(path, "vibrato");
            r.Optional(*v, where, "rate", tone.vibratoRate, 0.0, NYQUIST);
            r.Optional(*v, where, "depth", tone.vibratoDepth, 0.0, 1.0);
        }
        r.Optional(d, path, "seed", tone.seed);
    } else if (type == "noise") {
        out.kind = Sound::Kind::Noise;
        NoiseBurst& noise = out.noise;
        if (r.Optional(d, path, "duration", noise.duration, 0.0, MAX_SECONDS) && !(noise.duration > 0))
            r.Fail(path, "duration", "noise needs a positive duration");
        r.Optional(d, path, "volume", noise.volume, 0.0, 1.0);
        r.Optional(d, path, "cutoff", noise.cutoff, 0.0, NYQUIST);
        // Set once the cutoff is known, so leaving out "cutoffTo" means a steady cutoff.
        noise.cutoffTo = noise.cutoff;
        // The glide is a ratio, so it may end low but never at nothing.
        r.Optional(d, path, "cutoffTo", noise.cutoffTo, noise.cutoff > 0 ? 1.0 : 0.0, NYQUIST);
        ReadEnvelope(r, d, path, noise.envelope);
        r.Optional(d, path, "seed", noise.seed);
    } else if (type == "mix") {
        out.kind = Sound::Kind::Mix;
        // Levels 0 to 7 may be mixes, a mix at level 8 is refused. This also limits the recursion
        // of Length, Work and Add, which walk the same tree.
        if (depth >= MAX_MIX_DEPTH) {
            r.Fail(path, "parts", "mixes nested more than " + std::to_string(MAX_MIX_DEPTH) + " deep");
            return false;
        }
        if (const nlohmann::json* parts = r.Array(d, path, "parts", true)) {
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const std::string where = JsonReader::Index(JsonReader::Join(path, "parts"), i);
                Sound part;
                // Goes on to the next part so its problems are recorded too; the failed part's
                // error still makes the whole mix fail below.
                if (!Read(r, (*parts)[i], where, depth + 1, part)) continue;
                if (r.Optional((*parts)[i], where, "offset", part.offset, 0.0, MAX_SECONDS))
                    out.parts.push_back(std::move(part));
            }
        }
    } else if (type == "sequence") {
        out.kind = Sound::Kind::Sequence;
        if (r.Optional(d, path, "tempo", out.tempo, 0.0, 6000.0) && !(out.tempo > 0))
            r.Fail(path, "tempo", "sequence needs a positive tempo");
        if (const nlohmann::json* tracks = r.Array(d, path, "tracks", true)) {
            for (std::size_t i = 0; i < tracks->size(); ++i) {
                const nlohmann::json& t = (*tracks)[i];
                const std::string where = JsonReader::Index(JsonReader::Join(path, "tracks"), i);
                if (!r.IsObject(t, where)) continue;
                Track track;
                // Tracks start from a square wave at 0.3, not from Tone's own sine at 0.5.
                track.tone.wave = Wave::Square;
                track.tone.volume = 0.3;
                ReadWaveName(r, t, where, "square", track.tone.wave);
                r.Optional(t, where, "volume", track.tone.volume, 0.0, 1.0);
                ReadEnvelope(r, t, where, track.tone.envelope);
                r.Optional(t, where, "gate", track.gate, 0.0, 1.0);
                std::string notes, error;
                if (r.Optional(t, where, "notes", notes) && !ParseNotes(notes, track.notes, error))
                    r.Fail(where, "notes", error);
                out.tracks.push_back(std::move(track));
            }
        }
    } else {
        r.Fail(path, "type", "unknown sound type '" + type + "'");
        return false;
    }
    // Must come before the limits below: Length and Work divide by the tempo, and a tempo of 0 has
    // been recorded as an error by now.
    if (r.errors().size() != before) return false;
    // Checked once for the whole tree, as the outermost length and work include every part.
    if (depth == 0) {
        if (Length(out) > MAX_SECONDS) {
            r.Fail(path, "", "lasts more than " + std::to_string(static_cast<int>(MAX_SECONDS)) + " seconds");
            return false;
        }
        // Guards against many sounds stacked in a short time: 65 tones of 600 s in one mix pass
        // the length check but exceed the 64 allowed here.
        if (Work(out) > MAX_WORK) {
            r.Fail(path, "", "too many overlapping sounds to render");
            return false;
        }
    }
    return true;
}

// Adds onto what `out` already holds, so overlapping sounds sum up and `out` must start as zeros.
void Add(const Sound& s, std::vector<float>& out, std::size_t start) {
    switch (s.kind) {
        case Sound::Kind::Tone: AddTone(s.tone, out, start); break;
        case Sound::Kind::Noise: AddNoise(s.noise, out, start); break;
        case Sound::Kind::Mix:
            // `start` is handed down, so the offsets of nested mixes add up.
            for (const Sound& part : s.parts) Add(part, out, start + Samples(part.offset));
            break;
        case Sound::Kind::Sequence: {
            double beat = 60.0 / s.tempo;
            for (const Track& track : s.tracks) {
                Tone tone = track.tone;
                double at = 0;
                std::uint32_t seed = 1;
                for (const Note& n : track.notes) {
                    if (!n.rest) {
                        // Noise has no pitch, so a fixed value stands in for whatever note was
                        // written.
                        tone.frequency = tone.wave == Wave::Noise ? 1 : n.frequency;
                        tone.duration = n.beats * beat * track.gate;
                        // Each sounding note gets the next seed, so hits on a noise track differ
                        // from one another; the count starts again at 1 for every track.
                        tone.seed = seed++;
                        AddTone(tone, out, start + Samples(at));
                    }
                    // Moves on by the full length, not the gated one: at tempo 120 and gate 0.9 a
                    // one-beat note sounds for 0.45 s and the next starts at 0.5. Time is kept in
                    // seconds and rounded only when a note is placed, so rounding errors do not
                    // pile up.
                    at += n.beats * beat;
                }
            }
            break;
        }
    }
}

}  // namespace

bool ClipSynth::Validate(const nlohmann::json& description, std::string& error) {
    JsonReader reader;
    Sound sound;
    if (Read(reader, description, "", 0, sound)) return true;
    error = reader.FirstError();
    return false;
}

// An invalid description has length 0, with the reason dropped; Validate is the call that reports
// it.
double ClipSynth::Length(const nlohmann::json& description) {
    JsonReader reader;
    Sound sound;
    // The qualifier is needed because inside this member the name Length means ClipSynth's own
    // function.
    return Read(reader, description, "", 0, sound) ? engine::Length(sound) : 0;
}

std::vector<float> ClipSynth::Render(const nlohmann::json& description) {
    JsonReader reader;
    Sound sound;
    if (!Read(reader, description, "", 0, sound)) return {};
    std::vector<float> out(Samples(engine::Length(sound)), 0.0f);
    Add(sound, out, 0);
    // Clamped only after everything is summed, so loud parts can still cancel each other out
    // before the limit applies.
    for (auto& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace engine
