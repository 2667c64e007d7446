/*
 * Looks up playing-style rows and applies a chosen style to search settings. The ease weight comes
 * from the choice when given, else from the row. A row with its own candidates overrides each
 * search option the player did not give explicitly.
 */
#include "session/playingstyle.h"

#include "search/rules.h"

#include <algorithm>

namespace tavrin {

const PlayingStyleRow& styleRow(PlayingStyle style)
{
    // Dereferences without checking for the end, so every PlayingStyle value needs a row in
    // PlayingStyles.
    return *std::find_if(PlayingStyles.begin(), PlayingStyles.end(),
                         [style](const PlayingStyleRow& row) { return row.style == style; });
}

std::optional<PlayingStyle> styleOfOption(std::string_view option)
{
    for (const PlayingStyleRow& row : PlayingStyles)
        if (row.option == option)
            return row.style;
    return std::nullopt;
}

StyledSettings styledSettings(const SearchSettings& given, const StyleChoice& choice)
{
    const PlayingStyleRow& row = styleRow(choice.style);
    StyledSettings styled{given, choice.easeWeight.value_or(row.easeWeight)};
    // A row without its own candidates keeps the given settings unchanged.
    if (!row.ownCandidates)
        return styled;
    SearchSettings& s = styled.settings;
    if (!choice.givenDoubling)
        s.doublingOff = false;
    if (!choice.givenMuting)
        s.standardMuting = false;
    if (!choice.givenWindow)
        s.windowSpan = NormalSpan;
    if (!choice.givenFilters)
        s.noMinorSecondOnTop = s.noRootAboveMajorSeventh = s.noMajorThirdAboveSharpNinth =
            s.noSeventhAboveThirteenth = false;
    if (!choice.givenOpenAnywhere)
        s.openAnywhere = true;
    if (!choice.givenMelodyString)
        s.melodyString = AnyString;
    if (!choice.givenUnisons)
        s.allowUnisons = unisonsByDefault(s.instrument);
    return styled;
}

} // namespace tavrin
