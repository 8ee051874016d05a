/*
 * Turns a widget type number into a new object of the matching class, so that callers can work
 * through the base class alone. The result is a plain pointer that nothing here keeps, so the
 * caller takes charge of it.
 */
#include "notation/bar/notation_bar_widget.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/bar/widgets/notation_bar_label.h"
#include "notation/bar/widgets/notation_bar_label_fig_bass.h"
#include "notation/bar/widgets/notation_bar_library_check_box.h"
#include "notation/bar/widgets/notation_bar_library_combo.h"
#include "notation/bar/widgets/notation_bar_library_edit.h"
#include "notation/bar/widgets/notation_bar_library_radio.h"

TNotationBarWidget *barWidgetCreate(int type)
{
    using namespace TNotationBarWidgetTypeNS;
    // New library widgets take the program's defaults for library content: no first item
    // for an empty combo, centred texts.
    switch (type) {
    case bwtChordSymbol:
        return new TNotationBarChord;
    case bwtLabel:
        return new TNotationBarLabel;
    case bwtLibraryCombo:
        return new TNotationBarLibraryCombo;
    case bwtLibraryEdit:
        return new TNotationBarLibraryEdit;
    case bwtLibraryRadio:
        return new TNotationBarLibraryRadio;
    case bwtLibraryCheckBox:
        return new TNotationBarLibraryCheckBox;
    case bwtLabelFiguredBass:
        return new TNotationBarLabelFigBass;
    // An unlisted type gives null, which the caller has to check before using the result.
    default:
        return nullptr;
    }
}
