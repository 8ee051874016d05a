// The demo teacher's main window, signed in to the local service in a process of its own,
// opens the content file editor over the window on a recording of the school's library (put
// there through the service first), renames it and rewrites its description; the close copies
// the edits into the records, and the library's write of the file stores them through the
// service, where they are read back.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/files/content_file_data.h"
#include "core/task_result.h"
#include "forms/admin/content_editors/content_file_editor.h"
#include "widget/controls/text_edit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

const TWindowStep::TStepVariables Steps("KD_CONTENT_EDITORS");
// The name the window's step gives the recording.
const char *const NameVariable = "KD_CONTENT_EDITORS_NAME";

constexpr int Recording = 1900501;

using TSignIn::TAccount;

QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

} // namespace

class TstKoldarMainContentEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherStoresFileDetails();

private:
    // The window's step, which gives the recording the name the parent gave; no box but the
    // program's own may come up in it.
    void useFileEditor(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainContentEditors::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainContentEditors::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainContentEditors::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainContentEditors::teacherStoresFileDetails()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainContentEditors::useFileEditor,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    QVERIFY(mDemo.accounts.contains(QStringLiteral("Teacher")));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    const QString stored = QStringLiteral("SELECT e.EXTRACT_NAME || '/' || e.EXTRACT_DESC FROM C_CONTENT_EXTRACT e "
                                          "WHERE e.FILE_NUM = %1 AND e.IS_DEFAULT = 1")
                               .arg(Recording);
    QString error;
    const QStringList before = TSignIn::throughService(
        mDemo, account,
        {QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, EDITABLE) VALUES (%1, "
                        "'air.ogg', 1, '{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e55}', 1)")
             .arg(Recording),
         QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME, EXTRACT_DESC, "
                        "END_POS, START_TIME_SIG_NUM) VALUES (%1, %1, 1, 'Air', 'Slow', 281000, 8)")
             .arg(Recording),
         stored},
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(before, QStringList{QStringLiteral("Air/Slow")});
    QProcessEnvironment naming;
    naming.insert(QString::fromLatin1(NameVariable), QStringLiteral("Air in the window"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherStoresFileDetails"), &output, account.loginName,
                       QString(), naming),
             "the teacher's window failed");
    QCOMPARE(TSignIn::throughService(mDemo, account, {stored}, &error),
             QStringList{QStringLiteral("Air in the window/Slow, then fast")});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstKoldarMainContentEditors::useFileEditor(TKoldarMain &window, TSignIn::TUser &teacher)
{
    const QString name = qEnvironmentVariable(NameVariable);
    TTaskResult result;
    const QSharedPointer<TContentFileData> library = TContentFileData::instance();
    QVERIFY2(library->readDB(result, window.session().database(), std::nullopt, kctClient),
             qPrintable(result.fullMessage()));
    const TContentFilePtr file = library->findFile(Recording);
    QVERIFY(file);
    QVERIFY(file->checkDefaultExtract(result));

    auto *editor = new TContentFileEditor(&window.session(), &window);
    editor->showItem(file, file->editable, false);
    QStringList seen;
    QTimer::singleShot(0, editor, [&] {
        seen << QString::number(editor->isModal()) << editor->findChild<QLabel *>(QStringLiteral("windowCaption"))->text()
             << editor->findChild<QLabel *>(QStringLiteral("duration"))->text();
        editor->findChild<QLineEdit *>(QStringLiteral("workName"))->setText(name);
        editor->findChild<TTextEdit *>(QStringLiteral("description"))->setPlainText(QStringLiteral("Slow, then fast"));
        seen << QString::number(editor->close());
    });
    editor->exec();
    editor->deleteLater();
    QCOMPARE(seen, (QStringList{"1", "Audio Properties", "4:41", "1"}));
    QVERIFY(file->modified());
    // The library writes a file that reports itself modified.
    QVERIFY2(library->checkFileSave(result, window.session().database(), false), qPrintable(result.fullMessage()));
    QVERIFY(!file->modified());
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstKoldarMainContentEditors)
#include "tst_koldar_main_content_editors.moc"
