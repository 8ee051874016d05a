/*
 * Carries play and recording options between a drill entry and the dialog's controls: the
 * constructor loads them and closeEvent writes them back. Both walk the list from optionBoxes, so
 * the pairing of option bits with check boxes exists in one place.
 */
#include "forms/admin/pages/course_entry_play_options.h"

#include "ui_course_entry_play_options.h"

#include "content/course/records/course_entry.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcCourseEntryPlayOptions, "kd.admin.course_entry_play_options")

constexpr int PlayOptionsMinimumWidth = 300;
// The low 24 bits hold the options; the top byte is the record's format version.
constexpr int PlayOptionBits = 0x00FFFFFF;

} // namespace

// An entry without drill settings leaves the controls as the form defines them, and closeEvent
// then writes nothing. Boxes hidden because recording is false are loaded all the same; closeEvent
// reads them too, so their stored bits come back unchanged.
TCourseEntryPlayOptions::TCourseEntryPlayOptions(const QSharedPointer<TCourseEntry> &entry, bool readOnly,
                                                 bool recording, QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags)
    , ui(std::make_unique<Ui::CourseEntryPlayOptions>())
    , mEntry(entry)
    , mRecording(recording)
{
    ui->setupUi(this);
    ui->btnHelp->show();
    setWindowTitle(QStringLiteral(" "));
    // Scaled to the screen: at a factor of 1.5 the least width is 450. The zero sets no least
    // height.
    setMinimumSize(int(std::lround(PlayOptionsMinimumWidth * dpiScaleForWidget(this))), 0);
    showHeading();
    ui->playGroup->setEnabled(!readOnly);
    ui->recordGroup->setEnabled(!readOnly);
    ui->recordGroup->setVisible(recording);
    ui->disableMetronomeWhileRecording->setVisible(recording);
    const TCourseEntryDrillPtr drill = mEntry ? mEntry->drill() : TCourseEntryDrillPtr();
    if (!drill)
        return;
    ui->allowedRecordingAttempts->setValue(drill->RECORD_ATTEMPTS);
    for (const OptionBox &option : optionBoxes())
        option.box->setChecked((drill->PLAY_RECORD_OPTIONS & option.bit) != 0);
    qCDebug(lcCourseEntryPlayOptions) << "TCourseEntryPlayOptions: entryNum" << mEntry->ENTRY_NUM << "readOnly"
                                      << readOnly << "recording" << recording << "options"
                                      << drill->PLAY_RECORD_OPTIONS;
}

// Defined here, where the Ui class is complete; unique_ptr cannot delete a type that is only
// declared, as it is in the header.
TCourseEntryPlayOptions::~TCourseEntryPlayOptions() = default;

// A new option needs its bit and its box here, and loading and saving follow. A bit that is
// missing from the list is kept by closeEvent but cannot be edited.
QList<TCourseEntryPlayOptions::OptionBox> TCourseEntryPlayOptions::optionBoxes() const
{
    using Option = TCourseEntryDrill::PlayRecordOption;
    return {{Option::allowRecordingReview, ui->allowRecordingReview},
            {Option::allowStartingPitchPreview, ui->allowStartingPitchPreview},
            {Option::allowTempoPreview, ui->allowTempoPreview},
            {Option::disableStartingPitch, ui->disableStartingPitch},
            {Option::disableCountin, ui->disableCountin},
            {Option::disableMetronomeDuringPlayback, ui->disableMetronomeDuringPlayback},
            {Option::disableMetronomeWhileRecording, ui->disableMetronomeWhileRecording},
            {Option::disablePlaybackBeforeRecording, ui->disablePlaybackBeforeRecording}};
}

void TCourseEntryPlayOptions::showHeading()
{
    ui->windowCaption->setText(mRecording ? tr("Playback and Recording Options") : tr("Playback Options"));
}

void TCourseEntryPlayOptions::closeEvent(QCloseEvent *event)
{
    const TCourseEntryDrillPtr drill = mEntry ? mEntry->drill() : TCourseEntryDrillPtr();
    if (drill) {
        const int attempts = ui->allowedRecordingAttempts->value();
        if (attempts != drill->RECORD_ATTEMPTS) {
            drill->RECORD_ATTEMPTS = attempts;
            drill->setModified();
        }
        // The bits the dialog does not show stay as they are stored.
        int shown = 0;
        // Built from nothing, so that clearing a box removes its bit.
        int options = 0;
        for (const OptionBox &option : optionBoxes()) {
            shown |= option.bit;
            if (option.box->isChecked())
                options |= option.bit;
        }
        // With stored options 0x32, shown bits 0x0F and boxes that give 0x05, the stored part
        // outside the boxes is 0x30 and the result 0x35. The mask limits what is carried over to
        // the option bits.
        options |= drill->PLAY_RECORD_OPTIONS & PlayOptionBits & ~shown;
        if (options != drill->PLAY_RECORD_OPTIONS) {
            drill->PLAY_RECORD_OPTIONS = options;
            drill->setModified();
        }
        qCDebug(lcCourseEntryPlayOptions) << "closeEvent: entryNum" << mEntry->ENTRY_NUM << "attempts" << attempts
                                          << "options" << options << "modified" << drill->modifiedFlag();
    }
    // Called last, so the entry already holds the new values when the base class handles the
    // close.
    TKoldarForm::closeEvent(event);
}

void TCourseEntryPlayOptions::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/course_entries_playback_options.html"), QString());
}

void TCourseEntryPlayOptions::retranslateUi()
{
    // This sets the texts from the form again, so the blank title and the heading that depends on
    // mRecording must be restored after it.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    showHeading();
}
