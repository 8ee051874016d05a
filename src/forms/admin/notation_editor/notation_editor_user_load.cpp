/*
 * Fills the editor's score from a file, from bytes, from a media extract or with a blank score,
 * then brings the editor into the matching state. The load paths share one order: content first,
 * then putEditorState, the controller's edit mode and setEditable, because these act on the parts
 * and widgets that the load created. mViewMode steers the rest: 0 means editing, and any other
 * value hides the editing controls and makes a click select for playing. openNotation and
 * newNotation also show the window and, for a blank score, go on to the settings dialog.
 */
#include "forms/admin/notation_editor/notation_editor_user.h"

#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file_store.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/notation_controller.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_placement.h"
#include "widget/progress/long_running_task.h"
#include "widget/skin/default_dialog_flags.h"

#include "ui_notation_editor_user.h"

#include <QtWidgets/QStyle>

namespace {

constexpr int NewScoreWidth = 700;
constexpr int NewScoreHeight = 620;
constexpr int HostWindowMargin = 20;

} // namespace

TNotationEditorUser *TNotationEditorUser::createEditorForm(TAppSession *session, QWidget *parent)
{
    auto *page = new TNotationEditorUser(0, session, nullptr);
    auto *form = new TAdminFormGeneric(page, parent, defaultDialogFlags);
    // Once this is set, scrapePage no longer asks about unsaved changes, and sizeHostWindow and
    // showWindow work on the form instead of the page's own window.
    page->mHostForm = form;
    // The header receives the controls in the order of this list.
    for (QWidget *widget : {static_cast<QWidget *>(page->ui->editMode), static_cast<QWidget *>(page->ui->btnInsertBar),
                            static_cast<QWidget *>(page->ui->btnDeleteBar), static_cast<QWidget *>(page->ui->btnSettings),
                            static_cast<QWidget *>(page->ui->btnMiscFile), static_cast<QWidget *>(page->ui->playControls)})
        form->insertHeaderWidget(widget);
    page->ui->captionGroup->hide();
    return page;
}

// Builds the blank score with one editable piano part and four bars. The layout runs once at the
// end rather than after each bar.
void TNotationEditorUser::newScore()
{
    TNotation *score = ui->Notation;
    score->Reset();
    score->justified = TNotationJustifyNS::JustifySingle;
    TNotationPart *part = score->PartAdd(-1);
    part->editable = true;
    part->partName = tr("Piano");
    part->playChannelVolume = TProgramSettings::instance()->mMidiVolume;
    for (int bar = 0; bar < 4; ++bar)
        score->BarAdd(-1);
    score->Relayout();
}

void TNotationEditorUser::loadFile(const QString &name)
{
    TNotation *score = ui->Notation;
    // An empty name is the request for a new score, as newNotation and the New action use it.
    if (name.isEmpty()) {
        newScore();
    } else {
        // Every kind of file, compressed MusicXML too, loads as stored: never transposed.
        const QString error = score->LoadFile(name);
        QString title = ui->actionOpenXML->toolTip();
        // The tool tip doubles as the message title, so trailing dots go: a text ending in three
        // dots loses all three.
        while (title.endsWith(QLatin1Char('.')))
            title.chop(1);
        if (!error.isEmpty()) {
            warningTitled(title, error);
        } else {
            score->ModifiedSet(false);
            // Import warnings are not a failure: the score stays open and the message lists one
            // warning per line.
            if (!score->importWarnings.isEmpty())
                informationTitled(title, tr("The score was opened without what it cannot hold:")
                                             + QStringLiteral("\n\n") + score->importWarnings.join(QLatin1Char('\n')));
        }
        score->justified = TNotationJustifyNS::JustifySingle;
    }
    putEditorState();
    // The entry mode lays the score out, and so the bar-length options go first.
    checkBarLengthApply(ui->checkBarLength->isChecked(), false);
    mController->setEditMode(TNotationMouseModeNS::EditingChords);
    setFileName(name);
    mController->figuredCombosUpdate();
    setEditable(true);
    updateControls();
    // Cleared last, so that nothing the steps above marked as changed makes confirmDiscard ask
    // about a score the user has not touched.
    score->ModifiedSet(false);
}

// Sets the score's own playback settings aside before the editor's replace them, and
// prepareForSave puts them back, so that a saved score does not carry the editor's choices. It has
// to follow the load, since it reads the values the load left in the score.
void TNotationEditorUser::putEditorState()
{
    TNotation *score = ui->Notation;
    mSavedPlayMetronome = score->playMetronome;
    score->playMetronome = ui->actionPlayMetronome->isChecked();
    mSavedPlayMode = score->playMode;
    score->playMode = EditorPlayMode;
    score->textEntryAbove = true;
    score->textEntryBelow = true;
}

// Walks the parts and every widget of every bar that exists at this moment; anything created later
// is not reached. Saving switches the flags off and finishWrite switches them on again.
void TNotationEditorUser::setEditable(bool editable)
{
    TNotation *score = ui->Notation;
    for (int p = 0; p < score->PartCount(); ++p)
        score->Part(p)->editable = editable;
    for (int b = 0; b < score->BarCount(); ++b) {
        TNotationBar *bar = score->BarAt(b);
        for (int w = 0; w < bar->WidgetCount(); ++w) {
            auto *widget = static_cast<TNotationBarWidget *>(bar->widgets.At(w));
            widget->EnabledSet(editable);
            widget->EditableSet(editable);
            // Chord symbols keep separate flags for their figure key, and the cast below relies on
            // this type test.
            if (widget->WidgetType() == TNotationBarWidgetTypeNS::bwtChordSymbol) {
                auto *chord = static_cast<TNotationBarChord *>(widget);
                chord->figureKeyEnabled = editable;
                chord->figureKeyEditable = editable;
            }
        }
    }
}

// Switches five settings together. With the check on, bars are held to their length and gaps are
// filled with rests, so free inserting and deleting are off; with it off, the reverse holds.
void TNotationEditorUser::checkBarLengthApply(bool on, bool relayout)
{
    TNotation *score = ui->Notation;
    // The old values are kept to detect a change: applying "on" to a score that already has it
    // leaves both equal and skips the layout.
    const int options = score->editOptions;
    const bool spaceLast = score->spaceLastEvent;
    score->EditOptionSet(TNotationEditOptionNS::CheckBarLength, on);
    score->EditOptionSet(TNotationEditOptionNS::FillEmptyWithRests, on);
    score->EditOptionSet(TNotationEditOptionNS::AllowDelete, !on);
    score->EditOptionSet(TNotationEditOptionNS::AllowInsert, !on);
    score->spaceLastEvent = !on;
    // A large score takes a while to lay out: only a change is laid out again.
    if (relayout && (score->editOptions != options || score->spaceLastEvent != spaceLast))
        score->Relayout();
}

// Settings and the play controls are not in the list, so they stay visible when only viewing.
void TNotationEditorUser::setViewOnly(bool viewOnly)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->notePaletteGroup), static_cast<QWidget *>(ui->editMode),
                            static_cast<QWidget *>(ui->btnInsertBar), static_cast<QWidget *>(ui->btnDeleteBar),
                            static_cast<QWidget *>(ui->btnMiscFile)})
        widget->setVisible(!viewOnly);
    ui->Notation->setFrameShape(viewOnly ? QFrame::NoFrame : QFrame::StyledPanel);
    // Unpolishing and polishing makes Qt apply the style afresh to the changed page.
    style()->unpolish(this);
    style()->polish(this);
    ui->actionTranspose->setEnabled(!viewOnly);
}

// Picks the source in a fixed order: an extract wins over bytes, and empty bytes without an
// extract mean a new score. A load error is kept in mLoadError without a message here, and the
// window still opens.
void TNotationEditorUser::openNotation(const QByteArray &bytes, int viewMode, const QString &title,
                                       const QSharedPointer<TContentExtract> &extract)
{
    TNotation *score = ui->Notation;
    mViewMode = viewMode;
    setViewOnly(viewMode != 0);
    bool isNew = false;
    if (extract) {
        TTaskResult result;
        {
            // The inner block ends the progress display before the window is sized and shown. The
            // task takes this page as parent only when it is already visible.
            TLongRunningTask task(isVisible() ? static_cast<QWidget *>(this) : parentWidget(), tr("Fetching media"),
                                  true, 100);
            // Queued, so that progress reported from another thread is handled in the task's own
            // thread.
            if (TContentFileStore *store = TContentFileStore::global())
                connect(store, &TContentFileStore::transferProgress, &task, &TLongRunningTask::setProgressPercent,
                        Qt::QueuedConnection);
            TGenericDrillInfo::loadExtractNotation(result, extract, *score);
        }
        mLoadError = result.isOk() ? QString() : result.fullMessage();
    } else if (bytes.isEmpty()) {
        score->Reset();
        score->BarAdd(-1);
        score->PartAdd(-1);
        score->Relayout();
        mLoadError.clear();
        isNew = true;
    } else {
        mLoadError = score->LoadData(bytes);
    }
    score->justified = TNotationJustifyNS::JustifySingle;
    putEditorState();
    mController->setEditMode(viewMode != 0 ? TNotationMouseModeNS::SelectToPlay
                                           : TNotationMouseModeNS::EditingChords);
    mController->figuredCombosUpdate();
    setEditable(viewMode == 0);
    updateControls();
    showTitle(title);
    // The preferred size depends on the loaded score and on mViewMode, so both must be set before
    // this call.
    sizeHostWindow(isNew);
    showWindow();
    if (isNew)
        openSettings();
}

void TNotationEditorUser::newNotation()
{
    // Set before openSettings, which passes the mode to the dialog and refreshes the editor's
    // controls only for mode 0.
    mViewMode = 0;
    setViewOnly(false);
    mLoadError.clear();
    loadFile(QString());
    showWindow();
    openSettings();
}

void TNotationEditorUser::sizeHostWindow(bool newScore)
{
    if (!mHostForm)
        return;
    // A new score gets this fixed size, without scaling it by the DPI here.
    QSize size(NewScoreWidth, NewScoreHeight);
    if (!newScore) {
        const double scale = dpiScaleForWidget(this);
        const TNotation *score = ui->Notation;
        // Room for the frame and controls around the score grows with the DPI. At a scale of 1.5
        // the width gains 45, and the height gains 180 when editing but 90 when viewing, where the
        // palettes are hidden.
        size = QSize(score->PreferredWidth(false) + int(30 * scale),
                     score->PreferredHeight(false) + int((mViewMode != 0 ? 60 : 120) * scale));
    }
    mHostForm->setSizeHint(size);
    fitToMainWindow(mHostForm, mHostForm->parentWidget(), size, HostWindowMargin);
}

void TNotationEditorUser::showWindow()
{
    // Without a host form, the top-level window that holds this page is brought forward.
    QWidget *windowWidget = mHostForm ? static_cast<QWidget *>(mHostForm.data()) : window();
    windowWidget->show();
    windowWidget->raise();
    windowWidget->activateWindow();
}
