#pragma once

#include <QtCore/QCoreApplication>

class QWidget;
class TNotation;
class TPolyRhythmPattern;

// A reference pattern previewed on a score, as the level editor and the lesson panel show
// it; each then gives the two parts their drums.
class TZPolRhyPatternView
{
    Q_DECLARE_TR_FUNCTIONS(TZPolRhyPatternView)

public:
    // Empties the score and loads the pattern into it (nothing without one), justified on
    // one line; a load error or a pattern of other than two parts is shown in a box over
    // parent. True when the two parts are on the score; the caller lays it out.
    static bool load(TNotation &score, const TPolyRhythmPattern *pattern, QWidget *parent);
    // A click plays the whole pattern or one part; no margins around measures and systems.
    static void setPlayable(TNotation &score);
};
