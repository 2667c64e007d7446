#pragma once

#include "ui/soundoutput.h"

#include <vector>

namespace tavrin::testing {

// A sound output for window tests: it keeps what it was asked to play, and
// can be made unavailable or made to fail.
class FakeSoundOutput final : public SoundOutput {
public:
    struct Played {
        std::vector<float> samples;
        int sampleRate = 0;
    };

    bool available() const override { return m_reason.isEmpty(); }
    QString unavailableReason() const override { return m_reason; }
    void play(std::vector<float> samples, int sampleRate) override
    {
        played.push_back({std::move(samples), sampleRate});
        emit started();
    }
    void stop() override { ++stops; }

    void makeUnavailable(const QString& reason)
    {
        m_reason = reason;
        emit availabilityChanged();
    }
    void failWhilePlaying(const QString& message) { emit failed(message); }

    std::vector<Played> played;
    int stops = 0;

private:
    QString m_reason;
};

} // namespace tavrin::testing
