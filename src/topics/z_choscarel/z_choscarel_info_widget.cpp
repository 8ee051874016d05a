/*
 * Lists the chords that have related scales and writes the selected chord and its scales as
 * notation. The constructor sets up both scores, fills the list and selects its first row. From
 * then on the selection slot does the work: it empties both scores, looks up the relation by the
 * chord number stored with the list item, adds one part per scale and lays the scores out again.
 */
#include "topics/z_choscarel/z_choscarel_info_widget.h"

#include "content/music/pitch.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "ui_z_choscarel_info_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <cmath>

namespace {

constexpr int ListNameStyle = 2;
constexpr int QuarterNote = 4;
constexpr int ScaleTempo = 180;

int scaledToScreen(int size, double scale)
{
    // Rounds to the nearest pixel: at a scale of 1.25, 160 becomes 200 and 250 becomes 313, from
    // 312.5.
    return int(std::lround(size * scale));
}

// A new part at the end of the score with the notes in its first measure.
void addPart(TNotation &score, const TMidiPlayList &notes, const QString &name)
{
    // Part indexes start at 0, so the current count is the index just past the last part, and
    // staffs keep the order in which they are added.
    TNotationPart *part = score.PartAdd(score.PartCount());
    part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    if (!name.isEmpty()) {
        part->partName = name;
        part->partNameFont = TNotationFontRoleNS::FontPartLabel;
    }
    // Adds a bar only while the score has none, so later parts use the bars already there.
    if (score.BarCount() == 0)
        score.BarAdd(0);
}

} // namespace

TZChoScaRelInfoWidget::TZChoScaRelInfoWidget(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::TZChoScaRelInfoWidget>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->chordList->setMinimumSize(scaledToScreen(280, scale), 0);
    ui->chord->setMinimumSize(scaledToScreen(250, scale), scaledToScreen(160, scale));

    TNotation &chord = *ui->chord;
    chord.justified = TNotationJustifyNS::JustifySingleMiddle;
    chord.MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    // The chord score plays as a whole, whereas the scale score below plays by part, so that a
    // click sounds one scale and not the whole stack of staffs together.
    chord.playMode = TNotationPlayModeNS::PlayAll;
    chord.timeSigDraw = false;

    TNotation &scales = *ui->scales1;
    scales.justified = TNotationJustifyNS::JustifySingle;
    scales.MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    scales.playMode = TNotationPlayModeNS::PlayPart;
    scales.measureMarginBottom = 10;
    scales.measureMarginTop = 0;
    scales.systemMarginBottom = 0;
    scales.systemMarginTop = 0;
    scales.timeSigDraw = false;
    scales.playTempo = ScaleTempo;

    {
        TWidgetRefreshGuard guard(ui->chordList);
        ui->chordList->clear();
        for (const auto &relation : *TChordScaleRelationData::instance())
            ui->chordList->addValue(relation->chord->displayName(ListNameStyle), relation->chord->chordNum);
        // Sorted after filling, so the relations may come in whatever order the data holds them.
        // The chord number travels with its item, so sorting does not separate it from the name.
        ui->chordList->sortItems(Qt::AscendingOrder);
    }
    // Comes after sorting, so row 0 is the first chord by name.
    ui->chordList->selectRow(0);
}

TZChoScaRelInfoWidget::~TZChoScaRelInfoWidget() = default;

QString TZChoScaRelInfoWidget::staffLabel(const QString &scaleName)
{
    // These three names are broken by hand because splitting at each space would give more lines:
    // this one would take three instead of two, and the Aeolian name four, with the slash alone on
    // a line.
    if (scaleName == QLatin1String("Half Tone, Wholetone"))
        return QStringLiteral("Half Tone,\nWholetone");
    if (scaleName == QLatin1String("Aeolian / Natural minor"))
        return QStringLiteral("Aeolian /\nNatural\nminor");
    if (scaleName == QLatin1String("Locrian (natural 2)"))
        return QStringLiteral("Locrian\n(natural 2)");
    QString label = scaleName;
    // For other names each space becomes a line break, so a two-word name takes two lines and a
    // single word stays as it is.
    return label.replace(QLatin1Char(' '), QLatin1Char('\n'));
}

void TZChoScaRelInfoWidget::on_chordList_currentItemChanged(QListWidgetItem *current)
{
    TNotation &chordScore = *ui->chord;
    TNotation &scaleScore = *ui->scales1;
    // Both scores are emptied before anything is looked up, so the early returns below leave blank
    // staffs and not the previous chord's notes.
    chordScore.Clear();
    scaleScore.Clear();
    const auto relayout = [&chordScore, &scaleScore] {
        chordScore.Relayout();
        scaleScore.Relayout();
    };
    // The current item is null when nothing in the list is selected; the layout is still renewed
    // so that the cleared scores are drawn empty.
    if (!current)
        return relayout();
    const int chordNum = ui->chordList->itemValue(current);
    const QSharedPointer<TChordScaleRelation> relation = TChordScaleRelationData::instance()->findRelation(chordNum);
    // Without a relation the chord stays null, so the single test below covers both a missing
    // relation and a missing chord, and relation can be used freely after it.
    const QSharedPointer<TChord> chord =
        relation ? TChordData::instance()->chords.findChord(chordNum) : QSharedPointer<TChord>();
    if (!chord)
        return relayout();

    addPart(chordScore, chord->playList(false, false, true), QString());
    for (const auto &scale : relation->scales) {
        TMidiPlayList notes;
        scale->toNotation(notes, 0);
        // Gives the notes one common length, so the scale is written and played evenly.
        notes.replaceDurations(QuarterNote);
        // Moves the whole scale so that it begins on middle C, which is octave 5 in this
        // numbering. The staffs then share a starting note and can be compared directly.
        notes.transposeToStartPitch(TPitch(TNoteNameNS::nnC, 5));
        addPart(scaleScore, notes, staffLabel(scale->displayName()));
    }
    relayout();
}
