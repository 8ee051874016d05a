// The scale editor on copies of the packaged database: what it shows of supplied and own
// scales, the checks that keep the teacher on a scale, what a close stores, what supplied
// scales keep whatever happens in memory, and a write that fails part-way, which leaves the
// table as it was and the edits pending for the next close.

#include "scale_editor_fixture.h"

#include "application/session/app_session.h"
#include "content/theory_reference/scale.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int SuppliedMajor = 1;
constexpr int OwnPentatonic = 1900001;
constexpr int OwnWholeTone = 1900002;
constexpr int OddTonality = 1900003;

// Scales of the school's own, one with a tonality the editor does not offer; and a trigger
// that refuses a scale named "Refused", as a failing write part-way through a save.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, EDITABLE, TONALITY) "
                   "VALUES (1900001, 'Own Pentatonic', 'CDEGA>C', 1, 1)"),
    QStringLiteral("INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, EDITABLE, TONALITY) "
                   "VALUES (1900002, 'Own Whole Tone', 'CDEF#G#A#>C', 1, 1)"),
    QStringLiteral("INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, EDITABLE, TONALITY) "
                   "VALUES (1900003, 'Odd Tonality', 'CDEFGAB>C', 1, 3)"),
    QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_SCALE FOR C_SCALE BEFORE INSERT AS BEGIN "
                   "IF (NEW.SCALE_NAME = 'Refused') THEN EXCEPTION E_TEST_REFUSED; END"),
};

const QString ScaleTable = QStringLiteral(
    "SELECT SCALE_NUM, SCALE_NAME, '[' || SCALE_NAME_USER || ']', NOTES_MP, SCALE_DESC, EDITABLE, "
    "ENHARMONIC_NOTE_ENTRY, SOLFEGE_BASE_DEGREE, TONALITY FROM C_SCALE ORDER BY SCALE_NUM");

enum Change { NoNotes, Descending, Repeated, NameOfAnotherScale, NoName };

} // namespace

class TstFrmEditorScales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void shownStates_data();
    void shownStates();
    void suppliedScaleKeepsAllButItsCustomName();
    void takingEverySuppliedScaleChangesNothing();
    void invalidScaleKeepsTheTeacher_data();
    void invalidScaleKeepsTheTeacher();
    void newScaleIsStored();
    void tonality_data();
    void tonality();
    void suppliedScaleIsNotDeleted();
    void ownScaleIsDeleted();
    void suppliedContentIsCheckedBeforeTheWrite_data();
    void suppliedContentIsCheckedBeforeTheWrite();
    void failedWriteLeavesTheEditsPending();
    void playSoundsEveryNoteInTurn();

private:
    bool openEditor();
    QStringList table() const { return TPackagedTestDatabase::rows(mDatabase, ScaleTable); }
    QStringList row(int scaleNum) const
    {
        return TPackagedTestDatabase::rows(
            mDatabase, QString(ScaleTable).replace(QLatin1String("ORDER BY"),
                                                   QStringLiteral("WHERE SCALE_NUM = %1 ORDER BY").arg(scaleNum)));
    }

    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TfrmEditorScales> mEditor;
    TScaleEditorFixture f;
};

bool TstFrmEditorScales::openEditor()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("editor-scales"));
    mDatabase = mDatabases->open(Fixture);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TScaleData::instance()->readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    mEditor = std::make_unique<TfrmEditorScales>(50, mSession.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorScales::init()
{
    f.boxes.clear();
    f.answerBoxes();
    QVERIFY(openEditor());
}

void TstFrmEditorScales::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstFrmEditorScales::shownStates_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<bool>("editable");
    QTest::newRow("supplied") << SuppliedMajor << false;
    QTest::newRow("own") << OwnPentatonic << true;
}

void TstFrmEditorScales::shownStates()
{
    QFETCH(int, scaleNum);
    QFETCH(bool, editable);
    QVERIFY(f.selectScale(scaleNum));
    for (const char *name :
         {"leScaleName", "teScaleDesc", "cbScaleChromatic", "tonMajor", "tonMinor", "baseDegree", "notation", "notePalette"})
        QVERIFY2(f.child(name)->isEnabled() == editable, name);
    QVERIFY(f.edit("leScaleNameUser")->isEnabled());
    QCOMPARE(f.edit("leScaleName")->text(),
             scaleNum == SuppliedMajor ? QStringLiteral("Major") : QStringLiteral("Own Pentatonic"));
    QCOMPARE(int(f.staff()->mouseMode),
             int(editable ? TNotationMouseModeNS::EditingNotes : TNotationMouseModeNS::Nothing));
    QVERIFY(f.boxes.isEmpty());
}

void TstFrmEditorScales::suppliedScaleKeepsAllButItsCustomName()
{
    const QStringList before = row(SuppliedMajor);
    QVERIFY(f.selectScale(SuppliedMajor));
    f.edit("leScaleNameUser")->setText(QStringLiteral(" Ionian "));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QStringList expected = before;
    expected.first().replace(QLatin1String("|[]|"), QLatin1String("|[ Ionian ]|"));
    QCOMPARE(row(SuppliedMajor), expected);
}

void TstFrmEditorScales::takingEverySuppliedScaleChangesNothing()
{
    const QStringList before = table();
    for (int index = 0; index < f.scales()->count(); ++index) {
        f.scales()->setCurrentRow(index);
        QCoreApplication::processEvents();
        QCOMPARE(f.scales()->currentRow(), index);
    }
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    for (const QSharedPointer<TScale> &scale : std::as_const(*TScaleData::instance())) {
        if (!scale->editable)
            QVERIFY2(!scale->modified(), qPrintable(scale->nameText(0)));
    }
    QVERIFY(f.close());
    // Of the school's own scales, the one with an odd tonality was stored as major.
    QStringList expected = before;
    expected.replaceInStrings(QRegularExpression(QStringLiteral("^(1900003\\|.*)\\|3$")), QStringLiteral("\\1|1"));
    QCOMPARE(table(), expected);
}

void TstFrmEditorScales::invalidScaleKeepsTheTeacher_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no notes") << int(NoNotes) << "The scale 'Own Pentatonic' has no notes!";
    QTest::newRow("descending") << int(Descending)
                                << "Scales must be ascending only.  Please check this scale: Own Pentatonic";
    QTest::newRow("a repeated note") << int(Repeated)
                                     << "Scales must be ascending only.  Please check this scale: Own Pentatonic";
    QTest::newRow("another scale's name in capitals") << int(NameOfAnotherScale)
                                                       << "You cannot have two scales with the same Name";
    QTest::newRow("no name") << int(NoName) << "Each scale must have a name!";
}

void TstFrmEditorScales::invalidScaleKeepsTheTeacher()
{
    QFETCH(int, change);
    QFETCH(QString, warning);
    const QStringList before = table();
    QVERIFY(f.selectScale(OwnPentatonic));
    switch (Change(change)) {
    case NoNotes:
        f.setNotes(QString());
        break;
    case Descending:
        f.setNotes(QStringLiteral("CDEAG"));
        break;
    case Repeated:
        f.setNotes(QStringLiteral("CDDEG"));
        break;
    case NameOfAnotherScale:
        f.edit("leScaleName")->setText(QStringLiteral("MAJOR"));
        break;
    case NoName:
        f.edit("leScaleName")->setText(QString());
        break;
    }
    const QString box = QStringLiteral("warning: ") + warning;
    QVERIFY(!f.selectScale(SuppliedMajor));
    QTRY_COMPARE(f.currentScale(), OwnPentatonic);
    QCOMPARE(f.boxes, QStringList{box});
    const qsizetype count = TScaleData::instance()->size();
    f.button("btnInsertScale")->click();
    QCOMPARE(TScaleData::instance()->size(), count);
    QVERIFY(!f.close());
    QCOMPARE(f.boxes, (QStringList{box, box, box}));
    QCOMPARE(table(), before);
}

void TstFrmEditorScales::newScaleIsStored()
{
    const int rows = f.scales()->count();
    f.button("btnInsertScale")->click();
    QVERIFY(f.boxes.isEmpty());
    QCOMPARE(f.scales()->count(), rows + 1);
    QCOMPARE(f.scales()->currentRow(), rows);
    QCOMPARE(f.scales()->currentItem()->text(), QStringLiteral(" < NEW Scale > "));
    const int scaleNum = f.currentScale();
    QVERIFY(scaleNum >= 1000000);
    QVERIFY(f.edit("leScaleName")->isEnabled());
    // Left at once, it has no notes.
    QVERIFY(!f.selectScale(OwnPentatonic));
    QTRY_COMPARE(f.currentScale(), scaleNum);
    QCOMPARE(f.boxes, QStringList{"warning: The scale ' < NEW Scale > ' has no notes!"});

    f.edit("leScaleName")->setText(QStringLiteral("Own Dorian"));
    f.setNotes(QStringLiteral("DEFGAB>CD"));
    f.child<TTextEdit>("teScaleDesc")->setHtml(QStringLiteral("<p>The <b>second</b> mode.</p>"));
    f.child<QCheckBox>("cbScaleChromatic")->setChecked(true);
    f.child<QRadioButton>("tonMinor")->setChecked(true);
    f.child<QSpinBox>("baseDegree")->setValue(2);
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    const QStringList stored = row(scaleNum);
    QCOMPARE(stored.size(), 1);
    QStringList values = stored.first().split(QLatin1Char('|'));
    const QString notes = values.takeAt(3);
    QCOMPARE(values, (QStringList{QString::number(scaleNum), "Own Dorian", "[]", "The second mode.", "1", "1", "2", "2"}));
    QVERIFY2(notes.contains(QLatin1Char('D')) && notes.contains(QLatin1Char('B')), qPrintable(notes));
}

void TstFrmEditorScales::tonality_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("shownMajor");
    QTest::addColumn<QString>("stored");
    QTest::newRow("minor chosen") << OwnPentatonic << "tonMinor" << true << "2";
    QTest::newRow("major kept") << OwnPentatonic << "tonMajor" << true << "1";
    QTest::newRow("odd tonality taken as major") << OddTonality << "tonMajor" << true << "1";
}

void TstFrmEditorScales::tonality()
{
    QFETCH(int, scaleNum);
    QFETCH(QString, button);
    QFETCH(bool, shownMajor);
    QFETCH(QString, stored);
    QVERIFY(f.selectScale(scaleNum));
    QCOMPARE(f.child<QRadioButton>("tonMajor")->isChecked(), shownMajor);
    f.child<QRadioButton>(button.toLatin1().constData())->setChecked(true);
    QVERIFY(f.close());
    QVERIFY(f.boxes.isEmpty());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT TONALITY FROM C_SCALE WHERE SCALE_NUM = %1")
                                                         .arg(scaleNum))
                 .toString(),
             stored);
}

void TstFrmEditorScales::suppliedScaleIsNotDeleted()
{
    const QStringList before = table();
    QVERIFY(f.selectScale(SuppliedMajor));
    f.button("btnDeleteScale")->click();
    QCOMPARE(f.boxes, QStringList{"warning: You may not delete the scale 'Major'."});
    QCOMPARE(f.currentScale(), SuppliedMajor);
    QVERIFY(!TScaleData::instance()->findScale(SuppliedMajor)->deletedFlag());
    QVERIFY(f.selectScale(OwnPentatonic));
    QVERIFY(f.close());
    QCOMPARE(table().filter(QRegularExpression(QStringLiteral("^1\\|"))), before.filter(QRegularExpression(QStringLiteral("^1\\|"))));
}

void TstFrmEditorScales::ownScaleIsDeleted()
{
    QVERIFY(f.selectScale(OwnWholeTone));
    const int rows = f.scales()->count();
    f.button("btnDeleteScale")->click();
    QCOMPARE(f.boxes, QStringList{"question: Are you sure you wish to delete the 'Own Whole Tone' scale?"});
    QCOMPARE(f.scales()->count(), rows - 1);
    QVERIFY(f.currentScale() != OwnWholeTone);
    QVERIFY(f.close());
    QCOMPARE(row(OwnWholeTone), QStringList());
    QVERIFY(!TScaleData::instance()->findScale(OwnWholeTone));
}

void TstFrmEditorScales::suppliedContentIsCheckedBeforeTheWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    const QString kept = QStringLiteral("The supplied scale 'Major' keeps its name, notes");
    QTest::newRow("notes") << "notes" << kept;
    QTest::newRow("description") << "description" << kept;
    QTest::newRow("tonality") << "tonality" << kept;
    QTest::newRow("answer entry") << "enharmonic" << kept;
    QTest::newRow("removed") << "deleted" << "You may not delete the scale 'Major'.";
}

// What the editor's controls never do to a supplied scale, done to the shared record by
// other code while the editor is open: the close writes nothing at all.
void TstFrmEditorScales::suppliedContentIsCheckedBeforeTheWrite()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QStringList before = table();
    QVERIFY(f.selectScale(OwnPentatonic));
    f.edit("leScaleNameUser")->setText(QStringLiteral("Ignored"));
    const QSharedPointer<TScale> scale = TScaleData::instance()->findScale(SuppliedMajor);
    QVERIFY(scale);
    if (fault == QLatin1String("notes"))
        scale->notes = QStringLiteral("CDEFGA>C");
    else if (fault == QLatin1String("description"))
        scale->description.setText(QStringLiteral("Ours"));
    else if (fault == QLatin1String("tonality"))
        scale->tonality = 2;
    else if (fault == QLatin1String("enharmonic"))
        scale->enharmonicEntry = true;
    else
        scale->setDeleted();
    scale->setModified();
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save scale details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(reason), qPrintable(f.boxes.first()));
    QCOMPARE(table(), before);
}

void TstFrmEditorScales::failedWriteLeavesTheEditsPending()
{
    const QStringList before = table();
    QVERIFY(f.selectScale(SuppliedMajor));
    f.edit("leScaleNameUser")->setText(QStringLiteral("Pending"));
    QVERIFY(f.selectScale(OwnWholeTone));
    f.button("btnDeleteScale")->click();
    f.button("btnInsertScale")->click();
    const int scaleNum = f.currentScale();
    f.edit("leScaleName")->setText(QStringLiteral("Refused"));
    f.setNotes(QStringLiteral("CDEFGAB>C"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 2);
    QVERIFY2(f.boxes.last().startsWith(QLatin1String("error: We couldn't save scale details.")), qPrintable(f.boxes.last()));
    QVERIFY2(f.boxes.last().contains(QLatin1String("refused by the test")), qPrintable(f.boxes.last()));
    QCOMPARE(table(), before);
    const QSharedPointer<TScaleData> library = TScaleData::instance();
    QVERIFY(library->findScale(SuppliedMajor)->modified());
    QVERIFY(library->findScale(scaleNum) && library->findScale(scaleNum)->insertedFlag());
    QVERIFY(library->findScale(OwnWholeTone) && library->findScale(OwnWholeTone)->deletedFlag());

    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_TEST_REFUSE_SCALE")));
    mEditor = std::make_unique<TfrmEditorScales>(50, mSession.get(), nullptr);
    f.editor = mEditor.get();
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 2);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase,
                                          QStringLiteral("SELECT SCALE_NAME_USER FROM C_SCALE WHERE SCALE_NUM = 1"))
                 .toString(),
             QStringLiteral("Pending"));
    QCOMPARE(row(scaleNum).size(), 1);
    QCOMPARE(row(OwnWholeTone), QStringList());
}

// What the staff shows, whether taken or not, sounds note after note in staff order, each
// ending before the next starts.
void TstFrmEditorScales::playSoundsEveryNoteInTurn()
{
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setOutput(&output);
    QVERIFY(f.selectScale(OwnPentatonic));
    const QString shown = QStringLiteral("CEDG");
    f.setNotes(shown);
    TMidiPlayList expected;
    expected.setNoteString(shown, false);
    QList<int> notes;
    for (const auto &pitch : expected.pitches())
        notes.append(pitch.midiNote());
    QCOMPARE(notes.size(), 4);

    f.button("btnPlayVoiced")->click();
    QStringList events;
    int ended = 0;
    const auto take = [&] {
        events.clear();
        ended = 0;
        for (const quint32 message : output.shortMessages()) {
            const int status = int(message & 0xF0);
            const int note = int((message >> 8) & 0x7F);
            const int velocity = int((message >> 16) & 0x7F);
            if (status == 0x90 && velocity > 0) {
                events << QStringLiteral("on %1").arg(note);
            } else if (status == 0x80 || status == 0x90) {
                events << QStringLiteral("off %1").arg(note);
                ++ended;
            }
        }
        return ended >= notes.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(take(), 20000);
    player->playStop();
    player->setOutput(nullptr);
    QStringList inTurn;
    for (const int note : std::as_const(notes))
        inTurn << QStringLiteral("on %1").arg(note) << QStringLiteral("off %1").arg(note);
    QCOMPARE(events.mid(0, inTurn.size()), inTurn);
}

QTEST_MAIN(TstFrmEditorScales)
#include "tst_frm_editor_scales.moc"
