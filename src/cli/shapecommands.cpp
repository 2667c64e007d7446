/*
 * Runs the commands that look at one shape or at the search funnel: --name, --explain and --stats.
 * The first two read the shape through readShape, which prints the usage error itself, so they
 * only return ExitUsage when it yields nothing.
 */
#include "cli/shapecommands.h"

#include "cli/findcommand.h"
#include "session/searching.h"
#include "session/shapes.h"
#include "session/tables.h"
#include "symbol/symbolchord.h"

#include <ostream>

namespace tavrin {

namespace {

// The shape, or a usage error on `err` naming the option.
std::optional<Voicing> readShape(std::string_view option, std::string_view text,
                                 const Instrument& instrument, std::ostream& err)
{
    ShapeParse parsed = parseShape(text, instrument);
    if (!parsed.shape)
        err << "tavrin-find: " << option << ": " << parsed.error << "\n"
            << "Try 'tavrin-find --help'.\n";
    return parsed.shape;
}

} // namespace

int runNameCommand(std::string_view shapeText, const ChordTable& chords,
                   const Instrument& instrument, std::ostream& out, std::ostream& err)
{
    const std::optional<Voicing> shape = readShape("--name", shapeText, instrument, err);
    if (!shape)
        return ExitUsage;
    for (const ShapeName& name : nameShape(*shape, chords, instrument))
        out << withControlsEscaped(nameLine(name, chords)) << "\n";
    return ExitDone;
}

int runExplainCommand(std::string_view shapeText, const SearchSettings& settings,
                      const MutingPatterns& patterns, ListOrder order, std::ostream& out,
                      std::ostream& err)
{
    const std::optional<Voicing> shape =
        readShape("--explain", shapeText, settings.instrument, err);
    if (!shape)
        return ExitUsage;
    const Explanation explanation =
        explainShape(*shape, settings, patterns,
                     order == ListOrder::Ease ? ShownOrder::EasiestFirst : ShownOrder::Search);
    out << explanation.verdictText() << "\n";
    for (const std::string& reason : explanation.reasons)
        out << reason << "\n";
    return ExitDone;
}

int runStatsCommand(const SearchSettings& settings, const MutingPatterns& patterns,
                    std::ostream& out)
{
    const Funnel funnel = countFunnel(settings, patterns);
    // Each rule's rejection count, in AllRules order, comes before the count that passed every
    // rule.
    for (const Rule rule : AllRules)
        out << funnel.rejectedBy(rule) << "  " << ruleLabel(rule) << "\n";
    out << funnel.pass << "  pass\n";
    // More passes than MaxVoicings gives the same narrowing message and ExitLimit that a search
    // gives.
    if (funnel.pass > MaxVoicings) {
        out << NarrowSearchText << "\n";
        return ExitLimit;
    }
    out << foundText(static_cast<int>(funnel.pass)) << "\n";
    return ExitDone;
}

} // namespace tavrin
