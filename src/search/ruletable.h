#pragma once

#include "search/rules.h"

#include <span>
#include <string>
#include <string_view>

namespace tavrin {

// How the player switches a rule on.
enum class RuleControl {
    None,           // always on
    Choice,         // on once a value other than "any" is chosen
    OptionPair,     // a pair of option buttons, one of them switching it on
    IntervalFilter, // a check box of the interval filters
};

// Interval filters that keep one tone from sounding above another.
struct ToneOrder {
    int upper = -1; // -1: not such a filter
    int lower = -1;
};

struct RuleRow;

// Whether the rule rejects the combination, being switched on.
using RuleTest = bool (*)(const RuleRow&, const Combination&, const RuleSet&);
// Why it rejects it; only asked when it does.
using RuleReasonText = std::string (*)(const RuleRow&, const Combination&, const SearchSettings&);

// One rule with every name it goes by. A new rule is a row of ruleTable()
// and its own test and reason.
struct RuleRow {
    Rule rule;
    std::string_view funnelLabel; // the rule funnel: "no minor 2nd on top"
    RuleControl control = RuleControl::None;
    std::string_view caption;    // the window's frame, label or check box
    std::string_view onCaption;  // OptionPair: the button that switches it on ...
    std::string_view offCaption; // ... and the one that switches it off
    // tavrin-find: the option ("--doubling"), or for an interval filter its
    // item of --filters ("min2-top").
    std::string_view option;
    std::string_view onValue;  // OptionPair: the option's value that switches it on ...
    std::string_view offValue; // ... and the one that switches it off
    // How a reason names the control: "Doubling Tones Off: ...".
    std::string_view reasonName;
    bool SearchSettings::*switchedOn = nullptr; // null: the test itself knows
    ToneOrder order;
    RuleTest test = nullptr;
    RuleReasonText reason = nullptr;
};

// Every rule, in the order they are tried (Rule's order).
std::span<const RuleRow> ruleTable();
const RuleRow& ruleRow(Rule rule);

// Whether the settings switch the rule on; a rule without a switch of its
// own is always tried.
bool switchedOn(const RuleRow& row, const SearchSettings& settings);

} // namespace tavrin
