/*
 * Shows the play, view, edit and percussion toggles for two voices of a part or widget and turns
 * clicks on them into signals. setPart chooses by mode which buttons are visible, and the later
 * logic reads that visibility back, so it has to run before setState. Toggling a play or view
 * button also decides whether the percussion button is enabled, and a view button carries its edit
 * button along. The updating flag, shared by the handlers, holds back the signals that carry
 * partIndex while setState works.
 */
#include "notation/controls/part_label_buttons.h"

#include "widget/forms/form_properties.h"
#include "widget/skin/button_image_table.h"

#include "ui_part_label_buttons.h"

TPartLabelButtons::TPartLabelButtons(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TPartLabelButtons>())
{
    ui->setupUi(this);
    addButtonImages(this);
    // Unchecking happens before the connections below, so it reaches no handler.
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setChecked(false);
    ui->btnPartEdit0->setEnabled(false);
    ui->btnPartEdit1->setEnabled(false);
    ui->btnPartPercussion->setEnabled(false);
    for (int voice : {0, 1}) {
        connect(playButton(voice), &QToolButton::toggled, this, [this, voice](bool on) { playChanged(voice, on); });
        connect(viewButton(voice), &QToolButton::toggled, this, [this, voice](bool on) { viewChanged(voice, on); });
        connect(editButton(voice), &QToolButton::toggled, this, [this, voice](bool on) { editChanged(voice, on); });
    }
    connect(ui->btnPartPercussion, &QToolButton::toggled, this, &TPartLabelButtons::percussionChanged);
    connect(ui->btnPartUp, &QToolButton::clicked, this, [this] { emit moveUp(above, widgetType); });
    connect(ui->btnPartDown, &QToolButton::clicked, this, [this] { emit moveDown(above, widgetType); });
}

TPartLabelButtons::~TPartLabelButtons() = default;

// Restores the previous flag instead of clearing it because calls nest: setState reaches
// viewChanged, which comes here again. Resetting to false there would let the rest of setState
// send signals.
template<typename Body>
void TPartLabelButtons::whileUpdating(Body body)
{
    const bool previous = updating;
    updating = true;
    body();
    updating = previous;
}

QToolButton *TPartLabelButtons::editButton(int voice) const
{
    return voice == 0 ? ui->btnPartEdit0 : ui->btnPartEdit1;
}

void TPartLabelButtons::editButtonsSet(const QString &imageName, const QString &toolTip)
{
    const QIcon icon = TButtonImageTable::instance()->buttonIcon(imageName);
    for (QToolButton *button : {ui->btnPartEdit0, ui->btnPartEdit1}) {
        button->setIcon(icon);
        button->setToolTip(toolTip);
    }
}

void TPartLabelButtons::editChanged(int voice, bool checked)
{
    if (!updating)
        emit editToggled(partIndex, voice, checked);
}

// The signal names a single voice: voice 0 when its play or view button is on, otherwise voice 1.
// With voice 0 off and voice 1 on it reports 1.
void TPartLabelButtons::percussionChanged(bool checked)
{
    QToolButton *button = ui->btnPartPercussion;
    if (!interactive || button->isHidden() || !button->isEnabled() || updating)
        return;
    const bool playing = !ui->btnPartPlay0->isHidden();
    const bool voice0Active = playing ? ui->btnPartPlay0->isChecked() : ui->btnPartView0->isChecked();
    emit percussionToggled(partIndex, voice0Active ? 0 : 1, checked);
}

QToolButton *TPartLabelButtons::playButton(int voice) const
{
    return voice == 0 ? ui->btnPartPlay0 : ui->btnPartPlay1;
}

void TPartLabelButtons::playChanged(int voice, bool checked)
{
    // isHidden() tells what setPart chose even while the strip itself is not on screen;
    // isVisible() would be false then.
    const bool playing = !ui->btnPartPlay0->isHidden();
    const bool other = playing && playButton(1 - voice)->isChecked();
    if (playing && !updating)
        emit playToggled(partIndex, voice, checked);
    // Percussion stays available while at least one voice plays, so switching voice 0 off leaves
    // it enabled if voice 1 is on.
    ui->btnPartPercussion->setEnabled(checked || other);
}

void TPartLabelButtons::setEditButtonsAssess()
{
    editButtonsSet(QStringLiteral("btnPartAssess"), tr("Assess"));
}

// Changes only the picture and tooltip of the edit buttons; their clicks still arrive as
// editToggled.
void TPartLabelButtons::setEditButtonsHighlight()
{
    editButtonsSet(QStringLiteral("btnPartHighlight"), tr("Highlight"));
}

// A voice of -1 means both. A button already in the wanted state raises no toggled signal, so the
// report is sent directly; otherwise setChecked reaches editChanged, which sends it.
void TPartLabelButtons::setEditChecked(int voice, bool checked)
{
    for (int v : {0, 1}) {
        if (voice != -1 && voice != v)
            continue;
        if (editButton(v)->isChecked() != checked)
            editButton(v)->setChecked(checked);
        else if (!updating)
            emit editToggled(partIndex, v, checked);
    }
}

// Mode 0 shows the play buttons, mode 2 the view and edit buttons, other modes the view buttons
// alone. Checked states are left as they are. Without interactive the buttons ignore the mouse but
// are not greyed out.
void TPartLabelButtons::setPart(int mode, bool rhythmOnlyVisible, bool interactive, bool twoVoices)
{
    mMode = mode;
    this->interactive = interactive;
    for (QToolButton *button : {ui->btnPartPlay0, ui->btnPartView0, ui->btnPartEdit0, ui->btnPartPlay1,
                                ui->btnPartView1, ui->btnPartEdit1, ui->btnPartPercussion})
        button->setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    ui->btnPartPercussion->setVisible(rhythmOnlyVisible);
    for (int voice : {0, 1}) {
        const bool shown = voice == 0 || twoVoices;
        editButton(voice)->setVisible(shown && mode == 2);
        playButton(voice)->setVisible(shown && mode == 0);
        viewButton(voice)->setVisible(shown && mode != 0);
    }
    ui->btnPartUp->hide();
    ui->btnPartDown->hide();
    adjustSize();
}

// When nothing would toggle, the handler is called directly so that the percussion button is still
// brought up to date. Hidden play buttons count as unchecked.
void TPartLabelButtons::setPlayChecked(int voice, bool checked)
{
    for (int v : {0, 1}) {
        if (voice != -1 && voice != v)
            continue;
        const bool current = playButton(v)->isChecked() && !ui->btnPartPlay0->isHidden();
        if (current == checked)
            playChanged(v, checked);
        else
            playButton(v)->setChecked(checked);
    }
}

// A voice value of 0 is off, 1 is shown or played, and 2 is also editable. The view buttons must
// be set before the edit buttons, because viewChanged makes a shown voice editable: in mode 2 the
// value 1 first checks the edit button, and setEditChecked then unchecks it.
void TPartLabelButtons::setState(const State &state)
{
    whileUpdating([&] {
        if (mMode == 0) {
            setPlayChecked(0, state.voice0 != 0);
            setPlayChecked(1, state.voice1 != 0);
        } else {
            setViewChecked(0, state.voice0 != 0);
            setViewChecked(1, state.voice1 != 0);
            // Without edit buttons every shown voice is editable.
            const bool editable = !ui->btnPartEdit0->isHidden();
            setEditChecked(0, editable ? state.voice0 == 2 : state.voice0 != 0);
            setEditChecked(1, editable ? state.voice1 == 2 : state.voice1 != 0);
        }
        ui->btnPartPercussion->setChecked(state.rhythmOnly);
    });
}

void TPartLabelButtons::setViewChecked(int voice, bool checked)
{
    for (int v : {0, 1}) {
        if (voice != -1 && voice != v)
            continue;
        const bool current = viewButton(v)->isChecked() && !ui->btnPartView0->isHidden();
        if (current == checked)
            viewChanged(v, checked);
        else
            viewButton(v)->setChecked(checked);
    }
}

// The edit button counts even when hidden, so in mode 1 a part's shown voice reads back as 2.
// Percussion counts only while enabled, hence not when both voices of a part are off.
TPartLabelButtons::State TPartLabelButtons::state() const
{
    // The voice-0 buttons tell which kind of button the strip shows.
    const auto voiceState = [this](int voice) {
        if (editButton(voice)->isChecked())
            return 2;
        const bool played = !ui->btnPartPlay0->isHidden() && playButton(voice)->isChecked();
        const bool shown = !ui->btnPartView0->isHidden() && viewButton(voice)->isChecked();
        return played || shown ? 1 : 0;
    };
    const QToolButton *rhythm = ui->btnPartPercussion;
    return {!rhythm->isHidden() && rhythm->isEnabled() && rhythm->isChecked(), voiceState(0), voiceState(1)};
}

QToolButton *TPartLabelButtons::viewButton(int voice) const
{
    return voice == 0 ? ui->btnPartView0 : ui->btnPartView1;
}

void TPartLabelButtons::viewChanged(int voice, bool checked)
{
    if (ui->btnPartView0->isHidden())
        return;
    // A negative partIndex means the strip stands for a widget, identified by above and
    // widgetType; with widgetType negative too, there is nothing to report.
    if (partIndex < 0) {
        if (widgetType < 0)
            return;
        emit viewToggledWidget(above, widgetType, checked);
        if (!ui->btnPartEdit0->isHidden()) {
            whileUpdating([&] {
                ui->btnPartEdit0->setEnabled(checked);
                setEditChecked(voice, checked);
            });
        }
        return;
    }
    const bool other = viewButton(1 - voice)->isChecked();
    ui->btnPartPercussion->setEnabled(checked || other);
    // One click gives one signal: viewToggled goes out here, and the edit button then follows
    // silently, so receivers must take the change of editability from viewToggled.
    if (!updating)
        emit viewToggled(partIndex, voice, checked);
    // Showing a voice makes it editable; hiding it makes it read-only.
    whileUpdating([&] {
        editButton(voice)->setEnabled(checked);
        setEditChecked(voice, checked);
    });
}
