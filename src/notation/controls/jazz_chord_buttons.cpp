/*
 * Offers jazz chord types as a grid of buttons with four combos below it, and selectors for root
 * and bass above. The constructor gives the buttons their chord numbers as group ids;
 * setupChords() then captions them and puts remaining chords into the combos, which are empty
 * until it runs. A choice in one place clears the others, and the updating flag keeps that
 * clearing from being taken for a new choice. showDetails() writes a chord into the controls,
 * scrapeDetails() reads it back, and user choices go out as detailsChanged.
 */
#include "notation/controls/jazz_chord_buttons.h"

#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_chord.h"
#include "notation/controls/select_scale_degree.h"
#include "widget/chord/chord_button.h"
#include "widget/chord/chord_combo.h"
#include "widget/controls/button_group.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// One chord button of the grid: found in the chord library by jazz tonality and extension
// (number 0) or by chord number.
struct ButtonEntry
{
    // Entries use rows 2 to 5 of the grid; row 1 holds the headings and row 6 the combos.
    int row;
    int column;
    const char *name;
    const char *caption;
    // Tonality and extension are looked up only when number is 0; entries with a number leave both
    // at 0.
    int tonality;
    int extension;
    int number;
};

// The chords are the library's: the extensions are its extension numbers, and the chords
// it has no tonality and extension for are named by number.
constexpr ButtonEntry buttonEntries[] = {
    {2, 0, "maj_maj", "Maj", 1, 0, 0},
    {2, 1, "maj_6", "6", 1, 7, 0},
    {2, 2, "maj_6_9", "Maj!6/9", 1, 8, 0},
    {2, 3, "min_min", "min", 2, 0, 0},
    {2, 4, "min_min6", "min!6", 2, 7, 0},
    {2, 5, "seven_7", "7", 1, 1, 0},
    {2, 6, "seven_13", "13", 1, 4, 0},
    {2, 7, "seven_9", "9", 1, 2, 0},
    {2, 8, "seven_13flat9", "13(b9)", 0, 0, 55},
    {2, 9, "dim7_dim", "dim", 3, 0, 0},
    {2, 10, "m7flat5_min7flat5", "min!7(b5)", 2, 9, 0},
    {3, 0, "maj_maj7", "Maj!7", 1, 5, 0},
    {3, 1, "maj_maj7sharp11", "Maj!7(#11)", 1, 16, 0},
    {3, 2, "maj_add2", "Maj!(add2)", 0, 0, 56},
    {3, 3, "min_min7", "min!7", 2, 1, 0},
    {3, 4, "min_min_maj7", "min!(Maj7)", 2, 5, 0},
    {3, 5, "seven_7flat9", "7(b9)", 1, 11, 0},
    {3, 6, "seven_7alt", "7Alt", 1, 14, 0},
    {3, 7, "seven_9sharp11", "9(#11)", 0, 0, 57},
    {3, 8, "seven_7flat13_flat9", "7(b13 b9)", 0, 0, 58},
    {3, 9, "dim7_dim7", "dim!7", 3, 1, 0},
    {3, 10, "m7flat5_min9flat5", "min!9(b5)", 0, 0, 59},
    {4, 0, "maj_maj9", "Maj!9", 1, 6, 0},
    {4, 1, "maj_sus4", "sus4", 5, 0, 0},
    {4, 2, "maj_add9", "Maj!(add9)", 1, 10, 0},
    {4, 3, "min_min9", "min!9", 2, 2, 0},
    {4, 4, "min_min_maj9", "min!(Maj9)", 2, 6, 0},
    {4, 5, "seven_7sharp9", "7(#9)", 1, 12, 0},
    {4, 6, "seven_7sharp11", "7(#11)", 1, 13, 0},
    {4, 7, "seven_flat9_sharp11", "7(b9 #11)", 0, 0, 60},
    {4, 8, "seven_sus_flat9", "7(sus b9)", 0, 0, 61},
    {4, 9, "dim7_aug", "aug / +", 4, 0, 0},
    {5, 0, "maj_7sharp5", "Maj!7(#5)", 1, 15, 0},
    {5, 1, "maj_9sharp11", "Maj!9(#11)", 0, 0, 62},
    {5, 3, "min_min11", "min!11", 2, 3, 0},
    {5, 5, "dim7_aug7", "7(#5)", 4, 1, 0},
    {5, 6, "seven_7sus", "7sus", 5, 1, 0},
    {5, 7, "seven_aug_sharp11", "7(#5 #11)", 0, 0, 63},
    {5, 8, "seven_13sus4", "13(sus4)", 0, 0, 64},
};

// The quality of a chord as a caption; a quality raised as a whole is drawn at full size.
QString qualityCaption(const QSharedPointer<TChord> &chord, const TChordSymbolMap &options)
{
    TJazzChord record;
    record.chord = chord;
    QString caption = record.qualityText(options);
    // A "!" at the start means that the whole quality is raised. Then every "!" is removed, so
    // "!7" becomes "7", while "min!7" keeps its mark.
    if (caption.startsWith(QLatin1Char('!')))
        caption.remove(QLatin1Char('!'));
    return caption;
}

} // namespace

TJazChoProButtons::TJazChoProButtons(QWidget *parent)
    : QFrame(parent)
    , group(std::make_unique<TButtonGroup>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TJazChoProButtons"));
    buildForm();
    connect(group.get(), &QButtonGroup::idClicked, this, &TJazChoProButtons::chordButtonClicked);
    // Degree changes are forwarded signal to signal, so the updating flag does not hold them back;
    // it is checked in the combo slot alone.
    connect(mTonic, &TSelectScaleDegree::scaDegChanged, this, &TJazChoProButtons::detailsChanged);
    connect(mSlash, &TSelectScaleDegree::scaDegChanged, this, &TJazChoProButtons::detailsChanged);
    // The combos share one slot, which finds out through sender() which of them changed. The null
    // check is for slot 0, which has no combo.
    for (TChordCombo *combo : std::as_const(combos)) {
        if (combo)
            connect(combo, &QComboBox::currentIndexChanged, this, &TJazChoProButtons::comboCurrentIndexChanged);
    }
}

TJazChoProButtons::~TJazChoProButtons() = default;

void TJazChoProButtons::buildForm()
{
    resize(1094, 293);
    auto *vbox = new QVBoxLayout(this);
    vbox->setObjectName(QStringLiteral("vboxLayout"));
    vbox->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    mTonic = new TSelectScaleDegree(this);
    mTonic->setObjectName(QStringLiteral("tonic"));
    mTonic->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    mTonic->setUseLetterKeys(true);
    mSlash = new TSelectScaleDegree(this);
    mSlash->setObjectName(QStringLiteral("slash"));
    mSlash->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    mSlash->setTitle(tr("Inversions / Slash Chords"));
    top->addWidget(mTonic);
    top->addSpacerItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    top->addWidget(mSlash);
    top->addStretch(1);
    vbox->addLayout(top);
    vbox->addSpacerItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *grid = new QFrame(this);
    grid->setObjectName(QStringLiteral("buttonGrid"));
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    vbox->addWidget(grid);

    const struct
    {
        int column;
        const char *name;
        const char *text;
    } labels[] = {{0, "labelMajor", QT_TR_NOOP("Major")},
                  {3, "labelMinor", QT_TR_NOOP("Minor")},
                  {5, "label7", QT_TR_NOOP("7")},
                  {9, "labelOthers", QT_TR_NOOP("Others")}};
    // QT_TR_NOOP only marks the texts for translation; tr() translates them here. Each heading
    // spans two columns, like the combo at the foot of its section.
    for (const auto &entry : labels) {
        auto *label = new QLabel(tr(entry.text), grid);
        label->setObjectName(QLatin1String(entry.name));
        label->setProperty("style", QStringLiteral("widgetHeading"));
        gridLayout->addWidget(label, 1, entry.column, 1, 2);
    }

    for (const ButtonEntry &entry : buttonEntries) {
        auto *button = new TChordButton(grid);
        button->setObjectName(QLatin1String(entry.name));
        button->setJazz(true);
        button->setProperty("style", QStringLiteral("btnBlank"));
        button->setChord(QString::fromUtf8(entry.caption));
        gridLayout->addWidget(button, entry.row, entry.column);
        // This list keeps every button, even one that finds no chord in the library and so never
        // joins the group.
        buttons.append(button);
        // "seven_13flat9" is looked up as number 55, "seven_7" by tonality 1 and extension 1.
        if (entry.number > 0)
            addChordButton(button, entry.number);
        else
            addQualityButton(button, entry.tonality, entry.extension);
    }

    // Slot 0 stays null so that the index of a combo equals the jazzUiGroup of its chords and 0
    // can mean "no combo".
    combos = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const struct
    {
        int index;
        int column;
        const char *name;
    } comboCells[] = {{1, 0, "majorCombo"}, {2, 3, "minorCombo"}, {3, 5, "seventhCombo"}, {4, 9, "miscCombo"}};
    for (const auto &cell : comboCells) {
        auto *combo = new TChordCombo(grid);
        combo->setObjectName(QLatin1String(cell.name));
        combo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        combo->setJazz(cell.index == 1);
        gridLayout->addWidget(combo, 6, cell.column, 1, 2);
        combos[cell.index] = combo;
    }
}

// The group id is the library's chord number, which lets chordNum() return the checked id
// directly. Without a matching chord the button stays out of the group: its clicks are not
// reported and setupChords() does not caption it. The library therefore has to be loaded before
// this widget is constructed.
void TJazChoProButtons::addQualityButton(TChordButton *button, int tonality, int extension)
{
    // This TChordData comes from content/theory_reference and is reached through a shared pointer;
    // it is not the class of the same name in notation/controls.
    const QSharedPointer<TChord> chord = TChordData::instance()->chords.findJazzChord(tonality, extension);
    if (chord)
        group->addButton(button, chord->chordNum);
}

void TJazChoProButtons::addChordButton(TChordButton *button, int number)
{
    if (TChordData::instance()->chords.findChord(number))
        group->addButton(button, number);
}

TChordButton *TJazChoProButtons::button(const QString &objectName) const
{
    for (TChordButton *button : buttons) {
        if (button->objectName() == objectName)
            return button;
    }
    return nullptr;
}

// A checked button takes precedence over the combos, and among these the first with a positive
// value wins. The group reports -1 when nothing is checked, hence the test for at least 1. Callers
// treat a result as a chord only when it is above 0.
int TJazChoProButtons::chordNum() const
{
    const int checked = group->checkedId();
    if (checked >= 1)
        return checked;
    int value = 0;
    for (TChordCombo *combo : combos) {
        if (!combo)
            continue;
        value = combo->currentValue(0);
        if (value > 0)
            return value;
    }
    return value;
}

void TJazChoProButtons::chordButtonClicked()
{
    if (group->checkedId() > 0) {
        // Clearing a combo fires its change signal, and without the flag
        // comboCurrentIndexChanged() would uncheck the button just clicked. The old value is put
        // back instead of false so that an outer update stays in force.
        const bool was = updating;
        updating = true;
        clearCombos();
        updating = was;
    }
    Q_EMIT detailsChanged();
}

// Index -1 means no entry is chosen. Combos that had one emit a change signal, so callers set
// updating first.
void TJazChoProButtons::clearCombos()
{
    for (TChordCombo *combo : std::as_const(combos)) {
        if (combo)
            combo->setCurrentIndex(-1);
    }
}

void TJazChoProButtons::clearOtherCombos(TChordCombo *combo)
{
    for (TChordCombo *other : std::as_const(combos)) {
        if (other && other != combo)
            other->setCurrentIndex(-1);
    }
}

// Relies on sender(), so it works only when called through a signal.
void TJazChoProButtons::comboCurrentIndexChanged(int)
{
    auto *combo = qobject_cast<TChordCombo *>(sender());
    if (!combo || updating)
        return;
    updating = true;
    // The buttons must be unchecked before detailsChanged goes out, because chordNum() prefers a
    // checked button and listeners would otherwise read the old chord.
    group->uncheckAll();
    clearOtherCombos(combo);
    updating = false;
    Q_EMIT detailsChanged();
}

void TJazChoProButtons::resetDetails()
{
    const bool was = updating;
    updating = true;
    mTonic->clear();
    mSlash->clear();
    group->uncheckAll();
    clearCombos();
    updating = was;
}

// Root and bass are filled in even when no chord is chosen; the chord is then null.
void TJazChoProButtons::scrapeDetails(TJazzChord &record, const TKey &key) const
{
    record.root = mTonic->scaDeg(key);
    record.bass = mSlash->scaDeg(key);
    const int number = chordNum();
    record.chord = number > 0 ? TChordData::instance()->chords.findChord(number) : QSharedPointer<TChord>();
}

void TJazChoProButtons::selectChord(int number)
{
    // Clearing the combos must not undo the choice through their change signals.
    const bool was = updating;
    updating = true;
    // The guard restores the flag on the early return below as well as at the end.
    const auto restore = qScopeGuard([this, was] { updating = was; });
    if (number > 0 && group->button(number)) {
        group->setCheckedId(number);
        clearCombos();
        return;
    }
    group->uncheckAll();
    // comboOfChord is filled by setupChords(); a number it does not hold gives 0, and then nothing
    // stays selected.
    const int index = comboOfChord.value(number, 0);
    TChordCombo *combo = combos.value(index);
    if (index != 0 && combo) {
        clearOtherCombos(combo);
        combo->setCurrentValue(number);
    } else {
        clearCombos();
    }
}

// Can be run again whenever the symbol spellings change: it rebuilds captions and combo entries
// and then selects the earlier chord again.
void TJazChoProButtons::setupChords(const TChordSymbolMap &options)
{
    TWidgetRefreshGuard guard(this);
    // Has to be read first, since the unchecking and clearing below wipe the choice.
    const int remember = chordNum();
    group->uncheckAll();
    const QSharedPointer<TChordData> data = TChordData::instance();
    QSet<int> buttonIds;
    for (QAbstractButton *abstract : group->buttons()) {
        const int id = group->id(abstract);
        // Recorded before the checks below, so a chord with a button is never listed in a combo
        // too.
        buttonIds.insert(id);
        auto *button = qobject_cast<TChordButton *>(abstract);
        const QSharedPointer<TChord> chord = data->chords.findChord(id);
        if (!button || !chord)
            continue;
        // The major triad has no quality of its own: its button keeps the form's caption.
        const QString caption = qualityCaption(chord, options);
        if (!caption.isEmpty())
            button->setChord(caption);
        button->show();
    }

    // Clearing a combo and adding its first entry both change the current index. Without the flag
    // these changes would be announced as choices by the user.
    updating = true;
    for (TChordCombo *combo : std::as_const(combos)) {
        if (combo)
            combo->clear();
    }
    comboOfChord.clear();
    for (const QSharedPointer<TChord> &chord : std::as_const(data->chords)) {
        if (!chord || buttonIds.contains(chord->chordNum) || !chord->hasSymbols() || chord->jazzUiGroup <= 0)
            continue;
        // A group above 4 has no combo: value() gives null for it and the chord is left out.
        TChordCombo *combo = combos.value(chord->jazzUiGroup);
        if (!combo)
            continue;
        combo->addItem(qualityCaption(chord, options), chord->chordNum);
        comboOfChord.insert(chord->chordNum, chord->jazzUiGroup);
    }
    for (TChordCombo *combo : std::as_const(combos)) {
        if (!combo)
            continue;
        // Qt selects the first entry added to an empty combo, so the selection has to be taken
        // back.
        combo->setCurrentIndex(-1);
        combo->show();
        combo->setEnabled(combo->count() > 0);
    }
    // Still under the flag, so reselecting emits no detailsChanged through the combos. A chord
    // that is no longer on offer leaves everything unselected.
    selectChord(remember);
    updating = false;
    updateGeometry();
}

void TJazChoProButtons::showDetails(const TJazzChord *record, const TKey &key)
{
    // A record without a chord clears root and bass too, even if it has them set.
    if (!record || !record->chord) {
        resetDetails();
        return;
    }
    const bool was = updating;
    updating = true;
    mTonic->setScaDeg(key, record->root);
    mSlash->setScaDeg(key, record->bass);
    selectChord(record->chord->chordNum);
    updating = was;
}
