/*
 * Places the window's controls from one table of twip rectangles and checks the built widgets
 * against it. expand turns each Row into ControlPlace entries, spreading an array row into
 * numbered names that step `pitch` twips downwards. windowControls builds that list on first use
 * and keeps it for the run. resolveControls then looks each name up below the client widget, ends
 * the program if a control is missing or sits in the wrong frame, and links the focusable ones
 * into a tab chain in table order.
 */
#include "ui/controltable.h"

#include "session/searching.h"

#include <QWidget>

#include <algorithm>

namespace tavrin {

namespace {

// Default step between array members: 240 twips, a sixth of an inch at 1440 twips per inch, so
// tone_1 sits 240 below tone_0.
constexpr int RowPitch = 240;
// Interval filters take two lines each.
constexpr int FilterPitch = 480;
// The count of an array with one control per interval filter of the rules.
constexpr int OnePerFilter = -1;

// One line of the table; an array of `count` controls named name_first ..
// name_(first + count - 1) stands `pitch` apart, downwards.
struct Row {
    // Object name of a single control, or the base of the numbered names of an array.
    const char* name;
    // Object name of the frame that holds it; empty means the client widget itself.
    const char* parent;
    // Twips inside the parent; for an array these are the first member's, the others only moving
    // down.
    int left, top, width, height;
    int count = 0; // 0: a single control named exactly `name`
    // Number given to the first member: melodyString starts at 1, giving melodyString_1 ..
    // melodyString_4 beside the single melodyString_0.
    int first = 0;
    int pitch = RowPitch;
};

// Gives the fixed count, 0 for a single control, or for OnePerFilter the number of rule rows whose
// control is IntervalFilter, so each such rule gets its own intervalFilter place.
int countOf(const Row& row)
{
    if (row.count != OnePerFilter)
        return row.count;
    return static_cast<int>(
        std::ranges::count(ruleTable(), RuleControl::IntervalFilter, &RuleRow::control));
}

// clang-format off
constexpr Row Rows[] = {
    {"fretboard",            "",                       120,   120, 11295,  1695},
    {"keyList",              "",                       120,  2400,   615,  2400},
    {"chordList",            "",                       840,  2400,  1935,  3375},
    {"toneFrame",            "",                      2880,  2280,  1452,  3492},
    {"tone",                 "toneFrame",              120,   120,  1212,   252, 12},
    {"essentialFrame",       "",                      4440,  2280,   492,  3492},
    {"essential",            "essentialFrame",         120,   120,   252,   252, 12},
    {"melodyNoteFrame",      "",                      5040,  2280,   492,  3492},
    {"melodyNote",           "melodyNoteFrame",        120,   120,   252,   252, 12},
    {"melodyNote_12",        "melodyNoteFrame",        120,  3120,   252,   252},
    {"bassFrame",            "",                      5640,  2280,   492,  3492},
    {"bass",                 "bassFrame",              120,   120,   252,   252, 12},
    {"bass_12",              "bassFrame",              120,  3120,   252,   252},
    {"spanFrame",            "",                      6240,  2280,  1695,   855},
    {"normalSpan",           "spanFrame",              120,   240,  1455,   255},
    {"wideSpan",             "spanFrame",              120,   480,  1332,   252},
    {"doublingFrame",        "",                      6240,  3360,  1695,   855},
    {"doublingOn",           "doublingFrame",          120,   240,  1332,   252},
    {"doublingOff",          "doublingFrame",          120,   480,  1332,   252},
    {"melodyStringFrame",    "",                      6240,  4440,  1695,  1335},
    {"melodyString_0",       "melodyStringFrame",      840,   240,   735,   255},
    {"melodyString",         "melodyStringFrame",      120,   240,   700,   252, 4, 1},
    {"mutingFrame",          "",                      8040,  2280,  1572,   852},
    {"standardMuting",       "mutingFrame",            120,   240,  1332,   252},
    {"anyMuting",            "mutingFrame",            120,   480,  1332,   252},
    {"intervalFilterFrame",  "",                      8040,  3360,  1572,  2412},
    {"intervalFilter",       "intervalFilterFrame",    120,   360,  1332,   372, OnePerFilter, 0, FilterPitch},
    {"foundList",            "",                      9720,  2400,  1695,  3375},
    {"keyLabel",             "",                       120,  1920,   612,   372},
    {"chordLabel",           "",                       840,  1920,  1935,   375},
    {"toneLabel",            "",                      2880,  1920,  1455,   495},
    {"essentialLabel",       "",                      4440,  1920,   495,   495},
    {"melodyNoteLabel",      "",                      5040,  1920,   495,   495},
    {"bassLabel",            "",                      5640,  1920,   495,   495},
    {"foundLabel",           "",                      9720,  1920,  1695,   495},
    {"findButton",           "",                       120,  4920,   615,   855},
};
// clang-format on

std::vector<ControlPlace> expand()
{
    std::vector<ControlPlace> places;
    // Rows are read in order, and that order is the focus order resolveControls chains.
    for (const Row& row : Rows) {
        const QString parent = QLatin1String(row.parent);
        const int count = countOf(row);
        if (count == 0) {
            places.push_back(
                {QLatin1String(row.name), parent, QRect(row.left, row.top, row.width, row.height)});
            continue;
        }
        // Example: with three interval filters, the intervalFilter row gives intervalFilter_0 ..
        // intervalFilter_2 at tops 360, 840 and 1320.
        for (int i = 0; i < count; ++i)
            places.push_back(
                {QStringLiteral("%1_%2").arg(QLatin1String(row.name)).arg(row.first + i), parent,
                 QRect(row.left, row.top + row.pitch * i, row.width, row.height)});
    }
    return places;
}

} // namespace

const std::vector<ControlPlace>& windowControls()
{
    // Built once, on the first call; every later call shares the same list, so the rules table is
    // counted only then.
    static const std::vector<ControlPlace> places = expand();
    return places;
}

std::vector<std::pair<QWidget*, QRect>> resolveControls(QWidget& client,
                                                        const std::vector<ControlPlace>& places)
{
    std::vector<std::pair<QWidget*, QRect>> resolved;
    QWidget* previous = nullptr;
    for (const ControlPlace& place : places) {
        // findChild searches all descendants, so a control inside a frame is found by name alone;
        // the parent check pins it to the frame named.
        auto* widget = client.findChild<QWidget*>(place.name);
        const QObject* expectedParent =
            place.parent.isEmpty() ? &client : client.findChild<QWidget*>(place.parent);
        // Any mismatch between this table and the built widgets stops the program with qFatal
        // instead of placing a control in the wrong frame.
        if (!widget || widget->parent() != expectedParent)
            qFatal("control %s is missing or not in %s", qPrintable(place.name),
                   qPrintable(place.parent));
        resolved.emplace_back(widget, place.twips);
        // Frames and labels without tab focus keep their rectangle but stay out of the chain.
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // Each focusable control is set after the previous one; the first has nothing before it.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return resolved;
}

} // namespace tavrin
