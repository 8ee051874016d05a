/*
 * Lets an administrator edit the concept library through a list of questions and the fields of the
 * selected concept. A list row carries only the concept's number, which conceptForItem turns back
 * into the shared record, so edits go straight into the library. On a row change the base form
 * works through showItem and scrapeItem, which lead to showConcept and scrapeConcept. While
 * `updating` is true scrapeConcept takes nothing, so filling the fields is not mistaken for an
 * edit. The content of supplied concepts is captured at construction and compared again in
 * suppliedRecordsKept.
 */
#include "forms/admin/frm_editor_concepts.h"

#include "ui_frm_editor_concepts.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/music/duration.h"
#include "content/reference/concept.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/registered_admin.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include <QtCore/QScopedValueRollback>

#include <cmath>

Q_LOGGING_CATEGORY(lcEditorConcepts, "kd.admin.editor_concepts")

namespace {

// Registered for the administration menu's Concept Editor entry, which an administrator reaches.
class TfrmEditorConceptsEDITOR_CONCEPTS : public TRegisteredAdmin
{
public:
    TfrmEditorConceptsEDITOR_CONCEPTS()
        : TRegisteredAdmin(EDITOR_CONCEPTS, 4)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        Q_UNUSED(showPage)
        return new TfrmEditorConcepts(formId(), currentNum, qobject_cast<TAppSession *>(session), parent);
    }
};

// Nothing refers to this object by name. Its constructor, run during static initialization, is
// what hands the form id to TRegisteredAdmin, so removing it would remove the registration.
const TfrmEditorConceptsEDITOR_CONCEPTS conceptEditorRegistration;

QSharedPointer<TConceptData> conceptLibrary()
{
    return TConceptData::instance();
}

} // namespace

TfrmEditorConcepts::TfrmEditorConcepts(int formId, int unused, TAppSession *session, QWidget *parent)
    : TLibraryEditorForm(formId, session, parent,
                         Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmEditorConcepts>())
{
    Q_UNUSED(unused)
    QScopedValueRollback guard(updating, true);
    // setupUi also connects the on_object_signal slots by name, so renaming a widget or a slot
    // breaks the connection without a compile error. The guard above keeps `updating` true until
    // the constructor returns, which covers the signals raised while rows are added.
    ui->setupUi(this);
    setRecordList(ui->lwConcepts);
    // The width follows the screen scale: at 1.5 it is 375 pixels, at 1.25 the 312.5 is rounded to
    // 313.
    ui->lwConcepts->setMinimumSize(int(std::round(250 * dpiScaleForWidget(this))), 0);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));
    adjustSize();

    // Must exist before showFirstRow, because showConcept and scrapeConcept use it without a null
    // test.
    answerEdits = TRatedAnswerEdits::ofForm(*ui);
    answerEdits->setMaxLength(TConcept::answerMaxLength(database));
    limitLength(ui->leConceptQuestion, TConcept::questionMaxLength(database));

    const TProgramSettings *settings = TProgramSettings::instance();
    // Both display settings have to be in place before the loop below, since shownText reads them
    // for every row caption.
    expandTexts = settings->appNum() == 1 || settings->appNum() == 2;
    rhythmTerminology = settings->mLangRhythm == 1 ? 1 : 0;

    for (const QSharedPointer<TConcept> &record : std::as_const(*conceptLibrary())) {
        // A concept already flagged as deleted stays in the library but gets no row and no entry
        // in mSupplied.
        if (record->deletedFlag())
            continue;
        ui->lwConcepts->addValue(shownText(record->question.text()), record->number);
        // Captured before the user can edit anything, so the later check compares with the state
        // at opening.
        if (!record->editable)
            mSupplied.append({record->number, suppliedContent(*record)});
    }
    showFirstRow();
}

TfrmEditorConcepts::~TfrmEditorConcepts() = default;

void TfrmEditorConcepts::on_lwConcepts_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    qCDebug(lcEditorConcepts) << "on_lwConcepts_currentItemChanged updating" << updating;
    changeCurrentItem(current, previous);
}

void TfrmEditorConcepts::on_leConceptQuestion_textEdited(const QString &text)
{
    // textEdited fires for typing but not for setText, so showConcept does not come through here.
    // Only the row's caption follows the typing; the record changes in scrapeConcept.
    setCurrentRowText(text);
}

void TfrmEditorConcepts::on_btnDeleteConcept_clicked()
{
    QListWidgetItem *item = ui->lwConcepts->currentItem();
    const QSharedPointer<TConcept> record = conceptForItem(item);
    if (!record)
        return;
    deleteRecordRow(item, record, tr("You may not delete the '%1' concept.").arg(record->question.text()),
                    tr("Are you sure you wish to delete the '%1' concept?").arg(record->question.text()));
}

void TfrmEditorConcepts::on_btnInsertConcept_clicked()
{
    qCDebug(lcEditorConcepts) << "btnConceptInsert_clicked";
    // The shown concept must pass its check before another is added. With no current row the
    // record is null and scrapeConcept returns true, so an empty list can still receive its first
    // concept.
    if (!scrapeConcept(conceptForItem(ui->lwConcepts->currentItem())))
        return;
    const int conceptNum = newRecordNumber(&TConcept::getNewKey, tr("We couldn't save concept details."));
    // Nothing has been added to the library yet, so returning here leaves it as it was.
    if (conceptNum <= 0)
        return;
    auto record = QSharedPointer<TConcept>::create();
    record->number = conceptNum;
    record->question.setText(QStringLiteral(" < NEW Concept > "));
    record->setInserted();
    record->editable = true;
    // The append has to come before the row is added: showing the row looks the concept up by
    // number in the library.
    conceptLibrary()->append(record);
    // The row change takes the concept shown before (taken just now, so it passes again) and
    // shows the new one.
    addCurrentRow(record->question.text(), record->number);
    // With the placeholder selected, the first key typed replaces it.
    ui->leConceptQuestion->selectAll();
    ui->leConceptQuestion->setFocus();
}

void TfrmEditorConcepts::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/editors/concepts.html"), QString());
}

void TfrmEditorConcepts::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
}

void TfrmEditorConcepts::showItem(QListWidgetItem *item)
{
    showConcept(conceptForItem(item));
}

bool TfrmEditorConcepts::scrapeItem(QListWidgetItem *item)
{
    return scrapeConcept(conceptForItem(item));
}

bool TfrmEditorConcepts::recordsModified() const
{
    return anyModified(*conceptLibrary());
}

bool TfrmEditorConcepts::writeRecords(TTaskResult &result, TSqlQuery &query)
{
    return TRecordListUndo::writeList(result, query, conceptLibrary());
}

QString TfrmEditorConcepts::saveFailureText() const
{
    return tr("We couldn't save concept details.");
}

QString TfrmEditorConcepts::commitFailureText() const
{
    return tr("We couldn't commit concept details.");
}

// Builds the text by which a supplied concept is recognized as unchanged. A supplied concept with
// the question Interval and language 0 gives 0|Interval|0. Answers and ratings are left out
// because they may change; a field added here becomes locked for supplied concepts.
QString TfrmEditorConcepts::suppliedContent(const TConcept &record)
{
    return QStringList{QString::number(record.editable), record.question.source(),
                       QString::number(record.questionLanguage)}
        .join(QLatin1Char('|'));
}

// Used for display and for comparison, not for storing. Reading back must compare with this form,
// or an untouched question with expanded tags would count as edited.
QString TfrmEditorConcepts::shownText(const QString &text) const
{
    return expandTexts ? TDuration::expandTags(text, rhythmTerminology) : text;
}

QSharedPointer<TConcept> TfrmEditorConcepts::conceptForItem(const QListWidgetItem *item) const
{
    if (!item)
        return {};
    return conceptLibrary()->findConceptByNum(ui->lwConcepts->itemValue(item));
}

bool TfrmEditorConcepts::scrapeConcept(const QSharedPointer<TConcept> &record)
{
    // Having nothing to take counts as success, so the caller may go on.
    if (!record || updating)
        return true;
    // A supplied concept's question is shown disabled, so it is never taken.
    const QString question = ui->leConceptQuestion->text().trimmed();
    if (record->editable && question != shownText(record->question.text())) {
        record->question.setText(question);
        record->setModified();
    }
    // The converter must be the same as in showConcept, so that unchanged answers compare equal.
    // This runs for supplied concepts too, whose answers and ratings are open to change.
    if (answerEdits->take(record->answers, record->ratings,
                          [this](const QString &text) { return shownText(text); }))
        record->setModified();

    // The check reads the record, so the fields have to be written into it first.
    QString message = record->check();
    if (message.isEmpty()) {
        // The search for a duplicate needs the concept's position in the library and runs only
        // when the concept's own check found nothing, so the first message is kept.
        const qsizetype index = conceptLibrary()->indexOf(record);
        if (index >= 0 && conceptLibrary()->indexOfSameQuestion(int(index)) >= 0)
            message = tr("You cannot have two concepts with the same Question text");
    }
    return recordTaken(message, ui->leConceptQuestion);
}

void TfrmEditorConcepts::showConcept(const QSharedPointer<TConcept> &record)
{
    // Setting the fields must not lead to a take halfway, which would mix the old fields with the
    // new record.
    QScopedValueRollback guard(updating, true);
    if (record) {
        answerEdits->show(record->answers, record->ratings, [this](const QString &text) { return shownText(text); });
        ui->leConceptQuestion->setEnabled(record->editable);
    }
    ui->leConceptQuestion->setText(record ? shownText(record->question.text()) : QString());
}

bool TfrmEditorConcepts::suppliedRecordsKept(TTaskResult &result) const
{
    // The lookup goes by number, so a concept that is no longer in the library is noticed as well.
    // The three texts cover a missing number, a concept flagged as deleted and changed content.
    return suppliedRecordsUnchanged<TConcept>(
        result, mSupplied, [](int number) { return conceptLibrary()->findConceptByNum(number); }, &suppliedContent,
        [](int number) { return tr("The supplied concept numbered %1 may not be removed.").arg(number); },
        [](const TConcept &record) { return tr("You may not delete the '%1' concept.").arg(record.question.text()); },
        [](const TConcept &record) {
            return tr("The supplied concept '%1' keeps its question; only its answers and ratings may change.")
                .arg(record.question.text());
        });
}
