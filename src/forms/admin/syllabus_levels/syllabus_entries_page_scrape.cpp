/*
 * Moves edits from the page's controls into the current level, checks the level and writes
 * modified levels to the database, and decides who may do so. scrapeLevel copies over only the
 * values that differ and marks what it changed, then tests the level's own rules, duplicate names
 * and finally its content by loading it into a drill. saveLevels writes later, if the syllabus
 * reports modified levels. The drill is shared with the level editor through checkDrill, and
 * makeCheckDrill replaces it on each call. The rights tests here also guard the commands elsewhere
 * on the page.
 */
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"

#include "forms/admin/syllabus_levels/syllabus_entries_page_p.h"

#include "ui_syllabus_entries_page.h"

#include "application/session/app_session.h"
#include "content/topics/generic_drill.h"
#include "content/users/user.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "topics/drill/drill.h"

#include <QtCore/QTimer>

namespace {

// A short delay in milliseconds before other parts of the program are told about saved levels.
constexpr int AnnounceDelayMs = 10;

} // namespace

// The syllabus must be editable and not locked, and the user needs teacher access. Without a
// session the answer is no, so a true result also tells callers that session() is not null.
bool TSyllabusEntriesPage::canEditLevelsOf(const TSyllabus &target) const
{
    TAppSession *app = session();
    return target.editable && !target.isLocked() && app && app->userHasAccess(TUserAccessLevel::Teacher);
}

bool TSyllabusEntriesPage::canEditLevels() const
{
    return syllabus && canEditLevelsOf(*syllabus);
}

// Lists the syllabuses a level may be copied to: those the filter lets through, without the
// current one and without those whose levels the user may not edit. An empty list is returned when
// there is no session or syllabus list.
TIntTextList TSyllabusEntriesPage::copyDestinations() const
{
    TAppSession *app = session();
    const QSharedPointer<TSyllabusList> syllabi = app ? app->syllabi() : nullptr;
    TIntTextList allowed;
    if (!syllabi)
        return allowed;
    TSyllabusList::Filter filter;
    filter.contentType = kctClient;
    filter.excludeAdminHidden = true;
    filter.excludeDeprecated = true;
    const TIntTextList offered = syllabi->getValuesAllowed(filter);
    for (const TIntText &choice : offered) {
        const TSyllabusPtr target = syllabi->findSyllabus(choice.value);
        if (target && (!syllabus || target->syllabusNum != syllabus->syllabusNum) && canEditLevelsOf(*target))
            allowed.append(choice);
    }
    return allowed;
}

// Replaces checkDrill with a new drill for the topic, set up with the user, database, class and
// syllabus. On false, checkDrill is null and the caller must deal with that: the editor command
// gives up, while scrapeLevel uses a generic drill.
bool TSyllabusEntriesPage::makeCheckDrill(int topicNum)
{
    TAppSession *app = session();
    const QSharedPointer<TTopicManager> topics = app ? app->topicManager() : nullptr;
    // A level editor that is being closed may still hold the old drill.
    if (checkDrill)
        checkDrill->deleteLater();
    checkDrill = topics ? topics->createTopicDrill(topicNum, this) : nullptr;
    if (!checkDrill)
        return false;
    // The drill gets its own copy of the user, so whatever it does to that object does not reach
    // the session's user.
    checkDrill->setUser(app->currentUser() ? QSharedPointer<TUser>::create(*app->currentUser()) : nullptr);
    checkDrill->database = app->database();
    checkDrill->databaseVersion = app->dbVersion();
    checkDrill->setClassTopic(app->currentClass());
    checkDrill->setSyllabus(syllabus);
    return true;
}

// Returns false only when a check fails and the user has been warned. By then the edits are
// already in the level and marked as modified; the result tells the caller not to go on.
bool TSyllabusEntriesPage::scrapeLevel()
{
    qCDebug(lcSyllabusEntriesPage) << "scrapeLevel: levelRow" << levelRow << "showingLevel" << showingLevel
                                   << "scrapingForEdit" << scrapingForEdit;
    // Having nothing to collect counts as success: no level, a level that is just being shown, or
    // one the user may not edit. The showingLevel test keeps half-filled controls from being read
    // as edits.
    const TLevelPtr level = currentLevel();
    if (!syllabus || !topicLevels || levelRow < 0 || showingLevel || !canEditLevels() || !level)
        return true;
    const QString name = ui->edtLevelName->text().trimmed();
    if (name != level->name.text()) {
        level->name.setText(name);
        level->setModified();
    }
    if (ui->cbLevelTestOnly->isChecked() != level->testOnly) {
        level->testOnly = ui->cbLevelTestOnly->isChecked();
        level->setModified();
    }
    // A description is stored only when the teacher changed what was shown.
    const QString description = ui->levelMemo->toPlainText();
    if (description != shownDescriptionText && description != level->description.text()) {
        level->description.setText(description);
        level->setModified();
        shownDescriptionText = description;
    }
    if (ui->useContentPercentage->value() != level->useContentPercentage) {
        level->useContentPercentage = ui->useContentPercentage->value();
        level->setModified();
    }
    if (ui->choproAssessInversions->isChecked() != level->options.choproAssessInversions) {
        level->options.choproAssessInversions = ui->choproAssessInversions->isChecked();
        // Options have a modified flag of their own, separate from the level's setModified.
        level->options.modified = true;
    }
    const int stored = level->figuredChordsSelectionType;
    int updated = stored;
    const std::pair<TComboBox *, int> fields[] = {{ui->comboFiguredChords, 0},
                                                 {ui->figuredStartingKey, StartingKeyShift},
                                                 {ui->figuredModulations, ModulationsShift},
                                                 {ui->figuredDirectAllowed, DirectShift},
                                                 {ui->figuredPivotAllowed, PivotShift}};
    for (const auto &[combo, shift] : fields) {
        // Cuts the combo's value to the four bits its field can hold, 0 to 15, so it cannot spill
        // into the next field.
        const int value = combo->currentValue(0) & FieldMask;
        // Clears the field and puts in the new value. With 0x21 stored and 3 chosen as starting
        // key (shift 4), 0x21 without 0xF0 is 0x01, and adding 0x30 gives 0x31. When no field
        // differs, the stored value is kept as it is, including bits from 20 up.
        if (((updated >> shift) & FieldMask) != value)
            updated = ((updated & ~(FieldMask << shift)) | (value << shift)) & LowFieldsMask;
    }
    if (updated != stored) {
        level->figuredChordsSelectionType = updated;
        level->setModified();
    }

    TAppSession *app = session();
    // The checks run from cheap to costly, and each one runs only if no error has been found so
    // far. Only the first problem is reported.
    QString error = level->check();
    if (error.isEmpty() && topicLevels->duplicateNameIndex(levelRow) >= 0)
        error = tr("You cannot have two levels with the same name in the same topic of a syllabus.");
    // When the level is about to be edited, its name and settings must be valid but its content
    // may still be incomplete, so the drill check is skipped.
    if (error.isEmpty() && scrapingForEdit)
        return true;
    if (error.isEmpty()) {
        if (!makeCheckDrill(level->topicNum)) {
            // Without a drill for the topic, a generic one does the content check. It is set up
            // here in the same way, but with null checks, because makeCheckDrill may have failed
            // before setting anything.
            checkDrill = new TGenericDrill(nullptr, this);
            checkDrill->setUser(app && app->currentUser() ? QSharedPointer<TUser>::create(*app->currentUser()) : nullptr);
            checkDrill->database = app ? app->database() : QSqlDatabase();
            checkDrill->databaseVersion = app ? app->dbVersion() : 0;
            checkDrill->setClassTopic(app ? app->currentClass() : nullptr);
            checkDrill->setSyllabus(syllabus);
        }
        TTaskResult result;
        // Loading the level into the drill is the content check itself: if the drill cannot load
        // it, the level is reported as faulty.
        if (!checkDrill->loadLevel(result, app ? app->database() : QSqlDatabase(), level)) {
            const QSharedPointer<TTopicManager> topics = app ? app->topicManager() : nullptr;
            const QString heading = QStringLiteral("%1 - %2 - %3")
                                        .arg(syllabus->name.text(), topics ? topics->topicName(level->topicNum) : QString(),
                                             level->name.text());
            TTopicLevel *drillLevel = checkDrill->currentLevel();
            // The drills report a school level's missing content as user content.
            const bool missingContent = result.errorType() == TErrorTypeNS::etInvalidContent
                || result.errorType() == TErrorTypeNS::etInvalidUserContent;
            // Names the level inside the drill that lacks content, if there is one. Other failures
            // show the full message of the result instead.
            if (missingContent && drillLevel)
                error = tr("The level does not contain enough content and needs to be edited or have questions added.")
                    + QStringLiteral("\n\n") + heading + QStringLiteral("\n\n\"") + drillLevel->levelName
                    + QStringLiteral("\"");
            else
                error = tr("Unable to check the level content.") + QStringLiteral("\n\n") + heading
                    + QStringLiteral("\n\n") + result.fullMessage();
        }
    }
    if (!error.isEmpty()) {
        warning(error);
        // Puts the user back in the level's name field after the warning, whichever check failed.
        ui->edtLevelName->setFocus();
        return false;
    }
    return true;
}

// Writes the modified levels of the whole syllabus, not just the current one, in one transaction.
// With no syllabus or nothing modified it returns true without a write.
bool TSyllabusEntriesPage::saveLevels()
{
    if (!syllabus || !syllabus->levelsModified())
        return true;
    TAppSession *app = session();
    // Rights are tested only once there is something to write, so a read-only syllabus without
    // changes does not cause an error message.
    if (!canEditLevels() || !app) {
        TTaskResult refused(tr("You may not change the levels of this syllabus."), TErrorTypeNS::etGeneralError);
        errorResult(tr("We couldn't save level details."), refused);
        return false;
    }
    TTaskResult result;
    TSqlTransaction transaction(app->database());
    TSqlQuery query(app->database());
    if (!syllabus->writeLevels(result, query)) {
        errorResult(tr("We couldn't save level details."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit level details."), result);
        return false;
    }
    // The signal is sent from the event loop and not from inside this call, so its receivers do
    // not run while the caller is still working with the levels. With app as context, the timer
    // does nothing if app is destroyed first.
    QTimer::singleShot(AnnounceDelayMs, app, [app] { Q_EMIT app->syllabiReloaded(); });
    return true;
}
