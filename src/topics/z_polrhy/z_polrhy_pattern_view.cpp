/*
 * Prepares a score for previewing a pattern in two steps. load replaces the score's content and
 * reports whether it can be used; setPlayable, meant for a score that loaded, sets how it reacts
 * to clicks.
 */
#include "topics/z_polrhy/z_polrhy_pattern_view.h"

#include "content/rhythm/poly_rhythm.h"
#include "notation/model/notation_enums.h"
#include "notation/widget/notation_widget.h"
#include "widget/message/message_routines.h"

bool TZPolRhyPatternView::load(TNotation &score, const TPolyRhythmPattern *pattern, QWidget *parent)
{
    score.Reset();
    score.justified = TNotationJustifyNS::JustifySingle;
    if (!pattern)
        return false;
    const QString error = score.LoadData(pattern->notation);
    if (!error.isEmpty()) {
        IMessageRoutines::errorBox(parent, tr("Load pattern"), error);
        return false;
    }
    // Callers address parts 0 and 1 directly after success, so another count must return false.
    // The loaded content stays on the score in that case.
    if (score.PartCount() != 2) {
        IMessageRoutines::errorBox(parent, tr("Load pattern"), tr("Pattern does not have 2 parts."));
        return false;
    }
    return true;
}

void TZPolRhyPatternView::setPlayable(TNotation &score)
{
    score.playMode = TNotationPlayModeNS::PlayAll | TNotationPlayModeNS::PlayPart;
    score.MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    score.measureMarginTop = 0;
    score.measureMarginBottom = 0;
    score.systemMarginTop = 0;
    score.systemMarginBottom = 0;
}
