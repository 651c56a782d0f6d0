// SoundProbe: decodes a sound file with the same mixer library the game plays it with and
// measures what a listener would hear as a fault: clipping, a sound that starts or stops
// on a non-zero sample (a click), and a loop whose last sample does not flow into its first.
//
// The mixer is opened once, mono 16-bit at the content's 44.1 kHz, on SDL's dummy audio
// driver unless another driver is chosen in the environment, so decoded samples are the
// file's own without resampling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kt_game_skyrift::testing {

class SoundProbe {
public:
    static constexpr int RATE = 44100;

    SoundProbe();
    ~SoundProbe();
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    // False (with the reason in error()) when the mixer cannot be opened as required.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    // The file's samples, mono; empty when it does not decode.
    std::vector<int16_t> decode(const std::string& path) const;

    static int peak(const std::vector<int16_t>& samples);
    // Loudest sample among the first (or last) `count` samples.
    static int edgeLevel(const std::vector<int16_t>& samples, size_t count, bool atEnd);
    // The step from the last sample back to the first, measured against the track's own
    // sample-to-sample steps (their 99th percentile): up to about 1 the seam is a step like
    // any other, a click is many times larger.
    static double seamRatio(const std::vector<int16_t>& samples);

private:
    bool ready_ = false;
    int channels_ = 1;
    std::string error_;
};

} // namespace kt_game_skyrift::testing
