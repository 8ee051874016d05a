/*
 * Manages the content attached to the current level: its library questions, its figured chords and
 * its transpositions. Questions and chords are read on demand and kept on the page together with
 * the number of the level they belong to, so a repeated request needs no new read and a change of
 * level is noticed. An edit runs in the order load, show, compare and store, and an unchanged
 * selection is not written. Questions and chords have their own transactions, and the kept copies
 * are replaced only after the commit. Storing new questions also discards the kept chords, because
 * the required chords are worked out from the questions.
 */
#include "forms/admin/syllabus_levels/syllabus_entries_page.h"

#include "forms/admin/syllabus_levels/syllabus_entries_page_p.h"

#include "ui_syllabus_entries_page.h"

#include "application/cloud/browser_content.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "forms/admin/pages/content_library_loader.h"
#include "forms/admin/pages/select_content_questions_form.h"
#include "forms/admin/transpose_options_list.h"
#include "notation/transpose/transpose_stored_options.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QDebug>

namespace {

// Library question types whose answers are chords, as the syllabus reader counts them.
bool isChordQuestion(const TContentQuestion &question)
{
    const int type = question.questionType;
    // Types 3 and 7 count only when their chord symbols are entered as figured; types 13, 14 and
    // 17 count whatever the entry type.
    return type == 13 || type == 14 || type == 17
        || ((type == 7 || type == 3) && question.enterChordSymbolType == TContentQuestion::EnterChordFigured);
}

} // namespace

// Makes levelQuestions hold the questions of the given level, reading them only if they belong to
// another one. The read goes into a local list, so a failure leaves the kept list and its level
// number matching each other.
bool TSyllabusEntriesPage::loadLevelQuestions(TTaskResult &result, int levelNum)
{
    if (levelNum == levelQuestionsLevelNum)
        return true;
    TAppSession *app = session();
    QList<int> questions;
    if (!app || !TTopicLevel::readContentQuestions(result, app->database(), levelNum, questions))
        return false;
    levelQuestions = questions;
    levelQuestionsLevelNum = levelNum;
    return true;
}

// Opens the question selection form for the current level. The choice is stored later, in
// selectQuestionsFinished, when the form reports that it is done.
void TSyllabusEntriesPage::on_actionEditLibraryQuestions_triggered()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "actionEditLibraryQuestions_triggered";
    if (!syllabus || !topicLevels || !currentLevel() || !saveForEdit())
        return;
    const TLevelPtr level = currentLevel();
    TAppSession *app = session();
    if (!level || level->levelNum == 0 || !app)
        return;
    TTaskResult result;
    // The library is loaded before the level's own question numbers, and a failure of either read
    // stops the command before the form is created.
    if (!loadContentLibrary(result, app->database(), app->dbVersion(), this)) {
        errorResult(tr("Unable to read library."), result);
        return;
    }
    if (!loadLevelQuestions(result, level->levelNum)) {
        errorResult(tr("Unable to read questions."), result);
        return;
    }
    // The form is created once and reused. isNew makes sure the finished signal is connected a
    // single time and tells the window whether the form is new to it.
    const bool isNew = !selectQuestionsForm;
    if (isNew)
        selectQuestionsForm = new TSelectContentQuestionsForm(app, formsHome());
    const bool editable = canEditLevels();
    // An editable level with no questions and 0 percent content is switched to 100 before
    // questions are chosen. scrapingForEdit makes scrapeLevel stop before its content check, which
    // a level still without questions could fail.
    if (editable && levelQuestions.isEmpty() && ui->useContentPercentage->value() == 0) {
        ui->useContentPercentage->setValue(100);
        scrapingForEdit = true;
        scrapeLevel();
        scrapingForEdit = false;
    }
    selectQuestionsForm->showQuestions(levelQuestions, !editable, TProgramSettings::instance()->appNum(), {}, false);
    if (isNew)
        connect(selectQuestionsForm, &TAdminForm::finished, this, &TSyllabusEntriesPage::selectQuestionsFinished);
    Q_EMIT showAdminForm(selectQuestionsForm, isNew);
}

// Runs when the form finishes, so the syllabus, level and rights are tested again instead of
// relying on what held when the form was opened.
void TSyllabusEntriesPage::selectQuestionsFinished()
{
    if (!syllabus || !topicLevels || !canEditLevels() || !currentLevel() || !selectQuestionsForm)
        return;
    storeLevelQuestions(selectQuestionsForm->selectedQuestions());
}

// Writes a new question selection for the current level and then updates the level's flags and
// counts. Returns true for an unchanged selection without touching the database.
bool TSyllabusEntriesPage::storeLevelQuestions(const QList<int> &selection)
{
    const TLevelPtr level = currentLevel();
    TAppSession *app = session();
    if (!level || level->levelNum == 0 || !app || !canEditLevels())
        return false;
    TTaskResult result;
    // The stored questions are needed both for the comparison and for their count, which is passed
    // to the write.
    if (!loadLevelQuestions(result, level->levelNum)) {
        errorResult(tr("Unable to read questions."), result);
        return false;
    }
    // List comparison takes order into account, so the same questions in a different order are
    // written again.
    if (selection == levelQuestions)
        return true;
    bool chords = false;
    bool desktopOnly = false;
    const QSet<int> &desktopTypes = TBrowserContent::instance().desktopOnlyLibraryQTypes();
    // One matching question is enough to set a flag. Both flags are worked out in locals first, so
    // that a failed write leaves the level's own flags alone.
    const QHash<int, TContentQuestionPtr> questions = TContentQuestionData::instance()->questionsByNumbers(selection);
    for (const TContentQuestionPtr &question : questions) {
        if (!question)
            continue;
        chords = chords || isChordQuestion(*question);
        desktopOnly = desktopOnly || desktopTypes.contains(question->questionType);
    }
    {
        TSqlTransaction transaction(app->database());
        TSqlQuery query(app->database());
        if (!TTopicLevel::writeContentQuestions(result, query, level->levelNum, levelQuestions.size(), selection)) {
            errorResult(tr("Unable to write questions."), result);
            return false;
        }
        if (!transaction.commit(result)) {
            errorResult(tr("Unable to commit questions."), result);
            return false;
        }
    }
    // Only what the database now holds reaches the level and the page.
    level->hasHarmonyWritingQuestions = chords;
    level->hasDesktopOnlyQuestions = desktopOnly;
    level->libraryQuestionCount = int(selection.size());
    levelQuestions = selection;
    libraryQuestionCount = level->libraryQuestionCount;
    hasChordQuestions = chords;
    // Zero matches no level that loadLevelChords accepts, so the next request reads the chords
    // again and works out the required ones from the new questions.
    figuredChordsLevelNum = 0;
    updateContentControls();
    return true;
}

// Shows the chord selection of the current level in a dialog and stores the choice if the level
// may be edited.
void TSyllabusEntriesPage::on_btnFiguredChords_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "on_btnFiguredChords_clicked";
    if (!syllabus || !topicLevels || !currentLevel() || !saveBeforeChange())
        return;
    const TLevelPtr level = currentLevel();
    TAppSession *app = session();
    if (!level || level->levelNum == 0 || !app)
        return;
    if (!loadLevelChords())
        return;
    const bool editable = canEditLevels();
    auto *select = new THarmonyChordSelect(nullptr);
    select->setAppSession(app);
    // The required chords are passed as pointers to the page's own sets, which loadLevelChords has
    // just brought up to date for this level.
    select->setChordSelection(figuredChordsMajor, figuredChordsMinor, !editable, 0, false,
                              syllabus->drillOptions.chordSymbolOptions(), &requiredChordsMajor, &requiredChordsMinor);
    auto *dialog = new TAdminFormKoldar(select, this,
                                        Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                            | Qt::WindowCloseButtonHint);
    dialog->setMinimumHeight(700);
    TScriptedAnswers::runDialog({QStringLiteral("THarmonyChordSelect"), dialog->windowTitle(), QString(), QString()},
                                [dialog] { return dialog->exec(); });
    // The dialog's outcome is not looked at: for an editable level the selection is read and
    // stored however the dialog was closed. An unchanged one is dropped in storeFiguredChords.
    if (editable) {
        QList<int> major;
        QList<int> minor;
        select->selectedChords(major, minor);
        qCDebug(lcSyllabusEntriesPage) << "selected major:" << major << ", minor:" << minor;
        storeFiguredChords(major, minor);
    }
    dialog->deleteLater();
}

// Fills the chosen and required chords for the current level, for the dialog to show. Level number
// 0 is refused, since 0 also marks that no chords are held.
bool TSyllabusEntriesPage::loadLevelChords()
{
    const TLevelPtr level = currentLevel();
    TAppSession *app = session();
    if (!level || level->levelNum == 0 || !app)
        return false;
    TTaskResult result;
    if (!loadLevelQuestions(result, level->levelNum)) {
        errorResult(tr("Unable to read questions."), result);
        return false;
    }
    // Tested after the questions are loaded, so levelQuestions belongs to this level even when the
    // chords need no new read.
    if (level->levelNum == figuredChordsLevelNum)
        return true;
    const TLongRunningTask task(true, this, tr("Fetching notation(s)"), true, 0);
    QSet<QUuid> blobs;
    int neededKb = 0;
    const QSet<int> wanted(levelQuestions.cbegin(), levelQuestions.cend());
    // The required chords are derived from the questions' content, so missing questions are
    // fetched before getFiguredChordsRequired runs.
    if (!TContentQuestionData::instance()->loadMissingQuestions(result, app->database(),
                                                                 *TContentFileData::instance(), wanted, false,
                                                                 blobs, neededKb)) {
        errorResult(tr("Unable to read library."), result);
        return false;
    }
    QList<int> major;
    QList<int> minor;
    if (!TTopicLevel::readFiguredChords(result, app->database(), level->levelNum, major, minor)) {
        errorResult(tr("Unable to read Roman numeral chords."), result);
        return false;
    }
    const QSharedPointer<const TChordSymbolMap> chordSymbols = app->chordSymbolTexts();
    QSet<int> requiredMajor;
    QSet<int> requiredMinor;
    if (!getFiguredChordsRequired(requiredMajor, requiredMinor, chordSymbols, levelQuestions, result, this)) {
        errorResult(tr("Unable to read required Roman numeral chords."), result);
        return false;
    }
    // Everything was read into locals and is taken over together, with the level number last. A
    // failure on the way leaves the earlier chords and their number in agreement.
    figuredChordsMajor = major;
    figuredChordsMinor = minor;
    requiredChordsMajor = requiredMajor;
    requiredChordsMinor = requiredMinor;
    figuredChordsLevelNum = level->levelNum;
    return true;
}

// Refuses to store unless the kept chords belong to the current level, because the comparison
// below would otherwise be made against another level's chords.
bool TSyllabusEntriesPage::storeFiguredChords(const QList<int> &major, const QList<int> &minor)
{
    const TLevelPtr level = currentLevel();
    TAppSession *app = session();
    if (!level || level->levelNum == 0 || !app || !canEditLevels() || figuredChordsLevelNum != level->levelNum)
        return false;
    if (major == figuredChordsMajor && minor == figuredChordsMinor)
        return true;
    TTaskResult result;
    TSqlTransaction transaction(app->database());
    TSqlQuery query(app->database());
    if (!TTopicLevel::writeFiguredChords(result, query, level->levelNum, major, minor)) {
        errorResult(tr("Unable to write Roman numeral chords."), result);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("Unable to commit Roman numeral chords."), result);
        return false;
    }
    // Held only once stored, so that a retry after a failure writes again.
    figuredChordsMajor = major;
    figuredChordsMinor = minor;
    return true;
}

// Edits the transposition choices on a separate copy, so the level is untouched when the editor
// returns false, when the level is read-only or when nothing has changed.
void TSyllabusEntriesPage::on_btnTranspositions_clicked()
{
    qDebug() << "";
    qCDebug(lcSyllabusEntriesPage) << "on_btnTranspositions_clicked";
    if (!syllabus || !topicLevels || !currentLevel() || !saveBeforeChange())
        return;
    const TLevelPtr level = currentLevel();
    if (!level)
        return;
    const bool editable = canEditLevels();
    Transpose::StoredOptions stored;
    stored.transposeOriginal = level->options.transposeOriginal;
    stored.transposeList = level->options.transposeList;
    if (!TransposeOptionsList::editTranspositions(session(), this, stored, editable) || !editable)
        return;
    if (stored.transposeOriginal == level->options.transposeOriginal
        && stored.transposeList == level->options.transposeList)
        return;
    level->options.transposeOriginal = stored.transposeOriginal;
    level->options.transposeList = stored.transposeList;
    // The transpositions belong to the level's options, which carry their own modified flag, so
    // that is the one set here. The count on the page is refreshed before saving.
    level->options.modified = true;
    hasTranspositions = !stored.transposeList.isEmpty();
    ui->transpositionsCount->setText(stored.toText());
    saveLevels();
}
