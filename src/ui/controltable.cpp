#include "ui/controltable.h"

#include <QWidget>

namespace tavrin {

namespace {

// One line of the table; an array of `count` controls named name_first ..
// name_(first + count - 1) stands one row pitch apart, downwards.
struct Row {
    const char* name;
    const char* parent;
    int left, top, width, height;
    int count = 0; // 0: a single control named exactly `name`
    int first = 0;
};

constexpr int RowPitch = 240;

// clang-format off
constexpr Row Rows[] = {
    {"picFretboard",   "",             120,  120, 11295, 1695},
    {"lstKey",         "",             120, 2400,   615, 2400},
    {"lstChord",       "",             840, 2400,  1935, 3375},
    {"frmTones",       "",            2880, 2280,  1452, 3492},
    {"chkTones",       "frmTones",     120,  120,  1212,  252, 12},
    {"frmEssential",   "",            4440, 2280,   492, 3492},
    {"chkEssential",   "frmEssential", 120,  120,   252,  252, 12},
    {"frmMelody",      "",            5040, 2280,   492, 3492},
    {"optMelody",      "frmMelody",    120,  120,   252,  252, 12},
    {"optMelody_12",   "frmMelody",    120, 3120,   252,  252},
    {"frmBase",        "",            5640, 2280,   492, 3492},
    {"optBase",        "frmBase",      120,  120,   252,  252, 12},
    {"optBase_12",     "frmBase",      120, 3120,   252,  252},
    {"frmNFrets",      "",            6240, 2280,  1695,  855},
    {"optMax4",        "frmNFrets",    120,  240,  1455,  255},
    {"optMax5",        "frmNFrets",    120,  480,  1332,  252},
    {"frmDoubling",    "",            6240, 3360,  1695,  855},
    {"optDoublingOn",  "frmDoubling",  120,  240,  1332,  252},
    {"optDoublingOff", "frmDoubling",  120,  480,  1332,  252},
    {"fmrMString",     "",            6240, 4440,  1695, 1335},
    {"optMs_0",        "fmrMString",   840,  240,   735,  255},
    {"optMs",          "fmrMString",   120,  240,   700,  252, 4, 1},
    {"frmMuting",      "",            8040, 2280,  1572,  852},
    {"optMpStandard",  "frmMuting",    120,  240,  1332,  252},
    {"optMpAny",       "frmMuting",    120,  480,  1332,  252},
    {"frmInterval",    "",            8040, 3360,  1572, 2412},
    {"chkNoMin2Top",   "frmInterval",  120,  360,  1332,  372},
    {"chkNoRtMaj7",    "frmInterval",  120,  840,  1332,  372},
    {"chkNoMaj3Augm9", "frmInterval",  120, 1320,  1332,  372},
    {"chkNo713",       "frmInterval",  120, 1800,  1332,  372},
    {"lstFound",       "",            9720, 2400,  1695, 3375},
    {"lblKey",         "",             120, 1920,   612,  372},
    {"lblChord",       "",             840, 1920,  1935,  375},
    {"lblTones",       "",            2880, 1920,  1455,  495},
    {"lblEssential",   "",            4440, 1920,   495,  495},
    {"lblMelody",      "",            5040, 1920,   495,  495},
    {"lblBase",        "",            5640, 1920,   495,  495},
    {"lblFound",       "",            9720, 1920,  1695,  495},
    {"cmdFind",        "",             120, 4920,   615,  855},
};
// clang-format on

std::vector<ControlPlace> expand()
{
    std::vector<ControlPlace> places;
    for (const Row& row : Rows) {
        const QString parent = QLatin1String(row.parent);
        if (row.count == 0) {
            places.push_back(
                {QLatin1String(row.name), parent, QRect(row.left, row.top, row.width, row.height)});
            continue;
        }
        for (int i = 0; i < row.count; ++i)
            places.push_back(
                {QStringLiteral("%1_%2").arg(QLatin1String(row.name)).arg(row.first + i), parent,
                 QRect(row.left, row.top + RowPitch * i, row.width, row.height)});
    }
    return places;
}

} // namespace

const std::vector<ControlPlace>& windowControls()
{
    static const std::vector<ControlPlace> places = expand();
    return places;
}

std::vector<std::pair<QWidget*, QRect>> resolveControls(QWidget& client,
                                                        const std::vector<ControlPlace>& places)
{
    std::vector<std::pair<QWidget*, QRect>> resolved;
    QWidget* previous = nullptr;
    for (const ControlPlace& place : places) {
        auto* widget = client.findChild<QWidget*>(place.name);
        const QObject* expectedParent =
            place.parent.isEmpty() ? &client : client.findChild<QWidget*>(place.parent);
        if (!widget || widget->parent() != expectedParent)
            qFatal("control %s is missing or not in %s", qPrintable(place.name),
                   qPrintable(place.parent));
        resolved.emplace_back(widget, place.twips);
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    return resolved;
}

} // namespace tavrin
