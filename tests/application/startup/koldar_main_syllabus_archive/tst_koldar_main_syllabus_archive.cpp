// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses Syllabus, copies the supplied syllabus 47 and renames the
// copy, exports it with the page's Export... (the save dialog answered with the file it
// proposes), and imports that archive with the page's Import..., choosing the file in the
// open dialog and pressing Import in the import dialog. The imported syllabus is a new one
// of the school's with the copy's levels, read back through the service, and the page shows
// it. The sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/session/xml_import_dialog.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_SYLLABUS_ARCHIVE");
constexpr int SuppliedSyllabus = 47;
const QString CopyName = QStringLiteral("Archived Syllabus");

// The levels of the syllabus, each as topic, sequence number and name, in order.
QStringList levelsOf(const QSqlDatabase &database, int syllabusNum)
{
    return TSignIn::rowsOf(database, QStringLiteral("SELECT TOPIC_NUM, LEVEL_SEQ_NUM, TRIM(LEVEL_NAME) FROM G_LEVEL "
                                                    "WHERE SYLLABUS_NUM = %1 ORDER BY TOPIC_NUM, LEVEL_SEQ_NUM")
                                         .arg(syllabusNum));
}

// Chooses the file in the open dialog as soon as it shows, then presses Import in the import
// dialog once its analysis is done and Close when the import has finished; the import
// dialog's last message.
class TImportUser : public QObject
{
public:
    explicit TImportUser(QString path)
        : mPath(std::move(path))
    {
        connect(&mPoll, &QTimer::timeout, this, &TImportUser::poll);
        mPoll.start(20);
    }
    QString result;
    bool fileChosen = false;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto *files = qobject_cast<QFileDialog *>(widget); files && !fileChosen) {
                fileChosen = true;
                // Typed into the name field, as a user does: a focused name field keeps its own
                // text at selectFile(), and whether it has the focus yet depends on timing.
                if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(mPath);
                else
                    files->selectFile(mPath);
                static_cast<QDialog *>(files)->accept();
                return;
            }
            auto *dialog = qobject_cast<TXmlImportDialog *>(widget);
            if (!dialog)
                continue;
            auto *import = dialog->findChild<QPushButton *>(QStringLiteral("btnImport"));
            auto *close = dialog->findChild<QPushButton *>(QStringLiteral("btnClose"));
            auto *error = dialog->findChild<QLabel *>(QStringLiteral("labelError"));
            if (!close->isEnabled() || error->text().isEmpty())
                return;
            if (!import->isHidden() && import->isEnabled()) {
                import->click();
                return;
            }
            result = error->text();
            close->click();
        }
    }

    QString mPath;
    QTimer mPoll;
};

} // namespace

class TstKoldarMainSyllabusArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherExportsAndImportsACopy();

private:
    void exportAndImport(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSyllabusArchive::initTestCase()
{
    qputenv("LC_ALL", "en_GB.UTF-8");
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSyllabusArchive::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSyllabusArchive::teacherExportsAndImportsACopy()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install(TSignIn::usualAnswer);
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabusArchive::exportAndImport,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    // The proposed file goes to the home folder of the window's process.
    QProcessEnvironment homed;
    homed.insert(QStringLiteral("HOME"), mFolder.filePath(QStringLiteral("home")));
    QVERIFY(QDir().mkpath(mFolder.filePath(QStringLiteral("home"))));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherExportsAndImportsACopy"), &output, teacher.loginName,
                       QString(), homed),
             "the teacher's window failed");
}

void TstKoldarMainSyllabusArchive::exportAndImport(TKoldarMain &window, TSignIn::TUser &)
{
    // The save dialog is answered with the file it proposes; the open dialog is the real one.
    QString proposed;
    TScriptedAnswers::install([&proposed](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question")
            && asking.text.startsWith(QLatin1String("Are you sure you wish to make a copy of syllabus")))
            return QMessageBox::Yes;
        if (asking.kind == QLatin1String("warning")
            && asking.text.startsWith(QLatin1String("Please note that this syllabus is not currently available")))
            return QMessageBox::Ok;
        if (asking.kind == QLatin1String("QFileDialog") && asking.title == QLatin1String("Export syllabus")) {
            proposed = asking.text;
            return int(QDialog::Accepted);
        }
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });

    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *button = pages->toolBarAction(ADMIN_SYLLABUS);
    QVERIFY(button && button->isVisible());
    button->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_SYLLABUS, 30000);
    auto *page = qobject_cast<TAdminSyllabusPage *>(pages->currentPage());
    QVERIFY(page);
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    QTRY_VERIFY_WITH_TIMEOUT(list->rowOfValue(SuppliedSyllabus) >= 0, 30000);
    list->setCurrentRow(list->rowOfValue(SuppliedSyllabus));
    page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"))->click();
    const int copyNum = page->shownSyllabus();
    QVERIFY(copyNum >= 1000000);
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, CopyName);

    // Export... saves the renamed copy first and writes its archive.
    page->findChild<QAction *>(QStringLiteral("actionExportSyllabus"))->trigger();
    QVERIFY(!proposed.isEmpty());
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("syllabus_%1.zentoria").arg(CopyName));
    QVERIFY(QFileInfo(proposed).size() > 0);
    const QSqlDatabase database = window.session().database();
    const QStringList copiedLevels = levelsOf(database, copyNum);
    QVERIFY(copiedLevels.size() > 10);
    QCOMPARE(copiedLevels, levelsOf(database, SuppliedSyllabus));

    // Import... brings the archive back as a further syllabus of the school's.
    TImportUser user(proposed);
    page->findChild<QAction *>(QStringLiteral("actionImportSyllabus"))->trigger();
    QVERIFY(user.fileChosen);
    QCOMPARE(user.result, QStringLiteral("Import finished successfully"));
    const QStringList imported = TSignIn::rowsOf(
        database, QStringLiteral("SELECT SYLLABUS_NUM, TRIM(SYLLABUS_NAME), EDITABLE FROM G_SYLLABUS WHERE "
                                 "SYLLABUS_NUM NOT IN (%1, %2) AND SYLLABUS_NAME STARTING WITH '%3'")
                      .arg(SuppliedSyllabus)
                      .arg(copyNum)
                      .arg(CopyName));
    QCOMPARE(imported.size(), 1);
    const int importedNum = imported.constFirst().section(QLatin1Char('|'), 0, 0).toInt();
    QVERIFY(importedNum >= 1000000);
    QVERIFY2(imported.constFirst().section(QLatin1Char('|'), 1, 1).startsWith(CopyName + QStringLiteral(" (Imported - ")),
             qPrintable(imported.constFirst()));
    QCOMPARE(imported.constFirst().section(QLatin1Char('|'), 2, 2), QStringLiteral("1"));
    QCOMPARE(levelsOf(database, importedNum), copiedLevels);
    // The page lists the imported syllabus and shows it.
    QTRY_VERIFY_WITH_TIMEOUT(page->shownSyllabus() == importedNum, 30000);
    QVERIFY(list->rowOfValue(importedNum) >= 0);
    QVERIFY(!isFatalQuitPending());
}

QTEST_MAIN(TstKoldarMainSyllabusArchive)
#include "tst_koldar_main_syllabus_archive.moc"
