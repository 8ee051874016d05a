/*
 * Lists chords from the library and shows the selected one as stacked notes, as a voicing and by
 * its symbols. Changes to the filters or the chord numbers refill the list through fillChordList,
 * which selects the first row and calls on_chordList_currentItemChanged once. That slot makes the
 * random choices, draws the notes and keeps them in mStacked and mVoiced. A click on a staff plays
 * the kept list, so what is heard matches what is shown.
 */
#include "topics/z_cho/z_cho_info_widget.h"

#include "content/theory_reference/chord_data.h"
#include "core/random/random.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "widget/chord/chord_frame.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_cho_info_widget.h"

#include <QtCore/QStringList>

#include <cmath>

namespace {

constexpr int ListMinimumWidth = 200;
constexpr int BlockStyle = 0;
constexpr int ArpeggioStyle = 1;
constexpr int ArpeggioThenBlockStyle = 2;

// Leaves one treble part with index 0, which loadMeasure needs to exist. The display settings are
// applied again after each Reset.
void resetNotation(TNotation *view)
{
    view->Reset();
    view->justified = TNotationJustifyNS::JustifySingleMiddle;
    view->timeSigDraw = false;
    view->PartAdd(-1)->ClefSet(TClefTypeNS::ctTreble);
}

void loadMeasure(TNotation *view, int part, const TMidiPlayList &notes)
{
    view->Part(part)->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
}

} // namespace

TZChoInfoWidget::TZChoInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZChoInfoWidget>())
{
    ui->setupUi(this);
    ui->chordList->setMinimumWidth(int(std::lround(ListMinimumWidth * dpiScaleForWidget(this))));
    // The frames chordSymbol1, chordSymbol2 and so on go to indexes 0, 1 and up; setupUi must have
    // created them first.
    for (int i = 0; i < SymbolFrames; ++i)
        mFrames[i] = findChild<TChordFrame *>(QStringLiteral("chordSymbol%1").arg(i + 1));
    ui->labelVoiced->hide();
    ui->notationVoiced->hide();
    ui->labelJazzSymbols->hide();
    ui->jazzSymbolGroup->hide();
    for (TNotation *view : {ui->notation, ui->notationVoiced}) {
        view->justified = TNotationJustifyNS::JustifySingleMiddle;
        view->timeSigDraw = false;
        view->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    }
    ui->styleBlock->setChecked(true);
    // Filling the list also shows its first chord, so the widget does not start out blank when the
    // library has chords.
    fillChordList();
}

TZChoInfoWidget::~TZChoInfoWidget() = default;

QString TZChoInfoWidget::chordNumbers() const
{
    QStringList texts;
    for (const int number : mChordNumbers)
        texts.append(QString::number(number));
    return texts.join(QLatin1Char(','));
}

// Keeps only numbers that the library knows; spaces, empty pieces and other text are dropped. If 5
// and 12 exist, "5, x,,12" reads back as "5,12". A repeated number stays and gives two rows. When
// nothing valid remains, the list falls back to the filtered library.
void TZChoInfoWidget::setChordNumbersText(const QString &numbers)
{
    mChordNumbers.clear();
    const TChordList &library = TChordData::instance()->chords;
    for (const QString &part : numbers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = part.trimmed().toInt(&isNumber);
        if (isNumber && library.findChord(number))
            mChordNumbers.append(number);
    }
    fillChordList();
}

// Only visibility changes here: the voicing is prepared for each selected chord even while hidden,
// so no refill is needed.
void TZChoInfoWidget::setShowVoiced(bool on)
{
    mShowVoiced = on;
    ui->notationVoiced->setVisible(on);
    ui->labelVoiced->setVisible(on);
}

void TZChoInfoWidget::updateSymbolVisibility()
{
    // Listing only chords with symbols shows the symbols as well, even if mShowJazzSymbols is off.
    const bool shown = mOnlyJazzSymbols || mShowJazzSymbols;
    ui->jazzSymbolGroup->setVisible(shown);
    ui->labelJazzSymbols->setVisible(shown);
}

void TZChoInfoWidget::setShowJazzSymbols(bool on)
{
    mShowJazzSymbols = on;
    updateSymbolVisibility();
}

void TZChoInfoWidget::setOnlyJazzSymbols(bool on)
{
    mOnlyJazzSymbols = on;
    updateSymbolVisibility();
    fillChordList();
}

void TZChoInfoWidget::setOnlyChoRec(bool on)
{
    mOnlyChoRec = on;
    fillChordList();
}

void TZChoInfoWidget::fillChordList()
{
    QListWidget *list = ui->chordList;
    // Blocks the list's signals while rows are cleared, added, sorted and selected, so the chord
    // is not redrawn, with new random choices, at each step. The slot is called by hand at the end
    // instead.
    const QSignalBlocker blocker(list);
    list->clear();
    const int style = mShowJazzSymbols ? 2 : 1;
    const TChordList &library = TChordData::instance()->chords;
    const auto addItem = [list, style](const TChord &chord) {
        auto *item = new QListWidgetItem(chord.displayName(style), list);
        // Sorting moves the rows, so each carries its chord number for currentChord to look up.
        item->setData(Qt::UserRole, chord.chordNum);
    };
    // An explicit set of numbers takes precedence, and the two filters below do not apply to it.
    if (!mChordNumbers.isEmpty()) {
        for (const int number : std::as_const(mChordNumbers)) {
            if (const QSharedPointer<TChord> chord = library.findChord(number))
                addItem(*chord);
        }
    } else {
        for (const QSharedPointer<TChord> &chord : library) {
            if (mOnlyChoRec && !chord->chordRecognition)
                continue;
            if (mOnlyJazzSymbols && !chord->hasSymbols())
                continue;
            addItem(*chord);
        }
    }
    list->sortItems(Qt::AscendingOrder);
    if (list->count() > 0)
        list->setCurrentRow(0);
    // Needed for an empty list too, where it clears the staffs and symbols of the previous chord.
    on_chordList_currentItemChanged();
}

QSharedPointer<TChord> TZChoInfoWidget::currentChord() const
{
    const QListWidgetItem *item = ui->chordList->currentItem();
    if (!item)
        return {};
    return TChordData::instance()->chords.findChord(item->data(Qt::UserRole).toInt());
}

void TZChoInfoWidget::on_chordList_currentItemChanged()
{
    // Everything is cleared before the lookup, so having no current chord leaves empty staffs,
    // empty note lists and blank symbols.
    resetNotation(ui->notation);
    resetNotation(ui->notationVoiced);
    mStacked = TMidiPlayList();
    mVoiced = TMidiPlayList();
    for (TChordFrame *frame : mFrames)
        frame->setChord(QString());

    if (const QSharedPointer<TChord> chord = currentChord()) {
        mStacked.setNoteString(chord->notes, TRandom::randomBool());
        mStacked.makeBlockChord();
        loadMeasure(ui->notation, 0, mStacked);

        const QList<QSharedPointer<TChordVoicing>> voicings = chord->enabledVoicings();
        if (!voicings.isEmpty()) {
            const TChordVoicing &voicing = *voicings.at(qsizetype(TRandom::randomInt64(voicings.size())));
            // One draw serves both staffs, so treble and bass are spelled the same way.
            const bool sharps = TRandom::randomBool();
            TMidiPlayList upper;
            upper.setNoteString(voicing.trebleNotes, sharps);
            upper.makeBlockChord();
            TMidiPlayList lower;
            lower.setNoteString(voicing.bassNotes, sharps);
            loadMeasure(ui->notationVoiced, 0, upper);
            // The bass staff is added even if the voicing has no bass notes, and
            // PartsMeasuresEqualize then evens out the measures of the two parts.
            ui->notationVoiced->PartAdd(-1)->ClefSet(TClefTypeNS::ctBass);
            if (lower.countAbove(0) > 0) {
                lower.makeBlockChord();
                loadMeasure(ui->notationVoiced, 1, lower);
                mVoiced = lower;
            }
            ui->notationVoiced->PartsMeasuresEqualize();
            // The treble notes follow the bass notes in the list, and the second makeBlockChord
            // joins both into one chord. Without bass notes mVoiced is still empty here and
            // receives the treble alone.
            mVoiced.appendList(upper);
            mVoiced.makeBlockChord();
        }
        // Symbols beyond the number of frames are not shown, and frames without a symbol stay
        // blank from the reset above.
        for (qsizetype i = 0; i < chord->symbols.size() && i < SymbolFrames; ++i) {
            mFrames[i]->setJazz(true);
            mFrames[i]->setChord(chord->symbols.at(i)->symbol);
        }
    }
    ui->notation->Relayout();
    ui->notationVoiced->Relayout();
}

void TZChoInfoWidget::play(TNotation *view, const TMidiPlayList &notes)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    if (!player)
        return;
    // Stopping comes before the empty check, so a click on an empty staff still ends what is
    // playing.
    player->playStop();
    if (notes.isEmpty())
        return;
    // The play style is applied to a copy; mStacked and mVoiced stay block chords, ready for a
    // click with another style.
    TMidiPlayList played = notes;
    const int style = ui->styleBlock->isChecked() ? BlockStyle
        : ui->styleArpeggio->isChecked()          ? ArpeggioStyle
                                                  : ArpeggioThenBlockStyle;
    played.applyChordPlayStyle(style);
    player->setNotation(view);
    player->playList(played);
}

void TZChoInfoWidget::on_notation_Clicked()
{
    play(ui->notation, mStacked);
}

void TZChoInfoWidget::on_notationVoiced_Clicked()
{
    // The voicing shown is the one played.
    play(ui->notationVoiced, mVoiced);
}
