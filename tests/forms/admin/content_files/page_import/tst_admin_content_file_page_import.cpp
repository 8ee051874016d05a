// The Library page's import of files over the fixture library in a copy of the packaged
// database, with media the test makes: each kind is stored as the library keeps it (a WAV
// recording as Ogg Opus, a MusicXML score as native notation, the rest byte for byte) with
// its size and the default extract's facts; what the import refuses stores nothing of the
// run; each size or SVG question is asked at most once a run; and the size limits hold to
// the byte. Stored items are read back from the database.

#include "../support/library_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "content/music/key.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "message_box_catcher.h"
#include "notation/io/notation_source.h"
#include "packaged_database/packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "wave_bytes.h"
#include "widget/message/file_chooser.h"
#include "widget/message/message_routines.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>

#include <memory>

using namespace LibraryPageFixture;

namespace {

constexpr int File = TAdminContentFilePage::FileItem;

// A second of a 440 Hz tone at 44.1 kHz.
QByteArray toneWave()
{
    const quint32 rate = 44100;
    QByteArray samples;
    QDataStream out(&samples, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (quint32 i = 0; i < rate; ++i)
        out << qint16(8000 * qSin(2 * M_PI * 440 * i / rate));
    return monoWaveBytes(samples, rate);
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray svg(bool withText)
{
    return QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
                      "<rect x=\"1\" y=\"1\" width=\"100\" height=\"60\" fill=\"red\"/>")
        + (withText ? QByteArray("<text x=\"5\" y=\"30\">C major<tspan>!</tspan></text>") : QByteArray())
        + QByteArray("</svg>");
}

// Eight notes at 120, with a key signature when one is given.
QByteArray midi(const TKey &key = TKey(TTonalityNS::tonNone, TKeySignature()))
{
    TMidiPlayList list;
    for (int n = 0; n < 8; ++n)
        list.addNoteNum(60 + n, 4, 0, true);
    TSMF smf;
    smf.setTempo(120);
    smf.setKeySignature(key);
    smf.setPlayList(list, 0);
    smf.sortEvents();
    return smf.toBytes();
}

// Two bars of 3/4 in D major: six quarter notes.
QByteArray musicXml()
{
    QByteArray notes;
    for (int bar = 1; bar <= 2; ++bar) {
        notes += "<measure number=\"" + QByteArray::number(bar) + "\">";
        if (bar == 1)
            notes += "<attributes><divisions>1</divisions><key><fifths>2</fifths><mode>major</mode></key>"
                     "<time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>"
                     "</attributes><direction><direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>60"
                     "</per-minute></metronome></direction-type><sound tempo=\"60\"/></direction>";
        for (int n = 0; n < 3; ++n)
            notes += "<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type>"
                     "</note>";
        notes += "</measure>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list><score-part "
           "id=\"P1\"><part-name>Voice</part-name></score-part></part-list><part id=\"P1\">"
           + notes + "</part></score-partwise>";
}

} // namespace

class TstAdminContentFilePageImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void importsEachKind_data();
    void importsEachKind();
    void refusalsStoreNothing_data();
    void refusalsStoreNothing();
    void questionsAskedOncePerRun_data();
    void questionsAskedOncePerRun();
    void sizeLimits_data();
    void sizeLimits();
    void webVideoNeedsTheService();

private:
    void openPage();
    QString write(const QString &name, const QByteArray &bytes);
    // Imports the files, answering question boxes with the answer; the boxes seen.
    QStringList import(const QStringList &paths, QMessageBox::StandardButton answer);
    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }
    QByteArray stored(const QString &fileName) const;

    QTemporaryDir mFiles;
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TAdminContentFilePage> mPage;
    QStringList mEditors;
};

void TstAdminContentFilePageImport::initTestCase()
{
    QVERIFY(mFiles.isValid());
    TProgramSettings::instance()->mAppNum = 1;
    // An embedded school: its own limits count.
    TProgramSettings::instance()->mDatabaseCloud = false;
    // Boxes show a failure's detail as their informative text.
    IMessageRoutines::setDetailsAsInformativeText(true);
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
}

void TstAdminContentFilePageImport::init()
{
    mEditors.clear();
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("library-import"));
    mDatabase = mDatabases->open(LibraryPageFixture::rows());
    QVERIFY(mDatabase.isOpen());
    // Scores are read with the program's time signatures and keys.
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase) && TTonalityData::instance().readDB(result, mDatabase),
             qPrintable(result.fullMessage()));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The limits a school has unless it sets others.
    TProgramSettings::instance()->mMediaItemSizeLimit = 10240;
    TProgramSettings::instance()->mMediaItemSizeWarningLimit = 2048;
    // The school's teacher, signed in with user logins.
    TProgramSettings::instance()->mSecurityLevel = 2;
    mSession->currentUser()->userNum = TeacherUserNum;
    mSession->currentUser()->access = TUserAccessLevel::Teacher;
    TContentFileStore::setGlobal(new TLocalContentFileStore(mDatabase));
    openPage();
}

void TstAdminContentFilePageImport::cleanup()
{
    TFileChooser::clear();
    mPage.reset();
    TProgramSettings::instance()->mMediaItemSizeLimit = 10240;
    TProgramSettings::instance()->mMediaItemSizeWarningLimit = 2048;
    TContentFileStore::setGlobal(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstAdminContentFilePageImport::openPage()
{
    mPage = std::make_unique<TAdminContentFilePage>(30, mSession.get(), nullptr);
    mPage->show();
    auto *tree = mPage->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
    QVERIFY(tree);
    QTRY_VERIFY(tree->findItem(Prelude, File));
}

QString TstAdminContentFilePageImport::write(const QString &name, const QByteArray &bytes)
{
    const QString path = mFiles.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qWarning() << "not written:" << path;
    return path;
}

QStringList TstAdminContentFilePageImport::import(const QStringList &paths, QMessageBox::StandardButton answer)
{
    TFileChooser::install([paths](const TFileChooser::TAsked &) { return paths.join(QLatin1Char('\n')); });
    // The details editor that follows one file is closed as it opens.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->inherits("TContentFileEditor") && !modal->property("closed").toBool()) {
            modal->setProperty("closed", true);
            mEditors.append(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    closer.start(20);
    TMessageBoxCatcher catcher(answer);
    mPage->on_actionImportFiles_triggered();
    return catcher.texts;
}

QByteArray TstAdminContentFilePageImport::stored(const QString &fileName) const
{
    return TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT D.FILE_BLOB FROM C_CONTENT_FILE_DATA D JOIN "
                                                                  "C_CONTENT_FILE F ON F.UUID = D.UUID WHERE "
                                                                  "F.FILE_NAME = '%1'")
                                                       .arg(fileName))
        .toByteArray();
}

void TstAdminContentFilePageImport::importsEachKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Content type, the default extract's start and end, and for timed media its key
    // signature, tempo and time signature code.
    QTest::addColumn<QString>("record");
    // How the stored bytes begin; empty when they are the file's own.
    QTest::addColumn<QByteArray>("storedStart");
    // The default extract's START_TONALITY and START_KEY_SIG.
    QTest::addColumn<QString>("key");

    // A recording tells no key: the extract keeps the major of a new one.
    QTest::newRow("WAV") << "tone.wav" << toneWave() << "1|0|1000" << QByteArray("OggS") << "1|0";
    QTest::newRow("PNG") << "square.png" << png(40, 30) << "2|40|30" << QByteArray() << "1|0";
    QTest::newRow("SVG") << "shape.svg" << svg(false) << "2|120|80" << QByteArray() << "1|0";
    // A MIDI file without a key signature is in C major, as MIDI has it.
    QTest::newRow("MIDI") << "scale.mid" << midi() << "4|0|4000" << QByteArray() << "1|0";
    QTest::newRow("MIDI in E minor") << "minor.mid" << midi(TKey(TTonalityNS::tonHarmonicMinor, 1, true))
                                     << "4|0|4000" << QByteArray() << "2|1";
    // A score's extract spans bars: its end is the number of bars.
    QTest::newRow("MusicXML") << "song.musicxml" << musicXml() << "3|0|2" << QByteArray("KDML") << "1|2";
}

// One file: stored as the library keeps it, its size in kB of the stored bytes, the
// default extract named as the file, and the details editor opened on the new item.
void TstAdminContentFilePageImport::importsEachKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, record);
    QFETCH(QByteArray, storedStart);
    QFETCH(QString, key);
    const QString path = write(name, bytes);
    QCOMPARE(import({path}, QMessageBox::Yes).size(), 1); // the permission question
    QCOMPARE(mEditors, QStringList{"TContentFileEditor"});

    const QStringList read = rows(QStringLiteral(
        "SELECT F.CONTENT_TYPE || '|' || E.START_POS || '|' || E.END_POS, F.SIZE_KB, F.URL, E.EXTRACT_NAME FROM "
        "C_CONTENT_FILE F JOIN C_CONTENT_EXTRACT E ON E.FILE_NUM = F.FILE_NUM AND E.IS_DEFAULT = 1 WHERE "
        "F.FILE_NAME = '%1'").arg(name));
    QCOMPARE(read.size(), 1);
    const QStringList values = read.constFirst().split(QLatin1Char('|'));
    const QByteArray blob = stored(name);
    QVERIFY(!blob.isEmpty());
    if (storedStart.isEmpty()) {
        QCOMPARE(blob, bytes);
    } else {
        QVERIFY2(blob.startsWith(storedStart), blob.left(16).toHex().constData());
        QVERIFY(blob != bytes);
    }
    // The type, start and end; a recording's length is within a frame of its length.
    QCOMPARE(values.mid(0, 2).join(QLatin1Char('|')), record.section(QLatin1Char('|'), 0, 1));
    const int end = values.at(2).toInt();
    const int expectedEnd = record.section(QLatin1Char('|'), 2, 2).toInt();
    QVERIFY2(qAbs(end - expectedEnd) <= 30, qPrintable(values.at(2)));
    QCOMPARE(values.at(3).toInt(), int((blob.size() + 1023) / 1024));
    QCOMPARE(values.at(4), name);
    QCOMPARE(values.at(5), name);
    QCOMPARE(rows(QStringLiteral("SELECT E.START_TONALITY || '|' || E.START_KEY_SIG FROM C_CONTENT_FILE F JOIN "
                                 "C_CONTENT_EXTRACT E ON E.FILE_NUM = F.FILE_NUM AND E.IS_DEFAULT = 1 WHERE "
                                 "F.FILE_NAME = '%1'")
                      .arg(name)),
             QStringList{key});
    if (name.endsWith(QLatin1String(".musicxml"))) {
        QVERIFY2(!blob.contains("score-partwise"), blob.left(200).constData());
        const QStringList facts = rows(QStringLiteral(
            "SELECT E.START_KEY_SIG || '|' || E.START_TEMPO FROM C_CONTENT_FILE F JOIN C_CONTENT_EXTRACT E ON "
            "E.FILE_NUM = F.FILE_NUM AND E.IS_DEFAULT = 1 WHERE F.FILE_NAME = '%1'").arg(name));
        QCOMPARE(facts, QStringList{"2|60"});
    }
}

void TstAdminContentFilePageImport::refusalsStoreNothing_data()
{
    QTest::addColumn<QString>("badName");
    QTest::addColumn<QByteArray>("badBytes");
    QTest::addColumn<QString>("detail");

    QTest::newRow("an unknown extension") << "notes.txt" << QByteArray("plain text")
                                          << "The file 'notes.txt' is not in a supported file format.";
    QTest::newRow("an xml file of another root")
        << "other.xml" << QByteArray("<?xml version=\"1.0\"?><catalog><item/></catalog>") << QString();
    QTest::newRow("an image that is none") << "broken.png" << QByteArray("not a picture") << QString();
    QTest::newRow("an SVG the renderer refuses") << "broken.svg" << QByteArray("<svg><rect") << QString();
}

// A file that fails its check ends the run: neither it nor the good file chosen before it
// is stored, and the box names it.
void TstAdminContentFilePageImport::refusalsStoreNothing()
{
    QFETCH(QString, badName);
    QFETCH(QByteArray, badBytes);
    QFETCH(QString, detail);
    const QString before = TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE"))
                               .toString();
    const QString good = write(QStringLiteral("good.png"), png(8, 8));
    const QString bad = write(badName, badBytes);
    QStringList boxes;
    {
        TMessageBoxCatcher catcher(QMessageBox::Yes);
        TFileChooser::install([&](const TFileChooser::TAsked &) -> QString { return good + QLatin1Char('\n') + bad; });
        mPage->on_actionImportFiles_triggered();
        boxes = catcher.texts;
        QCOMPARE(catcher.informative.size(), 2);
        if (!detail.isEmpty())
            QVERIFY2(catcher.informative.at(1).contains(detail), qPrintable(catcher.informative.at(1)));
    }
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1), QStringLiteral("Unable to import file '%1'.").arg(badName));
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE")).toString(),
             before);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE_DATA D WHERE "
                                                                    "NOT EXISTS (SELECT 1 FROM C_CONTENT_FILE F "
                                                                    "WHERE F.UUID = D.UUID)"))
                 .toInt(),
             0);
}

void TstAdminContentFilePageImport::questionsAskedOncePerRun_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stored");

    QTest::newRow("large files, Yes") << "large" << int(QMessageBox::Yes) << 3;
    QTest::newRow("large files, No") << "large" << int(QMessageBox::No) << 0;
    QTest::newRow("SVG files with text, Yes") << "svg" << int(QMessageBox::Yes) << 3;
    QTest::newRow("SVG files with text, No") << "svg" << int(QMessageBox::No) << 0;
}

// Three files that each call for the question: it is asked once (after the permission
// question); Yes stores all three, No none and shows no failure.
void TstAdminContentFilePageImport::questionsAskedOncePerRun()
{
    QFETCH(QString, kind);
    QFETCH(int, answer);
    QFETCH(int, stored);
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        if (kind == QLatin1String("large")) {
            // Over the warning limit of 1 kB, with a tail after the picture's end.
            paths << write(QStringLiteral("large%1.png").arg(i), png(8, 8) + QByteArray(2048, '\0'));
        } else {
            paths << write(QStringLiteral("text%1.svg").arg(i), svg(true));
        }
    }
    TProgramSettings::instance()->mMediaItemSizeWarningLimit = 1;
    int boxCount = 0;
    QStringList texts;
    {
        TFileChooser::install([&](const TFileChooser::TAsked &) { return paths.join(QLatin1Char('\n')); });
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(window);
                if (!box || !box->isVisible() || box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                texts << box->text();
                ++boxCount;
                QAbstractButton *button =
                    box->button(boxCount == 1 ? QMessageBox::Yes : QMessageBox::StandardButton(answer));
                (button ? button : box->buttons().constFirst())->click();
            }
        });
        answerer.start(0);
        mPage->on_actionImportFiles_triggered();
    }
    QCOMPARE(boxCount, 2);
    QVERIFY2(texts.at(1).contains(kind == QLatin1String("large") ? QStringLiteral("The media file is large")
                                                                 : QStringLiteral("uses fonts")),
             qPrintable(texts.at(1)));
    if (kind == QLatin1String("svg"))
        QVERIFY(texts.at(1).contains(TProgramSettings::instance()->mSvgImportArticleAddress));
    QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE WHERE FILE_NAME LIKE '%1%%'").arg(
                 kind == QLatin1String("large") ? QStringLiteral("large") : QStringLiteral("text"))),
             QStringList{QString::number(stored)});
}

void TstAdminContentFilePageImport::sizeLimits_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("asked");

    QTest::newRow("the warning limit") << qint64(2048) * 1024 << true << false;
    QTest::newRow("a byte over the warning limit") << qint64(2048) * 1024 + 1 << true << true;
    QTest::newRow("the hard limit") << qint64(10240) * 1024 << true << true;
    QTest::newRow("a byte over the hard limit") << qint64(10240) * 1024 + 1 << false << false;
}

// The limits are kB of 1,024 bytes: a size of exactly the limit passes, one byte more does not.
void TstAdminContentFilePageImport::sizeLimits()
{
    QFETCH(qint64, size);
    QFETCH(bool, passes);
    QFETCH(bool, asked);
    TTaskResult result;
    bool warned = false;
    TMessageBoxCatcher catcher(QMessageBox::Yes);
    QCOMPARE(mPage->checkBlobSize(size, result, warned), passes);
    QCOMPARE(catcher.texts.size(), asked ? 1 : 0);
    QCOMPARE(warned, asked);
    if (!passes) {
        QCOMPARE(result.message(), QStringLiteral("The media file is too large."));
        QCOMPARE(result.detail(), QStringLiteral("Media files are limited to 10240kB."));
    }
}

// Only the cloud service looks videos up: on an embedded database the link is refused and
// nothing is stored.
void TstAdminContentFilePageImport::webVideoNeedsTheService()
{
    const QString before = TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE"))
                               .toString();
    QTimer typist;
    connect(&typist, &QTimer::timeout, this, [] {
        if (auto *prompt = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            prompt->setTextValue(QStringLiteral("https://www.youtube.com/watch?v=M7lc1UVf-VE"));
            prompt->accept();
        }
    });
    typist.start(20);
    TMessageBoxCatcher catcher;
    mPage->on_actionImportWebVideo_triggered();
    QCOMPARE(catcher.texts, QStringList{"The URL is not a valid YouTube video."});
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CONTENT_FILE")).toString(),
             before);
}

QTEST_MAIN(TstAdminContentFilePageImport)
#include "tst_admin_content_file_page_import.moc"
