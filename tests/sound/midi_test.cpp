/*
 * Checks midiBytes, which turns a list of voicings, an instrument and MidiOptions (beats a minute,
 * beats per chord, strum) into a standard MIDI file. MidiReader parses those bytes back into a
 * MidiFile and throws std::runtime_error on anything a sequencer could misread. That includes a
 * wrong header or track length, running status, events on two channels, a note struck while it
 * still sounds, a note-off with no note-on, events after the end of track, or a missing end. The
 * tests then compare the header, tempo, program and channel, an exact byte string, and each note's
 * on and off ticks at 480 ticks a beat.
 */
#include "sound/midi.h"

#include "search/shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace tavrin {
namespace {

// One sounded note as read back; `off` stays -1 until its note-off is read.
struct Note {
    int on;  // tick
    int off; // tick
    int note;
    int velocity;
    bool operator==(const Note&) const = default;
};

// Lets gtest print notes in failure messages when two note lists differ.
std::ostream& operator<<(std::ostream& out, const Note& n)
{
    return out << "{on " << n.on << ", off " << n.off << ", note " << n.note << ", velocity "
               << n.velocity << "}";
}

// What a sequencer reads from a format 0 file, checked byte by byte as it goes.
struct MidiFile {
    // The -1 and 0 defaults mark fields the file never set, e.g. program stays -1 without a
    // program change.
    int format = -1;
    int tracks = 0;
    int division = 0;
    int tempoMicroseconds = 0;
    int program = -1;
    int channel = -1;
    int endTick = 0;
    std::vector<Note> notes; // in order of their note-on
};

class MidiReader {
public:
    explicit MidiReader(const std::string& bytes) : m_bytes(bytes) {}

    // Reads the header chunk and then the single track, adding each event's delta time to an
    // absolute tick.
    MidiFile read()
    {
        MidiFile file;
        expect("MThd");
        // The header chunk's length must be 6: format, track count and division, two bytes each.
        if (number(4) != 6)
            throw std::runtime_error("header length");
        file.format = number(2);
        file.tracks = number(2);
        file.division = number(2);
        expect("MTrk");
        // The track must end exactly at the last byte, so the file holds one track and nothing
        // after it.
        const auto trackLength = static_cast<std::size_t>(number(4));
        const std::size_t end = m_at + trackLength;
        if (end != m_bytes.size())
            throw std::runtime_error("track length");
        int tick = 0;
        bool ended = false;
        while (m_at < end) {
            // Any event after the end-of-track meta event throws, because that event ends the
            // track.
            if (ended)
                throw std::runtime_error("an event after the end of the track");
            tick += variableLength();
            const int status = byte();
            // Meta events are FF, a type and a length. Only tempo (type 51) is read, as three
            // bytes of microseconds a beat; other types are skipped by their length. Every meta
            // event, end of track (2F) included, moves endTick to its tick.
            if (status == 0xFF) {
                const int type = byte();
                const int length = variableLength();
                if (type == 0x51)
                    file.tempoMicroseconds = number(3);
                else
                    m_at += static_cast<std::size_t>(length);
                ended = type == 0x2F;
                file.endTick = tick;
                continue;
            }
            // A byte below 0x80 here would be data reused under running status, which this reader
            // rejects, so the writer must repeat every status byte.
            if (status < 0x80)
                throw std::runtime_error("running status");
            // One channel for every event: a player hears only one.
            if (file.channel != -1 && (status & 0x0F) != file.channel)
                throw std::runtime_error("events on two channels");
            // The low nibble is the channel and the high nibble the event: C0 is a program change
            // with one data byte, 90 a note-on with note and velocity, 80 a note-off. A note-on
            // with velocity 0 is taken as a new note here, not as a note-off.
            file.channel = status & 0x0F;
            if ((status & 0xF0) == 0xC0) {
                file.program = byte();
            } else if ((status & 0xF0) == 0x90) {
                const int note = byte();
                // A synthesiser cannot tell which of two sounding notes of
                // the same pitch a note-off ends.
                for (const Note& n : file.notes)
                    if (n.note == note && n.off < 0)
                        throw std::runtime_error("a note struck while it sounds");
                file.notes.push_back({tick, -1, note, byte()});
            } else if ((status & 0xF0) == 0x80) {
                const int note = byte();
                // The note-off's velocity byte is read and discarded.
                byte();
                endNote(file, note, tick);
            } else {
                throw std::runtime_error("unexpected event");
            }
        }
        if (!ended)
            throw std::runtime_error("no end of track");
        return file;
    }

private:
    // Ends the earliest still-sounding note of that pitch; since a pitch cannot be struck again
    // while it sounds, there is at most one.
    static void endNote(MidiFile& file, int note, int tick)
    {
        for (Note& n : file.notes)
            if (n.note == note && n.off < 0) {
                n.off = tick;
                return;
            }
        throw std::runtime_error("a note ends that never started");
    }

    // Throws at the end of the data, so a truncated file fails instead of reading past the string.
    int byte()
    {
        if (m_at >= m_bytes.size())
            throw std::runtime_error("file ends early");
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    // Big-endian: the bytes 01 E0 give 1 * 256 + 224 = 480.
    int number(int length)
    {
        int value = 0;
        for (int i = 0; i < length; ++i)
            value = value << 8 | byte();
        return value;
    }
    // Seven bits per byte, a set high bit meaning another byte follows; starting c at 0x80 makes
    // the loop run at least once. For example 83 60 gives 3 * 128 + 96 = 480.
    int variableLength()
    {
        int value = 0;
        for (int c = 0x80; c & 0x80;) {
            c = byte();
            value = value << 7 | (c & 0x7F);
        }
        return value;
    }
    // Compares a chunk tag byte by byte, naming the tag in the error.
    void expect(std::string_view tag)
    {
        for (const char c : tag)
            if (byte() != static_cast<std::uint8_t>(c))
                throw std::runtime_error("missing " + std::string(tag));
    }

    // Holds a reference, so the string must outlive the reader. The tests pass a temporary, which
    // lives until the end of the full expression that calls read().
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

// Parses in standard tuning; value() throws std::bad_optional_access for text that does not parse.
Voicing shape(const char* text) { return parseShape(text, StandardTuning).shape.value(); }

TEST(Midi, HeaderTempoAndInstrument)
{
    const struct {
        int bpm;
        int microseconds;
    } tempos[] = {{90, 666'666}, {120, 500'000}, {40, 1'500'000}};
    for (const auto& t : tempos) {
        SCOPED_TRACE(t.bpm);
        const MidiFile file =
            MidiReader(midiBytes({shape("x32010")}, StandardTuning, {t.bpm, 4, Strum::Down}))
                .read();
        EXPECT_EQ(file.format, 0);
        EXPECT_EQ(file.tracks, 1);
        EXPECT_EQ(file.division, 480);
        EXPECT_EQ(file.tempoMicroseconds, t.microseconds);
        EXPECT_EQ(file.program, 25);
        EXPECT_EQ(file.channel, 0);
    }
}

// A whole file, byte for byte: one E4 held for a beat at 120 beats a minute.
TEST(Midi, WritesTheFileASequencerExpects)
{
    // The length 45 is given because the bytes contain zeros, which would otherwise end the
    // literal early. The track length 0x17 is 23: 7 tempo bytes, 3 program, 4 strike, 5 release, 4
    // end.
    const std::string expected("MThd\x00\x00\x00\x06"
                               "\x00\x00\x00\x01\x01\xE0" // format 0, one track, 480 a beat
                               "MTrk\x00\x00\x00\x17"
                               "\x00\xFF\x51\x03\x07\xA1\x20" // 500000 microseconds a beat
                               "\x00\xC0\x19"                 // channel 1, program 25
                               "\x00\x90\x40\x60"             // E4 struck, velocity 96
                               "\x83\x60\x80\x40\x00"         // 480 ticks on, E4 released
                               "\x00\xFF\x2F\x00",            // end of the track
                               45);
    // Only string 1 plays, open: E4, note 64 (0x40).
    EXPECT_EQ(midiBytes({shape("xxxxx0")}, StandardTuning, {120, 1, Strum::Down}), expected);
}

TEST(Midi, ProgramIsTheNearestToTheInstrumentsKind)
{
    const std::pair<InstrumentKind, int> programs[] = {{InstrumentKind::Guitar, 25},
                                                       {InstrumentKind::Bass, 33},
                                                       {InstrumentKind::Ukulele, 24},
                                                       {InstrumentKind::Mandolin, 25}};
    // A default Instrument with only its kind set; the program follows the kind, so Mandolin
    // shares Guitar's 25 while Ukulele gets 24.
    for (const auto& [kind, program] : programs) {
        SCOPED_TRACE(program);
        Instrument instrument;
        instrument.kind = kind;
        EXPECT_EQ(MidiReader(midiBytes({shape("x32010")}, instrument, {})).read().program, program);
    }
}

TEST(Midi, NotesFollowTheStrumAndLastTheChordsBeats)
{
    Instrument capo2;
    capo2.capo = 2;
    // C then G: x32010 is C3 E3 G3 C4 E4; 320003 is G2 B2 D3 G3 B3 G4.
    const std::vector<Voicing> cThenG{shape("x32010"), shape("320003")};
    struct Case {
        const char* name;
        Instrument instrument;
        MidiOptions options;
        std::vector<Note> notes;
    };
    // At 480 ticks a beat, four beats a chord is 1920 ticks, so C sounds from 0 to 1920 and G from
    // 1920 to 3840. A down strum strikes low to high, 20 ticks apart, an up strum high to low, and
    // a block all at once. Each note lasts to its chord's end. Capo 2 raises every note by 2, so
    // the up strum's first note is E4 at 64 + 2 = 66.
    const Case cases[] = {
        {"down, four beats",
         StandardTuning,
         {90, 4, Strum::Down},
         {{0, 1920, 48, 96},
          {20, 1920, 52, 96},
          {40, 1920, 55, 96},
          {60, 1920, 60, 96},
          {80, 1920, 64, 96},
          {1920, 3840, 43, 96},
          {1940, 3840, 47, 96},
          {1960, 3840, 50, 96},
          {1980, 3840, 55, 96},
          {2000, 3840, 59, 96},
          {2020, 3840, 67, 96}}},
        {"up, two beats, capo 2",
         capo2,
         {90, 2, Strum::Up},
         {{0, 960, 66, 96},
          {20, 960, 62, 96},
          {40, 960, 57, 96},
          {60, 960, 54, 96},
          {80, 960, 50, 96},
          {960, 1920, 69, 96},
          {980, 1920, 61, 96},
          {1000, 1920, 57, 96},
          {1020, 1920, 52, 96},
          {1040, 1920, 49, 96},
          {1060, 1920, 45, 96}}},
        {"block, one beat",
         StandardTuning,
         {90, 1, Strum::Block},
         {{0, 480, 48, 96},
          {0, 480, 52, 96},
          {0, 480, 55, 96},
          {0, 480, 60, 96},
          {0, 480, 64, 96},
          {480, 960, 43, 96},
          {480, 960, 47, 96},
          {480, 960, 50, 96},
          {480, 960, 55, 96},
          {480, 960, 59, 96},
          {480, 960, 67, 96}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MidiFile file = MidiReader(midiBytes(cThenG, c.instrument, c.options)).read();
        EXPECT_EQ(file.notes, c.notes);
        // The end of track sits at the last chord's end: two chords times beats per chord times
        // 480.
        EXPECT_EQ(file.endTick, 2 * c.options.beatsPerChord * 480);
    }
}

// A note sounding in two chords in a row is struck again, not cut short.
TEST(Midi, ANoteInTwoChordsInARowEndsBeforeItSoundsAgain)
{
    // xx0232 and xx0212 share notes 50, 57 and 66. Each ends at 1920 and is struck again at 1920,
    // which the reader accepts only if the note-off comes before the new note-on in the bytes.
    const MidiFile file = MidiReader(midiBytes({shape("xx0232"), shape("xx0212")}, StandardTuning,
                                               {90, 4, Strum::Block}))
                              .read();
    const std::vector<Note> expected{
        {0, 1920, 50, 96},    {0, 1920, 57, 96},    {0, 1920, 62, 96},    {0, 1920, 66, 96},
        {1920, 3840, 50, 96}, {1920, 3840, 57, 96}, {1920, 3840, 60, 96}, {1920, 3840, 66, 96}};
    EXPECT_EQ(file.notes, expected);
}

// Long chords need delta times of several bytes.
TEST(Midi, LongChordsAreTimedExactly)
{
    // With 64 beats a chord, the first release comes at 30720, 30660 ticks after the last strike
    // at 60. That is more than the 16383 two bytes of variable length can hold, so the delta needs
    // three bytes.
    const MidiFile file = MidiReader(midiBytes({shape("xx0232"), shape("xx0232")}, StandardTuning,
                                               {60, 64, Strum::Down}))
                              .read();
    ASSERT_EQ(file.notes.size(), 8u);
    // notes[4] is the first note of the second chord, struck at 64 * 480 = 30720.
    EXPECT_EQ(file.notes[4].on, 64 * 480);
    EXPECT_EQ(file.notes[7].off, 2 * 64 * 480);
}

} // namespace
} // namespace tavrin
