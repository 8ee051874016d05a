#pragma once

#include "widget/controls/group_box.h"

#include <memory>

class TLevelHarmony;

namespace Ui {
class select_chord_symbols;
}

// How a harmony level writes roman numerals: the case style (CS_ROMAN) and the inversion
// notation (CS_FIGURED_BASS) of the level's harmony block.
class TSelectChordSymbols : public TGroupBox
{
    Q_OBJECT

public:
    explicit TSelectChordSymbols(QWidget *parent = nullptr);
    ~TSelectChordSymbols() override;

    // A case style other than 0, 1 and 2 checks none of the case radios.
    void showOptions(const TLevelHarmony &harmony);
    // With neither capitals radio checked the case style is mixed (0).
    void scrapeOptions(TLevelHarmony &harmony) const;

private:
    std::unique_ptr<Ui::select_chord_symbols> ui;
};
