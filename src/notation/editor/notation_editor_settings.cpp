#include "notation/editor/notation_editor_settings.h"

#include "notation/model/notation_score.h"
#include "notation/options/notation_creative_options.h"
#include "widget/message/scripted_answers.h"

#include "ui_notation_editor_settings.h"

#include <algorithm>

namespace {

// The most bars the dialog offers when the options set no maximum.
constexpr int barsLimit = 99;

bool changeable(TNotationCreativeOptions::FeatureMode mode)
{
    return mode != TNotationCreativeOptions::UseExtractValue;
}

// The last bar that may go: not the pick-up bar, nor the short last bar that completes it.
int lastRegularBar(const TNotationScore &score)
{
    const int count = score.BarCount();
    const int first = score.anacrusisLength > 0 ? 1 : 0;
    const int last = score.anacrusisLength > 0 && score.anacrusisCompensating && count >= 2 ? count - 2 : count - 1;
    return last >= first ? last : -1;
}

} // namespace

TNotationEditorSettings::TNotationEditorSettings(TNotationScore *notation, QWidget *parent)
    : QDialog(parent)
    , score(notation)
    , ui(std::make_unique<Ui::TNotationEditorSettings>())
{
    ui->setupUi(this);
}

TNotationEditorSettings::~TNotationEditorSettings() = default;

int TNotationEditorSettings::barCount() const
{
    return ui->spinBars->value();
}

int TNotationEditorSettings::keySig() const
{
    return ui->spinKeySig->value();
}

int TNotationEditorSettings::tempo() const
{
    return ui->spinTempo->value();
}

void TNotationEditorSettings::prepare(const TNotationCreativeOptions *options)
{
    barsOffered = options && changeable(options->barsChangesAllowed);
    keyOffered = options && changeable(options->keyChangesAllowed);
    tempoOffered = options && options->tempoAllowed;

    const int bars = score ? score->BarCountFull() : 1;
    const int minimum = std::max(1, options ? options->barsMin : 1);
    const int maximum = std::max(minimum, options && options->barsMax > 0 ? options->barsMax : barsLimit);
    ui->spinBars->setRange(minimum, std::max(maximum, bars));
    ui->spinBars->setValue(bars);
    ui->spinKeySig->setValue(score ? score->KeySigSigned() : 0);
    ui->spinTempo->setValue(score ? score->playTempo : 90);

    ui->lblBars->setVisible(barsOffered);
    ui->spinBars->setVisible(barsOffered);
    ui->lblKeySig->setVisible(keyOffered);
    ui->spinKeySig->setVisible(keyOffered);
    ui->lblTempo->setVisible(tempoOffered);
    ui->spinTempo->setVisible(tempoOffered);
}

void TNotationEditorSettings::apply()
{
    if (!score)
        return;
    if (barsOffered) {
        const int wanted = barCount();
        while (score->BarCountFull() < wanted)
            score->BarInsertAtEnd();
        while (score->BarCountFull() > wanted) {
            const int bar = lastRegularBar(*score);
            if (bar < 0 || score->BarCountFull() <= 1)
                break;
            score->BarDelete(bar);
        }
    }
    if (keyOffered)
        score->KeySigSetSigned(keySig());
    if (tempoOffered)
        score->playTempo = tempo();
    score->Relayout();
}

bool TNotationEditorSettings::showSettings(const TNotationCreativeOptions *options)
{
    prepare(options);
    const int outcome = TScriptedAnswers::runDialog({metaObject()->className(), windowTitle(), QString(), QString()},
                                                    [this] { return exec(); });
    if (outcome != QDialog::Accepted)
        return false;
    apply();
    return true;
}
