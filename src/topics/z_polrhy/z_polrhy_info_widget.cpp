/*
 * Lists the reference polyrhythms, shows the chosen one as a score and plays it. A change of row
 * loads the pattern and gives each hand its caption and drum; when playing is about to start,
 * playData turns the score now on show into MIDI bytes. The on_ slots are connected by setupUi
 * through their names, so renaming a slot or its widget breaks the link without a compile error.
 */
#include "topics/z_polrhy/z_polrhy_info_widget.h"

#include "content/music/duration.h"
#include "content/rhythm/poly_rhythm.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/drill/play_controls.h"
#include "topics/z_polrhy/z_polrhy_pattern_view.h"
#include "ui_z_polrhy_info_widget.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QBuffer>

#include <cmath>

namespace {

constexpr int PercussionChannel = 10;

// Searches the table from the start and skips empty entries. A number that is not found gives
// null, which the row slot passes on to the pattern view.
QSharedPointer<TPolyRhythmPattern> patternOf(int number)
{
    for (const QSharedPointer<TPolyRhythmPattern> &pattern : TPolyRhythmData::instance()) {
        if (pattern && pattern->number == number)
            return pattern;
    }
    return nullptr;
}

void setHand(TNotationPart *part, const QString &caption, int drum)
{
    part->partName = caption;
    part->partNameFont = TNotationFontRoleNS::FontPartLabel;
    part->playChannel = PercussionChannel;
    part->playInstrument = drum;
}

} // namespace

TZPolRhyInfoWidget::TZPolRhyInfoWidget(int terminology, QWidget *parent)
    : QFrame(parent)
    , mTerminology(terminology)
    , ui(std::make_unique<Ui::TZPolRhyInfo>())
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TZPolRhyInfo"));
    const double scale = dpiScaleForWidget(this);
    ui->patterns->setMinimumHeight(int(std::lround(200 * scale)));
    ui->notation->setMinimumHeight(int(std::lround(250 * scale)));
    ui->patterns->clear();
    for (const QSharedPointer<TPolyRhythmPattern> &pattern : TPolyRhythmData::instance()) {
        if (pattern)
            ui->patterns->addValue(TDuration::expandTags(pattern->name.text(), mTerminology), pattern->number);
    }
    // Selecting the first row triggers the slot through its signal. An empty list sends no such
    // signal, so the slot is called directly to put the score into its state without a pattern.
    if (ui->patterns->count() > 0)
        ui->patterns->setCurrentRow(0);
    else
        on_patterns_currentRowChanged(-1);
}

TZPolRhyInfoWidget::~TZPolRhyInfoWidget() = default;

TNotation *TZPolRhyInfoWidget::notation() const
{
    return ui->notation;
}

TPlayControls *TZPolRhyInfoWidget::playControls() const
{
    return ui->playControls;
}

void TZPolRhyInfoWidget::on_patterns_currentRowChanged(int row)
{
    // Sound still playing belongs to the pattern that is about to be replaced.
    TAudioSystem::instance()->stopAll();
    QListWidgetItem *item = row >= 0 ? ui->patterns->item(row) : nullptr;
    const int number = item ? item->data(Qt::UserRole).toInt() : 0;
    const QSharedPointer<TPolyRhythmPattern> pattern = patternOf(number);
    TNotation *score = ui->notation;
    // Parts 0 and 1 are touched only after a successful load. Relayout runs in either case, so the
    // view is also refreshed when no pattern could be shown.
    if (TZPolRhyPatternView::load(*score, pattern.data(), this)) {
        TZPolRhyPatternView::setPlayable(*score);
        setHand(score->Part(0), QCoreApplication::translate("TZPolRhyInfoWidget", "Right Hand"), RightHandDrum);
        setHand(score->Part(1), QCoreApplication::translate("TZPolRhyInfoWidget", "Left Hand"), LeftHandDrum);
    }
    score->Relayout();
}

QByteArray TZPolRhyInfoWidget::playData() const
{
    TMidiPlayParts rendered;
    ui->notation->SMFBuild(rendered, -1, true);
    // rendered stays a single statement while parts grows, so each pass appends exactly one more:
    // a value of 3 appends twice, and 1 not at all.
    TMidiPlayParts parts = rendered;
    // With fewer than two parts there are no hands to repeat or to give drums, and whatever was
    // rendered is written as it is.
    if (parts.size() >= 2) {
        for (int i = 1; i < ui->repetitions->value(); ++i) {
            parts[0].notes().appendList(rendered.at(0).notes());
            parts[1].notes().appendList(rendered.at(1).notes());
        }
        parts[0].setChannel(PercussionChannel);
        parts[0].setInstrument(RightHandDrum);
        parts[1].setChannel(PercussionChannel);
        parts[1].setInstrument(LeftHandDrum);
        parts.applyChannels();
    }
    TSMF smf;
    smf.setParts(parts);
    QByteArray data;
    QBuffer buffer(&data);
    // A failed open or write gives an empty array, so no partly written file is returned.
    if (!buffer.open(QIODevice::WriteOnly) || !smf.write(&buffer))
        return QByteArray();
    return data;
}

void TZPolRhyInfoWidget::on_playControls_aboutToPlay()
{
    // Built at the moment of playing, so the repetitions value and the pattern selected by then
    // are the ones heard.
    ui->playControls->setMidiData(playData());
}
