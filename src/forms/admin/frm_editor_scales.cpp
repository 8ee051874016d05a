/*
 * Lets an administrator edit the scale library: a list selects a scale, and its names, options and
 * notes appear in fields and on an editable staff. Each row holds a scale number that scaleForItem
 * resolves to the shared record, so edits land directly in the library. showScale fills the
 * controls and scrapeScale reads them back, marking the scale modified only where a value differs.
 * Both depend on `updating`, which showScale and the constructor hold true so that half-filled
 * controls are not read. What supplied scales contained at opening is kept in mSupplied for the
 * check in suppliedRecordsKept.
 */
#include "forms/admin/frm_editor_scales.h"

#include "ui_frm_editor_scales.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/music/clef_type.h"
#include "content/theory_reference/scale.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "forms/admin/library_editor_staff.h"
#include "notation/model/notation_enums.h"
#include "notation/voice/notation_entry_request.h"
#include "sound/midi/midi_play_list.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/registered_admin.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include <QtCore/QScopedValueRollback>


Q_LOGGING_CATEGORY(lcEditorScales, "kd.admin.editor_scales")

namespace {

// Registered for the administration menu's Scale Editor entry, which an administrator reaches.
class TfrmEditorScalesEDITOR_SCALES : public TRegisteredAdmin
{
public:
    TfrmEditorScalesEDITOR_SCALES()
        : TRegisteredAdmin(EDITOR_SCALES, 4)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        Q_UNUSED(showPage)
        Q_UNUSED(currentNum)
        return new TfrmEditorScales(formId(), qobject_cast<TAppSession *>(session), parent);
    }
};

// Defined only for its constructor, which registers the form during static initialization; nothing
// else in the code uses the name.
const TfrmEditorScalesEDITOR_SCALES scaleEditorRegistration;

// The first code is the duration for entering notes on the staff, the second the one used for
// playback.
constexpr int ScaleWholeNoteCode = 1;
constexpr int ScaleEighthNoteCode = 8;

QSharedPointer<TScaleData> scaleLibrary()
{
    return TScaleData::instance();
}

} // namespace

TfrmEditorScales::TfrmEditorScales(int formId, TAppSession *session, QWidget *parent)
    : TLibraryEditorForm(formId, session, parent,
                         Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmEditorScales>())
{
    // Stays in force until the constructor ends, so a row change during the filling of the list
    // cannot write the still empty controls into a scale.
    QScopedValueRollback guard(updating, true);
    ui->setupUi(this);
    // The base form works on this list, so it has to be told before rows are added and the first
    // one is shown.
    setRecordList(ui->lwScales);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));

    const double scale = dpiScaleForWidget(this);
    ui->lwScales->setMinimumWidth(qRound(250 * scale));
    // At a screen scale of 1.5 the staff gets at least 900 by 270 pixels.
    ui->notation->setMinimumSize(qRound(600 * scale), qRound(180 * scale));
    ui->frameChordDetail->setMinimumWidth(400);
    ui->teScaleDesc->setMinimumHeight(qRound(150 * scale));
    ui->leScaleName->setMinimumWidth(130);
    ui->leScaleNameUser->setMinimumWidth(130);
    limitLength(ui->leScaleName, TScale::nameMaxLength(database));
    adjustSize();

    TNotation *notation = ui->notation;
    ui->notePalette->setMode(TfrmNotePalette::V5AccsNoNatural);
    notation->Reset();
    // The staff holds a plain run of notes, so its length is not tested against a bar, and no time
    // signature is drawn below.
    notation->EditOptionSet(TNotationEditOptionNS::CheckBarLength, false);
    notation->EditOptionSet(TNotationEditOptionNS::AllowDelete, true);
    notation->EditOptionSet(TNotationEditOptionNS::AllowInsert, true);
    notation->justified = TNotationJustifyNS::JustifySingleLeft;
    notation->spaceLastEvent = true;
    notation->timeSigDraw = false;
    // This is the only part added here, so it has index 0, the index that loadPart and partNotes
    // are given in the rest of the form.
    TLibraryEditorStaff::addEditablePart(notation, TClefTypeNS::ctTreble);
    TLibraryEditorStaff::finishSetUp(notation, ui->notePalette, ScaleWholeNoteCode);

    for (const QSharedPointer<TScale> &scaleRecord : std::as_const(*scaleLibrary())) {
        // Scales flagged as deleted remain in the library until they are written, but they are
        // neither listed nor captured as supplied.
        if (scaleRecord->deletedFlag())
            continue;
        ui->lwScales->addValue(scaleRecord->nameText(0), scaleRecord->scaleNum);
        // The snapshot is taken before showFirstRow and therefore before any control can change
        // the scale.
        if (!scaleRecord->editable)
            mSupplied.append({scaleRecord->scaleNum, suppliedContent(*scaleRecord)});
    }
    showFirstRow();
}

TfrmEditorScales::~TfrmEditorScales() = default;

void TfrmEditorScales::on_btnPlayVoiced_clicked()
{
    // Plays what the staff shows now, including notes not yet taken into the record. Durations are
    // replaced in the play list only, so the notes on the staff keep theirs.
    TMidiPlayList list;
    list.appendNoteString(TLibraryEditorStaff::partNotes(ui->notation, 0), false);
    list.replaceDurations(ScaleEighthNoteCode);
    TLibraryEditorStaff::play(list);
}

void TfrmEditorScales::on_lwScales_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    qCDebug(lcEditorScales) << "on_lwScales_currentItemChanged updating" << updating;
    changeCurrentItem(current, previous);
}

void TfrmEditorScales::on_leScaleName_textEdited(const QString &text)
{
    // Called for typing only, as setText does not raise textEdited. It renames the row at once,
    // while the scale itself waits for scrapeScale.
    setCurrentRowText(text);
}

void TfrmEditorScales::on_btnDeleteScale_clicked()
{
    QListWidgetItem *item = ui->lwScales->currentItem();
    const QSharedPointer<TScale> scale = scaleForItem(item);
    // Without a current row there is no scale, and the texts below, which use its name, could not
    // be built.
    if (!scale)
        return;
    deleteRecordRow(item, scale, tr("You may not delete the scale '%1'.").arg(scale->nameText(0)),
                    tr("Are you sure you wish to delete the '%1' scale?").arg(scale->nameText(0)));
}

void TfrmEditorScales::on_btnInsertScale_clicked()
{
    qCDebug(lcEditorScales) << "";
    qCDebug(lcEditorScales) << "btnScaleInsert_clicked";
    // A scale that fails its check keeps the user on it, and no number is requested. With no
    // current row the take succeeds, so the first scale of an empty list can be added.
    if (!scrapeScale(scaleForItem(ui->lwScales->currentItem())))
        return;
    const int scaleNum = newRecordNumber(&TScale::getNewKey, tr("We couldn't get a new scale number."));
    if (scaleNum <= 0)
        return;
    auto scale = QSharedPointer<TScale>::create();
    scale->scaleNum = scaleNum;
    scale->name.setText(tr(" < NEW Scale > "));
    scale->setInserted();
    scale->editable = true;
    // Starting values for the controls: base degree 1 and tonality 1, which showScale presents as
    // major.
    scale->enharmonicEntry = false;
    scale->baseDegreeNum = 1;
    scale->tonality = 1;
    // Has to precede the new row, because the row is resolved through findScale and would
    // otherwise find no record.
    scaleLibrary()->append(scale);
    // The row change takes the scale shown before (taken just now, so it passes again) and
    // shows the new one.
    addCurrentRow(scale->nameText(0), scale->scaleNum);
    ui->leScaleName->selectAll();
    ui->leScaleName->setFocus();
}

void TfrmEditorScales::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/editors/scales.html"), QString());
}

void TfrmEditorScales::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}

void TfrmEditorScales::showItem(QListWidgetItem *item)
{
    showScale(scaleForItem(item));
}

bool TfrmEditorScales::scrapeItem(QListWidgetItem *item)
{
    return scrapeScale(scaleForItem(item));
}

bool TfrmEditorScales::recordsModified() const
{
    return anyModified(*scaleLibrary());
}

bool TfrmEditorScales::writeRecords(TTaskResult &result, TSqlQuery &query)
{
    return TRecordListUndo::writeList(result, query, scaleLibrary());
}

QString TfrmEditorScales::saveFailureText() const
{
    return tr("We couldn't save scale details.");
}

QString TfrmEditorScales::commitFailureText() const
{
    return tr("We couldn't commit scale details.");
}

// Joins what a supplied scale must keep, in a fixed order. With answer entry off, base degree 1
// and minor tonality the text ends in |0|1|2. The custom name is left out on purpose of the
// comparison, since it may change. Both the snapshot and the later check use this method, so they
// stay comparable.
QString TfrmEditorScales::suppliedContent(const TScale &scale)
{
    return QStringList{QString::number(scale.editable), scale.name.source(), scale.notes, scale.description.source(),
                       QString::number(scale.enharmonicEntry), QString::number(scale.baseDegreeNum),
                       QString::number(scale.tonality)}
        .join(QLatin1Char('|'));
}

QSharedPointer<TScale> TfrmEditorScales::scaleForItem(const QListWidgetItem *item) const
{
    if (!item)
        return {};
    return scaleLibrary()->findScale(ui->lwScales->itemValue(item));
}

bool TfrmEditorScales::scrapeScale(const QSharedPointer<TScale> &scale)
{
    if (!scale || updating)
        return true;
    // Each value is compared before it is written, so merely visiting a row does not mark the
    // scale as modified.
    if (ui->leScaleName->text() != scale->nameText(0)) {
        scale->setNameText(0, ui->leScaleName->text());
        scale->setModified();
    }
    // Index 1 of setNameText is the custom name, index 0 the name itself.
    if (ui->leScaleNameUser->text() != scale->customName) {
        scale->setNameText(1, ui->leScaleNameUser->text());
        scale->setModified();
    }
    const QString description = ui->teScaleDesc->toPlainText();
    if (description != scale->description.text()) {
        scale->description.setText(description);
        scale->setModified();
    }
    if (ui->cbScaleChromatic->isChecked() != scale->enharmonicEntry) {
        scale->enharmonicEntry = ui->cbScaleChromatic->isChecked();
        scale->setModified();
    }
    // Tonality is stored as 2 for minor and 1 for major; whenever minor is not checked, 1 results.
    const int tonality = ui->tonMinor->isChecked() ? 2 : 1;
    if (tonality != scale->tonality) {
        scale->tonality = tonality;
        scale->setModified();
    }
    if (ui->baseDegree->value() != scale->baseDegreeNum) {
        scale->baseDegreeNum = ui->baseDegree->value();
        scale->setModified();
    }
    const QString shown = TLibraryEditorStaff::partNotes(ui->notation, 0);
    // sameNotes decides whether the staff differs from the stored notes, and the stored text is
    // replaced only then.
    if (!TLibraryEditorStaff::sameNotes(scale->notes, shown)) {
        scale->notes = shown;
        scale->setModified();
    }

    // Runs after all fields are in the record, because it judges the record and not the controls.
    QString message = scale->check(database);
    if (message.isEmpty()) {
        const qsizetype index = scaleLibrary()->indexOf(scale);
        // A negative index means that the scale is not in the library, in which case there is no
        // position to compare from.
        if (index >= 0 && scaleLibrary()->indexOfSameName(index) >= 0)
            message = QStringLiteral("You cannot have two scales with the same Name");
    }
    return recordTaken(message, ui->leScaleName);
}

void TfrmEditorScales::showScale(const QSharedPointer<TScale> &scale)
{
    // Keeps scrapeScale from reading controls that belong partly to the previous scale and partly
    // to this one.
    QScopedValueRollback guard(updating, true);
    // False also when there is no scale, so an empty selection locks the same controls as a
    // supplied scale.
    const bool editable = scale && scale->editable;
    ui->leScaleName->setText(scale ? scale->nameText(0) : QString());
    ui->leScaleNameUser->setText(scale ? scale->customName : QString());
    ui->teScaleDesc->setText(scale ? scale->description.text() : QString());
    ui->cbScaleChromatic->setChecked(scale && scale->enharmonicEntry);
    ui->tonMinor->setChecked(scale && scale->tonality == 2);
    ui->tonMajor->setChecked(!scale || scale->tonality != 2);
    ui->baseDegree->setValue(scale ? scale->baseDegreeNum : 1);

    // An empty note string is loaded when there is no scale, which replaces the notes of the scale
    // shown before.
    TLibraryEditorStaff::loadPart(ui->notation, 0, scale ? scale->notes : QString());
    ui->notation->Relayout();

    for (QWidget *control : std::initializer_list<QWidget *>{ui->leScaleName, ui->teScaleDesc, ui->cbScaleChromatic,
                                                            ui->tonMajor, ui->tonMinor, ui->baseDegree, ui->notation,
                                                            ui->notePalette})
        control->setEnabled(editable);
    // The custom name is the one value that may change on a supplied scale, so it is left out of
    // the loop above.
    ui->leScaleNameUser->setEnabled(true);
    // The staff's mouse mode and duration prompt follow the same flag as the controls, so a
    // supplied scale offers no note entry.
    ui->notation->MouseModeSet(editable ? TNotationMouseModeNS::EditingNotes : TNotationMouseModeNS::Nothing, true);
    ui->notation->PromptDurationSet(ScaleWholeNoteCode, 0, editable);
}

bool TfrmEditorScales::suppliedRecordsKept(TTaskResult &result) const
{
    // Compares the snapshot from the constructor with the scales as they are now. Looking them up
    // by number also catches a scale that has left the library. The texts cover a missing scale, a
    // deleted one and one with changed content.
    return suppliedRecordsUnchanged<TScale>(
        result, mSupplied, [](int number) { return scaleLibrary()->findScale(number); }, &suppliedContent,
        [](int number) { return tr("The supplied scale numbered %1 may not be removed.").arg(number); },
        [](const TScale &scale) { return tr("You may not delete the scale '%1'.").arg(scale.nameText(0)); },
        [](const TScale &scale) {
            return tr("The supplied scale '%1' keeps its name, notes, description and options; only its custom name "
                      "may change.")
                .arg(scale.nameText(0));
        });
}
