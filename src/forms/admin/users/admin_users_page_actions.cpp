// The page's actions: a new user, deleting the selected users, clearing their results and
// the export and import of students.

#include "forms/admin/users/admin_users_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/user_import/user_import.h"
#include "content/course/records/course_list.h"
#include "content/topics/class_list.h"
#include "content/users/user_list.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "widget/controls/frm_input_list.h"
#include "widget/message/file_chooser.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_users_page.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QMessageBox>

namespace {

// Milliseconds between the refresh that follows a new user and the move of focus to the login
// name.
constexpr int FocusDelay = 100;
// The class a new user goes into unless the list is limited to its current class.
constexpr int NewUserClass = 1;

// The shared progress window shows only in a cloud session; the wait cursor always.
int progressDelay()
{
    // The value is handed to each TLongRunningTask of the page's actions as its last argument: 0
    // in a cloud session and -1 otherwise.
    return TProgramSettings::instance()->isCloud() ? 0 : -1;
}

QString csvFilter()
{
    return TAdminUsersPage::tr("CSV Files (*.csv);;All Files (*.*)");
}

} // namespace

// Adds a user to the session's list without writing it here. The record goes to the database with
// a later saveUsers, normally when the shown user is scraped. scrapeUser runs first, so the edits
// of the user now on screen are stored, or the action stops, before the form moves to the new one.
void TAdminUsersPage::on_btnNewUser_clicked()
{
    qCDebug(lcAdminUsersPage) << "btnNewUser_clicked";
    TAppSession *appSession = session();
    if (!appSession || !hasAccess(int(TUserAccessLevel::Teacher)) || !scrapeUser())
        return;
    TLongRunningTask task(this, tr("Creating new user"), true, progressDelay());
    TTaskResult result;
    // The key comes from the database before the record exists in the list. A number of 0 or less
    // counts as failure, and nothing has been appended by then.
    const int userNum = TUser::getNewKey(result, appSession->database());
    if (userNum <= 0) {
        // The task lives until the function returns, so its progress window has to be hidden by
        // hand before the error message opens.
        task.hideProgressBar();
        errorResult(tr("Unable to get new user number."), result);
        return;
    }
    // With the list limited to the current class, the new user joins that class and so belongs to
    // the list on screen. Otherwise the class is 1.
    const int classNum = ui->actionShowUsersCurrentClass->isChecked() ? ui->userClassFilter->currentValue(NewUserClass)
                                                                       : NewUserClass;
    appSession->users().append(TUser::createNew(userNum, classNum));
    appSession->signalRefreshUsers(userNum);
    // The focus waits so that the refresh just signalled can bring the new user into the form
    // first. Passing this as the context drops the call if the page is destroyed within the delay.
    QTimer::singleShot(FocusDelay, this, &TAdminUsersPage::setFocusToLoginName);
}

// Deletes the whole selection or nothing: the checks run over every chosen user before the
// question is asked and before a record is marked. With five users selected of whom the third is
// the signed-in one, the method returns with all five untouched.
void TAdminUsersPage::on_btnDeleteUser_clicked()
{
    qCDebug(lcAdminUsersPage) << "on_btnDeleteUser_clicked: shownUserNum" << shownUserNum;
    TAppSession *appSession = session();
    if (!appSession || selectedUserNums.isEmpty() || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    const int count = int(selectedUserNums.size());
    // The row to show afterwards is picked now, while the doomed users are still in the list and
    // selected. If this gives 0 or less, reloadUserList falls back to the current row.
    const int next = ui->userList->nextUnselectedValue(0);
    const bool several = count >= 2;
    const QString title = several ? tr("Delete multiple users") : tr("Delete user");
    const QString unselect = several ? QStringLiteral("\n") + tr("You can unselect that user, and try again.")
                                     : QString();
    const TProgramSettings *settings = TProgramSettings::instance();
    const int self = signedInUserNum();
    // The records are held by pointer from here on, so the users that were checked are the same
    // ones that get marked, whatever happens to the selection while the question is open.
    const TUserList chosen = appSession->users().usersByNumbers(selectedUserNums);
    for (const TUserPtr &user : chosen) {
        // A signed-in number of 0 or less matches nobody, so the test against oneself is then
        // skipped.
        if (self > 0 && user->userNum == self) {
            if (several)
                warningTitled(title, tr("You have selected multiple users to delete, including yourself.")
                                         + QStringLiteral("\n") + tr("You can unselect yourself, and try again."));
            else
                warning(tr("You cannot delete yourself."));
            return;
        }
        // Stored results block a deletion only in a cloud session whose settings do not allow
        // deleting frozen users. Elsewhere the user can go, and the question below says that the
        // results go too.
        if (settings->isCloud() && !settings->mDeleteFrozenUsers && user->isFrozen(true)) {
            warningTitled(title, tr("User %1 has stored results and cannot be deleted.").arg(user->loginName) + unselect);
            return;
        }
        // An editor may delete users of the same access level or lower. The level compared is the
        // page's currentAccessLevel, which offerFullSecurity can change after a save.
        if (user->hasHigherAccess(TUserAccessLevel(currentAccessLevel))) {
            warningTitled(title,
                          tr("User %1 has a higher access level and cannot be deleted.").arg(user->loginName) + unselect);
            return;
        }
    }
    if (!confirmDelete(count))
        return;
    TLongRunningTask task(this, several ? tr("Deleting users") : tr("Deleting user"), true, progressDelay());
    // Deleting is only a mark on the record at this point; saveUsers below does the writing.
    for (const TUserPtr &user : chosen)
        user->setDeleted();
    // A refused delete leaves the users as they were, not waiting to go with the next save.
    if (!saveUsers()) {
        // saveUsers can also return false after the users were written, when storing the security
        // level fails. The mark is therefore taken back only from users still in the session's
        // list.
        for (const TUserPtr &user : chosen) {
            if (appSession->users().contains(user))
                user->setDeleted(false);
        }
        return;
    }
    // The reload calls saveUsers once more, which returns at once when the list has no changes
    // left, and then reads the users again from the database.
    reloadUserList(next);
}

// Names the user when there is one and gives the number when there are several. The selection must
// not be empty, since constFirst needs an element; on_btnDeleteUser_clicked checks that before
// calling.
bool TAdminUsersPage::confirmDelete(int count)
{
    if (count == 1) {
        const QString name = ui->userList->textOfValue(selectedUserNums.constFirst());
        return askYesNo(tr("Are you sure you wish to delete user '%1', and all of the results of this user?").arg(name),
                        QMessageBox::No);
    }
    return askYesNoTitled(tr("Delete multiple users"),
                          tr("Are you sure you wish to delete %1 users, and all of their results?").arg(count),
                          QMessageBox::No);
}

void TAdminUsersPage::on_actionResClearUserAllPrac_triggered()
{
    qCDebug(lcAdminUsersPage) << "actionResClearUserAllPrac_triggered";
    clearAllResults(ClearKind::Practice);
}

void TAdminUsersPage::on_actionResClearUserAllCourses_triggered()
{
    qCDebug(lcAdminUsersPage) << "actionResClearUserAllCourses_triggered";
    clearAllResults(ClearKind::Courses);
}

void TAdminUsersPage::on_actionResClearUserAllTests_triggered()
{
    qCDebug(lcAdminUsersPage) << "actionResClearUserAllTests_triggered";
    clearAllResults(ClearKind::Tests);
}

// Clears one kind of result for every selected user. It needs Admin access, while creating and
// deleting users needs Teacher. scrapeUser returns true for a selection of several users, so it
// holds the action up only when a single user's details are refused.
void TAdminUsersPage::clearAllResults(ClearKind kind)
{
    TAppSession *appSession = session();
    if (!appSession || selectedUserNums.isEmpty() || !hasAccess(int(TUserAccessLevel::Admin)) || !scrapeUser())
        return;
    const bool several = selectedUserNums.size() >= 2;
    // The subject fills the %1 of the question, whose wording differs to match: three selected
    // users give "3", a single one gives the text of its row.
    const QString subject = several ? QString::number(selectedUserNums.size())
                                    : ui->userList->textOfValue(selectedUserNums.constFirst());
    QString title;
    QString question;
    switch (kind) {
    case ClearKind::Practice:
        title = several ? tr("Clear PRACTICE results for selected users") : tr("Clear PRACTICE results for single user");
        question = several ? tr("Are you sure you wish to clear all of the PRACTICE results for %1 users?")
                           : tr("Are you sure you wish to clear all the PRACTICE results for user '%1'?");
        break;
    case ClearKind::Courses:
        title = several ? tr("Clear COURSE results for selected users") : tr("Clear COURSE results for single user");
        question = several ? tr("Are you sure you wish to clear all the COURSE results for %1 users?")
                           : tr("Are you sure you wish to clear all the COURSE results for user '%1'?");
        break;
    case ClearKind::Tests:
        title = several ? tr("Clear TEST results for selected users") : tr("Clear TEST results for single user");
        question = several ? tr("Are you sure you wish to clear all the TEST results for %1 users?")
                           : tr("Are you sure you wish to clear all the TEST results for user '%1'?");
        break;
    }
    if (!askYesNoTitled(title, question.arg(subject), QMessageBox::No))
        return;

    const QSqlDatabase database = appSession->database();
    TTaskResult result;
    // Practice takes its own path and returns from it, so the code after this block deals with
    // courses and tests only.
    if (kind == ClearKind::Practice) {
        // Each user's practice results go by themselves: a failure keeps what went before.
        for (const int userNum : std::as_const(selectedUserNums)) {
            if (!TUser::clearUserPracResults(result, userNum, database)) {
                errorResult(tr("Unable to delete practice results for user id %1!").arg(userNum), result);
                return;
            }
        }
        // The signal goes out once, after the last user. A failure part of the way returns before
        // it, even though earlier users have been cleared.
        Q_EMIT appSession->someResultsCleared();
        return;
    }
    const bool tests = kind == ClearKind::Tests;
    // Courses and tests are cleared for all selected users in one transaction. If the second of
    // three users fails, the method returns before the commit, so the first user's clearing is not
    // committed either.
    TSqlTransaction transaction(database);
    for (const int userNum : std::as_const(selectedUserNums)) {
        const bool cleared = tests ? TUser::clearUserTestResults(result, userNum, database)
                                   : TUser::clearUserCourseResults(result, userNum, database);
        if (!cleared) {
            errorResult(tests ? tr("Unable to delete test results for user id %1!").arg(userNum)
                              : tr("Unable to delete course results for user id %1!").arg(userNum),
                        result);
            return;
        }
    }
    if (!transaction.commit(result)) {
        errorResult(tests ? tr("We couldn't commit clearing selected user results.")
                          : tr("We couldn't commit clearing selected course results."),
                    result);
        return;
    }
    // Sent after the commit has succeeded, so that whoever reads the results again finds them
    // already cleared.
    Q_EMIT appSession->someResultsCleared();
}

void TAdminUsersPage::on_actionResClearUserSelectedCourses_triggered()
{
    clearChosenResults(false);
}

void TAdminUsersPage::on_actionResClearUserSelectedTests_triggered()
{
    clearChosenResults(true);
}

// Clears the tests or courses picked from a list for the one user the form shows. It goes by
// shownUserNum, not by the selection, and tests chooses between the two kinds at every step.
void TAdminUsersPage::clearChosenResults(bool tests)
{
    TAppSession *appSession = session();
    if (!appSession || shownUserNum <= 0 || !hasAccess(int(TUserAccessLevel::Admin)) || !scrapeUser())
        return;
    const QSqlDatabase database = appSession->database();
    // The number is copied because the dialogs below let events run and the shown user could
    // change meanwhile. The results deleted must belong to the user whose list was read.
    const int userNum = shownUserNum;
    TTaskResult result;
    TIntTextList done;
    const bool read = tests ? TCourseList::readTestsForUser(result, database, done, userNum)
                            : TCourseList::readCoursesForUser(result, database, done, userNum);
    if (!read) {
        errorResult(tests ? tr("Unable to read tests done by student!") : tr("Unable to read courses done by student!"),
                    result);
        return;
    }
    // Having nothing to choose from is not an error, so it gets a plain message and no selection
    // dialog.
    if (done.isEmpty()) {
        warning(tests ? tr("This student has no test results!") : tr("This student has no course results!"));
        return;
    }
    const QList<int> chosen =
        tests ? TfrmInputList::selectValues(this, done, tr("Test Selection"),
                                            tr("Select the test(s) whose results you would like to clear for this "
                                               "user."),
                                            400, 300)
              : TfrmInputList::selectValues(this, done, tr("Course Selection"),
                                            tr("Select one or more courses whose results you would like to clear "
                                               "for this user."),
                                            400, 300);
    // An empty choice ends the action quietly, before the last question.
    if (chosen.isEmpty())
        return;
    if (!askYesNo(tr("Are you sure - these results can NOT be retrieved!"), QMessageBox::No))
        return;

    // The transaction starts after the last question, so it is not held open while a dialog waits
    // for an answer. It covers all the chosen items: one failure returns before the commit.
    TSqlTransaction transaction(database);
    for (const int num : chosen) {
        const bool cleared = tests ? TUser::clearUserSingleTestResults(result, userNum, num, database)
                                   : TUser::clearUserSingleCourseResults(result, userNum, num, database);
        if (!cleared) {
            errorResult(tests ? tr("Unable to delete user single test results!")
                              : tr("Unable to delete user single course results!"),
                        result);
            return;
        }
    }
    if (!transaction.commit(result)) {
        errorResult(tests ? tr("We couldn't commit clearing selected test results.")
                          : tr("We couldn't commit clearing selected course results."),
                    result);
        return;
    }
    Q_EMIT appSession->someResultsCleared();
}

// The export is given the database and not the session's list, so scrapeUser has to store the
// pending edits first or the file would miss them.
void TAdminUsersPage::on_actionExport_triggered()
{
    TAppSession *appSession = session();
    if (!appSession || !scrapeUser())
        return;
    const QString fileName =
        TFileChooser::saveFileName(this, tr("Select CSV file"), appSession->lastFileDirectory(), csvFilter());
    if (fileName.isEmpty())
        return;
    // The folder is remembered as soon as a file is chosen, even if the export then fails.
    appSession->setLastFileDirectory(QFileInfo(fileName).absolutePath());
    TTaskResult result;
    const qint64 count = TUserList::studentExport(result, appSession->database(), fileName);
    // Only a negative count means failure. Zero is a valid export and is reported as 0 students.
    if (count < 0) {
        errorResult(tr("Unable to create export file."), result);
        return;
    }
    information(tr("Students exported: %1").arg(count));
}

// Explains the file format, then reads the file, asks for options, inserts the students and
// reloads the list. Each step before the insertion can end the action without a student having
// been added.
void TAdminUsersPage::on_actionImport_triggered()
{
    TAppSession *appSession = session();
    // A class made and named a moment before on People is one the file may name.
    if (!appSession || !hasAccess(int(TUserAccessLevel::Teacher)) || !scrapeWithHost())
        return;
    // Kept now so that the reload at the end can return to the same user after the dialogs and the
    // import.
    const int keep = ui->userList->currentValue();
    const bool cloud = TProgramSettings::instance()->isCloud();
    QStringList columns;
    // A cloud session lists every column in the help text; otherwise the optional ones are left
    // out.
    for (int index = 0; index < TUserImport::ColumnCount; ++index) {
        if (cloud || !TUserImport::columnOptional(index))
            columns.append(QString::fromLatin1(TUserImport::columnName(index)));
    }
    // Below the configured support site (the maker's site unless one is set), joined so that
    // no slash is doubled whether or not the base ends in one.
    QString base = TProgramBuildSettings::current().cloudSupportBase();
    // The closing slash also decides how the relative path resolves: against a base path of /help
    // it would replace "help", while against /help/ it is added below it.
    if (!base.endsWith(QLatin1Char('/')))
        base.append(QLatin1Char('/'));
    const QString sample =
        QUrl(base)
            .resolved(QUrl(cloud ? QStringLiteral("downloads/misc/v4/import_students_sample_cloud.csv")
                                 : QStringLiteral("downloads/misc/v4/import_students_sample_full.csv")))
            .toString();
    // All seven texts go in through one arg call, which replaces the markers in a single pass, so
    // a percent sign inside a text or the link is not taken for a marker. Each text is escaped
    // because the surrounding string is HTML.
    const QString text =
        QStringLiteral("<html><body><p>%1</p><p>%2</p><p><div style=\"margin-left: 60px\"><pre>%3</pre></div></p>"
                       "<p>%4</p><p align=\"center\"><a href=\"%5\">%6</a></p><p>%7</p></body></html>")
            .arg(tr("You have chosen to import students from a CSV file, which you can export from spreadsheet "
                    "applications such as Excel.").toHtmlEscaped(),
                 tr("Supported columns are shown below, LOGIN_NAME and PASSWORD are mandatory.  Each student must be "
                    "on a separate line and the first line must only contain column headers, not student "
                    "information.").toHtmlEscaped(),
                 columns.join(QLatin1Char('\n')).toHtmlEscaped(), tr("You can download a sample CSV file to help you:").toHtmlEscaped(),
                 sample.toHtmlEscaped(), tr("Download sample").toHtmlEscaped(),
                 tr("Are you ready to choose your file?").toHtmlEscaped());
    if (!askYesNo(text, QMessageBox::Yes))
        return;
    const QString fileName =
        TFileChooser::openFileName(this, tr("Select CSV file"), appSession->lastFileDirectory(), csvFilter());
    if (fileName.isEmpty())
        return;

    // One object carries the whole import: it is given the session's classes, fills itself from
    // the file, takes the options from its dialog and counts the inserted and duplicate users for
    // the closing message.
    TUserImport import;
    import.classes = appSession->classValues();
    TTaskResult result;
    {
        // The inner block ends the progress task before the options dialog opens. The failure
        // branch still lies inside the block, so it hides the window itself.
        TLongRunningTask task(this, tr("Reading file"), true, progressDelay());
        if (!import.readFile(result, fileName)) {
            task.hideProgressBar();
            errorResult(tr("Unable to read import csv file."), result);
            return;
        }
    }
    if (!import.showOptionsDialog(this))
        return;
    bool imported = false;
    {
        TLongRunningTask task(this, tr("Importing students"), true, progressDelay());
        // The students are written straight to the database, so the session's list does not know
        // them until the reload below.
        imported = import.importLines(result, appSession->database());
    }
    if (imported)
        information(tr("Users Inserted: %1\n\nUsers ignored due to duplicate user names: %2")
                        .arg(import.inserted)
                        .arg(import.duplicates));
    else if (import.inserted > 0)
        errorResult(tr("Unable to import all students: %1 were imported.").arg(import.inserted), result);
    else
        errorResult(tr("Unable to import students. No student was imported."), result);
    // The reload runs after a failure as well, because some students may have been inserted before
    // it.
    reloadUserList(keep);
}
