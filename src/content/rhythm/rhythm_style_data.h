#pragma once

#include "content/rhythm/rhythm_style_list.h"

#include <QtSql/QSqlDatabase>

#include <array>

class TTaskResult;

// The seventeen rhythm styles, each at the place of its style number (STYLE_TYPE), with
// the MIDI files the content database supplies for it. One table for the process, filled
// after every sign-in on the GUI thread.
class TRhythmStyleData
{
public:
    static constexpr int styleCount = 17;

    static TRhythmStyleData &instance();

    int itemCount() const;
    // Names every style, then reads its files; false, with the reason in the result and
    // no files, when the table cannot be read.
    bool loadRhythmStyleData(TTaskResult &result, const QSqlDatabase &database);

    std::array<TRhythmStyleList, styleCount> styles;
};
