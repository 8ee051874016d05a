#include "topics/chopro/y_chopro_info_widget.h"

#include "content/harmony/har_data.h"
#include "content/progression/har_pure_chord_notes.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/chopro/chopro_logging.h"
#include "widget/chord/chord_delegate.h"
#include "widget/forms/dpi_scale.h"

#include "ui_y_chopro_info_widget.h"

#include <QtCore/QSignalBlocker>

#include <cmath>

namespace {

constexpr int ListMinimumWidth = 150;
constexpr int NotationMinimumHeight = 140;
constexpr int NoChord = -1;
constexpr int BlockStyle = 0;
constexpr int ArpeggioStyle = 1;
constexpr int TonicTriad = 0;
constexpr int HalfNote = 2;

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

const TKey &cMinor()
{
    static const TKey key(TTonalityNS::tonHarmonicMinor, 3, false);
    return key;
}

} // namespace

TYChoProInfoWidget::TYChoProInfoWidget(const TKey &key, QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TYChoProInfoWidget>())
    , mKey(key)
    , mMajorDegreeKeys(TKey().degreeKeys())
    , mMinorDegreeKeys(cMinor().degreeKeys())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->chordList->setMinimumWidth(scaled(ListMinimumWidth, scale));
    ui->chordList->setItemDelegate(new TChordDelegate(ui->chordList));
    ui->notationChord->setMinimumHeight(scaled(NotationMinimumHeight, scale));
    ui->notationChord->justified = TNotationJustifyNS::JustifySingleMiddle;
    ui->notationChord->timeSigDraw = false;

    const THarData &data = THarData::instance();
    data.chordTable(mMajorChords, mKey, 0);
    data.chordTable(mMinorChords, mKey, 1);

    ui->showMajor->setChecked(true);
    ui->notationChord->KeySet(TKey());
    fillChordList(MajorChords);
}

TYChoProInfoWidget::~TYChoProInfoWidget() = default;

TKey TYChoProInfoWidget::shownKey() const
{
    return ui->showMajor->isChecked() ? TKey() : cMinor();
}

void TYChoProInfoWidget::fillChordList(int tonality)
{
    TListWidget *list = ui->chordList;
    const int remembered = list->currentValue(NoChord);
    {
        const QSignalBlocker blocker(list);
        list->clear();
        for (const THarChordTableEntry &entry : tonality == MinorChords ? mMinorChords : mMajorChords) {
            if (entry.chordNum != UnlistedChord)
                list->addValue(entry.name, entry.chordNum);
        }
        ui->notationChord->Clear();
        list->setCurrentValueOrFirst(remembered);
    }
    on_chordList_currentItemChanged(list->currentItem());
}

TMidiPlayList TYChoProInfoWidget::chordNotes(const THar_DBChord &chord) const
{
    const bool major = ui->showMajor->isChecked();
    TKey key = shownKey();
    const THar_DBChord *spelled = &chord;
    if (chord.appliedChord && chord.baseChord) {
        const QMap<TScaDeg, TKey> &degreeKeys = major ? mMajorDegreeKeys : mMinorDegreeKeys;
        const auto found = degreeKeys.constFind(chord.baseChord->root);
        if (found != degreeKeys.cend()) {
            // A chord of one tonality only (the minor key's diminished seventh) is spelled in
            // that tonality of the degree's key, so that it keeps its quality.
            const THar_DBChord &applied = *chord.appliedChord;
            TKey degreeKey = *found;
            if (major ? !applied.major && applied.minor : !applied.minor && applied.major)
                degreeKey = TKey::fromTonic(major ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor,
                                            degreeKey.tonicNoteName());
            // Without a key there the chord keeps its own degrees in the shown key.
            if (degreeKey.isValid()) {
                key = degreeKey;
                spelled = &applied;
            }
        }
    }
    TMidiPlayList notes;
    THarPureChordNotes::pureChordNotes(*spelled, key, notes);
    return notes;
}

TMidiPlayList TYChoProInfoWidget::shiftedNotes(const THar_DBChord &chord) const
{
    TMidiPlayList notes = chordNotes(chord);
    notes.shiftOctaves(chord.pureConstruction.lessonsOctaveAdjust);
    return notes;
}

void TYChoProInfoWidget::on_chordList_currentItemChanged(QListWidgetItem *item)
{
    TNotation *staff = ui->notationChord;
    staff->Clear();
    if (!item) {
        ui->chordNumber->clear();
        staff->Relayout();
        return;
    }
    const int chordNum = ui->chordList->itemValue(item, NoChord);
    ui->chordNumber->setText(QString::number(chordNum));
    if (const THar_DBChord *chord = THarData::instance().chord(chordNum)) {
        qCDebug(lcChoProInfo, "Chord %d Construction Number %d", chordNum, chord->pureConstruction.voicingNum);
        TMidiPlayList notes = shiftedNotes(*chord);
        notes.makeBlockChord();
        TNotationPart *part = staff->PartAdd(-1);
        part->ClefSet(TClefTypeNS::ctTreble);
        part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        part->KeySigApply(staff->KeySigGet(), -1);
        if (staff->BarCount() == 0)
            staff->BarAdd(0);
    }
    staff->Relayout();
}

void TYChoProInfoWidget::on_btnPlayChord_clicked()
{
    const QListWidgetItem *item = ui->chordList->currentItem();
    const THar_DBChord *chord = item ? THarData::instance().chord(ui->chordList->itemValue(item, NoChord)) : nullptr;
    if (!chord)
        return;
    TMidiPlayList notes = shiftedNotes(*chord);
    notes.applyChordPlayStyle(ui->arpeggiate->isChecked() ? ArpeggioStyle : BlockStyle);
    if (ui->playTonic->isChecked()) {
        TMidiPlayList tonic;
        tonic.setKeyCadence(shownKey(), TonicTriad, true, HalfNote);
        notes.prependList(tonic);
    }
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    if (!player)
        return;
    player->playStop();
    player->playList(notes);
}

void TYChoProInfoWidget::on_showMajor_clicked()
{
    ui->notationChord->KeySet(TKey());
    fillChordList(MajorChords);
}

void TYChoProInfoWidget::on_showMinor_clicked()
{
    ui->notationChord->KeySet(cMinor());
    fillChordList(MinorChords);
}
