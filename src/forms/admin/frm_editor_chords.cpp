/*
 * Edits the chords of the shared library in place, each with its names, symbols, contexts, stacked
 * notes and voicings. showChord and showVoicing fill the widgets from a record; scrapeChord and
 * scrapeVoicing carry the widgets back into it, flag what changed and refuse a record that fails
 * its checks. A record must therefore be scraped before another is shown, or its edits are lost.
 * The updating flag marks the times when the code itself changes widgets, so that the handlers do
 * not scrape half-filled ones. The content of supplied chords is recorded when the form opens and
 * compared later by suppliedRecordsKept.
 */
#include "forms/admin/frm_editor_chords.h"

#include "ui_frm_editor_chords.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/music/clef_type.h"
#include "content/theory_reference/chord_data.h"
#include "content/topics/syllabus_list.h"
#include "core/task_result.h"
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
#include <QtCore/QTimer>
#include <QtGui/QPalette>
#include <QtWidgets/QScrollBar>

#include <algorithm>

Q_LOGGING_CATEGORY(lcEditorChords, "kd.admin.editor_chords")

namespace {

// Registered for the administration menu's Chord Editor entry, which an administrator reaches.
class TfrmEditorChordsEDITOR_CHORDS : public TRegisteredAdmin
{
public:
    TfrmEditorChordsEDITOR_CHORDS()
        : TRegisteredAdmin(EDITOR_CHORDS, 4)
    {
    }

    // The cast gives null for a session of another type. The form allows for that: writeRecords
    // then passes an empty syllabus list and recordsClosed notifies nobody.
    TAdminForm *createAdmin(qulonglong showPage, TAdminSession *session, QWidget *parent, int currentNum) override
    {
        Q_UNUSED(showPage)
        Q_UNUSED(currentNum)
        return new TfrmEditorChords(formId(), qobject_cast<TAppSession *>(session), parent);
    }
};

// Nothing refers to this object by name; constructing it at program start is what runs the base
// class's constructor with the form's id.
const TfrmEditorChordsEDITOR_CHORDS chordEditorRegistration;

// Must match the pairs of widgets in the form's layout, named chordSymbol1 and leChordSymbol1 up
// to 12. The constructor uses what findChild returns without a test, so raising this number needs
// new widgets too.
constexpr int SymbolSlots = 12;
// The one symbol no teacher's edit clears.
constexpr int KeptSymbolNum = 146;
constexpr int WholeNoteCode = 1;
constexpr int BlockArpeggioBlock = 4;
const char *const EditIndexProperty = "KoldarEditIndex";

// This is the one shared instance and not a copy: a scraped edit is in the library at once, before
// anything is written to the database.
QSharedPointer<TChordData> library()
{
    return TChordData::instance();
}

// Parses the notes into a play list and looks for a first note; a negative index means that there
// is none. scrapeVoicing uses it to store a stave without notes as an empty string.
bool hasSoundingNote(const QString &notes)
{
    TMidiPlayList list;
    list.setNoteString(notes, false);
    return list.firstNoteIndex() >= 0;
}

} // namespace

TfrmEditorChords::TfrmEditorChords(int formId, TAppSession *session, QWidget *parent)
    : TLibraryEditorForm(formId, session, parent,
                         Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::frmEditorChords>())
    , mSession(session)
{
    // Held to the end of the constructor. Filling the list and selecting the first row emit
    // signals, and scrapeChord returns at once while the flag is set, so no chord is overwritten
    // from widgets that are not filled yet.
    QScopedValueRollback guard(updating, true);
    ui->setupUi(this);
    setRecordList(ui->lwChords);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);
    setWindowTitle(QStringLiteral(" "));

    const double scale = dpiScaleForWidget(this);
    ui->lwChords->setMinimumWidth(qRound(200 * scale));
    ui->notation->setMinimumSize(qRound(150 * scale), qRound(210 * scale));
    ui->notation_voiced->setMinimumSize(qRound(150 * scale), qRound(210 * scale));
    // The instruction about entering chords on C stands out, and greys when disabled.
    QPalette instruction = ui->label_6->palette();
    instruction.setColor(QPalette::Active, QPalette::WindowText, Qt::red);
    instruction.setColor(QPalette::Inactive, QPalette::WindowText, Qt::red);
    instruction.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    ui->label_6->setPalette(instruction);

    // The limits for symbols and names are asked of the database, so that the user cannot type
    // more than it has room for.
    const int symbolLength = TChordSymbol::symbolMaxLength(database);
    for (int slot = 0; slot < SymbolSlots; ++slot) {
        // Slots count from 0 but the widget names from 1: slot 0 finds chordSymbol1 and
        // leChordSymbol1, slot 11 finds chordSymbol12 and leChordSymbol12.
        auto *frame = findChild<TChordFrame *>(QStringLiteral("chordSymbol%1").arg(slot + 1));
        auto *edit = findChild<QLineEdit *>(QStringLiteral("leChordSymbol%1").arg(slot + 1));
        frame->setJazz(true);
        frame->setFrameShape(QFrame::Box);
        symbolFrames.append(frame);
        symbolEdits.append(edit);
        // textEdited is emitted for the user's typing only, not for setText, so showChord can fill
        // these edits without running the slot.
        connect(edit, &QLineEdit::textEdited, this, &TfrmEditorChords::leChordSymbol_textEdited);
        edit->setProperty(EditIndexProperty, slot);
        limitLength(edit, symbolLength);
    }
    const int nameLength = TChord::nameMaxLength(database);
    for (QLineEdit *edit : {ui->leChordName, ui->leChordNameClassical, ui->leChordNameJazz})
        limitLength(edit, nameLength);
    limitLength(ui->leVoicingName, TChordVoicing::nameMaxLength(database));

    fillJazzGroups();
    ui->majorContexts->setMode(1);
    ui->minorContexts->setMode(2);
    for (TChordContextsEditor *contexts : {ui->majorContexts, ui->minorContexts}) {
        contexts->setFrameShape(QFrame::NoFrame);
        contexts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    for (const QSharedPointer<TChord> &chord : std::as_const(library()->chords)) {
        if (chord->deletedFlag())
            continue;
        ui->lwChords->addValue(chord->nameInStyle(0), chord->chordNum);
        // The content must be recorded here, before the user can edit anything, since
        // suppliedRecordsKept compares against it. Editable chords are not recorded and may change
        // freely.
        if (!chord->editable)
            mSupplied.append({chord->chordNum, suppliedContent(*chord)});
    }
    // The list is as wide as its longest name, so that no name is cut.
    const int names = ui->lwChords->sizeHintForColumn(0) + 2 * ui->lwChords->frameWidth()
        + ui->lwChords->verticalScrollBar()->sizeHint().width();
    ui->lwChords->setMinimumWidth(std::max(qRound(200 * scale), names));
    // The staves need their parts before the first chord is shown, because showChord loads part 0
    // of one and parts 0 and 1 of the other.
    setUpNotations();
    showFirstRow();
}

TfrmEditorChords::~TfrmEditorChords() = default;

// Plays what the staves show and not the stored voicing, so edits can be heard before they are
// scraped. Treble and bass go into one list, which is then given a single play style.
void TfrmEditorChords::on_btnPlayVoiced_clicked()
{
    TMidiPlayList list;
    list.appendNoteString(TLibraryEditorStaff::partNotes(ui->notation_voiced, 0), false);
    list.appendNoteString(TLibraryEditorStaff::partNotes(ui->notation_voiced, 1), false);
    list.setPlayStyle(false, true, WholeNoteCode);
    TLibraryEditorStaff::play(list);
}

void TfrmEditorChords::on_btnPlayStacked_clicked()
{
    TMidiPlayList list;
    list.appendNoteString(TLibraryEditorStaff::partNotes(ui->notation, 0), false);
    list.applyChordPlayStyle(BlockArpeggioBlock);
    TLibraryEditorStaff::play(list);
}

void TfrmEditorChords::on_lwChords_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    qCDebug(lcEditorChords) << "on_lwChords_currentItemChanged updating" << updating;
    changeCurrentItem(current, previous);
}

// Scrapes the voicing being left, then shows the new one. By now the list has already moved on, so
// a refused voicing has to be selected again. With no previous row there is nothing to scrape and
// the new voicing is simply shown.
void TfrmEditorChords::on_lwVoicings_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    qCDebug(lcEditorChords) << "on_lwVoicings_currentItemChanged updating" << updating;
    if (updating)
        return;
    const QSharedPointer<TChord> chord = chordForItem(ui->lwChords->currentItem());
    if (!scrapeVoicing(chord, voicingForItem(chord, previous))) {
        pendingVoicingItem = previous;
        // The zero timer waits until the list has finished the row change that emitted this
        // signal; a selection made inside the handler could be overridden by the rest of that
        // change.
        QTimer::singleShot(0, this, &TfrmEditorChords::selectVoicingItem);
        return;
    }
    showVoicing(voicingForItem(chord, current));
}

// Only the row's text follows the typing. The chord keeps its old name until scrapeChord finds the
// difference and flags the chord as modified.
void TfrmEditorChords::on_leChordName_textEdited(const QString &text)
{
    setCurrentRowText(text);
}

void TfrmEditorChords::on_leVoicingName_textEdited(const QString &text)
{
    if (updating || !ui->lwVoicings->currentItem())
        return;
    ui->lwVoicings->currentItem()->setText(text);
}

void TfrmEditorChords::on_btnDeleteChord_clicked()
{
    QListWidgetItem *item = ui->lwChords->currentItem();
    const QSharedPointer<TChord> chord = chordForItem(item);
    if (!chord)
        return;
    deleteRecordRow(item, chord, tr("You may not delete the chord '%1'.").arg(chord->nameInStyle(0)),
                    tr("Are you sure you wish to delete the '%1' chord?").arg(chord->nameInStyle(0)));
}

// The refusals come before the question, so the user is never asked to confirm a deletion that is
// not allowed: a supplied voicing stays, and so does the last one of a chord.
void TfrmEditorChords::on_btnDeleteVoicing_clicked()
{
    const QSharedPointer<TChord> chord = chordForItem(ui->lwChords->currentItem());
    const QSharedPointer<TChordVoicing> voicing = currentVoicing(chord);
    if (!chord || !voicing)
        return;
    if (!voicing->editable) {
        warning(tr("You may not delete the voicing '%1'.").arg(voicing->name));
        return;
    }
    if (chord->voicings.size() <= 1) {
        warning(tr("Each chord must have at least one voicing."));
        return;
    }
    if (!askYesNo(tr("Are you sure you wish to delete the '%1' voicing?").arg(voicing->name)))
        return;
    {
        // Taking the current row out makes the list select another and emit the change. Without
        // the guard the handler would scrape the voicing being deleted and might refuse to leave
        // it. takeItem hands over ownership of the item, hence the delete.
        QScopedValueRollback guard(updating, true);
        delete ui->lwVoicings->takeItem(ui->lwVoicings->currentRow());
        // Found by its number and not by its row, so list and chord need not be in the same order.
        // The local shared pointer keeps the voicing alive until the method ends.
        chord->voicings.removeAt(indexOfRecordNum(chord->voicings, voicing->voicingNum));
        chord->setModified();
    }
    // The guarded handler did not show the newly selected voicing, so it is shown here.
    showVoicing(currentVoicing(chord));
}

// Takes the chord on show first and stops if that is refused, since showing the new one would
// discard its edits. The number is fetched before the chord is created, so a failure there leaves
// library and list as they were.
void TfrmEditorChords::on_btnNewChord_clicked()
{
    qCDebug(lcEditorChords) << "";
    qCDebug(lcEditorChords) << "btnChordInsert_clicked";
    if (!scrapeChord(chordForItem(ui->lwChords->currentItem())))
        return;
    TTaskResult result;
    const int chordNum = TChord::getNewKey(result, database);
    if (chordNum <= 0) {
        errorResult(tr("We couldn't get a new chord number."), result);
        return;
    }
    auto chord = QSharedPointer<TChord>::create();
    chord->chordNum = chordNum;
    chord->name.setText(tr(" < NEW CHORD > "));
    chord->setInserted();
    chord->editable = true;
    chord->chordRecognition = true;
    // Group 0 is the entry "Not shown in combo" of fillJazzGroups.
    chord->jazzUiGroup = 0;
    library()->chords.append(chord);

    const int voicingNum = TChordVoicing::getNewKey(result, database);
    if (voicingNum <= 0) {
        errorResult(tr("We couldn't get a new chord voicing number."), result);
    } else {
        auto voicing = QSharedPointer<TChordVoicing>::create();
        voicing->voicingNum = voicingNum;
        voicing->name = tr("Default");
        voicing->editable = true;
        voicing->enabled = true;
        chord->voicings.append(voicing);
    }
    // The chord shown before was taken just now, so the new one is shown alone: the row
    // change does not take the previous chord a second time.
    {
        QScopedValueRollback guard(updating, true);
        ui->lwChords->setCurrentItem(ui->lwChords->addValue(chord->nameInStyle(0), chord->chordNum));
    }
    showChord(chord);
    // With the placeholder name selected, the first key typed replaces it.
    ui->leChordName->selectAll();
    ui->leChordName->setFocus();
}

// Only the current voicing is scraped, not the whole chord: the chord stays on show, so its other
// edits remain in the widgets for a later scrapeChord.
void TfrmEditorChords::on_btnNewVoicing_clicked()
{
    qCDebug(lcEditorChords) << "";
    qCDebug(lcEditorChords) << "btnNewVoicing_clicked";
    const QSharedPointer<TChord> chord = chordForItem(ui->lwChords->currentItem());
    if (!chord)
        return;
    if (!scrapeVoicing(chord, currentVoicing(chord)))
        return;
    TTaskResult result;
    const int voicingNum = TChordVoicing::getNewKey(result, database);
    if (voicingNum <= 0) {
        errorResult(tr("We couldn't get a new chord voicing number."), result);
        return;
    }
    auto voicing = QSharedPointer<TChordVoicing>::create();
    voicing->voicingNum = voicingNum;
    voicing->name = tr(" < NEW VOICING > ");
    voicing->editable = true;
    voicing->enabled = true;
    chord->voicings.append(voicing);
    // A new, changed or removed voicing is recorded by flagging its chord; this form sets no such
    // flag on the voicing itself.
    chord->setModified();
    {
        QScopedValueRollback guard(updating, true);
        auto *item = new QListWidgetItem(voicing->name, ui->lwVoicings);
        // voicingForItem finds the voicing by this number; an item without it could be neither
        // shown nor scraped.
        item->setData(Qt::UserRole, voicing->voicingNum);
        ui->lwVoicings->setCurrentItem(item);
    }
    showVoicing(voicing);
    ui->leVoicingName->selectAll();
    ui->leVoicingName->setFocus();
}

void TfrmEditorChords::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/editors/chords.html"), QString());
}

// One slot serves all twelve edits and learns from the sender's property which one was typed in.
// It refreshes the drawn symbol only; the chord's own symbol changes in scrapeChord.
void TfrmEditorChords::leChordSymbol_textEdited(const QString &text)
{
    const int slot = sender() ? sender()->property(EditIndexProperty).toInt() : -1;
    if (slot >= 0 && slot < symbolFrames.size())
        symbolFrames.at(slot)->setChord(text);
}

// Runs from the zero timer after a voicing was refused. The staves and the name still hold the
// refused edits, so only the row is moved back and nothing is reloaded; the guard keeps this move
// from scraping again.
void TfrmEditorChords::selectVoicingItem()
{
    QScopedValueRollback guard(updating, true);
    if (pendingVoicingItem)
        ui->lwVoicings->setCurrentItem(pendingVoicingItem);
    pendingVoicingItem = nullptr;
}

void TfrmEditorChords::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    // Refilling the groups in the new language clears the combo box, so the chosen value is kept
    // and put back. Otherwise the next scrapeChord could read another group and store it in the
    // chord.
    const int group = ui->jazzUIGroup->currentValue();
    fillJazzGroups();
    ui->jazzUIGroup->setCurrentValueOrFirst(group);
}

void TfrmEditorChords::showItem(QListWidgetItem *item)
{
    showChord(chordForItem(item));
}

bool TfrmEditorChords::scrapeItem(QListWidgetItem *item)
{
    return scrapeChord(chordForItem(item));
}

bool TfrmEditorChords::recordsModified() const
{
    return anyModified(library()->chords);
}

bool TfrmEditorChords::writeRecords(TTaskResult &result, TSqlQuery &query)
{
    return library()->writeDB(result, query, mSession ? mSession->syllabi() : QSharedPointer<TSyllabusList>());
}

QString TfrmEditorChords::saveFailureText() const
{
    return tr("We couldn't save chord details.");
}

QString TfrmEditorChords::commitFailureText() const
{
    return tr("We couldn't commit chord details.");
}

void TfrmEditorChords::recordsClosed()
{
    if (mSession)
        mSession->chordsUpdated();
}

// Joins into one string everything a supplied chord must keep, so that a single comparison finds
// any change. Names and enabled states of voicings are left out because they may change. Symbol 20
// with the text m7 gives 20=m70, the last 0 meaning not deleted; once cleared and deleted it gives
// 20=1.
QString TfrmEditorChords::suppliedContent(const TChord &chord)
{
    QStringList parts{QString::number(chord.editable),
                      chord.name.source(),
                      chord.notes,
                      QString::number(chord.jazzUiGroup),
                      QString::number(chord.jazzTonality),
                      QString::number(chord.jazzExtension),
                      chord.description.source(),
                      QString::number(chord.defaultContextMajor),
                      QString::number(chord.defaultContextMinor)};
    QStringList contexts;
    for (const TChordContextEntry &entry : chord.contexts)
        contexts.append(QStringLiteral("%1:%2").arg(entry.contextNum()).arg(entry.nonStandard));
    // Contexts and voicings are sorted, so the same entries in another order do not count as a
    // change.
    contexts.sort();
    parts.append(contexts.join(QLatin1Char(',')));
    // Symbols added since the last save are left out, while the deleted flag is included, because
    // a cleared symbol stays in the list. Symbols are not sorted, so their order counts.
    for (const QSharedPointer<TChordSymbol> &symbol : chord.symbols) {
        if (!symbol->insertedFlag())
            parts.append(QStringLiteral("%1=%2%3").arg(symbol->symbolNum).arg(symbol->symbol).arg(symbol->deletedFlag()));
    }
    QStringList voicings;
    // Editable voicings are left out, so a supplied chord can gain, change and lose voicings of
    // the user's own, while a supplied voicing must keep its number and both its staves.
    for (const QSharedPointer<TChordVoicing> &voicing : chord.voicings) {
        if (!voicing->editable)
            voicings.append(QStringLiteral("%1:%2/%3").arg(voicing->voicingNum).arg(voicing->trebleNotes, voicing->bassNotes));
    }
    voicings.sort();
    parts.append(voicings.join(QLatin1Char(',')));
    return parts.join(QLatin1Char('|'));
}

// Rows hold only the chord's number and the chord is looked up each time. No row gives a null
// pointer, which showChord and scrapeChord accept and do nothing with.
QSharedPointer<TChord> TfrmEditorChords::chordForItem(const QListWidgetItem *item) const
{
    if (!item)
        return {};
    return library()->chords.findChord(ui->lwChords->itemValue(item));
}

QSharedPointer<TChordVoicing> TfrmEditorChords::currentVoicing(const QSharedPointer<TChord> &chord) const
{
    return voicingForItem(chord, ui->lwVoicings->currentItem());
}

// Gives null for a missing chord or item and for a number the chord no longer has; scrapeVoicing
// and showVoicing both take null as nothing to do.
QSharedPointer<TChordVoicing> TfrmEditorChords::voicingForItem(const QSharedPointer<TChord> &chord,
                                                               const QListWidgetItem *item) const
{
    if (!chord || !item)
        return {};
    const qsizetype index = indexOfRecordNum(chord->voicings, item->data(Qt::UserRole).toInt());
    return index >= 0 ? chord->voicings.at(index) : QSharedPointer<TChordVoicing>();
}

// The numbers, not the translated texts, are what a chord stores in jazzUiGroup, so they must stay
// as they are even if entries are moved or reworded.
void TfrmEditorChords::fillJazzGroups()
{
    ui->jazzUIGroup->clear();
    ui->jazzUIGroup->addItem(tr("Not shown in combo"), 0);
    ui->jazzUIGroup->addItem(tr("Major"), 1);
    ui->jazzUIGroup->addItem(tr("Minor"), 2);
    ui->jazzUIGroup->addItem(tr("Sevenths"), 3);
    ui->jazzUIGroup->addItem(tr("Others"), 4);
}

// Returns false when the user must stay on this chord. Values are stored before they are checked,
// so a refused chord already holds them and the user corrects it in place. Each field is compared
// first, so that looking at a chord without editing it does not flag it as modified. A null chord,
// or a call while updating is set, counts as taken.
bool TfrmEditorChords::scrapeChord(const QSharedPointer<TChord> &chord)
{
    if (!chord || updating)
        return true;
    QString message;
    const QList<QLineEdit *> names{ui->leChordName, ui->leChordNameClassical, ui->leChordNameJazz};
    for (int style = 0; style < names.size(); ++style) {
        if (names.at(style)->text() != chord->nameInStyle(style)) {
            chord->setName(style, names.at(style)->text());
            chord->setModified();
        }
    }

    // Slot and list position are the same number. A cleared symbol is flagged as deleted but stays
    // in the list: with three symbols, clearing slot 1 leaves the third at index 2 and so in slot
    // 2. Taking it out would shift the later symbols onto the wrong edits.
    for (int slot = 0; slot < SymbolSlots; ++slot) {
        const QString text = symbolEdits.at(slot)->text().trimmed();
        const QSharedPointer<TChordSymbol> symbol = slot < chord->symbols.size() ? chord->symbols.at(slot)
                                                                                 : QSharedPointer<TChordSymbol>();
        if (!text.isEmpty() && !symbol) {
            TTaskResult result;
            const int symbolNum = library()->getNewSymbolKey(result, database);
            if (symbolNum < 1) {
                // A symbol without a number is never kept, so that it cannot be written.
                if (message.isEmpty())
                    message = tr("We couldn't get a new chord symbol number.");
                continue;
            }
            auto added = QSharedPointer<TChordSymbol>::create();
            added->chordNum = chord->chordNum;
            added->symbolNum = symbolNum;
            added->symbol = text;
            added->setInserted();
            chord->symbols.append(added);
        } else if (!text.isEmpty() && symbol->symbol != text) {
            // This also covers typing into a slot that was cleared before: the stored text is
            // empty, so it differs, and the symbol comes back under its old number.
            symbol->symbol = text;
            symbol->setModified();
            symbol->setDeleted(false);
        } else if (text.isEmpty() && symbol && symbol->symbolNum != KeptSymbolNum && !symbol->deletedFlag()) {
            symbol->symbol.clear();
            symbol->setDeleted();
            // A symbol added and cleared before any save never reaches a syllabus either.
            if (symbol->insertedFlag())
                library()->newSymbolNums.removeAll(symbol->symbolNum);
        }
    }

    const int group = ui->jazzUIGroup->currentValue(0);
    if (group != chord->jazzUiGroup) {
        chord->jazzUiGroup = group;
        chord->setModified();
    }
    const QString stacked = TLibraryEditorStaff::partNotes(ui->notation, 0);
    if (!TLibraryEditorStaff::sameNotes(chord->notes, stacked)) {
        chord->notes = stacked;
        chord->setModified();
    }
    // scrapeVoicing has already shown its own warning, so the method leaves without a second
    // message. The contexts are not read and the chord is not checked until the voicing is
    // accepted.
    if (!scrapeVoicing(chord, currentVoicing(chord)))
        return false;
    ui->majorContexts->scrapeChordContexts(chord);
    ui->minorContexts->scrapeChordContexts(chord);

    // The first problem found is the one reported: a missing symbol number comes before the
    // chord's own check, and that before the search for a duplicate name.
    if (message.isEmpty())
        message = chord->check(database);
    if (message.isEmpty()) {
        const qsizetype index = library()->chords.indexOf(chord);
        if (index >= 0 && library()->chords.indexOfSameName(index) >= 0)
            message = tr("You cannot have two chords with the same Name");
    }
    return recordTaken(message, ui->leChordName);
}

// Takes over notes only for an editable voicing, but name and enabled state for supplied ones too,
// which are the parts suppliedContent leaves out. It does not test updating, so the callers must.
bool TfrmEditorChords::scrapeVoicing(const QSharedPointer<TChord> &chord, const QSharedPointer<TChordVoicing> &voicing)
{
    if (!chord || !voicing)
        return true;
    QString message;
    if (voicing->editable) {
        // Part 0 is the treble and part 1 the bass, in the order in which setUpNotations adds the
        // clefs.
        QString *stored[] = {&voicing->trebleNotes, &voicing->bassNotes};
        for (int part = 0; part < 2; ++part) {
            const QString shown = TLibraryEditorStaff::partNotes(ui->notation_voiced, part);
            if (!TLibraryEditorStaff::sameNotes(*stored[part], shown)) {
                *stored[part] = hasSoundingNote(shown) ? shown : QString();
                chord->setModified();
            }
        }
        // One empty stave is allowed; the voicing is refused only when treble and bass together
        // give no notes. The check covers editable voicings only.
        TMidiPlayList notes;
        notes.appendNoteString(voicing->trebleNotes, false);
        notes.appendNoteString(voicing->bassNotes, false);
        if (notes.isEmpty())
            message = tr("The voicing has no notes!");
    }
    if (ui->cbVoicingEnabled->isChecked() != voicing->enabled) {
        voicing->enabled = ui->cbVoicingEnabled->isChecked();
        chord->setModified();
    }
    if (ui->leVoicingName->text() != voicing->name) {
        voicing->name = ui->leVoicingName->text();
        chord->setModified();
    }
    if (message.isEmpty())
        return true;
    warning(message);
    return false;
}

// Both staves get the same options and share one note palette. The stacked notation has a treble
// part only, the voiced one treble and bass; the rest of the form relies on these part numbers.
void TfrmEditorChords::setUpNotations()
{
    ui->notePalette->setMode(TfrmNotePalette::V5AccsNoNatural);
    const auto setUp = [this](TNotation *notation, const QList<int> &clefs) {
        notation->Reset();
        notation->EditOptionSet(TNotationEditOptionNS::AllowDelete, true);
        notation->EditOptionSet(TNotationEditOptionNS::ChordBaseNotes, true);
        notation->justified = TNotationJustifyNS::JustifySingleMiddle;
        notation->timeSigDraw = false;
        for (const int clef : clefs)
            TLibraryEditorStaff::addEditablePart(notation, clef);
        TLibraryEditorStaff::finishSetUp(notation, ui->notePalette, WholeNoteCode);
    };
    setUp(ui->notation, {TClefTypeNS::ctTreble});
    setUp(ui->notation_voiced, {TClefTypeNS::ctTreble, TClefTypeNS::ctBass});
    ui->notation_voiced->measureMarginTop = 0;
    ui->notation_voiced->measureMarginBottom = 0;
    ui->notation_voiced->Relayout();
}

// Fills every widget from the chord under the guard, so that no handler scrapes a mixture of old
// and new. The guard inside showVoicing puts back the value it found, so updating stays true until
// this method ends. A null chord leaves the form as it is.
void TfrmEditorChords::showChord(const QSharedPointer<TChord> &chord)
{
    if (!chord)
        return;
    QScopedValueRollback guard(updating, true);
    const QList<QLineEdit *> names{ui->leChordName, ui->leChordNameClassical, ui->leChordNameJazz};
    for (int style = 0; style < names.size(); ++style)
        names.at(style)->setText(chord->nameInStyle(style));

    TLibraryEditorStaff::loadPart(ui->notation, 0, chord->notes);
    ui->notation->Relayout();

    ui->lwVoicings->clear();
    // Both staves are emptied first, so that a chord without voicings does not go on showing those
    // of the chord before.
    TLibraryEditorStaff::loadPart(ui->notation_voiced, 0, QString());
    TLibraryEditorStaff::loadPart(ui->notation_voiced, 1, QString());
    ui->notation_voiced->Relayout();
    for (const QSharedPointer<TChordVoicing> &voicing : std::as_const(chord->voicings)) {
        auto *item = new QListWidgetItem(voicing->name, ui->lwVoicings);
        item->setData(Qt::UserRole, voicing->voicingNum);
    }
    if (!chord->voicings.isEmpty()) {
        // The row change is ignored by the guarded handler, so the first voicing has to be shown
        // explicitly.
        ui->lwVoicings->setCurrentRow(0);
        showVoicing(chord->voicings.constFirst());
    }

    for (int slot = 0; slot < SymbolSlots; ++slot) {
        const QSharedPointer<TChordSymbol> symbol = slot < chord->symbols.size() ? chord->symbols.at(slot)
                                                                                 : QSharedPointer<TChordSymbol>();
        symbolFrames.at(slot)->setChord(symbol ? symbol->symbol : QString());
        symbolFrames.at(slot)->setValue(symbol ? symbol->symbolNum : 0);
        symbolEdits.at(slot)->setText(symbol ? symbol->symbol : QString());
        symbolEdits.at(slot)->setEnabled(chord->editable);
    }

    ui->jazzUIGroup->setCurrentValueOrFirst(chord->jazzUiGroup);
    ui->jazzUIGroup->setEnabled(chord->editable);
    ui->majorContexts->showChordContexts(chord);
    ui->minorContexts->showChordContexts(chord);
    // Only this name is locked for a supplied chord; the classical and jazz names stay open, in
    // step with suppliedContent, which holds the source of chord.name but neither of those two.
    ui->leChordName->setEnabled(chord->editable);
    ui->majorContexts->setEnabled(chord->editable);
    ui->minorContexts->setEnabled(chord->editable);
    ui->notation->setEnabled(chord->editable);
    ui->notation->MouseModeSet(chord->editable ? TNotationMouseModeNS::EditingChords : TNotationMouseModeNS::Nothing,
                               true);
    ui->notation->PromptDurationSet(WholeNoteCode, 0, false);
    ui->notation_voiced->PromptDurationSet(WholeNoteCode, 0, false);
}

// Only the staves are locked for a supplied voicing, by disabling them and taking away the editing
// mouse mode. Its name and enabled box stay usable, as scrapeVoicing takes both over for any
// voicing.
void TfrmEditorChords::showVoicing(const QSharedPointer<TChordVoicing> &voicing)
{
    if (!voicing)
        return;
    QScopedValueRollback guard(updating, true);
    TLibraryEditorStaff::loadPart(ui->notation_voiced, 0, voicing->trebleNotes);
    TLibraryEditorStaff::loadPart(ui->notation_voiced, 1, voicing->bassNotes);
    ui->notation_voiced->Relayout();
    ui->notation_voiced->setEnabled(voicing->editable);
    ui->notation_voiced->MouseModeSet(
        voicing->editable ? TNotationMouseModeNS::EditingChords : TNotationMouseModeNS::Nothing, true);
    ui->leVoicingName->setText(voicing->name);
    ui->cbVoicingEnabled->setChecked(voicing->enabled);
}

// Compares each supplied chord with the content recorded when the form opened. The first one
// deleted or altered sets an error that names it and ends the search.
bool TfrmEditorChords::suppliedRecordsKept(TTaskResult &result) const
{
    for (const TSuppliedRecord &kept : mSupplied) {
        const QSharedPointer<TChord> chord = library()->chords.findChord(kept.number);
        // Unlike the other library editors, a supplied chord gone from the list passes: the
        // write touches only the chords in the list, so its rows stay as they are.
        if (!chord)
            continue;
        // Tested before the content, so that a deleted chord gets the message about deletion and
        // not the longer one about what may change.
        if (chord->deletedFlag()) {
            result.setError(tr("You may not delete the chord '%1'.").arg(chord->nameInStyle(0)),
                            TErrorTypeNS::etUnauthorized);
            return false;
        }
        if (suppliedContent(*chord) != kept.content) {
            result.setError(tr("The supplied chord '%1' keeps its notes, symbols, contexts and voicings; only its "
                               "classical and jazz names and its voicings' names and enabled states may change.")
                                .arg(chord->nameInStyle(0)),
                            TErrorTypeNS::etUnauthorized);
            return false;
        }
    }
    return true;
}
