/*
 * Shows the drill's current question and writes the student's choice back to it. showDrill
 * rebuilds the score and the radio buttons from the drill's fields, isAnswerComplete looks for a
 * checked button, and scrapeDrill turns that button's position into studentChoice. This works
 * because the buttons are kept in the order of choiceTexts.
 */
#include "topics/z_mod/z_mod_drill_form.h"

#include "content/music/clef_type.h"
#include "notation/part/notation_part.h"
#include "topics/z_mod/modulation_drill.h"
#include "ui_z_mod_drill_form.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr Qt::WindowFlags FormFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

int scaled(double size, double scale)
{
    // Rounds to the nearest pixel, halves upward for these positive sizes: 550 at scale 1.25 is
    // 687.5 and becomes 688.
    return int(std::lround(size * scale));
}

} // namespace

TZModDrillForm::TZModDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, FormFlags)
    , mDrill(qobject_cast<TDrillModulation *>(drill))
    , ui(std::make_unique<Ui::TZModDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(scaled(550, scale), scaled(350, scale));
}

TZModDrillForm::~TZModDrillForm() = default;

void TZModDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

void TZModDrillForm::showDrill()
{
    if (!mDrill)
        return;
    const TDrillModulation &d = *mDrill;
    ui->instructions->setText(d.instructions);

    TNotation *score = ui->notation;
    score->Clear();
    score->justified = TNotationJustifyNS::JustifyMulti;
    score->defaultMeter = d.timeSig;
    score->defaultBeatGrouping = d.beatGrouping;
    score->defaultBeamGrouping = d.beamGrouping;
    const TMidiPlayList *notes[2] = {&d.upperNotes, &d.lowerNotes};
    const int clefs[2] = {TClefTypeNS::ctTreble, TClefTypeNS::ctBass};
    for (int i = 0; i < 2; ++i) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(clefs[i]);
        part->KeySigSet(d.startKey.keySignature);
        part->PlayNotesLoadMeter(*notes[i], d.timeSig, 0, TNotationStemDirectionNS::StemEither, true);
    }
    score->ZoomSet(TDrillModulation::scoreZoom(score->BarCount()));
    score->Relayout();

    // deleteLater removes a button only when control returns to the event loop, so it is hidden
    // first to keep it from showing beside the new ones.
    for (QRadioButton *button : std::as_const(mButtons)) {
        button->hide();
        button->deleteLater();
    }
    mButtons.clear();
    // A widget keeps its existing layout when given a second one, so the old grid has to go before
    // the new one is set. Deleting a null layout on the first call does nothing.
    delete ui->answers->layout();
    auto *grid = new QGridLayout;
    const int n = int(d.choiceTexts.size());
    // The left column takes the extra button of an odd count: five choices put 0 to 2 on the left
    // and 3 and 4 on the right.
    const int half = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        auto *button = new QRadioButton(d.choiceTexts.at(i), ui->answers);
        if (i < half)
            grid->addWidget(button, i, 0);
        else
            grid->addWidget(button, i - half, 1);
        mButtons.append(button);
    }
    ui->answers->setLayout(grid);

    // A size hint already stored is kept. Otherwise the width is the larger of 80 percent of the
    // window and 700 scaled pixels: a 1000 pixel window at scale 1.25 gives 875, not 800.
    if (!storedSizeHint().isValid()) {
        const double scale = dpiScaleForWidget(this);
        setSizeHint(std::max(scaled(0.8 * window()->width(), 1.0), scaled(700, scale)), 0);
    }
}

QString TZModDrillForm::isAnswerComplete()
{
    // With no buttons at all this is false, so the answer counts as incomplete.
    const bool chosen = std::any_of(mButtons.begin(), mButtons.end(), [](QRadioButton *b) { return b->isChecked(); });
    return chosen ? QString() : tr("You must selected an answer!");
}

void TZModDrillForm::scrapeDrill()
{
    if (!mDrill)
        return;
    // Cleared first, so that a form with nothing checked reports no answer instead of keeping an
    // earlier one.
    mDrill->studentChoice = -1;
    for (int i = 0; i < mButtons.size(); ++i) {
        if (mButtons.at(i)->isChecked()) {
            mDrill->studentChoice = i;
            break;
        }
    }
}
