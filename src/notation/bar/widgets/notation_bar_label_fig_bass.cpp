/*
 * Passes the figured-bass type to the label base class, which does the rest.
 */
#include "notation/bar/widgets/notation_bar_label_fig_bass.h"

TNotationBarLabelFigBass::TNotationBarLabelFigBass()
    : TNotationBarLabel(TNotationBarWidgetTypeNS::bwtLabelFiguredBass)
{
}
