/*
 * Lets an administrator edit the term list: each term has a question, a language, a category and
 * rated answers. Rows store term numbers, and termForItem finds the shared record for them, so the
 * form edits the list in place. showTerm puts a term into the controls and scrapeTerm takes it
 * back, then checks it and reports through recordTaken. The `updating` flag blocks the take while
 * controls are being filled. The questions of supplied terms are remembered at construction, and
 * suppliedRecordsKept compares the terms with them.
 */
#include "forms/admin/frm_editor_terms.h"

#include "ui_frm_editor_terms.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reference/term.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/registered_admin.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include <QtCore/QScopedValueRollback>

#include <cmath>

Q_LOGGING_CATEGORY(lcEditorTerms, "kd.admin.editor_terms")

namespace {

// Registered for the administration menu's Terms Editor entry, which an administrator reaches.
class TfrmEditorTermsEDITOR_TERMS : public TRegisteredAdmin
{
public:
    TfrmEditorTermsEDITOR_TERMS()
        : TRegisteredAdmin(EDITOR_TERMS, 4)
    {
    }

    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        Q_UNUSED(currentNum)
        return new TfrmEditorTerms(formId(), int(showPage), qobject_cast<TAppSession *>(session), parent);
    }
};

// Exists for the side effect of its constructor, which registers the form during static
// initialization.
const TfrmEditorTermsEDITOR_TERMS termEditorRegistration;

QSharedPointer<TTermData> termList()
{
    return TTermData::instance();
}

} // namespace

TfrmEditorTerms::TfrmEditorTerms(int formId, int showPage, TAppSession *session, QWidget *parent)
    : TLibraryEditorForm(formId, session, parent,
                         Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmEditorTerms>())
{
    Q_UNUSED(showPage)
    QScopedValueRollback guard(updating, true);
    // The guard set just above lasts to the end of the constructor. setupUi connects the slots by
    // their names, so row changes already arrive while the list is being filled, and scrapeTerm
    // must ignore them.
    ui->setupUi(this);
    setRecordList(ui->lwTerms);

    ui->lwTerms->setMinimumSize(int(std::round(250 * dpiScaleForWidget(this))), 0);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));
    adjustSize();

    // Has to come before showFirstRow, since showing a term goes through answerEdits.
    answerEdits = TRatedAnswerEdits::ofForm(*ui);
    answerEdits->setMaxLength(TTerm::answerMaxLength(database));
    limitLength(ui->leTermQuestion, TTerm::questionMaxLength(database));

    for (const QSharedPointer<TTerm> &term : std::as_const(*termList())) {
        // Terms flagged as deleted are skipped entirely, so they are not remembered as supplied
        // either.
        if (term->deletedFlag())
            continue;
        ui->lwTerms->addValue(term->question, term->number);
        // Only the question is remembered. Language and category may change on a supplied term, so
        // they are not part of the comparison.
        if (!term->editable)
            mSupplied.append({term->number, term->question});
    }
    showFirstRow();
    // The first adjustSize ran before the list and the fields had content. Activating the layout
    // makes it recalculate now, so the second adjustSize works with current size hints.
    if (layout())
        layout()->activate();
    adjustSize();
}

TfrmEditorTerms::~TfrmEditorTerms() = default;

void TfrmEditorTerms::on_lwTerms_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    qCDebug(lcEditorTerms) << "on_lwTerms_currentItemChanged updating" << updating;
    changeCurrentItem(current, previous);
}

void TfrmEditorTerms::on_leTermQuestion_textEdited(const QString &text)
{
    // Keeps the row's caption in step with typing. Filling the field from showTerm does not raise
    // textEdited, so it does not pass through here.
    setCurrentRowText(text);
}

void TfrmEditorTerms::on_btnDeleteTerm_clicked()
{
    QListWidgetItem *item = ui->lwTerms->currentItem();
    const QSharedPointer<TTerm> term = termForItem(item);
    // No current row, or a number without a term, means there is nothing to delete.
    if (!term)
        return;
    deleteRecordRow(item, term, tr("You may not delete the '%1' term.").arg(term->question),
                    tr("Are you sure you wish to delete the '%1' term?").arg(term->question));
}

void TfrmEditorTerms::on_btnInsertTerm_clicked()
{
    qCDebug(lcEditorTerms) << "btnTermInsert_clicked";
    // The term on display is taken first and must be valid; otherwise the user stays on it. A null
    // term counts as taken, which allows the first insertion into an empty list.
    if (!scrapeTerm(termForItem(ui->lwTerms->currentItem())))
        return;
    const int termNum = newRecordNumber(&TTerm::getNewKey, tr("We couldn't get a new term number."));
    // Leaving here is harmless to the list, because the new term is created and appended only
    // afterwards.
    if (termNum <= 0)
        return;
    auto term = QSharedPointer<TTerm>::create();
    term->number = termNum;
    term->question = QStringLiteral(" < NEW Term > ");
    term->setInserted();
    term->editable = true;
    term->category = 0;
    term->questionLanguage = 0;
    // The term must be in the list before its row is added, as the row change finds it by number
    // through termForItem.
    termList()->append(term);
    // The row change takes the term shown before (taken just now, so it passes again) and
    // shows the new one.
    addCurrentRow(term->question, term->number);
    ui->leTermQuestion->selectAll();
    ui->leTermQuestion->setFocus();
}

void TfrmEditorTerms::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/editors/terms.html"), QString());
}

void TfrmEditorTerms::retranslateUi()
{
    // The combos' items and the captions come back in the current language; the line edits
    // keep their content and each combo its choice.
    QList<int> chosen;
    // Retranslating may reset the items and with them the choice, so the indexes are saved first.
    // They are restored by position: choices 2, 0, 1 go back to the first, second and third combo.
    const QList<TComboBox *> &ratingCombos = answerEdits->ratingCombos();
    for (const TComboBox *combo : ratingCombos)
        chosen.append(combo->currentIndex());
    ui->retranslateUi(this);
    for (qsizetype i = 0; i < ratingCombos.size(); ++i)
        ratingCombos.at(i)->setCurrentIndex(chosen.at(i));
    setWindowTitle(QStringLiteral(" "));
}

void TfrmEditorTerms::showItem(QListWidgetItem *item)
{
    showTerm(termForItem(item));
}

bool TfrmEditorTerms::scrapeItem(QListWidgetItem *item)
{
    return scrapeTerm(termForItem(item));
}

QSharedPointer<TTerm> TfrmEditorTerms::termForItem(const QListWidgetItem *item) const
{
    if (!item)
        return {};
    return termList()->findTermByNum(ui->lwTerms->itemValue(item));
}

void TfrmEditorTerms::showTerm(const QSharedPointer<TTerm> &term)
{
    QScopedValueRollback guard(updating, true);
    // Without a term the radio buttons and answers stay as they are; the later take does nothing
    // for a null term.
    if (term) {
        switch (term->questionLanguage) {
        case TTerm::German:
            ui->rbLangGerman->setChecked(true);
            break;
        case TTerm::French:
            ui->rbLangFrench->setChecked(true);
            break;
        case TTerm::Italian:
            ui->rbLangItalian->setChecked(true);
            break;
        // English is shown for every language value other than the three above.
        default:
            ui->rbLangEnglish->setChecked(true);
            break;
        }
        switch (term->category) {
        case 1:
            ui->rbCategory1->setChecked(true);
            break;
        case 2:
            ui->rbCategory2->setChecked(true);
            break;
        case 3:
            ui->rbCategory3->setChecked(true);
            break;
        // Category 0 and any value outside 1 to 3 select the first button. A stored 7 would thus
        // be shown as 0, and the next take would write 0.
        default:
            ui->rbCategory0->setChecked(true);
            break;
        }
        // asStored is passed here and in scrapeTerm alike, so unedited answers compare equal when
        // read back.
        answerEdits->show(term->answers, term->ratings, &TRatedAnswerEdits::asStored);
        ui->leTermQuestion->setEnabled(term->editable);
    }
    ui->leTermQuestion->setText(term ? term->question : QString());
}

bool TfrmEditorTerms::scrapeTerm(const QSharedPointer<TTerm> &term)
{
    // True means that nothing stands in the way of going on: there is either no term or the
    // controls are still being filled.
    if (!term || updating)
        return true;
    // Spaces at the ends are dropped before comparing. An untouched new term holds its placeholder
    // with a space at each end, so its first take stores it without them.
    const QString question = ui->leTermQuestion->text().trimmed();
    if (question != term->question) {
        term->question = question;
        term->setModified();
    }
    // Starts from English, so the result is defined even if none of the buttons is checked.
    int language = TTerm::English;
    if (ui->rbLangEnglish->isChecked())
        language = TTerm::English;
    else if (ui->rbLangFrench->isChecked())
        language = TTerm::French;
    else if (ui->rbLangGerman->isChecked())
        language = TTerm::German;
    else if (ui->rbLangItalian->isChecked())
        language = TTerm::Italian;
    if (language != term->questionLanguage) {
        term->questionLanguage = language;
        term->setModified();
    }
    // Falls back to 0 in the same way when no category button is checked.
    int category = 0;
    if (ui->rbCategory0->isChecked())
        category = 0;
    else if (ui->rbCategory1->isChecked())
        category = 1;
    else if (ui->rbCategory2->isChecked())
        category = 2;
    else if (ui->rbCategory3->isChecked())
        category = 3;
    if (category != term->category) {
        term->category = category;
        term->setModified();
    }
    // take returns true when it changed an answer or a rating, and only then is the term marked as
    // modified.
    if (answerEdits->take(term->answers, term->ratings, &TRatedAnswerEdits::asStored))
        term->setModified();

    // The term is checked with the new values already in it.
    QString message = term->check();
    if (message.isEmpty()) {
        const qsizetype index = termList()->indexOf(term);
        // Looks for another term with the same question, starting from this term's position. It is
        // reached only if the term's own check passed, so that message has priority.
        if (index >= 0 && termList()->indexOfSameQuestion(int(index)) >= 0)
            message = tr("You cannot have two terms with the same Question text");
    }
    return recordTaken(message, ui->leTermQuestion);
}

bool TfrmEditorTerms::recordsModified() const
{
    return anyModified(*termList());
}

bool TfrmEditorTerms::writeRecords(TTaskResult &result, TSqlQuery &query)
{
    // Hands the whole list to the shared writer, which reports through result and works on the
    // query it is given.
    return TRecordListUndo::writeList(result, query, termList());
}

QString TfrmEditorTerms::saveFailureText() const
{
    return tr("We couldn't save term details.");
}

QString TfrmEditorTerms::commitFailureText() const
{
    return tr("We couldn't commit term details.");
}

// Not the shared check of the other editors: a supplied term keeps only its question and its
// being supplied, and the messages name the question it was supplied with.
bool TfrmEditorTerms::suppliedRecordsKept(TTaskResult &result) const
{
    // Stops at the first supplied term that breaks a rule, so one message is reported at a time.
    // With no supplied terms the loop does not run and the answer is true.
    for (const TSuppliedRecord &kept : mSupplied) {
        const QSharedPointer<TTerm> term = termList()->findTermByNum(kept.number);
        // Tested first because the checks below read the term.
        if (!term) {
            result.setError(tr("The supplied term numbered %1 may not be removed.").arg(kept.number),
                            TErrorTypeNS::etUnauthorized);
            return false;
        }
        if (term->deletedFlag()) {
            result.setError(tr("You may not delete the '%1' term.").arg(kept.content), TErrorTypeNS::etUnauthorized);
            return false;
        }
        // Becoming editable is refused even if the question is the same. The question is compared
        // exactly, so a change from Allegro to allegro counts as a change.
        if (term->editable || term->question != kept.content) {
            result.setError(tr("The supplied term '%1' keeps its question; only its language, category, answers and "
                               "ratings may change.")
                                .arg(kept.content),
                            TErrorTypeNS::etUnauthorized);
            return false;
        }
    }
    return true;
}
