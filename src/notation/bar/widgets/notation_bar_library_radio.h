#pragma once

#include "notation/bar/widgets/notation_bar_library_button.h"

#include <QtWidgets/QRadioButton>

// A radio-button answer of a library question. Its text alignment is not stored.
class TNotationBarLibraryRadio : public TNotationBarLibraryButton<QRadioButton>
{
public:
    TNotationBarLibraryRadio();
};
