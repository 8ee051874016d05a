/*
 * Carries out the level commands of a syllabus page: inserting, deleting, moving, copying, editing
 * and previewing levels, and opening the topic and content editors. Commands that change levels
 * check editing rights, and most of them first call saveBeforeChange and stop if it returns false.
 * Moves and copies run in a database transaction, and the level lists in memory follow only after
 * the commit, so a failed command leaves them as they were. Insertion and deletion instead change
 * the list in memory first. Commands that open an editor hand the form to the window by signal and
 * pick up again in a slot when the form finishes.
 */
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"

#include "forms/admin/syllabus_levels/admin_copy_level_syllabus_form.h"
#include "forms/admin/syllabus_levels/syllabus_entries_page_p.h"

#include "ui_syllabus_entries_page.h"

#include "application/session/app_session.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/pages/frm_admin_topic.h"
#include "forms/level_edit/level_edit_form.h"
#include "topics/drill/drill.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDebug>

namespace {

// TopicsFormId is given to the topic form's constructor; the other numbers go out through the
// showAdmin signal, so they must match what its receiver expects.
constexpr int TopicsFormId = 38;
constexpr int RunLevelFormId = 83;
constexpr int RunSelectFormId = 85;
constexpr int ChordsEditorId = 51;
constexpr int ConceptsEditorId = 52;
constexpr int ScalesEditorId = 50;
constexpr int TermsEditorId = 54;

} // namespace

// Builds the new level in memory and marks it inserted; this handler itself writes no level row.
// The rights check also guarantees that syllabus is not null for the code below.
void TSyllabusEntriesPage::on_btnInsertLevel_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnInsertLevel_clicked";
    TAppSession *app = session();
    if (!canEditLevels() || !app || !saveBeforeChange())
        return;
    TTaskResult result;
    // The key is fetched before any level object exists, so a failure here leaves the list
    // untouched. Zero and negative numbers count as failure.
    const int number = TLevel::getNewKey(result, app->database());
    if (number <= 0) {
        errorResult(tr("Unable to get new level number."), result);
        return;
    }
    // With no row selected the topic number becomes 0, which the lookup below refuses.
    const int topicNum = ui->topicList->currentRow() < 0 ? 0 : ui->topicList->currentValue(0);
    const QSharedPointer<TTopicManager> topics = app->topicManager();
    // The topic's level list is looked up only when the page holds none yet. If it is still null
    // afterwards, the insertion ends without a message.
    if (!topicLevels && topics && topicNum > 0)
        topicLevels = syllabus->topicLevels(topicNum, *topics);
    if (!topicLevels)
        return;
    auto level = TLevelPtr::create();
    level->levelNum = number;
    // The new level goes last: if the highest sequence number is 3, it gets 4 and the name "Level
    // 4". The name uses the sequence number, not the database key.
    level->levelSeqNum = topicLevels->maxLevelSeq() + 1;
    level->name.setText(tr("Level %1").arg(level->levelSeqNum));
    level->topicNum = topicLevels->topicNum;
    level->syllabusNum = syllabus->syllabusNum;
    level->setInserted();
    const TRegisteredTopicPtr topic = topics ? topics->findRegisteredTopic(level->topicNum) : nullptr;
    // Levels of a custom topic start at 100 percent content; those of other topics, and of topics
    // that are not registered, start at 0.
    level->useContentPercentage = topic && topic->customTopic ? 100 : 0;
    topicLevels->levels.append(level);
    reloadLevelList(number);
    ui->edtLevelName->setFocus();
    ui->edtLevelName->selectAll();
}

// Asks for confirmation, removes the level in memory and then writes the result through
// saveLevels. Unlike the other changes it does not call saveBeforeChange first.
void TSyllabusEntriesPage::on_btnDeleteLevel_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "on_btnDeleteLevel_clicked: levelRow" << levelRow;
    const TLevelPtr level = currentLevel();
    if (!topicLevels || !level || !canEditLevels())
        return;
    if (!askYesNo(tr("Are you sure you wish to delete this level?\n\n%1\n\nIf you delete this level, all tests "
                     "entries, results, and settings using this level will be deleted!\n")
                      .arg(level->name.text())))
        return;
    // The level to show next must be worked out while the list widget still contains the one being
    // deleted.
    const int nextNum = ui->levelList->valueAfterRemoval(level->levelNum, 0);
    // The later levels move up a place in the same write as the deletion.
    topicLevels->deleteLevel(levelRow);
    if (saveLevels())
        reloadLevelList(nextNum);
}

// Swaps the current level with its neighbour, first in the database and then in memory. Both move
// buttons end up here and differ only in the direction.
void TSyllabusEntriesPage::moveLevel(bool up)
{
    const TLevelPtr level = currentLevel();
    if (!topicLevels || !level || !canEditLevels())
        return;
    // Checked before saving, so that a move past either end does nothing at all. With three
    // levels, row 0 cannot go up (neighbour -1) and row 2 cannot go down (neighbour 3).
    const int neighbour = up ? levelRow - 1 : levelRow + 1;
    if (neighbour < 0 || neighbour >= topicLevels->levels.size() || !saveBeforeChange())
        return;
    // No null check is needed, because canEditLevels is true only when there is a session.
    TAppSession *app = session();
    // Saving may have changed the list, so the row is looked up again from the level itself and
    // the bounds are tested a second time. The swap below relies on this row, not on levelRow.
    const int row = topicLevels->levels.indexOf(level);
    if (row < 0 || (up ? row - 1 : row + 1) < 0 || (up ? row - 1 : row + 1) >= topicLevels->levels.size())
        return;
    TTaskResult result;
    // The move touches two levels, so it is done in one transaction. The error paths return
    // without committing.
    TSqlTransaction transaction(app->database());
    const bool moved = up ? TLevel::moveLevelUp(result, level->syllabusNum, level->topicNum, level->levelSeqNum,
                                                app->database())
                          : TLevel::moveLevelDown(result, level->syllabusNum, level->topicNum, level->levelSeqNum,
                                                  app->database());
    if (!moved) {
        errorResult(up ? tr("Unable to move level up.") : tr("Unable to move level down."), result);
        return;
    }
    if (!transaction.commit(result)) {
        errorResult(up ? tr("Unable to commit move level up.") : tr("Unable to commit move level down."), result);
        return;
    }
    const int other = up ? row - 1 : row + 1;
    const TLevelPtr swapped = topicLevels->levels.at(other);
    topicLevels->levels.swapItemsAt(row, other);
    // Repeats in memory what the database now holds. Moving up the level with sequence 3 past the
    // one with sequence 2 swaps the list items and then the numbers, so the list stays in sequence
    // order.
    std::swap(level->levelSeqNum, swapped->levelSeqNum);
    reloadLevelList(level->levelNum);
}

void TSyllabusEntriesPage::on_btnMoveUpLevel_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnMoveUpLevel_clicked";
    moveLevel(true);
}

void TSyllabusEntriesPage::on_btnMoveDownLevel_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnMoveDownLevel_clicked";
    moveLevel(false);
}

// Copies the current level to the end of the same topic. The database makes the copy, which is
// then read back as a new level object.
void TSyllabusEntriesPage::on_actionCopyLevel_triggered()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnCopyLevel_clicked";
    if (!topicLevels || !currentLevel() || !canEditLevels() || !saveBeforeChange())
        return;
    // Taken only after saveBeforeChange, so that the copy starts from whatever level is current
    // once saving is done, and tested again for the same reason.
    const TLevelPtr level = currentLevel();
    TAppSession *app = session();
    if (!level || !app)
        return;
    TTaskResult result;
    int newNum = 0;
    {
        // The inner block ends the transaction's lifetime before the copy is read back below.
        TSqlTransaction transaction(app->database());
        newNum = TLevel::copyLevel(result, level->levelNum, topicLevels->maxLevelSeq() + 1, app->database());
        if (newNum <= 0) {
            errorResult(tr("Unable to copy level."), result);
            return;
        }
        if (!transaction.commit(result)) {
            errorResult(tr("Unable to commit copy level."), result);
            return;
        }
    }
    // The copy joins the list only after it has been read in full. If the read fails, the copy is
    // already committed but the page does not show it.
    auto copy = TLevelPtr::create();
    if (!copy->readDB(result, app->database(), newNum, syllabus->isTranslatable())) {
        errorResult(tr("Unable to read copied level."), result);
        return;
    }
    copy->copyQuestionInfo(*level);
    topicLevels->levels.append(copy);
    reloadLevelList(newNum);
}

// Copies the current level into another syllabus chosen in a dialog. The current syllabus is only
// read, so it need not be editable; the rights check is made on the destination instead.
void TSyllabusEntriesPage::on_actionCopyToSyllabus_triggered()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnCopyToSyllabus_clicked";
    if (!syllabus || !topicLevels || !currentLevel() || !saveBeforeChange())
        return;
    const TLevelPtr level = currentLevel();
    TAppSession *app = session();
    if (!level || !app)
        return;
    auto *form = new TAdminCopyLevelSyllabusForm(app, syllabus, topicLevels,
                                                 ui->topicList->textOfValue(topicLevels->topicNum), level->name.text(),
                                                 copyDestinations(), this);
    const int outcome = TScriptedAnswers::runDialog(
        {QStringLiteral("TAdminCopyLevelSyllabusForm"), form->windowTitle(), QString(), QString()},
        [form] { return form->exec(); });
    // The answers are taken out before deleteLater, since the form must not be used once it has
    // been scheduled for deletion.
    const QString newName = form->newLevelName();
    const int targetNum = form->toSyllabusNum();
    form->deleteLater();
    if (outcome != QDialog::Accepted)
        return;
    const QSharedPointer<TSyllabusList> syllabi = app->syllabi();
    // The form returns only a number, so the destination is looked up again and may turn out not
    // to exist.
    const TSyllabusPtr target = syllabi ? syllabi->findSyllabus(targetNum) : nullptr;
    if (!target) {
        error(tr("Unable to find to-syllabus %1.").arg(targetNum));
        return;
    }
    // The destination is changed: it must be one whose levels the session may edit.
    if (!canEditLevelsOf(*target) || target->syllabusNum == syllabus->syllabusNum) {
        // No database call has failed at this point, so the result that errorResult displays is
        // made by hand.
        TTaskResult refused(tr("You may not change the levels of this syllabus."), TErrorTypeNS::etGeneralError);
        errorResult(tr("Unable to copy level to syllabus %1.").arg(target->name.text()), refused);
        return;
    }
    const QSharedPointer<TTopicManager> topics = app->topicManager();
    // The destination needs a level list for the same topic, because the copy's sequence number is
    // counted from that list and not from the current syllabus.
    const QSharedPointer<TSyllabusTopic> targetLevels =
        topics ? target->topicLevels(level->topicNum, *topics) : target->findTopic(level->topicNum);
    if (!targetLevels) {
        error(tr("Unable to find to-syllabus %1.").arg(targetNum));
        return;
    }
    TTaskResult result;
    int newNum = 0;
    {
        TSqlTransaction transaction(app->database());
        // The source sequence number plays no part: if the destination topic's highest is 5, the
        // copy becomes 6 there.
        newNum = TLevel::copyLevelToSyllabus(result, level->levelNum, targetLevels->maxLevelSeq() + 1, targetNum,
                                             newName, app->database());
        if (newNum <= 0) {
            errorResult(tr("Unable to copy level to syllabus %1.").arg(target->name.text()), result);
            return;
        }
        if (!transaction.commit(result)) {
            errorResult(tr("Unable to commit copy level to syllabus %1.").arg(target->name.text()), result);
            return;
        }
    }
    auto copy = TLevelPtr::create();
    if (!copy->readDB(result, app->database(), newNum, target->isTranslatable())) {
        errorResult(tr("Unable to read copied level."), result);
        return;
    }
    copy->copyQuestionInfo(*level);
    // Only the destination's list grows, so the level list on the page needs no reload.
    targetLevels->levels.append(copy);
    informationTitled(tr("Copy level to syllabus"),
                      tr("'%1' from syllabus '%2' successfully copied as '%3' to syllabus '%4'.")
                          .arg(level->name.text(), syllabus->name.text(), newName, target->name.text()));
}

// Opens the level editor on a drill that holds the topic's levels. Without editing rights the
// editor still opens, but for viewing only, after a warning.
void TSyllabusEntriesPage::on_actionEditLevel_triggered()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "actionEditLevel_triggered";
    if (!syllabus || !topicLevels || !currentLevel())
        return;
    if (!saveForEdit())
        return;
    TAppSession *app = session();
    const QSharedPointer<TTopicManager> topics = app ? app->topicManager() : nullptr;
    const TRegisteredTopicPtr topic = topics ? topics->findRegisteredTopic(topicLevels->topicNum) : nullptr;
    if (!topic) {
        warningTitled(tr("Edit Level"), tr("Topic has not been registered - cannot edit it."));
        return;
    }
    const bool editable = canEditLevels();
    if (!editable)
        warning(tr("This syllabus cannot be modified.  You are about to enter the level editing screen, and will be "
                   "able to view the contents of this level, but any changes that you make will NOT be saved."));
    // An editor left from an earlier call goes first, because makeCheckDrill below replaces the
    // drill it was given.
    if (levelEditForm) {
        levelEditForm->deleteLater();
        levelEditForm = nullptr;
    }
    if (!makeCheckDrill(topic->topicNum)) {
        warningTitled(tr("Edit Level"), tr("Drill has not been implemented."));
        return;
    }
    // The order matters: the drill gets its levels, reads their content from the database, and
    // only then can the current level be selected for the editor.
    checkDrill->setLevels(topicLevels->levels);
    TTaskResult result;
    if (!checkDrill->readTopicLevel(result, app->database())) {
        errorResultTitled(tr("Edit Level"), tr("Unable to read topic levels."), result);
        return;
    }
    checkDrill->selectLevel(currentLevel()->levelNum);
    levelEditForm = new TLevelEditForm(app, checkDrill, editable, formsHome());
    connect(levelEditForm, &TAdminForm::finished, this, &TSyllabusEntriesPage::levelsEditFinished);
    Q_EMIT showAdminForm(levelEditForm, true);
}

// Releases the editor and its drill together and clears both pointers, so the next edit starts
// afresh.
void TSyllabusEntriesPage::levelsEditFinished()
{
    // The window keeps the forms a page hands it; a new editor is made for each level.
    if (levelEditForm)
        levelEditForm->deleteLater();
    levelEditForm = nullptr;
    if (checkDrill) {
        checkDrill->deleteLater();
        checkDrill = nullptr;
    }
}

void TSyllabusEntriesPage::on_btnEditTopics_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnEditTopics_clicked";
    if (!syllabus || !saveBeforeChange())
        return;
    // The topic form is made once and then shown again. Returning here also keeps the finished
    // signal from being connected twice, which would reload the topics twice.
    if (topicsForm) {
        Q_EMIT showAdminForm(topicsForm, false);
        return;
    }
    topicsForm = new TfrmAdminTopic(TopicsFormId, appSession(), formsHome());
    connect(topicsForm, &TAdminForm::finished, this, &TSyllabusEntriesPage::topicEditFinish);
    Q_EMIT showAdminForm(topicsForm, true);
}

void TSyllabusEntriesPage::topicEditFinish()
{
    reloadTopics();
}

// Shows the current level in the form with the given number. Pending edits are saved first,
// because only the syllabus and level numbers are passed on, not the level object.
void TSyllabusEntriesPage::preview(int formId)
{
    if (!syllabus || !topicLevels || !currentLevel() || !saveBeforeChange())
        return;
    const TLevelPtr level = currentLevel();
    if (level)
        Q_EMIT showAdmin(formId, qulonglong(syllabus->syllabusNum), level->levelNum);
}

void TSyllabusEntriesPage::on_btnRunLevel_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnRunLevel_clicked";
    preview(RunLevelFormId);
}

void TSyllabusEntriesPage::on_btnRunSelect_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "btnRunSelect_clicked";
    preview(RunSelectFormId);
}

// The four content editors are not tied to a syllabus or level, so they are opened with 0 for both
// and nothing is saved first.
void TSyllabusEntriesPage::on_actionEditChords_triggered()
{
    Q_EMIT showAdmin(ChordsEditorId, 0, 0);
}

void TSyllabusEntriesPage::on_actionEditConcepts_triggered()
{
    Q_EMIT showAdmin(ConceptsEditorId, 0, 0);
}

void TSyllabusEntriesPage::on_actionEditScales_triggered()
{
    Q_EMIT showAdmin(ScalesEditorId, 0, 0);
}

void TSyllabusEntriesPage::on_actionEditTerms_triggered()
{
    Q_EMIT showAdmin(TermsEditorId, 0, 0);
}
