/*
 * Edits a harmony level one tonality at a time: chords by check box, vocabs, internal and final
 * cadences. showHarmony copies a level into mWorking, whose entries run parallel to the rows of
 * the tonality list, and mCurrent points at the entry on screen. Ticked chords decide which vocabs
 * are listed; the ticked vocabs, or the default vocab plus the chords when vocabs are hidden,
 * decide the cadences. storeTonality reads the page back into mCurrent and must run before another
 * tonality is shown; scrapeHarmony then copies the ticked tonalities out. mUpdating mutes the
 * slots while code fills the widgets.
 */
#include "topics/level_editor/level_editor_harmony.h"

#include "content/harmony/har_data.h"
#include "content/music/tonality_data.h"
#include "widget/controls/button_group.h"
#include "widget/controls/check_box_list.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"
#include "widget/message/message_routines.h"

#include "ui_level_editor_harmony.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The values index mTabs, so their order must match the list built in the constructor.
enum TChordTabEntry { ctTriads = 0, ctMajor = 1, ctMinor = 2, ctMajorChromatic = 3, ctMinorChromatic = 4 };

constexpr int TonalityMajor = 1;
constexpr int TonalityMinor = 2;
constexpr int TonalitiesBoxWidth = 160;

// A row of a grid page: its label and the boxes of root position and the inversions, named
// by the label and a letter each.
struct TChordRow
{
    int entry;
    const char *label;
    std::initializer_list<int> chords;
};

// The chord number becomes the button's id in mChordGroup, so a number may stand only once in this
// table and chromaticBoxes together. The label must be the object name of a QLabel in the form.
const TChordRow chordRows[] = {
    {ctTriads, "triad_I", {1, 2, 3}},
    {ctTriads, "triad_II", {4, 5, 6}},
    {ctTriads, "triad_III", {7, 8, 9}},
    {ctTriads, "triad_IV", {10, 11, 12}},
    {ctTriads, "triad_V", {13, 14, 15}},
    {ctTriads, "triad_VI", {16, 17, 18}},
    {ctTriads, "triad_VII", {19, 20, 21}},
    {ctTriads, "triad_II7", {22, 23, 24, 25}},
    {ctTriads, "triad_IV7", {26, 27, 28, 29}},
    {ctTriads, "triad_V7", {30, 31, 32, 33}},
    {ctMajor, "major_VII7h", {34, 35, 36}},
    {ctMajor, "major_VII7", {96, 97, 98}},
    {ctMajor, "major_aug_I", {69, 70}},
    {ctMajor, "major_aug_V", {71, 72}},
    {ctMajor, "major_I", {73, 74}},
    {ctMajor, "major_II", {76, 77}},
    {ctMajor, "major_IV", {79, 80}},
    {ctMajor, "major_VI", {82, 83}},
    {ctMajor, "major_VII", {85, 86}},
    {ctMajor, "major_II7", {88, 89, 90}},
    {ctMajor, "major_IV7", {92, 93, 94}},
    {ctMinor, "minor_I", {38, 39}},
    {ctMinor, "minor_V", {41, 42, 43}},
    {ctMinor, "minor_nat7", {44, 45}},
    {ctMinor, "minor_IV", {47, 48}},
    {ctMinor, "minor_II", {50, 51}},
    {ctMinor, "minor_II7", {53, 54, 55, 56}},
    {ctMinor, "minor_VII7h", {153, 154, 155, 156}},
    {ctMinor, "minor_VII7", {100, 101, 102, 103}},
    {ctMinor, "minor_III_maj", {104}},
};

struct TChromaticBox
{
    int entry;
    const char *name;
    int chord;
};

// These boxes are found by their full object name and have no row label to update. showHarmony
// disables the ones not offered but leaves them visible.
const TChromaticBox chromaticBoxes[] = {
    {ctMajorChromatic, "chkMajAug63", 66}, {ctMajorChromatic, "chkMajAug65", 68},
    {ctMajorChromatic, "chkMajAug43", 67}, {ctMajorChromatic, "chkMajNeo6", 61},
    {ctMinorChromatic, "chkMinAug63", 63}, {ctMinorChromatic, "chkMinAug65", 65},
    {ctMinorChromatic, "chkMinAug43", 64}, {ctMinorChromatic, "chkMinNeo6", 58},
};

// The minor subdominant chords whose major forms (melodic minor) a click on them adds.
constexpr int MinorSubdominant = 10;
constexpr int MinorSubdominantFirst = 11;
constexpr int MajorSubdominantInMinor = 47;
constexpr int MajorSubdominantFirstInMinor = 48;

// Position 1 of "triad_V7" gives "triad_V7b", the box of chord 31. Only positions 0 to 3 have a
// letter, so a row can hold at most four chords.
QString boxName(const char *label, int position)
{
    return QLatin1String(label) + QLatin1Char("abcd"[position]);
}

} // namespace

TLevelEditorHarmony::TLevelEditorHarmony(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::leveledit_harmony>())
    , mChordGroup(new TButtonGroup(this))
{
    ui->setupUi(this);
    ui->tonalities_box->setMaximumWidth(int(std::lround(TonalitiesBoxWidth * dpiScaleForDevice(this))));

    // The cadence lists show mDistinctSequences, one row for sequences that count as the same;
    // mTypedSequences keeps them all, so that collectCadences can turn a ticked row back into
    // every number it stands for.
    THarData::instance().sequences.cadenceSequences(mTypedSequences);
    mTypedSequences.distinctCadenceSequences(mDistinctSequences);

    // Several chords may be ticked at once, so the group must not act like radio buttons.
    mChordGroup->setExclusive(false);
    // Tonality 0 marks a tab shown for both major and minor. The flag after it, hasChords, stays
    // false until showHarmony finds an offered chord for the tab.
    mTabs = {{{tr("Triads && Sevenths"), 0, false, ui->triads},
              {tr("Major Key Chords"), TonalityMajor, false, ui->major_chords},
              {tr("Minor Key Chords"), TonalityMinor, false, ui->minor_chords},
              {tr("Chromatic Chords"), TonalityMajor, false, ui->maj_chromatic_chords},
              {tr("Chromatic Chords"), TonalityMinor, false, ui->min_chromatic_chords}}};
    // The tables and the form must agree on the names. A box stays disabled until showHarmony
    // finds its chord among those offered.
    const auto registerBox = [this](const QString &name, int chordNum) {
        auto *box = findChild<QCheckBox *>(name);
        Q_ASSERT_X(box, "TLevelEditorHarmony", qPrintable(name));
        mChordGroup->addButton(box, chordNum);
        box->setEnabled(false);
    };
    for (const TChordRow &row : chordRows) {
        int position = 0;
        for (const int chordNum : row.chords)
            registerBox(boxName(row.label, position++), chordNum);
    }
    for (const TChromaticBox &box : chromaticBoxes)
        registerBox(QLatin1String(box.name), box.chord);

    ui->tonalities->clear();
    // Each call adds a list row and a mWorking entry together, which makes row 0 major and row 1
    // minor in both. Code elsewhere uses the row as index into mWorking, so the two must stay in
    // step.
    addTonality(TonalityMajor);
    addTonality(TonalityMinor);

    ui->chords_vocab_box->setEnabled(false);
    ui->cadence_box->setEnabled(false);
    // idClicked comes from user clicks only; setChecked does not raise it, so code can tick boxes
    // without entering chord_clicked.
    connect(mChordGroup, &QButtonGroup::idClicked, this, &TLevelEditorHarmony::chord_clicked);
    connect(ui->vocabs, &TListWidget::itemToggled, this, &TLevelEditorHarmony::vocab_toggled);

    ui->vocab_box->show();
    updateInstruction();
    adjustSize();
    mUpdating = false;
}

TLevelEditorHarmony::~TLevelEditorHarmony() = default;

void TLevelEditorHarmony::addTonality(int tonality)
{
    ui->tonalities->addValue(TTonalityData::instance().item(tonality).name.text(), tonality, false, true);
    mWorking.appendTonality(std::make_unique<TLevelHarmonyTonality>(tonality));
}

// The numbers may include sequences that have no row of their own; only values found in a row
// matter. A disabled list ends up with no ticks, and without a tick the current row is left where
// it was.
void TLevelEditorHarmony::checkCadences(TCheckBoxList *list, const QList<int> &numbers)
{
    const bool enabled = list->isEnabled();
    int first = -1;
    for (int row = 0; row < list->count(); ++row) {
        const bool checked = enabled && numbers.contains(list->rowValue(row));
        list->setRowChecked(row, checked);
        if (checked && first < 0)
            first = row;
    }
    if (first >= 0)
        list->setCurrentRow(first);
}

void TLevelEditorHarmony::chord_clicked(int chordNum)
{
    if (mUpdating || !mCurrent)
        return;
    // In minor, ticking chord 10 also ticks 47, and 11 also ticks 48, provided the partner is
    // enabled and not yet ticked. Unticking 10 leaves 47 as it is. The partner is set before the
    // refresh below, so vocabs and cadences take both chords into account.
    if (mCurrent->tonality == TonalityMinor && mChordGroup->button(chordNum)->isChecked()) {
        int partner = 0;
        QString message;
        if (chordNum == MinorSubdominant) {
            partner = MajorSubdominantInMinor;
            message = tr("The Major Subdominant chord will also be enabled, to allow use of the Melodic Minor scale.  "
                         "You can disable this chord on the Minor tab if you wish.");
        } else if (chordNum == MinorSubdominantFirst) {
            partner = MajorSubdominantFirstInMinor;
            message = tr("The Major Subdominant First Inversion chord will also be enabled, to allow use of the "
                         "Melodic Minor scale.  You can disable this chord on the Minor tab if you wish.");
        }
        QAbstractButton *box = partner ? mChordGroup->button(partner) : nullptr;
        if (box && box->isEnabled() && !box->isChecked()) {
            box->setChecked(true);
            IMessageRoutines::informationBox(parentWidget(), tr("Chord selected"), message);
        }
    }
    refreshAfterChordChange();
}

// Appends to the numbers already there, so several lists can be gathered into one. A disabled list
// contributes nothing.
void TLevelEditorHarmony::collectCadences(const TCheckBoxList *list, QList<int> &numbers) const
{
    if (!list->isEnabled())
        return;
    for (const int value : list->checkedValues()) {
        if (const THar_DBSequence *sequence = mTypedSequences.findSequence(value))
            mTypedSequences.numbersOfSameSequences(sequence, numbers);
    }
}

void TLevelEditorHarmony::collectChords(int entry, QList<int> &chords) const
{
    const TChordTab &tab = mTabs.at(entry);
    if (!tab.hasChords)
        return;
    // The page is searched directly, so its boxes are found whether or not it is the current tab.
    // An id of -1 is what the group returns for a button that was never added to it.
    for (const QAbstractButton *box : tab.page->findChildren<QAbstractButton *>()) {
        const int chordNum = mChordGroup->id(const_cast<QAbstractButton *>(box));
        if (chordNum != -1 && box->isEnabled() && box->isChecked())
            chords.append(chordNum);
    }
}

QList<TCheckBoxList *> TLevelEditorHarmony::finalLists() const
{
    return {ui->final_perfect, ui->final_plagal};
}

QList<TCheckBoxList *> TLevelEditorHarmony::internalLists() const
{
    return {ui->internal_perfect, ui->internal_plagal, ui->internal_interrupted, ui->internal_imperfect};
}

void TLevelEditorHarmony::on_btnChordsClear_clicked()
{
    setCurrentTabChecked(false);
}

void TLevelEditorHarmony::on_btnChordsSelect_clicked()
{
    setCurrentTabChecked(true);
}

void TLevelEditorHarmony::on_tonalities_itemSelected(int index)
{
    if (mUpdating)
        return;
    // This has to come before the guard, since storeTonality does nothing while mUpdating is set.
    // mCurrentIndex still names the row being left.
    storeTonality();
    const QScopedValueRollback guard(mUpdating, true);
    showTonality(index);
}

void TLevelEditorHarmony::on_tonalities_itemToggled(int, bool checked)
{
    if (mUpdating)
        return;
    ui->chords_vocab_box->setEnabled(checked);
    ui->cadence_box->setEnabled(checked);
}

// With vocabs shown, refreshVocabs also refreshes the cadences. Without them the cadences depend
// on mCurrent->chords, so storeTonality must first bring that list up to date with the boxes.
void TLevelEditorHarmony::refreshAfterChordChange()
{
    if (showVocab()) {
        refreshVocabs();
        return;
    }
    storeTonality();
    if (const THar_DBVocab *vocab = mCurrent ? mCurrent->defaultVocab() : nullptr)
        refreshCadences({vocab->vocabNum}, mCurrent->chords);
}

// Refills the cadence lists with the sequences that fit the given vocabs. With chordNums those
// chords count as extras to the vocabs; std::nullopt, unlike an empty list, selects the check by
// vocabs alone.
void TLevelEditorHarmony::refreshCadences(const QList<int> &vocabNums, const std::optional<QList<int>> &chordNums)
{
    if (!showCadence() || mRefillingVocabs)
        return;
    // The ticks are gathered before the lists are cleared and put back as rows are added. A ticked
    // cadence that no longer fits gets no row, and its tick is lost.
    QList<int> internal;
    for (const TCheckBoxList *list : internalLists())
        collectCadences(list, internal);
    QList<int> final;
    for (const TCheckBoxList *list : finalLists())
        collectCadences(list, final);

    const TWidgetRefreshGuard guard(ui->cadence_box);
    for (TCheckBoxList *list : internalLists() + finalLists())
        list->clear();
    if (!mCurrent)
        return;
    THar_DBVocabList vocabs;
    THarData::instance().vocabs.vocabsByNumbers(vocabNums, vocabs);
    for (const THar_DBSequence *sequence : std::as_const(mDistinctSequences)) {
        const bool usable = chordNums ? sequence->fitsVocabWithExtras(vocabs, *chordNums) : sequence->fitsVocab(vocabs);
        if (!usable)
            continue;
        TCheckBoxList *internalList = nullptr;
        TCheckBoxList *finalList = nullptr;
        // A sequence of cadence 2 gets a row in both perfect lists, ticked independently as
        // internal and as final. Cadences 4 and 5 can only be internal, and values outside 1 to 5
        // are not listed.
        switch (sequence->cadence) {
        case 1:
        case 2:
            internalList = ui->internal_perfect;
            finalList = ui->final_perfect;
            break;
        case 3:
            internalList = ui->internal_plagal;
            finalList = ui->final_plagal;
            break;
        case 4:
            internalList = ui->internal_interrupted;
            break;
        case 5:
            internalList = ui->internal_imperfect;
            break;
        default:
            break;
        }
        const QString text = sequence->chords.chordListText(mLabelOptions, mCurrent->tonality).trimmed();
        if (internalList)
            internalList->addValue(text, sequence->sequenceNum, internal.contains(sequence->sequenceNum));
        if (finalList)
            finalList->addValue(text, sequence->sequenceNum, final.contains(sequence->sequenceNum));
    }
}

// Lists the vocabs active in the current tonality whose chords are all ticked and enabled. A vocab
// of chords 1 and 13 appears once both are ticked; unticking 13 removes it along with its own
// tick. A vocab without chords would be listed too, as all_of is true for an empty range.
void TLevelEditorHarmony::refreshVocabs()
{
    if (!showVocab())
        return;
    const QList<int> checked = ui->vocabs->checkedValues();
    {
        const TWidgetRefreshGuard guard(ui->vocabs);
        // Both flags keep the cadences from being rebuilt for each row added or ticked. They must
        // be released before the single refresh at the end, because refreshCadences returns at
        // once while mRefillingVocabs is set.
        const QScopedValueRollback refilling(mRefillingVocabs, true);
        const QScopedValueRollback updating(mUpdating, true);
        ui->vocabs->clear();
        if (mCurrent) {
            const QList<int> chosen = mChordGroup->checkedIds();
            for (const THar_DBVocab *vocab : std::as_const(THarData::instance().vocabs)) {
                if (!vocab->isActive(mCurrent->tonality))
                    continue;
                const bool allChosen = std::all_of(vocab->chords.cbegin(), vocab->chords.cend(), [&](const THar_DBChord *chord) {
                    const QAbstractButton *box = mChordGroup->button(chord->chordNum);
                    return box && box->isEnabled() && chosen.contains(chord->chordNum);
                });
                if (allChosen)
                    ui->vocabs->addValue(vocab->chordsText(mLabelOptions, mCurrent->tonality).trimmed(), vocab->vocabNum);
            }
        }
        QList<int> kept;
        for (const int value : checked) {
            if (ui->vocabs->rowOfValue(value) >= 0)
                kept.append(value);
        }
        ui->vocabs->setCheckedValues(kept, true);
    }
    refreshCadences(ui->vocabs->checkedValues(), std::nullopt);
}

// The tonality on screen is stored first, as its latest edits may exist only in the widgets. The
// level receives copies, so mWorking stays with the editor, and with no tonality ticked the level
// ends up with none.
void TLevelEditorHarmony::scrapeHarmony(TLevelHarmony &level)
{
    if (mUpdating)
        return;
    storeTonality();
    level.clearTonalities();
    for (int row = 0; row < ui->tonalities->count(); ++row) {
        if (ui->tonalities->rowChecked(row))
            level.appendTonality(std::make_unique<TLevelHarmonyTonality>(*mWorking.tonalities().at(row)));
    }
}

void TLevelEditorHarmony::setCurrentTabChecked(bool checked)
{
    // Only the enabled boxes of the visible tab change. There is no current widget when no tab has
    // an offered chord.
    if (QWidget *page = ui->chords->currentWidget()) {
        for (QCheckBox *box : page->findChildren<QCheckBox *>()) {
            if (box->isEnabled())
                box->setChecked(checked);
        }
    }
    // A chord click refreshes the cadences from the chosen chords; so do All and None.
    if (mUpdating || !mCurrent)
        return;
    refreshAfterChordChange();
}

void TLevelEditorHarmony::setInternalCadencesEnabled(bool enabled)
{
    if (!showCadence())
        return;
    ui->cadence_internal_box->setEnabled(enabled);
    // Enabling the box again does not bring these ticks back.
    if (!enabled) {
        for (TCheckBoxList *list : internalLists())
            list->uncheckAll();
    }
}

void TLevelEditorHarmony::setShowCadence(bool show)
{
    ui->cadence_box->setHidden(!show);
    updateInstruction();
    adjustSize();
}

void TLevelEditorHarmony::setShowVocab(bool show)
{
    ui->vocab_box->setHidden(!show);
    updateInstruction();
    adjustSize();
}

// isHidden reports the explicit hide state. isVisible would also be false while the window itself
// is not yet shown, and the editor is set up before that.
bool TLevelEditorHarmony::showCadence() const
{
    return !ui->cadence_box->isHidden();
}

// hasChords is only ever raised here, so the caller must reset it for all tabs and fill mOffered
// beforehand.
void TLevelEditorHarmony::showChord(int entry, int chordNum, bool hiding)
{
    QAbstractButton *box = mChordGroup->button(chordNum);
    const bool available = mOffered.contains(chordNum);
    box->setEnabled(available);
    if (hiding)
        box->setVisible(available);
    if (available)
        mTabs.at(entry).hasChords = true;
}

void TLevelEditorHarmony::showHarmony(const TLevelHarmony &level, const QList<int> &offeredChords, int topicNum)
{
    // Dropping the current tonality first means that nothing still on screen from an earlier level
    // can be stored into the new one.
    mCurrentIndex = -1;
    mCurrent = nullptr;
    mUpdating = true;
    mLabelOptions = TChordLabelOptions();
    mLabelOptions.terminology = level.labelOptions.terminology;
    mLabelOptions.figuredBass = level.labelOptions.figuredBass;
    mLabelOptions.germanInversionNames = level.labelOptions.germanInversionNames;
    for (TChordTab &tab : mTabs)
        tab.hasChords = false;
    mOffered = QSet<int>(offeredChords.cbegin(), offeredChords.cend());

    const THarData &data = THarData::instance();
    for (const TChordRow &row : chordRows) {
        bool anyAvailable = false;
        QString name;
        for (const int chordNum : row.chords) {
            showChord(row.entry, chordNum, true);
            anyAvailable = anyAvailable || mOffered.contains(chordNum);
            // The row is named after its first chord found in the data, offered or not; if none is
            // found, the label keeps its text.
            if (name.isEmpty()) {
                if (const THar_DBChord *chord = data.chord(chordNum))
                    name = chord->chordNameBase.text();
            }
        }
        auto *label = findChild<QLabel *>(QLatin1String(row.label));
        label->setVisible(anyAvailable);
        if (!name.isEmpty())
            label->setText(name);
    }
    for (const TChromaticBox &box : chromaticBoxes)
        showChord(box.entry, box.chord, false);

    // Other topics keep the text that updateInstruction chose. A later setShowVocab or
    // setShowCadence runs updateInstruction and replaces the text set here.
    if (topicNum == TLevelHarmony::DiatonicChordTopic)
        ui->instructionLabel->setText(tr("Select your tonalities and choose the chords that you wish to include for each."));
    else if (TLevelHarmony::isProgressionTopic(topicNum))
        ui->instructionLabel->setText(tr("Select your tonalities and choose the chords that you wish to include for each.\n\n"
                                         "You need to select at least one vocab group and final cadence for EACH tonality."));

    for (int row = 0; row < ui->tonalities->count(); ++row)
        ui->tonalities->setRowChecked(row, false);
    for (const std::unique_ptr<TLevelHarmonyTonality> &stored : level.tonalities()) {
        const int row = ui->tonalities->rowOfValue(stored->tonality);
        if (row < 0)
            continue;
        // The entry is filled in place and not replaced, which keeps its position equal to the
        // row.
        TLevelHarmonyTonality *working = mWorking.tonalities().at(row).get();
        working->tonality = stored->tonality;
        working->chords = stored->chords;
        working->vocabGroups = stored->vocabGroups;
        working->internalCadences = stored->internalCadences;
        working->finalCadences = stored->finalCadences;
        ui->tonalities->setRowChecked(row, true);
    }

    // Released so that a row change caused by the selection is handled by the slot. mCurrentIndex
    // is still -1 at that point, so the slot stores nothing before it shows the row.
    mUpdating = false;
    const int shown = ui->tonalities->selectFirstChecked();
    storeTonality();
    // The tonality is shown here in any case, because the selection need not have changed the
    // current row.
    const QScopedValueRollback guard(mUpdating, true);
    showTonality(shown);
}

// Both callers hold mUpdating, so filling the page triggers no store.
void TLevelEditorHarmony::showTonality(int row)
{
    // Everything is unticked first because refreshVocabs and refreshCadences carry existing ticks
    // over; those of the previous tonality would otherwise reappear in this one.
    mChordGroup->uncheckAll();
    for (TCheckBoxList *list : internalLists() + finalLists())
        list->uncheckAll();
    ui->vocabs->uncheckAll();

    mCurrentIndex = row;
    if (row < 0 || row >= int(mWorking.tonalities().size())) {
        mCurrentIndex = -1;
        mCurrent = nullptr;
        ui->chords_vocab_box->setEnabled(false);
        ui->cadence_box->setEnabled(false);
        return;
    }
    mCurrent = mWorking.tonalities().at(row).get();
    // Qt also reports a widget as disabled when a parent is, so the group boxes are set before the
    // steps below test isEnabled.
    const bool checked = ui->tonalities->rowChecked(row);
    ui->chords_vocab_box->setEnabled(checked);
    ui->cadence_box->setEnabled(checked);

    // A stored chord that is not offered has a disabled box and stays unticked, so the next
    // storeTonality drops it from the working entry.
    for (const int chordNum : std::as_const(mCurrent->chords)) {
        if (QAbstractButton *box = mChordGroup->button(chordNum); box && box->isEnabled())
            box->setChecked(true);
    }

    {
        const TWidgetRefreshGuard guard(ui->chords);
        // removeTab does not delete the page, so the pointers in mTabs stay valid and the pages
        // can be added again.
        while (ui->chords->count() > 0)
            ui->chords->removeTab(0);
        for (const TChordTab &tab : mTabs) {
            if (tab.hasChords && (tab.tonality == 0 || tab.tonality == mCurrent->tonality))
                ui->chords->addTab(tab.page, tab.title);
        }
    }

    if (!showVocab()) {
        if (const THar_DBVocab *vocab = mCurrent->defaultVocab())
            refreshCadences({vocab->vocabNum}, mCurrent->chords);
    } else {
        refreshVocabs();
        // refreshVocabs filled the list while no vocab was ticked. The stored ticks can only be
        // set now that the rows exist, and the cadences are then refreshed to match them.
        ui->vocabs->setCheckedValues(mCurrent->vocabGroups, true);
        refreshCadences(ui->vocabs->checkedValues(), std::nullopt);
    }

    // The cadence ticks come last, since their rows exist only after the refresh above.
    if (showCadence()) {
        for (TCheckBoxList *list : internalLists())
            checkCadences(list, mCurrent->internalCadences);
        for (TCheckBoxList *list : finalLists())
            checkCadences(list, mCurrent->finalCadences);
    }
}

bool TLevelEditorHarmony::showVocab() const
{
    return !ui->vocab_box->isHidden();
}

// Replaces the four lists of the current entry with what the widgets hold. A tonality whose row is
// unticked is not written, so its entry keeps what it had.
void TLevelEditorHarmony::storeTonality()
{
    if (mUpdating || mCurrentIndex < 0 || !mCurrent || !ui->tonalities->rowChecked(mCurrentIndex))
        return;
    mCurrent->chords.clear();
    mCurrent->vocabGroups.clear();
    mCurrent->internalCadences.clear();
    mCurrent->finalCadences.clear();

    // In minor with boxes 10 and 47 ticked this yields 10 from the triads tab, then 47 from the
    // minor tab. Ticks on the major tabs are not read for a minor tonality. Hidden vocabs or
    // cadences leave their lists empty.
    collectChords(ctTriads, mCurrent->chords);
    if (mCurrent->tonality == TonalityMajor) {
        collectChords(ctMajor, mCurrent->chords);
        collectChords(ctMajorChromatic, mCurrent->chords);
    } else if (mCurrent->tonality == TonalityMinor) {
        collectChords(ctMinor, mCurrent->chords);
        collectChords(ctMinorChromatic, mCurrent->chords);
    }
    if (showVocab())
        mCurrent->vocabGroups = ui->vocabs->checkedValues();
    if (showCadence()) {
        for (const TCheckBoxList *list : internalLists())
            collectCadences(list, mCurrent->internalCadences);
        for (const TCheckBoxList *list : finalLists())
            collectCadences(list, mCurrent->finalCadences);
    }
}

// The text follows what is showing: vocabs take precedence, then cadences, then chords alone. It
// therefore has to run after each change of either box's visibility.
void TLevelEditorHarmony::updateInstruction()
{
    QString text = tr("Select your tonalities using the check boxes below.") + QStringLiteral("\n\n");
    if (showVocab()) {
        text += tr("For EACH selected tonality, you need to choose at least one vocab, a final cadence, and optionally "
                   "internal cadences.")
            + QStringLiteral("\n\n") + tr("Selecting chords will show the applicable vocabs.");
    } else if (showCadence()) {
        text += tr("For EACH selected tonality, you need to choose some chords, a final cadence, and optionally internal "
                   "cadences.");
    } else {
        text += tr("For EACH selected tonality, you need to choose some chords.");
    }
    ui->instructionLabel->setText(text);
}

void TLevelEditorHarmony::vocab_toggled()
{
    if (mUpdating)
        return;
    // The ticked vocabs alone decide here, as a vocab is listed only when all its chords are
    // already chosen.
    refreshCadences(ui->vocabs->checkedValues(), std::nullopt);
}
