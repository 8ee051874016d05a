/*
 * Shows the musical details of one extract in a group of boxes and writes them back on request.
 * showItem fills the boxes from the extract, and scrapeItem copies them into it and marks it as
 * modified when a value differs. In between, the boxes follow each other: the meter reaches the
 * tempo input, the tempo picks its term, and the tonality and key signature pick the tonic. The
 * updating flag holds these reactions back while the code itself sets the boxes.
 */
#include "forms/admin/content_musical/content_musical_widget.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/music/key.h"
#include "content/music/key_lists.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/reference/instrument_data.h"
#include "core/int_text_list.h"
#include "notation/widgets/tempo_input.h"
#include "widget/value/combo_box.h"

#include "ui_content_musical_widget.h"

#include <QtWidgets/QSpinBox>

namespace {

// The tempo term shown when neither a stored term nor the tempo gives one.
constexpr int FallbackTempo = 90;

// Selects the item holding the value; none when no item does.
void selectExact(TComboBox *combo, int value)
{
    // An index of -1 clears the selection, so a stored value missing from the list shows as empty.
    // scrapeItem relies on this to leave such a value alone.
    combo->setCurrentIndex(combo->indexOfValue(value));
}

} // namespace

TContentMusicalWidget::TContentMusicalWidget(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::ContentMusicalWidget>())
{
    ui->setupUi(this);

    // Harmonic minor as "Minor", the natural minor left out.
    ui->tonality->setValueList(TTonalityData::instance().tonalityList());
    ui->keySignature->setValueList(keySignatureList());

    TIntTextList tonics;
    // Placed first, so it is what setCurrentValueOrFirst falls back to when the extract's tonic is
    // not in the list.
    tonics.add(-1, tr("Not applicable"));
    tonics.append(noteNameChoiceList());
    ui->tonicNote->setValueList(tonics);

    ui->meter->setValueList(TTimeSigData::timeSigListWithMixed(), 8);
    ui->tempoName->setValueList(TTimeSigData::tempoRangeListWithBpm());

    TIntTextList instruments;
    // The value 0 matches the default that showItem uses when no featured instrument is stored.
    instruments.add(0, tr("Not applicable"));
    instruments.append(TInstrumentData::instance().values());
    ui->instrument->setValueList(instruments);

    // Lowered last, once all lists are filled, since filling a box can change its index and call
    // the slots below.
    updating = false;
}

// Defined here, where the included header makes the Ui class complete. The unique_ptr needs the
// complete type to delete it.
TContentMusicalWidget::~TContentMusicalWidget() = default;

void TContentMusicalWidget::showItem(const QSharedPointer<TContentFile> &file,
                                     const QSharedPointer<TContentExtract> &extract)
{
    // Stored even when there is no extract. The boxes then keep their old contents, but scrapeItem
    // returns at once and writes them nowhere.
    this->file = file;
    this->extract = extract;
    if (!extract)
        return;
    updating = true;
    ui->tonality->setCurrentValueOrFirst(extract->startTonality);
    selectExact(ui->keySignature, extract->startKeySig);
    ui->tonicNote->setCurrentValueOrFirst(extract->startTonicNote);
    selectExact(ui->meter, extract->startTimeSig);
    // Must come before the tempo term is worked out, because that reads the value back from the
    // tempo input.
    ui->tempo->setTempo(extract->startTimeSig, extract->startTempo);
    ui->instrument->setCurrentValueOrFirst(extract->metaInfoInt(TContentExtract::mtFeaturedInstrument, 0));
    // A stored term wins, and without one the term follows from the shown tempo. If the outcome is
    // below 1, for instance a stored 0, the term for a tempo of 90 is shown.
    int tempoTerm = extract->metaInfoInt(TContentExtract::mtTempoTerm, TTimeSigData::tempoRangeFor(ui->tempo->value()));
    if (tempoTerm < 1)
        tempoTerm = TTimeSigData::tempoRangeFor(FallbackTempo);
    ui->tempoName->setCurrentValueOrFirst(tempoTerm);
    updating = false;
}

void TContentMusicalWidget::scrapeItem()
{
    if (!extract)
        return;
    bool changed = false;
    // Writes and notes a change only when the value differs, so saving an item nobody edited does
    // not mark it as modified through these fields.
    const auto take = [&changed](int &field, int value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    // A box that shows no item (a stored value the list does not offer) keeps the value.
    const auto takeShown = [&take](int &field, const TComboBox *combo) {
        if (combo->currentIndex() >= 0)
            take(field, combo->currentValue());
    };
    take(extract->startTonality, ui->tonality->currentValue());
    takeShown(extract->startKeySig, ui->keySignature);
    take(extract->startTonicNote, ui->tonicNote->currentValue());
    // setMetaInfoInt marks the meta information and the record itself only when the text differs.
    extract->setMetaInfoInt(TContentExtract::mtTempoTerm, ui->tempoName->currentValue());
    extract->setMetaInfoInt(TContentExtract::mtFeaturedInstrument, ui->instrument->currentValue());
    takeShown(extract->startTimeSig, ui->meter);
    take(extract->startTempo, ui->tempo->value());
    if (changed)
        extract->setModified();
}

// Works out the tonic from the chosen tonality and key signature, or gives nnNone when they do not
// name a key.
int TContentMusicalWidget::tonicFromKey() const
{
    const int tonality = ui->tonality->currentValue();
    const int signedCount = ui->keySignature->currentValue();
    // Both ranges are checked before the cast and before a key is built. A count of 8, or a
    // tonality outside the range that has keys, ends here with nnNone.
    if (tonality < TTonalityNS::tonMajor || tonality > TTonalityNS::KeyTonalityMax || signedCount < -7 || signedCount > 7)
        return TNoteNameNS::nnNone;
    const TKey key = TKey::fromSignedAccidentals(signedCount, TTonality(tonality));
    return key.isValid() ? int(key.tonicNoteName()) : int(TNoteNameNS::nnNone);
}

void TContentMusicalWidget::on_meter_currentIndexChanged(int)
{
    if (updating)
        return;
    // The tempo number stays the same, and just the meter it is shown for changes.
    ui->tempo->setTempo(ui->meter->currentValue(), ui->tempo->value());
}

void TContentMusicalWidget::on_tempo_tempoChanged(int tempo)
{
    // While showItem fills the boxes, the term is chosen there, so a stored term is not replaced
    // by the one that fits the tempo.
    if (updating)
        return;
    ui->tempoName->setCurrentValueOrFirst(TTimeSigData::tempoRangeFor(tempo));
}

void TContentMusicalWidget::on_tonality_currentIndexChanged(int)
{
    followKey();
}

void TContentMusicalWidget::on_keySignature_currentIndexChanged(int)
{
    followKey();
}

// Sets the tonic to match the key after a change by the user. With no valid key the tonic box
// keeps its value, so a tonic chosen by hand is not lost.
void TContentMusicalWidget::followKey()
{
    if (updating)
        return;
    // Raised while the tonic box is set, so a slot that checks the flag does not react to this
    // change.
    updating = true;
    const int tonic = tonicFromKey();
    if (tonic != TNoteNameNS::nnNone)
        ui->tonicNote->setCurrentValue(tonic);
    updating = false;
}
