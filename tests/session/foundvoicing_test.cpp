/*
 * Checks how a voicing found for D major with a capo on 2 becomes a fretboard style, a chord box,
 * a sheet and a sound. Labels follow the view's choice and hand, and an empty board still keeps
 * the capo and hand. A ukulele keeps its own string and fret counts. A sheet holds one titled box
 * per voicing. The sound changes with the strum direction and is wrapped as a 16-bit mono WAV.
 */
#include "session/foundvoicing.h"

#include "recordingsurface.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Empty labels, expected wherever no dot or box label is shown.
const StringLabels NoLabels{};

// The open C shape, found with a capo on 2 for the chord D (tones R 3 5).
struct FoundWithCapo : ::testing::Test {
    FoundWithCapo() { instrument.capo = 2; }

    Instrument instrument;
    // The bitset string is read from the right: bits 0, 4 and 7 are set, the root, major third and
    // fifth, over key 2.
    const ChordSpelling chord{2, "maj", std::bitset<ToneCountPerOctave>("000010010001")};
    // The open C shape; with the capo on 2 it sounds D.
    const Voicing voicing = voicingOf("x 3 2 0 1 0");
};

TEST_F(FoundWithCapo, BoardAndBoxFollowTheViewsLabelsOnTheSearchedGuitar)
{
    const struct {
        DotLabels labels;
        StringLabels dots;  // strings 1 to 6
        StringLabels below; // under the box
    } cases[] = {
        {DotLabels::None, NoLabels, NoLabels},
        {DotLabels::Fingers, {"", "1", "", "2", "3", ""}, NoLabels},
        {DotLabels::Notes, {"F#", "D", "A", "F#", "D", ""}, {"F#", "D", "A", "F#", "D", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dotLabelsName(c.labels));
        for (const bool leftHanded : {false, true}) {
            const VoicingView view{instrument, chord, c.labels, leftHanded};
            const BoardStyle style = boardStyleOf(&voicing, view);
            EXPECT_EQ(style.capo, 2);
            EXPECT_EQ(style.leftHanded, leftHanded);
            EXPECT_EQ(style.labels, c.dots);

            const ChordBoxInput box = chordBoxOf(voicing, view, "Dmaj");
            EXPECT_EQ(box.title, "Dmaj");
            EXPECT_EQ(box.leftHanded, leftHanded);
            // Open strings get 0; the muted sixth string and the two slots past six strings get
            // -1.
            EXPECT_EQ(box.fingers, (std::array<int, MaxStringCount>{0, 1, 0, 2, 3, -1, -1, -1}));
            EXPECT_EQ(box.bottomLabels, c.below);
        }
    }
}

TEST_F(FoundWithCapo, EmptyBoardKeepsTheCapoAndHand)
{
    const BoardStyle style = boardStyleOf(nullptr, {instrument, chord, DotLabels::Notes, true});
    EXPECT_EQ(style.capo, 2);
    EXPECT_TRUE(style.leftHanded);
    EXPECT_EQ(style.labels, NoLabels);
}

// A ukulele's voicing is drawn on a ukulele's neck.
TEST(BoardStyleOf, DrawsTheStringsAndFretsOfTheSearchedInstrument)
{
    Instrument ukulele;
    ukulele.openNotes = {69, 64, 60, 67};
    ukulele.openNames = {"A", "E", "C", "G"};
    ukulele.neckFrets = 18;
    const Voicing voicing(4);
    // Both a voicing and no voicing must give the ukulele's four strings and 18 frets.
    for (const Voicing* shown : {&voicing, static_cast<const Voicing*>(nullptr)}) {
        const BoardStyle style = boardStyleOf(shown, {ukulele, {}});
        EXPECT_EQ(style.stringCount, 4);
        EXPECT_EQ(style.neckFrets, 18);
    }
}

TEST_F(FoundWithCapo, SheetHoldsOneTitledBoxPerVoicingInOrder)
{
    SearchSettings settings;
    settings.instrument = instrument;
    const Voicing other = voicingOf("x x 0 2 3 2");
    const SheetInput sheet =
        sheetOf({voicing, other}, {instrument, chord}, "Dmaj", settings, Paper::Letter);
    // The title joins the chord name, phrases from the settings and the capo.
    EXPECT_EQ(sheet.title, "Dmaj, max 4 frets, no doubling, standard muting, capo 2");
    EXPECT_EQ(sheet.paper, Paper::Letter);
    ASSERT_EQ(sheet.boxes.size(), 2u);
    EXPECT_EQ(sheet.boxes[0].voicing, voicing);
    EXPECT_EQ(sheet.boxes[1].voicing, other);
    EXPECT_EQ(sheet.boxes[1].title, "Dmaj");
}

TEST_F(FoundWithCapo, SoundIsTheStrummedVoicingAtTheSharedRate)
{
    const std::vector<float> down = voicingSound(voicing, instrument, Strum::Down);
    ASSERT_FALSE(down.empty());
    EXPECT_NE(voicingSound(voicing, instrument, Strum::Up), down);
    // A voicing with every string muted gives no samples.
    EXPECT_TRUE(voicingSound(voicingOf("x x x x x x"), instrument, Strum::Down).empty());
    const std::string wav = voicingWav(voicing, instrument, Strum::Down);
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(wav[i]); };
    // Bytes 24 to 27 of the 44-byte WAV header hold the sample rate, least significant byte first;
    // three bytes are enough for this rate.
    EXPECT_EQ(byte(24) | byte(25) << 8 | byte(26) << 16, VoicingSampleRate);
    // Each mono 16-bit sample takes two bytes after the 44-byte header.
    EXPECT_EQ(wav.size(), 44 + 2 * down.size()); // mono, 16 bits
}

} // namespace
} // namespace tavrin
