// The chord editor saving through the cloud stand-in: a teacher's changes are stored by the
// service, a close without changes sends it nothing, an assistant's save is refused by it,
// and a write it fails part-way leaves its tables as they were and the edits pending for
// the next close. The cloud connection sends the statements with the commit, so that the
// service's refusals come as failed commits.

#include "chord_editor_fixture.h"

#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "editor_cloud_fixture.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

const TCloudPeerProcess::Account &Assistant = TEditorCloudFixture::Assistant;
const TCloudPeerProcess::Account &Teacher = TEditorCloudFixture::Teacher;

constexpr int SuppliedMajor = 17;
constexpr int OwnTriad = 1900001;

// A chord of the school's own, and a trigger that refuses a voicing named "Refused", as a
// write failing part-way through a save.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, EDITABLE, DEFAULT_CONTEXT_MAJOR) "
                   "VALUES (1900001, 'Own Triad', 'CEG', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, "
                   "EDITABLE, ENABLED) VALUES (1900001, 1900001, 'Close', 'O5EG', 'O4C', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_CONTEXT_L (CHORD_NUM, CHORD_CONTEXT_NUM) VALUES (1900001, 1)"),
    QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_VOICING FOR C_CHORD_VOICING BEFORE INSERT AS BEGIN "
                   "IF (NEW.VOICING_NAME = 'Refused') THEN EXCEPTION E_TEST_REFUSED; END"),
};

const QString ChordState = QStringLiteral(
    "SELECT C.CHORD_NUM || '/' || C.NOTES_MP || '/' || COALESCE(U.CHORD_NAME_JAZZ, '-') || '/' || "
    "(SELECT COUNT(*) FROM C_CHORD_VOICING V WHERE V.CHORD_NUM = C.CHORD_NUM) || '/' || "
    "(SELECT COUNT(*) FROM C_CHORD_SYMBOL S WHERE S.CHORD_NUM = C.CHORD_NUM) "
    "FROM C_CHORD C LEFT JOIN C_CHORD_USER U ON U.CHORD_NUM = C.CHORD_NUM WHERE C.CHORD_NUM IN (17, 1900001) "
    "ORDER BY C.CHORD_NUM");

} // namespace

class TstFrmEditorChordsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresThroughTheService();
    void closeWithoutChangesSendsNothing();
    void assistantIsRefused();
    void failedWriteLeavesTheEditsPending();

private:
    // The library read through the account's connection and an editor open on it.
    bool openEditor(const TCloudPeerProcess::Account &account);

    TEditorCloudFixture mCloud{QStringLiteral("editor-chords")};
    std::unique_ptr<TfrmEditorChords> mEditor;
    TChordEditorFixture f;
};

bool TstFrmEditorChordsCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    if (!mCloud.openDatabase(account))
        return false;
    TTaskResult result;
    if (!TChordData::instance()->readDB(result, mCloud.database)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mCloud.startSession();
    mEditor = std::make_unique<TfrmEditorChords>(51, mCloud.session.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorChordsCloud::initTestCase()
{
    QString error;
    QVERIFY2(mCloud.serve(Fixture, &error), qPrintable(error));
}

void TstFrmEditorChordsCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstFrmEditorChordsCloud::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mCloud.closeAll();
}

void TstFrmEditorChordsCloud::cleanupTestCase()
{
    mCloud.stop();
}

void TstFrmEditorChordsCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectChord(SuppliedMajor));
    f.edit("leChordNameJazz")->setText(QStringLiteral("Teacher's major"));
    QVERIFY(f.selectChord(OwnTriad));
    f.button("btnNewVoicing")->click();
    f.edit("leVoicingName")->setText(QStringLiteral("Open"));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 0, QStringLiteral("O5GE"));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 1, QStringLiteral("O3C"));
    f.typeSymbol(1, QStringLiteral("maj"));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(mCloud.read(QStringLiteral("SELECT CHORD_NAME_JAZZ FROM C_CHORD_USER WHERE CHORD_NUM = 17")),
             QStringList{"Teacher's major"});
    QCOMPARE(mCloud.read(QStringLiteral("SELECT VOICING_NAME || IIF(NOTES_MP_B CONTAINING 'O3C', ' on the low C', '') "
                                 "FROM C_CHORD_VOICING WHERE CHORD_NUM = 1900001 ORDER BY VOICING_NAME")),
             (QStringList{"Close", "Open on the low C"}));
    QCOMPARE(mCloud.read(QStringLiteral("SELECT COUNT(*) FROM G_DRILL_CHORD_SYMBOL D JOIN C_CHORD_SYMBOL S ON "
                                 "S.SYMBOL_NUM = D.SYMBOL_NUM WHERE S.CHORD_NUM = 1900001 AND S.SYMBOL = 'maj'")),
             mCloud.read(QStringLiteral("SELECT COUNT(*) FROM G_SYLLABUS")));
}

void TstFrmEditorChordsCloud::closeWithoutChangesSendsNothing()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectChord(SuppliedMajor));
    QVERIFY(f.selectChord(OwnTriad));
    QSignalSpy changed(mCloud.session.get(), &TAppSession::chordsChanged);
    const int posted = TCloudPeerFixture::postedRequests(mCloud.database);
    QVERIFY(posted > 0);
    QVERIFY(f.close());
    QCOMPARE(TCloudPeerFixture::postedRequests(mCloud.database), posted);
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.boxes.isEmpty());
}

void TstFrmEditorChordsCloud::assistantIsRefused()
{
    const QStringList before = mCloud.read(ChordState);
    QVERIFY(openEditor(Assistant));
    QVERIFY(f.selectChord(SuppliedMajor));
    f.edit("leChordNameJazz")->setText(QStringLiteral("Assistant's major"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't commit chord details.")), qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_C")), qPrintable(f.boxes.first()));
    QCOMPARE(mCloud.read(ChordState), before);
}

void TstFrmEditorChordsCloud::failedWriteLeavesTheEditsPending()
{
    const QStringList before = mCloud.read(ChordState);
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectChord(SuppliedMajor));
    f.edit("leChordNameJazz")->setText(QStringLiteral("Pending major"));
    QVERIFY(f.selectChord(OwnTriad));
    f.button("btnNewVoicing")->click();
    f.edit("leVoicingName")->setText(QStringLiteral("Refused"));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 0, QStringLiteral("O5CEG"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't commit chord details.")), qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("refused by the test")), qPrintable(f.boxes.first()));
    QCOMPARE(mCloud.read(ChordState), before);
    QVERIFY(TChordData::instance()->chords.findChord(SuppliedMajor)->modified());

    // The voicing renamed in a second editor, its close writes everything.
    mEditor = std::make_unique<TfrmEditorChords>(51, mCloud.session.get(), nullptr);
    f.editor = mEditor.get();
    QVERIFY(f.selectChord(OwnTriad));
    f.voicings()->setCurrentRow(f.voicings()->count() - 1);
    QCOMPARE(f.edit("leVoicingName")->text(), QStringLiteral("Refused"));
    f.edit("leVoicingName")->setText(QStringLiteral("Accepted"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(mCloud.read(QStringLiteral("SELECT CHORD_NAME_JAZZ FROM C_CHORD_USER WHERE CHORD_NUM = 17")),
             QStringList{"Pending major"});
    QCOMPARE(mCloud.read(QStringLiteral("SELECT COUNT(*) FROM C_CHORD_VOICING WHERE CHORD_NUM = 1900001 AND VOICING_NAME = "
                                 "'Accepted'")),
             QStringList{"1"});
}

QTEST_MAIN(TstFrmEditorChordsCloud)
#include "tst_frm_editor_chords_cloud.moc"
