/*
 * Carries the roman numeral case style and the inversion notation between a harmony level's label
 * options and two sets of buttons. showOptions sets the buttons from the level and scrapeOptions
 * writes their state back; nothing is stored in between.
 */
#include "topics/level_editor/select_chord_symbols.h"

#include "topics/level_harmony/level_harmony.h"
#include "widget/forms/dpi_scale.h"

#include "ui_select_chord_symbols.h"

namespace {

// CS_ROMAN values.
constexpr int RomanMixed = 0;
constexpr int RomanCaps = 1;
constexpr int RomanSmallCapsInMinor = 2;
constexpr int LabelDesignWidth = 200;

} // namespace

TSelectChordSymbols::TSelectChordSymbols(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::select_chord_symbols>())
{
    ui->setupUi(this);
    // The design width grows with the device's scale: a factor of 1.5 gives 300 pixels, and
    // fractions are cut off.
    ui->lblRoman->setMaximumWidth(int(LabelDesignWidth * dpiScaleForDevice(this)));
}

TSelectChordSymbols::~TSelectChordSymbols() = default;

void TSelectChordSymbols::showOptions(const TLevelHarmony &harmony)
{
    const int roman = harmony.labelOptions.terminology;
    // Each radio is set on its own, so that an unknown case style leaves all three off.
    for (QRadioButton *radio : {ui->cs_roman_mixed, ui->cs_roman_caps, ui->cs_roman_koldar})
        radio->setAutoExclusive(false);
    ui->cs_roman_mixed->setChecked(roman == RomanMixed);
    ui->cs_roman_caps->setChecked(roman == RomanCaps);
    ui->cs_roman_koldar->setChecked(roman == RomanSmallCapsInMinor);
    // Exclusivity must return before the user clicks, or several case styles could be checked
    // together.
    for (QRadioButton *radio : {ui->cs_roman_mixed, ui->cs_roman_caps, ui->cs_roman_koldar})
        radio->setAutoExclusive(true);
    ui->cs_inversion_fb->setChecked(harmony.labelOptions.figuredBass);
    ui->cs_inversion_letters->setChecked(!harmony.labelOptions.figuredBass);
}

void TSelectChordSymbols::scrapeOptions(TLevelHarmony &harmony) const
{
    harmony.labelOptions.figuredBass = ui->cs_inversion_fb->isChecked();
    // The capitals radios are tested first and mixed is the fallback, so a level shown with style
    // 7 and scraped untouched gets 0.
    if (ui->cs_roman_caps->isChecked())
        harmony.labelOptions.terminology = RomanCaps;
    else if (ui->cs_roman_koldar->isChecked())
        harmony.labelOptions.terminology = RomanSmallCapsInMinor;
    else
        harmony.labelOptions.terminology = RomanMixed;
}
