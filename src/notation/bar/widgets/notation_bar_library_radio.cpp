/*
 * Supplies the radio type; everything else comes from the button template.
 */
#include "notation/bar/widgets/notation_bar_library_radio.h"

TNotationBarLibraryRadio::TNotationBarLibraryRadio()
    : TNotationBarLibraryButton(TNotationBarWidgetTypeNS::bwtLibraryRadio)
{
}
