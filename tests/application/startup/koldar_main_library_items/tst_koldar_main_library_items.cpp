// The demo school in the main window: its teacher presses Library, imports a WAV recording
// (stored through the service as Ogg Opus, its details editor opened on it) and finds the
// delete button off; its administrator deletes the item. The teacher imports a MusicXML
// file and is told, in one message, what it held that the library cannot keep. Each sign-in
// runs in a process of its own.

#include "library_road_support.h"
#include "sign_in_support.h"
#include "wave_bytes.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "widget/message/file_chooser.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_LIBRARY_ITEMS");
const QString Recording = QStringLiteral("road recording.wav");

} // namespace

class TstKoldarMainLibraryItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherImportsAdministratorDeletes();
    void teacherIsToldWhatAMusicXmlImportLeftOut();

private:
    void useWindow(TKoldarMain &window, TSignIn::TUser &user);
    void importMusicXml(TKoldarMain &window, TSignIn::TUser &user);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainLibraryItems::initTestCase()
{
    // Scores are read through the notation layer, as in the program.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainLibraryItems::init()
{
    // The permission and delete questions are answered Yes.
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question"))
            return int(QMessageBox::Yes);
        return TSignIn::usualAnswer(asking);
    });
}

void TstKoldarMainLibraryItems::cleanup()
{
    TFileChooser::clear();
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainLibraryItems::teacherImportsAdministratorDeletes()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryItems::useWindow);
        return;
    }
    for (const QString &level : {QStringLiteral("Teacher"), QStringLiteral("Admin")}) {
        const TSignIn::TAccount account = mDemo.accounts.value(level);
        QVERIFY2(!account.loginName.isEmpty(), qPrintable(level));
        QString output;
        QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherImportsAdministratorDeletes"), &output,
                           account.loginName),
                 qPrintable(level + QStringLiteral(": ") + output.right(2000)));
    }
}

void TstKoldarMainLibraryItems::useWindow(TKoldarMain &window, TSignIn::TUser &user)
{
    Q_UNUSED(user)
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    const QSqlDatabase database = window.session().database();
    const QString stored = QStringLiteral("SELECT F.CONTENT_TYPE || '|' || (SELECT COUNT(*) FROM C_CONTENT_EXTRACT E "
                                          "WHERE E.FILE_NUM = F.FILE_NUM) FROM C_CONTENT_FILE F WHERE F.FILE_NAME = '%1'")
                               .arg(Recording);
    auto *remove = page->findChild<QToolButton *>(QStringLiteral("btnDelete"));
    QVERIFY(remove);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    // This program starts with images and notation shown: recordings are shown on request.
    QVERIFY(TLibraryRoad::showRecordings(page));

    if (!window.session().userHasAccess(TUserAccessLevel::Admin)) {
        // The teacher imports a recording; the item's details editor opens on it.
        const QString path = QDir(QDir::tempPath()).filePath(Recording);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(silentWaveBytes());
        }
        TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
        QStringList editors;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&editors] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->inherits("TContentFileEditor") && !modal->property("closed").toBool()) {
                modal->setProperty("closed", true);
                editors.append(QString::fromLatin1(modal->metaObject()->className()));
                modal->close();
            }
        });
        closer.start(20);
        page->findChild<QAction *>(QStringLiteral("actionImportFiles"))->trigger();
        QCOMPARE(editors, QStringList{"TContentFileEditor"});
        QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList{"1|1"});
        QCOMPARE(page->shownItem().type, int(TAdminContentFilePage::FileItem));
        QVERIFY(!remove->isEnabled());
        page->on_btnDelete_clicked();
        QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList{"1|1"});
        return;
    }
    // The administrator deletes it.
    const QStringList number =
        TLibraryRoad::firstColumn(database,
                                  QStringLiteral("SELECT FILE_NUM FROM C_CONTENT_FILE WHERE FILE_NAME = '%1'").arg(Recording));
    QCOMPARE(number.size(), 1);
    QTreeWidgetItem *item = tree->findItem(number.constFirst().toInt(), TAdminContentFilePage::FileItem);
    QVERIFY(item);
    tree->setCurrentItem(item);
    QVERIFY(remove->isEnabled());
    remove->click();
    QCOMPARE(TLibraryRoad::firstColumn(database, stored), QStringList());
}

void TstKoldarMainLibraryItems::teacherIsToldWhatAMusicXmlImportLeftOut()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainLibraryItems::importMusicXml);
        return;
    }
    const TSignIn::TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QVERIFY(!account.loginName.isEmpty());
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherIsToldWhatAMusicXmlImportLeftOut"), &output,
                       account.loginName),
             qPrintable(output.right(2000)));
}

void TstKoldarMainLibraryItems::importMusicXml(TKoldarMain &window, TSignIn::TUser &user)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    const QString name = QStringLiteral("road fermatas.musicxml");
    const QString path = QDir(QDir::tempPath()).filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray note = "<note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration>"
                                "<type>quarter</type><notations><fermata/><technical><fingering>1</fingering>"
                                "</technical></notations></note>\n";
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n"
                   "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list>\n"
                   "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>\n"
                   + note.repeated(4) + "</measure></part></score-partwise>\n");
    }
    TFileChooser::install([path](const TFileChooser::TAsked &) { return path; });
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->inherits("TContentFileEditor") && !modal->property("closed").toBool()) {
            modal->setProperty("closed", true);
            modal->close();
        }
    });
    closer.start(20);
    page->findChild<QAction *>(QStringLiteral("actionImportFiles"))->trigger();
    closer.stop();
    // One message, naming the file and what it lost; the item is stored.
    const QStringList told = user.boxes.filter(QStringLiteral("cannot hold"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.constFirst().contains(name + QLatin1Char(':')), qPrintable(told.constFirst()));
    QVERIFY2(told.constFirst().contains(QStringLiteral("4 fermatas dropped (first at line 5)")),
             qPrintable(told.constFirst()));
    QVERIFY2(told.constFirst().contains(
                 QStringLiteral("4 technical marks (fingerings, bowings and the like) dropped (first at line 5)")),
             qPrintable(told.constFirst()));
    const QStringList stored = TLibraryRoad::firstColumn(
        window.session().database(),
        QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE FILE_NAME = '%1'").arg(name));
    QCOMPARE(stored, QStringList{"1"});
}

QTEST_MAIN(TstKoldarMainLibraryItems)
#include "tst_koldar_main_library_items.moc"
