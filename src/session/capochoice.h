#pragma once

#include "data/tables.h"
#include "progression/foundprogression.h"
#include "search/settings.h"
#include "session/pathcost.h"
#include "session/songsession.h"
#include "symbol/symbol.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// What is asked of a song's or a progression's capo: none but its own, the
// capos compared, or the best of them applied.
enum class CapoAsk { AsWritten, Suggest, Best };

// The highest capo a suggestion tries: 7 on a guitar or a mandolin, 5 on a
// ukulele, and -1 on a bass, which takes none.
int highestSuggestedCapo(const Instrument& instrument);

// One capo tried: what the chords cost there and the shapes' names.
struct CapoTried {
    int capo = 0;
    PathCost cost;
    std::vector<std::string> shapes; // each distinct chord once, in the order first played
    std::string noVoicingFor;        // the chord without a voicing; empty when each has one
    bool current = false;            // the song's own {capo}

    bool found() const { return noVoicingFor.empty(); }
};

// "capo 6  cost 123.45000  G C D Em  (current)", "capo 7  no voicing for X".
std::string capoLine(const CapoTried& tried);

// Best first: the least cost, of equal ones the lower capo; the capos where
// a chord has no voicing last, lower first.
void orderCapos(std::vector<CapoTried>& capos);

// A song's text as asked, with what moving it warns of.
struct MovedText {
    std::string text;
    std::vector<std::string> warnings;
    std::string error; // the song cannot be read; empty when it was
};

// `text` sounding `semitones` higher (see transposeSongText), read on
// `instrument` with `names`.
MovedText transposedSong(std::string text, std::string_view fileName, const Instrument& instrument,
                         int semitones, NoteNames names);

// `text` with the same sound at capo `capo`: every chord renamed as the
// shape played there, {key} the shapes' key, pinned shapes moved, and
// {capo} replaced where it stands, added after the opening directives, or
// removed at capo 0.
MovedText songAtCapo(std::string text, std::string_view fileName, const Instrument& instrument,
                     int capo, NoteNames names);

// A progression's text sounding `semitones` higher: each symbol's root and
// bass moved and spelled in the key of its first symbol moved as far, each
// pinned shape moved as many frets or, off the neck of `instrument`,
// dropped with a warning naming it. Bar lines and spacing stay.
MovedText transposedProgression(std::string_view text, int semitones, NoteNames names,
                                const Instrument& instrument);

// A song as tavrin-find's --song and the progression window ask for it.
struct SongRequest {
    std::string shownName;
    SearchSettings settings; // the guitar and the filters; the capo is the song's
    int easeWeight = 0;
    NoteNames names = NoteNames::Automatic;
    UnknownChords unknown = UnknownChords::Refuse;
    int transpose = 0; // applied first
    CapoAsk capo = CapoAsk::AsWritten;
};

struct SongAnswer {
    // Moved as asked and, when the capos were compared, at the best one
    // (with the capos' order, the first).
    OpenedSong song;
    std::vector<std::string> warnings; // of moving it
    std::vector<CapoTried> capos;      // best first, when compared
};

// The song in `text`, moved, compared at every capo and chosen as asked.
SongAnswer answerSong(std::string text, const SongRequest& request, const Tables& tables);
// The same, the song read from the file at `path`.
SongAnswer answerSongFile(const std::filesystem::path& path, const SongRequest& request,
                          const Tables& tables);

struct ProgressionAnswer {
    FoundProgression found;  // chord symbols named as the shapes played
    SearchSettings settings; // the guitar it was found on, the capo chosen
    std::vector<std::string> warnings;
    std::vector<CapoTried> capos; // best first, when compared
};

// The progression `text` (symbols as they sound) moved `transpose`
// semitones and, when asked, compared at every capo on `base`'s guitar.
ProgressionAnswer answerProgression(std::string_view text, const SearchSettings& base,
                                    const Tables& tables, int easeWeight, NoteNames names,
                                    int transpose, CapoAsk capo);

} // namespace tavrin
