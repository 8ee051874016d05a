/*
 * Drives the topic list, the level list and the detail fields from three pieces of state:
 * syllabus, currentTopicNum and levelRow. Loading runs downwards from showSyllabus through
 * reloadTopics and reloadLevelList to showLevel. When the user selects something else, the slots
 * first call saveBeforeChange while that state still names the old level or topic, and put the old
 * selection back if the save fails. showingLevel marks the time when code, not the user, changes
 * the widgets; the handlers for list selection, name typing and the chord fields ignore signals
 * while it is set.
 */
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"

#include "forms/admin/syllabus_levels/syllabus_entries_page_p.h"

#include "ui_syllabus_entries_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/music/duration.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "database/sql/sql_schema.h"
#include "forms/admin/pages/frm_admin_topic.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "forms/level_edit/level_edit_form.h"
#include "notation/transpose/transpose_stored_options.h"
#include "topics/drill/drill.h"
#include "widget/forms/dpi_scale.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMenu>

#include <cmath>

Q_LOGGING_CATEGORY(lcSyllabusEntriesPage, "kd.admin.syllabus_entries_page")

namespace {

constexpr int ReturnDelayMs = 10;
constexpr int ProgressDelayMs = 100;
constexpr int AppNumWithConcepts = 2;

// Each text gets its position as its value, so the order of the texts is part of the stored data:
// in the display list "Hide" is 1 and "Enter" is 3. Reordering them would change what existing
// levels mean.
TIntTextList choices(const QStringList &texts)
{
    TIntTextList list;
    for (int value = 0; value < texts.size(); ++value)
        list.add(value, texts.at(value));
    return list;
}

} // namespace

TSyllabusEntriesPage::TSyllabusEntriesPage(int formId, TAdminSession *session, QWidget *parent)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::SyllabusEntriesPage>())
{
    // Set before setupUi, which connects the slots by name, so that filling the widgets below is
    // not taken for user input. It is cleared as the last step of the constructor.
    showingLevel = true;
    ui->setupUi(this);
    TAppSession *app = this->session();
    const QSqlDatabase database = app ? app->database() : QSqlDatabase();
    // The table is looked for only on an open database. Without it the transposition controls are
    // hidden altogether, not just disabled.
    const bool hasOptions = database.isOpen() && TSqlSchema::hasTable(database, QStringLiteral("G_LEVEL_OPTIONS"));
    ui->labelTransposition->setVisible(hasOptions);
    ui->transpositionsCount->setVisible(hasOptions);
    ui->btnTranspositions->setVisible(hasOptions);
    // The height limit from the form design is scaled to the screen: with a factor of 1.5, a limit
    // of 100 becomes 150.
    ui->levelMemo->setMaximumHeight(int(std::lround(ui->levelMemo->maximumHeight() * dpiScaleForWidget(this))));

    auto *editMenu = new QMenu(this);
    editMenu->addAction(ui->actionEditLevel);
    editMenu->addAction(ui->actionEditLibraryQuestions);
    ui->btnEditLevel->setMenu(editMenu);
    auto *copyMenu = new QMenu(this);
    copyMenu->addAction(ui->actionCopyLevel);
    copyMenu->addAction(ui->actionCopyToSyllabus);
    ui->btnCopyLevel->setMenu(copyMenu);
    auto *topicsMenu = new QMenu(this);
    topicsMenu->setProperty("style", QStringLiteral("checkable"));
    const bool concepts = TProgramSettings::instance()->appNum() == AppNumWithConcepts;
    topicsMenu->addAction(ui->actionEditChords);
    if (concepts)
        topicsMenu->addAction(ui->actionEditConcepts);
    topicsMenu->addAction(ui->actionEditScales);
    if (concepts)
        topicsMenu->addAction(ui->actionEditTerms);
    topicsMenu->addSeparator();
    topicsMenu->addAction(ui->actionFilterTopics);
    ui->btnMiscTopics->setMenu(topicsMenu);

    // The limit comes from the database, so a name that can be typed also fits where it is stored.
    // Without an open database the limit of the form design stays.
    if (database.isOpen())
        ui->edtLevelName->setMaxLength(TLevel::nameMaxLength(database));
    ui->comboFiguredChords->setValueList(choices({tr("All chords"), tr("Required chords per question"),
                                                  tr("Question settings"), tr("Required chords for level"),
                                                  tr("Custom")}));
    const QStringList display{tr("Question setting"), tr("Hide"), tr("Show"), tr("Enter")};
    ui->figuredStartingKey->setValueList(choices(display));
    ui->figuredModulations->setValueList(choices(display));
    const QStringList allowed{tr("Question setting"), tr("Not allowed, if possible"), tr("Allowed")};
    ui->figuredDirectAllowed->setValueList(choices(allowed));
    ui->figuredPivotAllowed->setValueList(choices(allowed));
    for (TComboBox *combo : {ui->figuredStartingKey, ui->figuredModulations, ui->figuredDirectAllowed,
                             ui->figuredPivotAllowed}) {
        // These four combo boxes share one integer of the level; the shift says which bits belong
        // to which box. showLevel reads the fields back with the same shifts, so both places have
        // to change together.
        const int shift = combo == ui->figuredStartingKey ? StartingKeyShift
            : combo == ui->figuredModulations             ? ModulationsShift
            : combo == ui->figuredDirectAllowed           ? DirectShift
                                                          : PivotShift;
        // A choice by the user goes straight into the level record. While showLevel sets the boxes
        // the write is skipped; otherwise just displaying a level could mark it modified.
        connect(combo, &TComboBox::currentIndexChangedInt, this, [this, combo, shift] {
            if (!showingLevel)
                setChordField(shift, combo->currentValue(0));
        });
    }
    if (app)
        connect(app, &TAppSession::topicsReloaded, this, &TSyllabusEntriesPage::reloadTopics);
    showingLevel = false;
}

TSyllabusEntriesPage::~TSyllabusEntriesPage()
{
    // The child widgets are destroyed by the base class, after ui and the other members are gone.
    // A signal sent during that time would reach slots that use them, so the connections to the
    // page are cut first.
    for (QObject *object : findChildren<QObject *>())
        object->disconnect(this);
    // The forms the page opened have no parent (they show as windows of their own): they
    // go with it.
    delete levelEditForm;
    delete topicsForm;
    delete selectQuestionsForm;
    // The drill is held by a plain pointer and belongs to the page. The forms above are held by
    // QPointer, so one that has already been destroyed reads as null and its delete does nothing.
    delete checkDrill;
}

TAppSession *TSyllabusEntriesPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

QWidget *TSyllabusEntriesPage::formsHome() const
{
    TAppSession *app = session();
    return app ? app->formParent() : nullptr;
}

void TSyllabusEntriesPage::setSyllabusPage(QObject *owner, std::function<bool()> scrapeAndSave)
{
    syllabusPage = owner;
    syllabusPageSave = std::move(scrapeAndSave);
}

void TSyllabusEntriesPage::refreshPage()
{
    // The earlier value is put back instead of false, so a refresh that happens while a level is
    // being shown does not lift the guard too early.
    const bool guard = showingLevel;
    showingLevel = true;
    ui->retranslateUi(this);
    showingLevel = guard;
}

bool TSyllabusEntriesPage::scrapePage()
{
    // The fields go into the record before the levels are written, and a refused scrape stops the
    // save.
    return scrapeLevel() && saveLevels();
}

bool TSyllabusEntriesPage::saveBeforeChange()
{
    scrapingForEdit = false;
    // syllabusPage is a QPointer, so once the owner is destroyed it reads as null and the stored
    // function is no longer called; the page then saves by itself.
    if (syllabusPage && syllabusPageSave)
        return syllabusPageSave();
    return scrapePage();
}

bool TSyllabusEntriesPage::saveForEdit()
{
    // The flag covers this one save and is dropped whatever the outcome, so that the next ordinary
    // save checks the content again.
    scrapingForEdit = true;
    const bool saved = syllabusPage && syllabusPageSave ? syllabusPageSave() : scrapePage();
    scrapingForEdit = false;
    return saved;
}

TLevelPtr TSyllabusEntriesPage::currentLevel() const
{
    // levelRow is -1 when nothing is shown and can lag behind a list that got shorter, so both
    // ends are checked before the access.
    if (!topicLevels || levelRow < 0 || levelRow >= topicLevels->levels.size())
        return nullptr;
    return topicLevels->levels.at(levelRow);
}

void TSyllabusEntriesPage::showSyllabus(int syllabusNum)
{
    TAppSession *app = session();
    ui->btnEditTopics->setEnabled(app && app->userHasAccess(TUserAccessLevel::Teacher));
    const QSharedPointer<TSyllabusList> syllabi = app ? app->syllabi() : nullptr;
    syllabus = syllabi ? syllabi->findSyllabus(syllabusNum) : nullptr;
    if (syllabus)
        setCopyright(syllabus->copyrightMessage.text());
    reloadTopics();
}

void TSyllabusEntriesPage::reloadTopics()
{
    qCDebug(lcSyllabusEntriesPage) << "reloadTopics: filtering" << ui->actionFilterTopics->isChecked();
    TAppSession *app = session();
    const QSharedPointer<TTopicManager> topics = app ? app->topicManager() : nullptr;
    if (!syllabus || !topics) {
        // Clearing the list would otherwise run the selection slot, which would try to save. The
        // topic number and the levels are reset by the common code below.
        const QSignalBlocker blocker(ui->topicList);
        ui->topicList->clear();
    } else {
        // An empty list means no filter. So when the filter is on but topicNums returns nothing,
        // all topics are listed and the user can still pick one to add a level to.
        const QList<int> withLevels = ui->actionFilterTopics->isChecked() ? syllabus->topicNums({}) : QList<int>();
        const int appNum = TProgramSettings::instance()->appNum();
        const bool prefix = appNum != 1 && appNum != 2;
        const TIntTextList list = withLevels.isEmpty() ? topics->allTopics().values(prefix)
                                                       : topics->allTopics().valuesOf(withLevels, prefix);
        const QSignalBlocker blocker(ui->topicList);
        // The topic shown before stays selected if it is still in the list; otherwise the first
        // one is taken. Signals are blocked, so the state is brought up to date by hand
        // afterwards.
        ui->topicList->setValueList(list, currentTopicNum);
        if (ui->topicList->currentRow() < 0 && ui->topicList->count() > 0)
            ui->topicList->setCurrentRow(0);
    }
    currentTopicNum = ui->topicList->currentRow() < 0 ? 0 : ui->topicList->currentValue(0);
    reloadLevelList(0);
}

// Refills the level list for the current topic and selects levelNum, or with 0 the level that was
// selected before. It does not save, so callers that may hold unsaved input have to save first.
void TSyllabusEntriesPage::reloadLevelList(int levelNum)
{
    qCDebug(lcSyllabusEntriesPage) << "reloadLevelList: showingLevel" << showingLevel;
    const int previousNum = ui->levelList->currentRow() < 0 ? 0 : ui->levelList->currentValue(0);
    // The old row must not be used with the new list. Until showLevel sets it again, currentLevel
    // returns null.
    levelRow = -1;
    showingLevel = true;
    TAppSession *app = session();
    const QSharedPointer<TTopicManager> topics = app ? app->topicManager() : nullptr;
    TIntTextList list;
    if (syllabus && currentTopicNum > 0 && topics) {
        topicLevels = syllabus->topicLevels(currentTopicNum, *topics);
        if (topicLevels)
            list = TSyllabusTopic::values(topicLevels->levels);
    } else {
        topicLevels = nullptr;
    }
    int row = -1;
    {
        const QSignalBlocker blocker(ui->levelList);
        ui->levelList->setValueList(list, levelNum > 0 ? levelNum : previousNum);
        const int wanted = ui->levelList->rowOfValue(levelNum > 0 ? levelNum : previousNum);
        // For levels 11, 12 and 13 with 12 selected before, a levelNum of 0 gives row 1. If 12 is
        // gone the first row is taken, and an empty list gives -1.
        row = list.isEmpty() ? -1 : (wanted < 0 ? 0 : wanted);
        if (row != ui->levelList->currentRow())
            ui->levelList->setCurrentRow(row);
    }
    showingLevel = false;
    if (row >= 0)
        ui->levelList->scrollToItem(ui->levelList->item(row));
    // The selection was made with signals blocked, so the details have to be loaded explicitly.
    // This also clears them when the list is empty.
    showLevel();
}

QString TSyllabusEntriesPage::shownDescription(const TLevel &level) const
{
    const int appNum = TProgramSettings::instance()->appNum();
    // While the level can be edited its tags are shown as stored, so that saving it keeps
    // them; expanded they are only read.
    if (syllabus && (appNum == 1 || appNum == 2) && !(canEditLevels() && levelRow >= 0))
        return TDuration::expandTags(level.description.text(), syllabus->drillOptions.isRhythmUS() ? 1 : 0);
    return level.description.text();
}

void TSyllabusEntriesPage::showLevel()
{
    // Has to come first: currentLevel, shownDescription and the enabling below all depend on
    // levelRow.
    levelRow = ui->levelList->currentRow();
    showingLevel = true;
    qCDebug(lcSyllabusEntriesPage) << "showLevel: row" << levelRow << "showingLevel" << showingLevel;
    TLevelPtr level = currentLevel();
    if (!level) {
        // A row past the end of the levels becomes -1; with three levels, row 3 does. The fields
        // are then filled from a blank level that belongs to no list, so nothing here needs a null
        // check.
        levelRow = topicLevels && levelRow < topicLevels->levels.size() ? levelRow : -1;
        level = TLevelPtr::create();
    }
    // The exact text put in the memo is kept for a later comparison with what the memo holds,
    // since expanded tags alone are not an edit.
    shownDescriptionText = shownDescription(*level);
    ui->edtLevelName->setText(level->name.text());
    ui->levelMemo->setPlainText(shownDescriptionText);
    ui->cbLevelTestOnly->setChecked(level->testOnly);
    ui->useContentPercentage->setValue(level->useContentPercentage);

    const bool editable = canEditLevels();
    const bool levelEditable = editable && levelRow >= 0;
    const int rows = ui->levelList->count();
    // The enabled state of the name field is more than appearance: updateContentControls and the
    // chord button read it to tell editing from viewing, so it has to be set before they run.
    ui->edtLevelName->setEnabled(levelEditable);
    ui->cbLevelTestOnly->setEnabled(levelEditable);
    ui->useContentFrame->setEnabled(levelEditable);
    ui->levelMemo->setReadOnly(!levelEditable);
    ui->choproAssessInversions->setEnabled(levelEditable);
    ui->btnInsertLevel->setEnabled(editable);
    ui->btnDeleteLevel->setEnabled(levelEditable && rows > 0);
    ui->btnEditLevel->setEnabled(levelRow >= 0 && rows > 0);
    ui->btnRunLevel->setEnabled(levelRow >= 0 && rows > 0);
    ui->btnMoveUpLevel->setEnabled(levelEditable && rows > 0 && levelRow > 0);
    // The last row cannot move down: with three rows, row 2 fails the test 2 < 2.
    ui->btnMoveDownLevel->setEnabled(levelEditable && rows > 0 && levelRow < rows - 1);
    ui->actionCopyLevel->setEnabled(levelEditable && rows > 0);
    // Copying to another syllabus needs no right to edit this one, only a selected level and at
    // least one destination. A read-only level can therefore still offer the copy button.
    ui->actionCopyToSyllabus->setEnabled(rows > 0 && levelRow >= 0 && !copyDestinations().isEmpty());
    ui->btnCopyLevel->setEnabled(ui->actionCopyLevel->isEnabled() || ui->actionCopyToSyllabus->isEnabled());
    ui->actionEditLibraryQuestions->setText(levelEditable ? tr("Select library questions...")
                                                          : tr("View selected questions..."));
    ui->btnTranspositions->setText(levelEditable ? tr("Edit") : tr("View"));
    Transpose::StoredOptions stored;
    stored.transposeOriginal = level->options.transposeOriginal;
    stored.transposeList = level->options.transposeList;
    ui->transpositionsCount->setText(stored.toText());

    TAppSession *app = session();
    const QSharedPointer<TTopicManager> topics = app ? app->topicManager() : nullptr;
    if (topicLevels && topics) {
        const TRegisteredTopicPtr topic = topics->findRegisteredTopic(topicLevels->topicNum);
        // A topic that is not registered counts as not custom and keeps the level editor and the
        // percentage.
        const bool custom = topic && topic->customTopic;
        ui->actionEditLevel->setVisible(!custom);
        ui->useContentPercentage->setEnabled(!custom);
    }
    ui->comboFiguredChords->setCurrentValue(level->figuredChordsSelectionType & FieldMask);
    // These three members feed updateContentControls, so they are set before it is called;
    // otherwise it would judge this level by the values of the previous one.
    libraryQuestionCount = level->libraryQuestionCount;
    hasChordQuestions = level->hasHarmonyWritingQuestions;
    hasTranspositions = !level->options.transposeList.isEmpty();
    updateContentControls();
    // Each box gets its own bits, moved down and masked. If the mask were 15 and a shift 4, a
    // stored 0x31 would give 1 for the lowest field and 3 for the one at that shift.
    const int type = level->figuredChordsSelectionType;
    ui->figuredStartingKey->setCurrentValue((type >> StartingKeyShift) & FieldMask);
    ui->figuredModulations->setCurrentValue((type >> ModulationsShift) & FieldMask);
    ui->figuredDirectAllowed->setCurrentValue((type >> DirectShift) & FieldMask);
    ui->figuredPivotAllowed->setCurrentValue((type >> PivotShift) & FieldMask);
    ui->choproAssessInversions->setChecked(level->options.choproAssessInversions);
    showingLevel = false;
}

// Works from the widgets and the members showLevel has set, not from the level record, so it can
// also follow the percentage while the user changes it and before anything is saved.
void TSyllabusEntriesPage::updateContentControls()
{
    const int value = ui->useContentPercentage->value();
    QString suffix;
    if (libraryQuestionCount == 1)
        suffix = tr(" (1 question selected)");
    else if (libraryQuestionCount >= 2)
        suffix = tr(" (%1 questions selected)").arg(libraryQuestionCount);
    if (value == 0)
        ui->useContentValueLabel->setText(tr("Generated questions only"));
    else if (value == 100)
        ui->useContentValueLabel->setText(tr("Library questions only") + suffix);
    else
        ui->useContentValueLabel->setText(tr("%1% generated, %2% library").arg(100 - value).arg(value) + suffix);
    // A mixture enables both editors; at 100 there are no generated questions to set up and at 0
    // no library questions to choose.
    ui->actionEditLevel->setEnabled(value < 100);
    ui->actionEditLibraryQuestions->setEnabled(value > 0);
    const bool viewOnly = !ui->edtLevelName->isEnabled();
    ui->comboFiguredChords->setEnabled(hasChordQuestions && !viewOnly);
    if (!hasChordQuestions) {
        // Without chord questions the box falls back to its first entry. The signal is blocked
        // because the last line of this method refreshes the button anyway.
        const QSignalBlocker blocker(ui->comboFiguredChords);
        ui->comboFiguredChords->setCurrentValue(0);
    }
    for (QWidget *widget : {static_cast<QWidget *>(ui->figuredDirectAllowed), static_cast<QWidget *>(ui->figuredPivotAllowed),
                            static_cast<QWidget *>(ui->label_figuredDirectAllowed),
                            static_cast<QWidget *>(ui->label_figuredPivotAllowed)})
        widget->setEnabled(hasChordQuestions && !viewOnly);
    for (QWidget *widget : {static_cast<QWidget *>(ui->figuredStartingKey), static_cast<QWidget *>(ui->figuredModulations),
                            static_cast<QWidget *>(ui->label_figuredStartingKey),
                            static_cast<QWidget *>(ui->label_figuredModulations)})
        widget->setEnabled(!viewOnly);
    // Someone who may only view gets the button only when there are transpositions to look at; an
    // editor needs just a library question.
    ui->btnTranspositions->setEnabled(libraryQuestionCount > 0 && !(viewOnly && !hasTranspositions));
    on_comboFiguredChords_currentIndexChangedInt();
}

void TSyllabusEntriesPage::on_useContentPercentage_valueChanged()
{
    updateContentControls();
}

void TSyllabusEntriesPage::on_comboFiguredChords_currentIndexChangedInt()
{
    // 4 is the position of "Custom" in the list the constructor fills, the one choice that uses a
    // hand-picked set of chords.
    ui->btnFiguredChords->setEnabled(hasChordQuestions && ui->comboFiguredChords->currentValue(0) == 4);
    ui->btnFiguredChords->setText(ui->edtLevelName->isEnabled() ? tr("Select") : tr("View"));
}

void TSyllabusEntriesPage::setChordField(int shift, int value)
{
    const TLevelPtr level = currentLevel();
    if (!level || !canEditLevels())
        return;
    const int stored = level->figuredChordsSelectionType;
    // Clears the field's own bits, puts the new value there and drops what lies above the known
    // fields. If the mask were 15 and the shift 4, a stored 0x123 with value 3 would become 0x133
    // before the last mask.
    const int updated = ((stored & ~(FieldMask << shift)) | ((value & FieldMask) << shift)) & LowFieldsMask;
    // The level is marked modified only when the number really changes, so picking the same entry
    // again causes no save.
    if (updated != stored) {
        level->figuredChordsSelectionType = updated;
        level->setModified();
    }
}

void TSyllabusEntriesPage::on_edtLevelName_textEdited(const QString &text)
{
    if (showingLevel || levelRow < 0 || !ui->levelList->item(levelRow))
        return;
    // Only the list entry follows the typing; the name in the record is not touched here.
    ui->levelList->item(levelRow)->setText(text);
}

void TSyllabusEntriesPage::on_levelList_currentItemChanged(QListWidgetItem *, QListWidgetItem *previous)
{
    if (showingLevel)
        return;
    TAppSession *app = session();
    const TLongRunningTask task(app && app->isHttpDatabase(), this, tr("Loading levels"), true, ProgressDelayMs);
    const int previousRow = previous ? ui->levelList->row(previous) : -1;
    // The list has already moved on, but levelRow still names the level whose values are in the
    // fields. Only when that is the row being left is there something to save.
    if (previous && previousRow == levelRow) {
        // Taken before the save, so that the number is that of the level being left whatever the
        // save does to the lists.
        const TLevelPtr shown = currentLevel();
        if (saveBeforeChange()) {
            showLevel();
        } else {
            const int previousNum = shown ? shown->levelNum : 0;
            // The list widget is still in the middle of its own selection change, so going back
            // waits for the event loop. With the page as context, the timer does nothing once the
            // page is gone.
            QTimer::singleShot(ReturnDelayMs, this, [this, previousNum] { reloadLevelList(previousNum); });
        }
        return;
    }
    showLevel();
}

void TSyllabusEntriesPage::on_topicList_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (showingLevel || rbFilterRecurse)
        return;
    TAppSession *app = session();
    const TLongRunningTask task(app && app->isHttpDatabase(), this, tr("Loading levels"), true, ProgressDelayMs);
    // A save is due only when the topic being left is the one whose levels are shown. On failure
    // currentTopicNum keeps its value, so the page's state still matches the fields.
    if (previous && ui->topicList->itemValue(previous) == currentTopicNum && !saveBeforeChange()) {
        const int topicNum = currentTopicNum;
        QTimer::singleShot(ReturnDelayMs, this, [this, topicNum] {
            // With signals blocked, going back neither saves again nor reloads the levels, and the
            // refused input stays in the fields for correction.
            const QSignalBlocker blocker(ui->topicList);
            ui->topicList->setCurrentValueOrFirst(topicNum);
        });
        return;
    }
    currentTopicNum = current ? ui->topicList->itemValue(current) : 0;
    reloadLevelList(0);
}

void TSyllabusEntriesPage::on_actionFilterTopics_toggled(bool checked)
{
    qCDebug(lcSyllabusEntriesPage) << "on_actionFilterTopics_toggled: filtering" << checked << "rbFilterRecurse"
                                   << rbFilterRecurse;
    if (rbFilterRecurse)
        return;
    // Rebuilding the topic list replaces the shown level, so its values are saved first.
    if (!saveBeforeChange()) {
        // setChecked emits toggled again and re-enters this slot. If the user turns the filter on
        // and the save fails, the nested call with false returns at the test above instead of
        // trying another save.
        rbFilterRecurse = true;
        ui->actionFilterTopics->setChecked(!checked);
        rbFilterRecurse = false;
        return;
    }
    reloadTopics();
}
