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
        // A new sound stops the one ringing, as the real output does.
        setPlaying(false);
        played.push_back({std::move(samples), sampleRate});
        setPlaying(true);
        emit started();
    }
    void stop() override
    {
        ++stops;
        setPlaying(false);
    }
    // The sound played out.
    void finishPlaying() { setPlaying(false); }

    void makeUnavailable(const QString& reason)
    {
        m_reason = reason;
        // A device that goes away takes the sound with it.
        if (!reason.isEmpty())
            setPlaying(false);
        emit availabilityChanged();
    }
    void failWhilePlaying(const QString& message) { emit failed(message); }

    std::vector<Played> played;
    int stops = 0;

private:
    QString m_reason;
};

} // namespace tavrin::testing
