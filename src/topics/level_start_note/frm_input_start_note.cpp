/*
 * Shows a modal window with a one-note staff and hands the chosen note back to the level's range.
 * The close event does the work of an OK button: it runs the staff's check and either refuses to
 * close or accepts the dialog. getStartNote wraps this, reading the note from the dialog before
 * disposing of it.
 */
#include "topics/level_start_note/frm_input_start_note.h"

#include "content/music/clef_type.h"
#include "content/music/start_note_range.h"
#include "core/drill_settings.h"
#include "topics/level_editor/level_editor.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include "ui_frm_input_start_note.h"

#include <QtCore/QDebug>
#include <QtGui/QCloseEvent>

#include <cmath>

namespace {

constexpr int StaffWidth = 200;
constexpr int StaffHeight = 300;

int scaled(int size, double scale)
{
    // At a scale of 1.25 the staff's 200 by 300 becomes 250 by 375; other results are rounded to
    // the nearest whole number.
    return int(std::lround(size * scale));
}

} // namespace

TfrmInputStartNote::TfrmInputStartNote(const TStartNoteRange &range, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmInputStartNote>())
{
    ui->setupUi(this);
    // Polishing fits a dialog to its contents; this one keeps the size of its form.
    setSizeHint(size());

    const double scale = dpiScaleForWidget(this);
    ui->selectNote->setMinimumSize(scaled(StaffWidth, scale), scaled(StaffHeight, scale));
    ui->btnHelp->setVisible(TDrillSettings::current().showHelp);
    // The caption label carries the title.
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Starting Note"));
    ui->selectNote->setTitle(QString());

    ui->selectNote->setNote(range, TClefTypeNS::ctNone);
    // Colours a note the range refuses red before the teacher touches it.
    ui->selectNote->startNoteText();
    ui->selectNote->refreshNote();
}

// Defined here, where the generated form class is complete; the unique_ptr cannot delete it from
// the header, which only declares it.
TfrmInputStartNote::~TfrmInputStartNote() = default;

TPitch TfrmInputStartNote::currentPitch() const
{
    return ui->selectNote->currentPitch();
}

void TfrmInputStartNote::closeEvent(QCloseEvent *event)
{
    // The note is checked again at closing, since it may have changed since the constructor's
    // check.
    const QString problem = ui->selectNote->startNoteText();
    ui->selectNote->refreshNote();
    if (!problem.isEmpty()) {
        warning(problem);
        // Ignoring the event keeps the window open, so the teacher can correct the note.
        event->ignore();
        return;
    }
    // Makes exec() return Accepted, which getStartNote needs in order to take over the note.
    accept();
    event->accept();
}

void TfrmInputStartNote::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated retranslateUi sets the form's own texts again, so the constructor's title,
    // caption and empty staff title have to be reapplied after it.
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Starting Note"));
    ui->selectNote->setTitle(QString());
}

void TfrmInputStartNote::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("general/input_startnote.html"), QString());
}

bool getStartNote(TStartNoteRange &range, TLevelEditor *editor)
{
    qDebug().noquote() << QStringLiteral("getStartNote: before") << range.describe();
    auto *dialog = new TfrmInputStartNote(range, editor);
    bool chosen = false;
    if (dialog->exec() == QDialog::Accepted) {
        // Only the note is written; fixedStart is left as the caller set it.
        range.startNote = dialog->currentPitch();
        chosen = true;
    } else {
        // Without an accepted note, an existing start note counts only if the range is also marked
        // as fixed.
        chosen = range.fixedStart && !range.startNote.isNone();
    }
    qDebug().noquote() << QStringLiteral("getStartNote: after") << range.describe();
    dialog->deleteLater();
    return chosen;
}
