/*
 * Lists the shared composers and moves each one's fields between its record and the input widgets.
 * Every row carries the composer's number, and that number leads back to the record, so edits go
 * straight into the shared list. showComposer fills the widgets from a record, while
 * scrapeComposer copies them back and marks the record modified only where a value differs. The
 * updating flag is set while the widgets are being filled, so the date slots and scrapeComposer do
 * nothing then. The constructor takes a text copy of every supplied composer, and
 * suppliedRecordsKept later compares the records with those copies.
 */
#include "forms/admin/frm_editor_composers.h"

#include "ui_frm_editor_composers.h"

#include "application/settings/program_settings.h"
#include "content/country.h"
#include "content/files/content_file_data.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "forms/admin/admin_form_koldar.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"

#include <QtCore/QLocale>
#include <QtCore/QScopedValueRollback>

#include <cmath>

Q_LOGGING_CATEGORY(lcEditorComposers, "kd.admin.editor_composers")

namespace {

const QString ComposerTable = QStringLiteral("C_COMPOSER");

QSharedPointer<TComposerData> composerList()
{
    return TComposerData::instance();
}

// The earliest date either date edit takes.
const QDate EarliestDate(100, 1, 1);

} // namespace

TfrmEditorComposers::TfrmEditorComposers(TAppSession *session, QWidget *parent)
    : TLibraryEditorForm(0, session, parent, Qt::WindowFlags())
    , ui(std::make_unique<Ui::frmEditorComposers>())
{
    // Held to the end of the constructor. setupUi connects the slots by name, so the signals
    // raised while the form is filled already reach them and must not count as edits.
    QScopedValueRollback guard(updating, true);
    ui->setupUi(this);
    setRecordList(ui->lwComposers);
    ui->lwComposers->setMinimumSize(int(std::round(300 * dpiScaleForWidget(this))), 0);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));

    // Takes each limit from the column's length in the database schema, so the edits follow the
    // table instead of a number repeated here.
    const auto limit = [this](QLineEdit *edit, const QString &column) {
        limitLength(edit, TSqlSchema::fieldLength(database, ComposerTable, column, true));
    };
    limit(ui->leNameFirst, QStringLiteral("NAME_FIRST"));
    limit(ui->leNameLast, QStringLiteral("NAME_LAST"));
    limit(ui->leURL, QStringLiteral("URL"));

    // A short format with a two-digit year shows all four digits.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        // For example, "dd/MM/yy" has its year at position 6 and becomes "dd/MM/yyyy". With two
        // digits, 1785 and 1985 would look the same. A format with no "yy" at all leaves the
        // edits' own format in place.
        const qsizetype year = format.indexOf(QLatin1String("yy"));
        if (year >= 0) {
            format.insert(year, QLatin1String("yy"));
            ui->dateBirth->setDisplayFormat(format);
            ui->dateDeath->setDisplayFormat(format);
        }
    }
    // A Qt date edit starts at 14 September 1752 by default and would move an earlier date up to
    // that day. scrapeComposer would then take the moved date for a change, so the minimum has to
    // be lowered before a composer is shown.
    ui->dateBirth->setMinimumDate(EarliestDate);
    ui->dateDeath->setMinimumDate(EarliestDate);
    adjustSize();

    // Both boxes need their entries before a composer is shown, because showComposer selects by
    // looking up an index in them.
    ui->period->setValueList(TContentFileData::instance()->periodList());
    TCountryList::instance().fillComboBox(ui->country);

    for (const QSharedPointer<TComposerItem> &composer : std::as_const(*composerList())) {
        // Taken before the deleted check, so supplied composers that get no row are covered too,
        // and before the user can edit anything.
        if (!composer->editable)
            mSupplied.append({composer->composerNum, suppliedContent(*composer)});
        if (composer->deletedFlag())
            continue;
        ui->lwComposers->addValue(composer->displayName(true), composer->composerNum);
    }
    showFirstRow();
    if (layout())
        layout()->activate();
    adjustSize();
}

TfrmEditorComposers::~TfrmEditorComposers() = default;

void TfrmEditorComposers::execDialog(TAppSession *session, QWidget *parent)
{
    // The editor itself gets no parent, since the surrounding dialog is what sits over the
    // caller's window. CustomizeWindowHint drops the default window buttons, leaving the title and
    // the close button.
    auto *dialog = new TAdminFormKoldar(new TfrmEditorComposers(session, nullptr), parent,
                                        Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                            | Qt::WindowCloseButtonHint);
    dialog->exec();
    dialog->deleteLater();
}

// setupUi finds this slot by its name, on_ plus object name plus signal, so renaming the widget or
// the slot silently breaks the connection. The same holds for the other on_ slots.
void TfrmEditorComposers::on_lwComposers_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    qCDebug(lcEditorComposers) << "on_lwComposers_currentItemChanged updating" << updating;
    changeCurrentItem(current, previous);
}

// textEdited comes only from typing, not from setText. Only the texts on screen change here; the
// record gets the name when scrapeComposer runs.
void TfrmEditorComposers::on_leNameFirst_textEdited(const QString &text)
{
    Q_UNUSED(text)
    if (updating || !ui->lwComposers->currentItem())
        return;
    updateNameTexts(ui->lwComposers->currentItem());
}

void TfrmEditorComposers::on_leNameLast_textEdited(const QString &text)
{
    Q_UNUSED(text)
    if (updating || !ui->lwComposers->currentItem())
        return;
    updateNameTexts(ui->lwComposers->currentItem());
}

void TfrmEditorComposers::on_btnDeleteComposer_clicked()
{
    QListWidgetItem *item = ui->lwComposers->currentItem();
    const QSharedPointer<TComposerItem> composer = composerForItem(item);
    if (!composer)
        return;
    const QString name = composer->displayName(false);
    deleteRecordRow(item, composer, tr("You may not delete the composer '%1'.").arg(name),
                    tr("Are you sure you wish to delete the composer '%1'?").arg(name));
}

void TfrmEditorComposers::on_btnInsertComposer_clicked()
{
    qCDebug(lcEditorComposers) << "btnComposerInsert_clicked";
    // An empty list does not block the insertion: without a current row the composer is null, and
    // scrapeComposer returns true for that.
    if (!scrapeComposer(composerForItem(ui->lwComposers->currentItem())))
        return;
    // Fetched before the record is created, so a failure leaves the list untouched.
    const int composerNum = newRecordNumber(&TComposerItem::getNewKey, tr("We couldn't get a new composer number."));
    if (composerNum <= 0)
        return;
    auto composer = QSharedPointer<TComposerItem>::create();
    composer->composerNum = composerNum;
    composer->firstName.setText(QStringLiteral(" < First Name > "));
    composer->lastName.setText(QStringLiteral(" < Last Name > "));
    // Without this flag showComposer would disable the inputs and scrapeComposer would ignore
    // whatever was typed.
    composer->editable = true;
    composer->musicPeriod = -1;
    composer->setInserted();
    // The record must be in the list before its row is added, because showing the row looks the
    // composer up by number.
    composerList()->append(composer);
    // The row change takes the composer shown before (taken just now, so it passes again)
    // and shows the new one.
    addCurrentRow(composer->displayName(true), composerNum);
    // With the placeholder selected, the first key typed replaces it.
    ui->leNameFirst->selectAll();
    ui->leNameFirst->setFocus();
}

void TfrmEditorComposers::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/editors/composers.html"), QString());
}

void TfrmEditorComposers::on_deceased_clicked()
{
    const bool deceased = ui->deceased->isChecked();
    // showComposer leaves the date disabled for a composer without a death date, so ticking the
    // box has to enable it as well as show it.
    ui->dateDeath->setEnabled(deceased);
    ui->dateDeath->setVisible(deceased);
    updateAge();
}

void TfrmEditorComposers::on_dateBirth_dateChanged(const QDate &date)
{
    Q_UNUSED(date)
    if (updating)
        return;
    // Set before updateAge, which leaves the birth date out while this is false.
    birthDateSet = true;
    updateAge();
}

void TfrmEditorComposers::on_dateDeath_dateChanged(const QDate &date)
{
    Q_UNUSED(date)
    if (!updating)
        updateAge();
}

void TfrmEditorComposers::retranslateUi()
{
    ui->retranslateUi(this);
    // The form's own retranslateUi may set the title again, so it is blanked afterwards as in the
    // constructor.
    setWindowTitle(QStringLiteral(" "));
}

void TfrmEditorComposers::showItem(QListWidgetItem *item)
{
    showComposer(composerForItem(item));
}

bool TfrmEditorComposers::scrapeItem(QListWidgetItem *item)
{
    return scrapeComposer(composerForItem(item));
}

bool TfrmEditorComposers::recordsModified() const
{
    return composerList()->isModified();
}

bool TfrmEditorComposers::writeRecords(TTaskResult &result, TSqlQuery &query)
{
    return TRecordListUndo::writeList(result, query, composerList());
}

QString TfrmEditorComposers::saveFailureText() const
{
    return tr("We couldn't save composer details.");
}

QString TfrmEditorComposers::commitFailureText() const
{
    return tr("We couldn't commit composer details.");
}

// Joins the guarded fields into one string, so that a single comparison detects a change in any of
// them. A living composer might give "0|Ann|Lee|1950-02-01||3|...", where the missing death date
// is an empty part. A field left out here can change without the check noticing.
QString TfrmEditorComposers::suppliedContent(const TComposerItem &composer)
{
    return QStringList{QString::number(composer.editable),
                       composer.firstName.source(),
                       composer.lastName.source(),
                       composer.birthDate.toString(Qt::ISODate),
                       composer.deathDate.toString(Qt::ISODate),
                       QString::number(composer.musicPeriod),
                       composer.url,
                       composer.countryOfBirth,
                       composer.uuid.toString()}
        .join(QLatin1Char('|'));
}

// Returns the shared record itself, not a copy, or null when there is no item.
QSharedPointer<TComposerItem> TfrmEditorComposers::composerForItem(const QListWidgetItem *item) const
{
    if (!item)
        return {};
    return composerList()->findByNum(ui->lwComposers->itemValue(item));
}

void TfrmEditorComposers::showComposer(const QSharedPointer<TComposerItem> &composer)
{
    if (!composer)
        return;
    QScopedValueRollback guard(updating, true);
    ui->leNameFirst->setText(composer->firstName.text());
    ui->leNameLast->setText(composer->lastName.text());
    ui->leNameFull->setText(composer->displayName(false));
    ui->leURL->setText(composer->url);
    // An edit keeps the date it showed when the composer has none; that date is not the
    // composer's, so it is neither counted nor taken until the teacher changes it.
    birthDateSet = composer->birthDate.isValid();
    if (birthDateSet)
        ui->dateBirth->setDate(composer->birthDate);
    if (composer->deathDate.isValid())
        ui->dateDeath->setDate(composer->deathDate);
    ui->deceased->setChecked(composer->deathDate.isValid());
    // setChecked does not emit clicked, so on_deceased_clicked does not run here, and the
    // visibility and the age are brought up to date directly.
    ui->dateDeath->setVisible(ui->deceased->isChecked());
    updateAge();
    ui->country->setCurrentIndex(TCountryList::instance().indexOfIso(composer->countryOfBirth));
    ui->period->setCurrentIndex(ui->period->indexOfValue(composer->musicPeriod));

    const bool editable = composer->editable;
    for (QWidget *input : std::initializer_list<QWidget *>{ui->leNameFirst, ui->leNameLast, ui->dateBirth, ui->deceased,
                                                           ui->leURL, ui->period, ui->country})
        input->setEnabled(editable);
    // Kept out of the loop above because it needs both conditions: an editable composer and a
    // death date.
    ui->dateDeath->setEnabled(editable && composer->deathDate.isValid());
}

// Returns true in every case, also when there is nothing to take: no composer, a supplied one, or
// widgets that are still being filled. Comparing field by field keeps a composer that was merely
// viewed from being marked modified.
bool TfrmEditorComposers::scrapeComposer(const QSharedPointer<TComposerItem> &composer)
{
    if (!composer || updating || !composer->editable)
        return true;
    const QString first = ui->leNameFirst->text().trimmed();
    if (first != composer->firstName.text()) {
        composer->firstName.setText(first);
        composer->setModified();
    }
    const QString last = ui->leNameLast->text().trimmed();
    if (last != composer->lastName.text()) {
        composer->lastName.setText(last);
        composer->setModified();
    }
    const QString url = ui->leURL->text().trimmed();
    if (url != composer->url) {
        composer->url = url;
        composer->setModified();
    }
    // A stored period the list does not hold is shown as no choice and kept; a new
    // composer's (-1) becomes "Not applicable".
    int period = ui->period->currentValue(0);
    // With a stored period of 7 that the box lacks, the index is -1 and period starts as 0; this
    // puts back 7, so nothing counts as changed. A stored -1 fails the test and becomes 0.
    if (ui->period->currentIndex() < 0 && composer->musicPeriod > 0)
        period = composer->musicPeriod;
    if (period != composer->musicPeriod) {
        composer->musicPeriod = period;
        composer->setModified();
    }
    const int countryIndex = ui->country->currentIndex();
    const TCountryList &countries = TCountryList::instance();
    // With no country selected the index is -1, and the stored code stays as it is.
    if (countryIndex >= 0 && countryIndex < countries.size()) {
        const QString iso = countries.at(countryIndex)->iso;
        if (iso != composer->countryOfBirth) {
            composer->countryOfBirth = iso;
            composer->setModified();
        }
    }
    // Two invalid dates compare equal, so a composer without a birth date stays unmodified until
    // the date is edited.
    const QDate birth = birthDateSet ? ui->dateBirth->date() : QDate();
    if (birth != composer->birthDate) {
        composer->birthDate = birth;
        composer->setModified();
    }
    // Clearing the deceased box removes a stored death date, even though the hidden edit still
    // holds one.
    const QDate death = ui->deceased->isChecked() ? ui->dateDeath->date() : QDate();
    if (death != composer->deathDate) {
        composer->deathDate = death;
        composer->setModified();
    }
    return true;
}

// Works from the widgets, not the record, so the age follows edits not yet taken. A negative
// result means no age can be given and shows as "---", while 0 is shown as a number.
void TfrmEditorComposers::updateAge()
{
    const QDate end = ui->deceased->isChecked() ? ui->dateDeath->date() : QDate();
    const int age = TComposerItem::ageInYears(birthDateSet ? ui->dateBirth->date() : QDate(), end);
    ui->leAge->setText(age < 0 ? QStringLiteral("---") : QString::number(age));
}

// Last name "Lee" and first name "Ann" give the row "Lee, Ann" and the full name "Ann Lee". The
// texts are used untrimmed while typing goes on.
void TfrmEditorComposers::updateNameTexts(QListWidgetItem *item)
{
    item->setText(QStringLiteral("%1, %2").arg(ui->leNameLast->text(), ui->leNameFirst->text()));
    ui->leNameFull->setText(QStringLiteral("%1 %2").arg(ui->leNameFirst->text(), ui->leNameLast->text()));
}

bool TfrmEditorComposers::suppliedRecordsKept(TTaskResult &result) const
{
    // The current content is built by the same suppliedContent as the stored copy, so both strings
    // have the same layout. The removal message uses the number because a missing record has no
    // name to offer.
    return suppliedRecordsUnchanged<TComposerItem>(
        result, mSupplied, [](int number) { return composerList()->findByNum(number); }, &suppliedContent,
        [](int number) { return tr("The supplied composer numbered %1 may not be removed.").arg(number); },
        [](const TComposerItem &composer) {
            return tr("You may not delete the composer '%1'.").arg(composer.displayName(false));
        },
        [](const TComposerItem &composer) {
            return tr("The supplied composer '%1' may not be changed.").arg(composer.displayName(false));
        });
}
