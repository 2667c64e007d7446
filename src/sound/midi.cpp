/*
 * Builds a whole Standard MIDI File in memory from a list of voicings. noteEvents turns each chord
 * into note-on and note-off events at absolute ticks, taking string order from plucksOf.
 * trackEvents writes a tempo event and a program change, then each event as a delta from the one
 * before. midiBytes wraps that track in a header chunk and a track chunk, whose length is known
 * only once the track is built.
 */
#include "sound/midi.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace tavrin {

namespace {

constexpr int MicrosecondsPerMinute = 60'000'000;
constexpr std::uint8_t NoteOff = 0x80;
constexpr std::uint8_t NoteOn = 0x90;
constexpr std::uint8_t ProgramChange = 0xC0;
// OR-ed into the low four bits of each status byte; 0 is the channel the file format numbers 1.
constexpr int Channel = 0; // channel 1

// One note starting or stopping at an absolute tick; the velocity is 0 for a stop.
struct NoteEvent {
    int tick;
    std::uint8_t status;
    int note;
    int velocity;
};

void appendBigEndian(std::string& bytes, std::uint32_t value, int length)
{
    // Writes the lowest `length` bytes of value, most significant first: with length 3, 0x0A2C2A
    // gives 0A 2C 2A.
    for (int shift = 8 * (length - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A delta time: seven bits a byte, most significant first, every byte but
// the last with its top bit set.
void appendVariableLength(std::string& bytes, std::uint32_t value)
{
    // Groups are built least significant first, and each one after the first gets the top bit, so
    // reversing puts the flagged bytes first: 200 gives 0x48, then 0x81, written 81 48.
    std::string reversed(1, static_cast<char>(value & 0x7F));
    while ((value >>= 7) > 0)
        reversed += static_cast<char>(0x80 | (value & 0x7F));
    bytes.append(reversed.rbegin(), reversed.rend());
}

std::vector<NoteEvent> noteEvents(const std::vector<Voicing>& voicings,
                                  const Instrument& instrument, const MidiOptions& options)
{
    RenderOptions order;
    order.strum = options.strum;
    // With 4 beats a chord, 1920 ticks.
    const int chordTicks = options.beatsPerChord * MidiTicksPerBeat;
    const int gap = options.strum == Strum::Block ? 0 : MidiStrumTicks;
    std::vector<NoteEvent> events;
    for (std::size_t i = 0; i < voicings.size(); ++i) {
        const int start = static_cast<int>(i) * chordTicks;
        const std::vector<Pluck> plucks = plucksOf(voicings[i], instrument, order);
        for (std::size_t p = 0; p < plucks.size(); ++p) {
            events.push_back(
                {start + static_cast<int>(p) * gap, NoteOn, plucks[p].note, MidiVelocity});
            // Every note of a chord stops on the tick where the next chord starts.
            events.push_back({start + chordTicks, NoteOff, plucks[p].note, 0});
        }
    }
    // A note that ends where the next chord starts stops before that chord's
    // notes sound, so a string played again is heard again.
    std::stable_sort(events.begin(), events.end(), [](const NoteEvent& a, const NoteEvent& b) {
        // NoteOff (0x80) sorts below NoteOn (0x90) on the same tick, and the stable sort keeps the
        // strum order among notes on one tick.
        return std::tie(a.tick, a.status) < std::tie(b.tick, b.status);
    });
    return events;
}

std::string trackEvents(const std::vector<Voicing>& voicings, const Instrument& instrument,
                        const MidiOptions& options)
{
    std::string track;
    // Tempo: microseconds a beat, three bytes.
    track += std::string("\x00\xFF\x51\x03", 4);
    // At 90 beats a minute, 60,000,000 / 90 = 666,666 microseconds a beat; integer division drops
    // the fraction.
    appendBigEndian(track, static_cast<std::uint32_t>(MicrosecondsPerMinute / options.tempoBpm), 3);
    // The program change follows the tempo at delta 0.
    track += '\x00';
    track += static_cast<char>(ProgramChange | Channel);
    track += static_cast<char>(midiProgramOf(instrument.kind));
    int tick = 0;
    for (const NoteEvent& event : noteEvents(voicings, instrument, options)) {
        // The events are sorted by tick, so the delta is never negative.
        appendVariableLength(track, static_cast<std::uint32_t>(event.tick - tick));
        tick = event.tick;
        track += static_cast<char>(event.status | Channel);
        track += static_cast<char>(event.note);
        track += static_cast<char>(event.velocity);
    }
    track += std::string("\x00\xFF\x2F\x00", 4); // end of track
    return track;
}

} // namespace

// Guitar and mandolin fall out of the switch to MidiGuitarProgram.
int midiProgramOf(InstrumentKind kind)
{
    switch (kind) {
    case InstrumentKind::Guitar:
    case InstrumentKind::Mandolin:
        break;
    case InstrumentKind::Bass:
        return 33;
    case InstrumentKind::Ukulele:
        return 24;
    }
    return MidiGuitarProgram;
}

std::string midiBytes(const std::vector<Voicing>& voicings, const Instrument& instrument,
                      const MidiOptions& options)
{
    std::string bytes = "MThd";
    // The header chunk's length, which is always 6.
    appendBigEndian(bytes, 6, 4);
    appendBigEndian(bytes, 0, 2); // format 0
    appendBigEndian(bytes, 1, 2); // one track
    appendBigEndian(bytes, MidiTicksPerBeat, 2);
    const std::string track = trackEvents(voicings, instrument, options);
    bytes += "MTrk";
    // Counts only the track's own bytes, not "MTrk" or this length.
    appendBigEndian(bytes, static_cast<std::uint32_t>(track.size()), 4);
    return bytes + track;
}

} // namespace tavrin
