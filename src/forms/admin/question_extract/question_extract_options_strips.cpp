// The part strips beside the staves and the strips beside the bar-widget rows of the
// extract options dialog: how they are made and wired, set from the options and read back
// with the score's selection into the options.

#include "forms/admin/question_extract/question_extract_options.h"

#include "forms/admin/question_options_logging_p.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/controls/part_label_buttons.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"

#include "ui_question_extract_options.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QTimer>
#include <QtWidgets/QToolButton>

namespace {

using Q = TDrill::Question;
using Options = TNotationContentOptions;
using namespace TNotationBarWidgetTypeNS;

Options::VoiceUsage voiceUsageOf(int state)
{
    switch (state) {
    case 1:
        return Options::VoiceUsage::Active;
    case 2:
        return Options::VoiceUsage::Editable;
    default:
        return Options::VoiceUsage::NotActive;
    }
}

int stateOf(Options::VoiceUsage usage)
{
    return int(usage);
}

// The voice of the measure when it has events, else null.
const TNotationVoice *voiceWithEvents(const TNotationMeasure *measure, int voiceIndex)
{
    if (!measure || voiceIndex >= measure->VoiceCount())
        return nullptr;
    const TNotationVoice *voice = measure->VoiceAt(voiceIndex);
    return voice && voice->Count() > 0 ? voice : nullptr;
}

// Whether some note of the event is tied to the next event.
bool tiesForward(const TNotationEvent *event)
{
    for (int n = 0; n < event->NoteCount(); ++n) {
        const TNotationNote *note = event->NoteAt(n);
        if (note && note->tieState != 0)
            return true;
    }
    return false;
}

QString selectModeName(int mode)
{
    const QMetaEnum names = QMetaEnum::fromType<TNotationSelectModeNS::TNotationSelectMode>();
    const char *name = names.valueToKey(mode);
    return name ? QString::fromLatin1(name) : QString::number(mode);
}

} // namespace

TPartLabelButtons *TQuestionExtractOptions::partStrip(int partIndex) const
{
    if (partIndex < 0 || partIndex >= ui->notation->PartCount())
        return nullptr;
    return qobject_cast<TPartLabelButtons *>(ui->notation->Part(partIndex)->labelButton.data());
}

TPartLabelButtons *TQuestionExtractOptions::rowStrip(bool above, int widgetType) const
{
    return qobject_cast<TPartLabelButtons *>(ui->notation->RowEditorFind(above, widgetType));
}

void TQuestionExtractOptions::partButtonsCreate(int mode, bool percussion, bool highlight, bool assess)
{
    TNotation *notation = ui->notation;
    for (int p = 0; p < notation->PartCount(); ++p) {
        auto *strip = new TPartLabelButtons(notation->InnerWidget());
        notation->Part(p)->labelButton = strip;
        strip->partIndex = p;
        strip->setPart(mode, percussion, editable, true);
        strip->show();
        if (assess)
            strip->setEditButtonsAssess();
        if (highlight)
            strip->setEditButtonsHighlight();
        if (!editable)
            continue;
        if (mode == 0)
            connect(strip, &TPartLabelButtons::playToggled, this, &TQuestionExtractOptions::VoiceActiveButtonToggled);
        else
            connect(strip, &TPartLabelButtons::viewToggled, this, &TQuestionExtractOptions::VoiceActiveButtonToggled);
        if (mode != 0 || highlight)
            connect(strip, &TPartLabelButtons::editToggled, this, &TQuestionExtractOptions::VoiceEditButtonToggled);
        if (percussion)
            connect(strip, &TPartLabelButtons::percussionToggled, this, &TQuestionExtractOptions::partPercussionToggled);
    }
}

void TQuestionExtractOptions::rowButtonsCreate(bool above, int widgetType)
{
    TNotation *notation = ui->notation;
    const int row = notation->RowIndexOf(above, widgetType);
    if (row < 0)
        return;
    auto *strip = new TPartLabelButtons(notation->EditorParent());
    strip->above = above;
    strip->widgetType = widgetType;
    strip->setPart(1, false, editable, false);
    // A row strip moves its row: its move buttons are shown (the strip hides them for parts).
    for (const char *name : {"btnPartUp", "btnPartDown"}) {
        if (auto *button = strip->findChild<QToolButton *>(QLatin1String(name)))
            button->setVisible(editable);
    }
    strip->adjustSize();
    strip->show();
    connect(strip, &TPartLabelButtons::viewToggledWidget, this, &TQuestionExtractOptions::BarWidgetViewToggled);
    connect(strip, &TPartLabelButtons::moveDown, this, &TQuestionExtractOptions::BarWidgetMoveDown);
    connect(strip, &TPartLabelButtons::moveUp, this, &TQuestionExtractOptions::BarWidgetMoveUp);
    notation->RowWidgetSet(above, row, strip);
    rowMoveButtonsEnable(above, row);
}

void TQuestionExtractOptions::rowMoveButtonsEnable(bool above, int row)
{
    TNotation *notation = ui->notation;
    if (row < 0 || row >= notation->RowCount(above))
        return;
    auto *strip = qobject_cast<TPartLabelButtons *>(notation->Row(above, row).rowEditor.data());
    if (!strip)
        return;
    auto *down = strip->findChild<QToolButton *>(QStringLiteral("btnPartDown"));
    auto *up = strip->findChild<QToolButton *>(QStringLiteral("btnPartUp"));
    if (!down || !up)
        return;
    int count = notation->RowCount(above);
    if (above) {
        down->setEnabled(row > 0);
        up->setEnabled(row + 1 < count);
        return;
    }
    // A chord row below that is second to last moves with the last one as a pair.
    if (count >= 2 && row == count - 2 && notation->Row(false, row).widgetType == bwtChordSymbol)
        --count;
    down->setEnabled(row + 1 < count);
    up->setEnabled(row > 0);
}

void TQuestionExtractOptions::BarWidgetMoveDown(bool above, int widgetType)
{
    const int row = ui->notation->RowIndexOf(above, widgetType);
    if (row < 0)
        return;
    // Down is toward the staff above it and away from it below.
    const int moved = ui->notation->RowMove(above, row, above);
    rowMoveButtonsEnable(above, moved);
}

void TQuestionExtractOptions::BarWidgetMoveUp(bool above, int widgetType)
{
    const int row = ui->notation->RowIndexOf(above, widgetType);
    if (row < 0)
        return;
    const int moved = ui->notation->RowMove(above, row, !above);
    rowMoveButtonsEnable(above, moved);
}

void TQuestionExtractOptions::BarWidgetViewToggled(bool above, int widgetType, bool checked)
{
    ui->notation->RowEnable(above, widgetType, checked, question && question->displayFirstNote);
}

void TQuestionExtractOptions::chordRowViewsSet(bool above, bool below)
{
    const bool keepFirst = question && question->displayFirstNote;
    if (TPartLabelButtons *strip = rowStrip(true, bwtChordSymbol))
        strip->setViewChecked(0, above);
    else
        ui->notation->RowEnable(true, bwtChordSymbol, false, keepFirst);
    if (TPartLabelButtons *strip = rowStrip(false, bwtChordSymbol)) {
        strip->setViewChecked(0, below);
        return;
    }
    const bool romanEntry = options.fourPartSource == TFiguredChordsSelectionTypeNS::FromBass && options.fourPartEnterRoman;
    if (questionType != Q::Counterpoint && !(questionType == Q::FourPartWriting && romanEntry))
        ui->notation->RowEnable(false, bwtChordSymbol, false, keepFirst);
}

void TQuestionExtractOptions::ContentOptionsReceive(const TNotationContentOptions &given)
{
    TNotation *notation = ui->notation;
    for (int p = 0; p < notation->PartCount(); ++p) {
        const Options::PartEntry entry = p < given.parts.size() ? given.parts.at(p) : Options::PartEntry();
        TNotationPart *part = notation->Part(p);
        if (TPartLabelButtons *strip = partStrip(p))
            strip->setState({entry.percussion, stateOf(entry.voice1), stateOf(entry.voice2)});
        for (int v : {0, 1}) {
            if (!part->VoiceOptions(v).active)
                part->VoiceEditableApply(v);
        }
        partActivityShow(p);
    }
    chordRowViewsSet(options.jazzChordsShown, options.figuredChordsShown);
    if (TPartLabelButtons *strip = rowStrip(false, bwtLabelFiguredBass))
        strip->setViewChecked(0, options.showFiguredBass);
    if (TPartLabelButtons *strip = rowStrip(true, bwtLabel))
        strip->setViewChecked(0, options.textAboveShown);
    if (TPartLabelButtons *strip = rowStrip(false, bwtLabel))
        strip->setViewChecked(0, options.textBelowShown);
}

void TQuestionExtractOptions::VoiceActiveButtonToggled(int partIndex, int voiceIndex, bool checked)
{
    TNotation *notation = ui->notation;
    qCDebug(lcQuestionExtractOptions) << "VoiceActiveButtonToggled: partIndex" << partIndex << "voiceIndex" << voiceIndex
                                      << "checked" << checked << "mode" << selectModeName(notation->selectShowMode)
                                      << "busy" << busy;
    if (partIndex < 0 || partIndex >= notation->PartCount())
        return;
    TNotationPart *part = notation->Part(partIndex);
    TNotationVoiceOptions &voice = part->VoiceOptions(voiceIndex);
    voice.active = checked;
    voice.editable = checked;
    part->VoiceEditableApply(voiceIndex);
    const TPartLabelButtons *strip = partStrip(partIndex);
    if (strip && strip->state().rhythmOnly) {
        reshowLater();
        return;
    }
    partActivityShow(partIndex);
    notation->SelectionClear();
}

void TQuestionExtractOptions::VoiceEditButtonToggled(int partIndex, int voiceIndex, bool checked)
{
    TNotation *notation = ui->notation;
    qCDebug(lcQuestionExtractOptions) << "VoiceEditButtonToggled: partIndex" << partIndex << "voiceIndex" << voiceIndex
                                      << "checked" << checked << "busy" << busy;
    if (partIndex < 0 || partIndex >= notation->PartCount())
        return;
    TNotationPart *part = notation->Part(partIndex);
    if (!checked) {
        part->SelectedSet(voiceIndex, false, TNotationSelectModeNS::TNotationSelectMode(notation->selectShowMode));
        notation->SelectionClear();
    }
    part->VoiceOptions(voiceIndex).editable = checked;
    part->editable = part->VoiceOptions(0).editable || part->VoiceOptions(1).editable;
    notation->Update();
}

void TQuestionExtractOptions::partActivityShow(int partIndex)
{
    TNotation *notation = ui->notation;
    if (partIndex < 0 || partIndex >= notation->PartCount())
        return;
    TNotationPart *part = notation->Part(partIndex);
    part->editable = part->VoiceOptions(0).editable || part->VoiceOptions(1).editable;
    const bool active = part->VoiceOptions(0).active || part->VoiceOptions(1).active;
    part->HighlightSet(!active, true, notationInactiveColor(), nullptr);

    if (part->partName.isEmpty() || notation->SystemCount() == 0)
        return;
    TNotationSystem *system = notation->System(0);
    if (!system || partIndex >= system->StaffCount())
        return;
    QColor colour = part->partNameColor.isValid() ? part->partNameColor : TNotationPart::PartNameColorDefault();
    if (!active) {
        const TNotationPart *neighbour = nullptr;
        if (part->hasBrace && partIndex + 1 < notation->PartCount())
            neighbour = notation->Part(partIndex + 1);
        else if (partIndex > 0 && notation->Part(partIndex - 1)->hasBrace)
            neighbour = notation->Part(partIndex - 1);
        if (!neighbour || neighbour->highlighted)
            colour = notationInactiveColor();
    }
    system->Staff(partIndex)->labelColor = colour;
}

void TQuestionExtractOptions::toggleParts(bool play, bool first, bool others)
{
    qCDebug(lcQuestionExtractOptions) << "QuestionExtractOptions.toggleParts: play" << play << "first" << first << "others"
                                      << others;
    busy = true;
    TNotation *notation = ui->notation;
    for (int p = 0; p < notation->PartCount(); ++p) {
        TPartLabelButtons *strip = partStrip(p);
        if (!strip)
            continue;
        if (play)
            strip->setPlayChecked(-1, p == 0 ? first : others);
        else
            strip->setViewChecked(-1, p == 0 ? first : others);
    }
    if (!play && notation->PartCount() > 0)
        chordRowViewsSet(others, others);
    busy = false;
}

bool TQuestionExtractOptions::rowShown(bool above, int widgetType) const
{
    if (const TPartLabelButtons *strip = rowStrip(above, widgetType))
        return strip->state().voice0 != 0;
    return ui->notation->RowIndexOf(above, widgetType) >= 0;
}

void TQuestionExtractOptions::selectionsRead()
{
    TNotation *notation = ui->notation;
    options.listsClear();
    // The flag describes the selection read now; a pair mended since must not keep it.
    options.selectionsFlag = false;
    options.jazzChordsShown = rowShown(true, bwtChordSymbol);
    options.figuredChordsShown = rowShown(false, bwtChordSymbol);
    options.showFiguredBass = rowShown(false, bwtLabelFiguredBass);
    options.textAboveShown = rowShown(true, bwtLabel);
    options.textBelowShown = rowShown(false, bwtLabel);

    for (int p = 0; p < notation->PartCount(); ++p) {
        const TPartLabelButtons *strip = partStrip(p);
        const TPartLabelButtons::State state = strip ? strip->state() : TPartLabelButtons::State();
        if (p == 0 && strip)
            options.partsUsage = Options::PartsUsage(strip->mode());
        // Only a strip with edit buttons makes a voice editable; a shown or played voice is
        // active, which is what the score shows or plays of a part.
        const int most = strip && strip->mode() == int(Options::PartsUsage::Edit) ? 2 : 1;
        Options::PartEntry &entry = options.partEntry(p);
        entry.percussion = state.rhythmOnly;
        entry.voice1 = voiceUsageOf(std::min(state.voice0, most));
        entry.voice2 = voiceUsageOf(std::min(state.voice1, most));
        if (notation->selectShowMode == TNotationSelectModeNS::SelectModeHighlightNotes) {
            const TNotationPart *part = notation->Part(p);
            for (int v : {0, 1}) {
                if (part->VoiceOptions(v).active)
                    voiceSelectionsRead(p, v);
            }
        } else {
            measureSelectionsRead(p);
        }
    }
    barWidgetsRead();
}

void TQuestionExtractOptions::voiceSelectionsRead(int partIndex, int voiceIndex)
{
    const TNotation *notation = ui->notation;
    const TNotationPart *part = notation->Part(partIndex);
    const int bars = std::min(notation->BarCount(), part->MeasureCount());
    int runStart = -1;
    const auto runEnd = [&](int last) {
        if (runStart >= 0)
            options.selectionAdd(partIndex, voiceIndex, runStart, last);
        runStart = -1;
    };
    for (int m = 0; m < bars; ++m) {
        const TNotationVoice *voice = voiceWithEvents(part->MeasureAt(m), voiceIndex);
        if (!voice) {
            runEnd(m - 1);
            continue;
        }
        int selected = 0;
        for (int i = 0; i < voice->Count(); ++i)
            selected += voice->Event(i)->highlighted ? 1 : 0;
        if (selected == voice->Count()) {
            if (runStart < 0)
                runStart = m;
            continue;
        }
        runEnd(m - 1);
        // A partly selected measure: one range per run of selected events.
        for (int i = 0; i < voice->Count(); ++i) {
            if (!voice->Event(i)->highlighted)
                continue;
            const int first = i;
            while (i + 1 < voice->Count() && voice->Event(i + 1)->highlighted)
                ++i;
            const bool toEnd = i + 1 == voice->Count();
            options.selectionAdd(partIndex, voiceIndex, m, voice->Event(first)->offset,
                                 toEnd ? -1 : voice->Event(i)->offset);
            if (first > 0 && tiesForward(voice->Event(first - 1)))
                options.selectionsFlag = true;
        }
    }
    runEnd(bars - 1);
}

void TQuestionExtractOptions::measureSelectionsRead(int partIndex)
{
    const TNotation *notation = ui->notation;
    const TNotationPart *part = notation->Part(partIndex);
    const int bars = std::min(notation->BarCount(), part->MeasureCount());
    int runStart = -1;
    for (int m = 0; m <= bars; ++m) {
        const bool selected = m < bars && part->MeasureAt(m)->highlighted;
        if (selected && runStart < 0)
            runStart = m;
        if (!selected && runStart >= 0) {
            options.selectionAdd(partIndex, -1, runStart, m - 1);
            runStart = -1;
        }
    }
}

void TQuestionExtractOptions::barWidgetsRead()
{
    const int type = libraryTypeBarWidgetType(options.noteTextType);
    if (type == bwtUnknown)
        return;
    const TNotation *notation = ui->notation;
    for (int b = 0; b < notation->BarCount(); ++b) {
        const TNotationBar *bar = notation->BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            const TNotationBarWidget *widget = bar->Widget(i);
            if (widget->WidgetType() != type)
                continue;
            TNotationBarWidgetEntry entry;
            entry.bar = b;
            entry.above = widget->above;
            entry.row = widget->row;
            entry.barOffset = widget->offset;
            entry.type = TNotationBarWidgetType(type);
            entry.checked = widget->IsCheckable() && widget->Checked();
            if (type == bwtLibraryCombo)
                entry.text = widget->Text();
            options.barWidgets.append(entry);
        }
    }
}
