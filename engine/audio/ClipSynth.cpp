#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace engine {

namespace {

constexpr double TAU = 6.283185307179586;

struct Envelope {
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.01;

    static Envelope Read(const nlohmann::json& j) {
        Envelope e;
        if (!j.is_object()) return e;
        e.attack = j.value("attack", e.attack);
        e.decay = j.value("decay", e.decay);
        e.sustain = j.value("sustain", e.sustain);
        e.release = j.value("release", e.release);
        return e;
    }
    // Gain at time t of a sound lasting `length`; the release ends exactly at the end, so no clicks.
    double At(double t, double length) const {
        double on = t < attack           ? (attack > 0 ? t / attack : 1.0)
                    : t < attack + decay ? 1.0 - (1.0 - sustain) * ((t - attack) / decay)
                                         : sustain;
        double off = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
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
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

double WaveAt(Wave wave, double phase, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TAU * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Pulse:
            return phase < 0.25 ? 1.0 : -1.0;
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0;
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * ClipSynth::SAMPLE_RATE));
}

struct Tone {
    Wave wave = Wave::Sine;
    double frequency = 440, to = 0, duration = 0.2, volume = 0.5;
    double vibratoRate = 0, vibratoDepth = 0;
    Envelope envelope;
    std::uint32_t seed = 1;
};

// Adds a tone into `out` from sample `start`, lasting `duration` seconds.
void AddTone(const Tone& tone, std::vector<float>& out, std::size_t start) {
    std::size_t n = Samples(tone.duration);
    double phase = 0;
    Noise noise(tone.seed);
    double f0 = std::max(1.0, tone.frequency), f1 = tone.to > 0 ? tone.to : f0;
    for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / ClipSynth::SAMPLE_RATE;
        double f = f0 * std::pow(f1 / f0, tone.duration > 0 ? t / tone.duration : 0.0);
        if (tone.vibratoDepth > 0) f *= 1.0 + tone.vibratoDepth * std::sin(TAU * tone.vibratoRate * t);
        out[start + i] += static_cast<float>(WaveAt(tone.wave, phase, noise) * tone.volume *
                                             tone.envelope.At(t, tone.duration));
        phase += f / ClipSynth::SAMPLE_RATE;
        phase -= std::floor(phase);
    }
}

void AddNoise(const nlohmann::json& d, std::vector<float>& out, std::size_t start) {
    double duration = d.value("duration", 0.2), volume = d.value("volume", 0.5);
    double cutoff = d.value("cutoff", 0.0), cutoffTo = d.value("cutoffTo", cutoff);
    Envelope env = Envelope::Read(d.value("envelope", nlohmann::json::object()));
    Noise noise(d.value("seed", 1u));
    std::size_t n = Samples(duration);
    double low = 0;
    for (std::size_t i = 0; i < n && start + i < out.size(); ++i) {
        double t = static_cast<double>(i) / ClipSynth::SAMPLE_RATE;
        double v = noise.Next();
        if (cutoff > 0) {
            // A one-pole low pass whose cutoff glides, for whooshes and thuds.
            double c = cutoff * std::pow(cutoffTo / cutoff, duration > 0 ? t / duration : 0.0);
            double a = 1.0 - std::exp(-TAU * c / ClipSynth::SAMPLE_RATE);
            low += a * (v - low);
            v = low * 2.0;
        }
        out[start + i] += static_cast<float>(v * volume * env.At(t, duration));
    }
}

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
    try {
        std::size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        if (used != name.size() - i) return false;
    } catch (...) {
        return false;
    }
    int midi = (octave + 1) * 12 + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

struct Note {
    bool rest = false;
    double frequency = 0;
    double beats = 1;
};

bool ParseNotes(const std::string& text, std::vector<Note>& out, std::string& error) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        Note note;
        auto colon = token.find(':');
        std::string name = token.substr(0, colon);
        if (colon != std::string::npos) {
            try {
                note.beats = std::stod(token.substr(colon + 1));
            } catch (...) {
                error = "bad note length in '" + token + "'";
                return false;
            }
        }
        if (name == "R" || name == "r")
            note.rest = true;
        else if (name == "x" || name == "X")
            note.frequency = 0;  // a hit on a noise track
        else if (!NoteFrequency(name, note.frequency)) {
            error = "bad note '" + token + "'";
            return false;
        }
        if (note.beats <= 0) {
            error = "note '" + token + "' has no length";
            return false;
        }
        out.push_back(note);
    }
    return true;
}

double TrackBeats(const nlohmann::json& track) {
    std::vector<Note> notes;
    std::string error;
    ParseNotes(track.value("notes", std::string{}), notes, error);
    double beats = 0;
    for (auto& n : notes) beats += n.beats;
    return beats;
}

void AddSequence(const nlohmann::json& d, std::vector<float>& out, std::size_t start) {
    double beat = 60.0 / d.value("tempo", 120.0);
    for (auto& track : d.value("tracks", nlohmann::json::array())) {
        std::vector<Note> notes;
        std::string error;
        ParseNotes(track.value("notes", std::string{}), notes, error);
        Tone tone;
        ReadWave(track.value("wave", std::string("square")), tone.wave);
        tone.volume = track.value("volume", 0.3);
        tone.envelope = Envelope::Read(track.value("envelope", nlohmann::json::object()));
        double gate = track.value("gate", 0.9);
        double at = 0;
        std::uint32_t seed = 1;
        for (auto& n : notes) {
            if (!n.rest) {
                tone.frequency = tone.wave == Wave::Noise ? 1 : n.frequency;
                tone.duration = n.beats * beat * gate;
                tone.seed = seed++;
                AddTone(tone, out, start + Samples(at));
            }
            at += n.beats * beat;
        }
    }
}

void AddDescription(const nlohmann::json& d, std::vector<float>& out, std::size_t start);

void AddMix(const nlohmann::json& d, std::vector<float>& out, std::size_t start) {
    for (auto& part : d.value("parts", nlohmann::json::array()))
        AddDescription(part, out, start + Samples(part.value("offset", 0.0)));
}

void AddDescription(const nlohmann::json& d, std::vector<float>& out, std::size_t start) {
    std::string type = d.value("type", std::string("tone"));
    if (type == "tone") {
        Tone tone;
        ReadWave(d.value("wave", std::string("sine")), tone.wave);
        tone.frequency = d.value("frequency", 440.0);
        tone.to = d.value("to", 0.0);
        tone.duration = d.value("duration", 0.2);
        tone.volume = d.value("volume", 0.5);
        tone.envelope = Envelope::Read(d.value("envelope", nlohmann::json::object()));
        if (auto v = d.value("vibrato", nlohmann::json::object()); v.is_object()) {
            tone.vibratoRate = v.value("rate", 0.0);
            tone.vibratoDepth = v.value("depth", 0.0);
        }
        tone.seed = d.value("seed", 1u);
        AddTone(tone, out, start);
    } else if (type == "noise") {
        AddNoise(d, out, start);
    } else if (type == "mix") {
        AddMix(d, out, start);
    } else if (type == "sequence") {
        AddSequence(d, out, start);
    }
}

}  // namespace

bool ClipSynth::Validate(const nlohmann::json& d, std::string& error) {
    try {
        if (!d.is_object()) {
            error = "a sound description must be an object";
            return false;
        }
        std::string type = d.value("type", std::string("tone"));
        Wave wave;
        if (type == "tone" || type == "noise") {
            if (type == "tone" && !ReadWave(d.value("wave", std::string("sine")), wave)) {
                error = "unknown wave '" + d.value("wave", std::string()) + "'";
                return false;
            }
            if (!(d.value("duration", 0.2) > 0)) {
                error = type + " needs a positive duration";
                return false;
            }
            return true;
        }
        if (type == "mix") {
            for (auto& part : d.at("parts"))
                if (!Validate(part, error)) return false;
            return true;
        }
        if (type == "sequence") {
            if (!(d.value("tempo", 120.0) > 0)) {
                error = "sequence needs a positive tempo";
                return false;
            }
            for (auto& track : d.at("tracks")) {
                if (!ReadWave(track.value("wave", std::string("square")), wave)) {
                    error = "unknown wave '" + track.value("wave", std::string()) + "'";
                    return false;
                }
                std::vector<Note> notes;
                if (!ParseNotes(track.value("notes", std::string{}), notes, error)) return false;
            }
            return true;
        }
        error = "unknown sound type '" + type + "'";
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
}

double ClipSynth::Length(const nlohmann::json& d) {
    std::string type = d.value("type", std::string("tone"));
    if (type == "tone" || type == "noise") return d.value("duration", 0.2);
    if (type == "mix") {
        double length = 0;
        for (auto& part : d.value("parts", nlohmann::json::array()))
            length = std::max(length, part.value("offset", 0.0) + Length(part));
        return length;
    }
    if (type == "sequence") {
        double beats = 0;
        for (auto& track : d.value("tracks", nlohmann::json::array()))
            beats = std::max(beats, TrackBeats(track));
        return beats * 60.0 / d.value("tempo", 120.0);
    }
    return 0;
}

std::vector<float> ClipSynth::Render(const nlohmann::json& d) {
    std::vector<float> out(Samples(Length(d)), 0.0f);
    AddDescription(d, out, 0);
    for (auto& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace engine
