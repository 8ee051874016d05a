/*
 * Copies four terminology flags between the host's variables and check boxes, and tells the host
 * whenever the roman numeral choice is clicked or shown anew.
 */
#include "topics/level_editor/select_chord_term.h"

#include "ui_select_chord_term.h"

TSelectChordTerm::TSelectChordTerm(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::select_chord_term>())
{
    ui->setupUi(this);
    // QCheckBox emits clicked for the user's clicks but not for setChecked, which is why showTerms
    // emits romanChanged itself and the host hears of each show just once.
    connect(ui->termRoman, &QCheckBox::clicked, this, &TSelectChordTerm::romanChanged);
}

TSelectChordTerm::~TSelectChordTerm() = default;

void TSelectChordTerm::showTerms(bool alpha, bool number, bool roman, bool alternateInversionNames)
{
    ui->termAlpha->setChecked(alpha);
    ui->termNumber->setChecked(number);
    ui->termRoman->setChecked(roman);
    ui->alternateInversionNames->setChecked(alternateInversionNames);
    Q_EMIT romanChanged(ui->termRoman->isChecked());
}

void TSelectChordTerm::scrapeTerms(bool &alpha, bool &number, bool &roman, bool &alternateInversionNames) const
{
    alpha = ui->termAlpha->isChecked();
    number = ui->termNumber->isChecked();
    roman = ui->termRoman->isChecked();
    alternateInversionNames = ui->alternateInversionNames->isChecked();
}
