// The chord editor on copies of the packaged database: what it shows of supplied and own
// chords, the checks that keep the teacher on a chord, what a close stores (names, voicings,
// symbols, which reach every syllabus, and removals), what supplied chords keep whatever
// happens in memory, and a write that fails part-way, which leaves the tables as they were
// and the edits pending for the next close.

#include "chord_editor_fixture.h"

#include "application/session/app_session.h"
#include "content/theory_reference/chord_data.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/level_editor/chord_contexts_editor.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "stub_translator.h"
#include "widget/chord/chord_frame.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/combo_box.h"

#include <QtCore/QDir>
#include <QtWidgets/QLabel>
#include <QtTest/QtTest>

#include <cmath>

#include <memory>

namespace {

// The chord the packaged database names 'Major'. Some SQL below writes the 17 out literally, so a
// change here has to be made there too.
constexpr int SuppliedMajor = 17;
// These numbers must match the literal ones in Fixture's inserts, where each own chord's voicing
// reuses the number of its chord.
constexpr int OwnTriad = 1900001;
constexpr int OwnSixth = 1900002;
// Fixture gives this symbol number to Own Triad with the text 'kept'. The number is what protects
// the row: the chord's other symbol, 1900001, goes when its slot is cleared.
constexpr int KeptSymbol = 146;

// Two chords of the school's own, the first with the symbol no edit clears; and a trigger
// that refuses a voicing named "Refused", as a failing write part-way through a save.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, EDITABLE, DEFAULT_CONTEXT_MAJOR) "
                   "VALUES (1900001, 'Own Triad', 'CEG', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, "
                   "EDITABLE, ENABLED) VALUES (1900001, 1900001, 'Close', 'O5EG', 'O4C', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_SYMBOL (CHORD_NUM, SYMBOL_NUM, SYMBOL) VALUES (1900001, 146, 'kept')"),
    QStringLiteral("INSERT INTO C_CHORD_SYMBOL (CHORD_NUM, SYMBOL_NUM, SYMBOL) VALUES (1900001, 1900001, 'own')"),
    QStringLiteral("INSERT INTO C_CHORD_CONTEXT_L (CHORD_NUM, CHORD_CONTEXT_NUM) VALUES (1900001, 1)"),
    QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, EDITABLE, DEFAULT_CONTEXT_MAJOR) "
                   "VALUES (1900002, 'Own Sixth', 'CEGA', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_VOICING (CHORD_NUM, VOICING_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, "
                   "EDITABLE, ENABLED) VALUES (1900002, 1900002, 'Close', 'O5EGA', 'O4C', 1, 1)"),
    QStringLiteral("INSERT INTO C_CHORD_CONTEXT_L (CHORD_NUM, CHORD_CONTEXT_NUM) VALUES (1900002, 1)"),
    QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test'"),
    QStringLiteral("CREATE TRIGGER T_TEST_REFUSE_VOICING FOR C_CHORD_VOICING BEFORE INSERT AS BEGIN "
                   "IF (NEW.VOICING_NAME = 'Refused') THEN EXCEPTION E_TEST_REFUSED; END"),
};

// Everything a save could change of the chord tables.
const QStringList ChordTables = {
    QStringLiteral("SELECT CHORD_NUM, CHORD_NAME, NOTES_MP, JAZZ_UI_GROUP, EDITABLE, DEFAULT_CONTEXT_MAJOR, "
                   "DEFAULT_CONTEXT_MINOR FROM C_CHORD ORDER BY CHORD_NUM"),
    QStringLiteral("SELECT CHORD_NUM, CHORD_NAME_CLASSICAL, CHORD_NAME_JAZZ FROM C_CHORD_USER ORDER BY CHORD_NUM"),
    QStringLiteral("SELECT VOICING_NUM, CHORD_NUM, VOICING_NAME, NOTES_MP_T, NOTES_MP_B, EDITABLE, ENABLED "
                   "FROM C_CHORD_VOICING ORDER BY VOICING_NUM"),
    QStringLiteral("SELECT SYMBOL_NUM, CHORD_NUM, SYMBOL FROM C_CHORD_SYMBOL ORDER BY SYMBOL_NUM"),
    QStringLiteral("SELECT CHORD_NUM, CHORD_CONTEXT_NUM, NON_STANDARD FROM C_CHORD_CONTEXT_L "
                   "ORDER BY CHORD_NUM, CHORD_CONTEXT_NUM"),
    QStringLiteral("SELECT DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED FROM G_DRILL_CHORD_SYMBOL "
                   "ORDER BY DRILL_OPTIONS_NUM, SYMBOL_NUM"),
};

// The ways to spoil Own Triad. The data table carries them as int, which Qt Test can store in a
// column without registering the enum as a metatype, and the test casts them back.
enum Change { NoStackedNotes, NoVoicingNotes, NoEnabledVoicing, NoContext, NameOfAnotherChord, NoName };

// Clears the check boxes in the three columns of each top-level row. A chord's contexts are split
// over a major and a minor editor, so a caller that wants none left must pass both.
void untickAll(TChordContextsEditor *contexts)
{
    for (int row = 0; row < contexts->topLevelItemCount(); ++row) {
        for (int column = 0; column < 3; ++column)
            contexts->topLevelItem(row)->setCheckState(column, Qt::Unchecked);
    }
}

} // namespace

// Each test drives a real editor through its widgets and then looks at three places: the database
// copy, the shared TChordData library and the boxes recorded by the fixture. The library is a
// singleton that outlives a test, so openEditor reads it afresh for the new copy before building
// the editor.
class TstFrmEditorChords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name. It runs init and cleanup around each test and around each
    // row of its data, and takes a slot ending in _data as the table for the test of the same
    // name, so renaming one of a pair means renaming both.
    void init();
    void cleanup();

    void shownStates_data();
    void shownStates();
    void suppliedChordKeepsAllButItsNames();
    void takingEverySuppliedChordChangesNothing();
    void invalidChordKeepsTheTeacher_data();
    void invalidChordKeepsTheTeacher();
    void suppliedRowsAreNotDeleted();
    void suppliedContentIsCheckedBeforeTheWrite_data();
    void suppliedContentIsCheckedBeforeTheWrite();
    void newChordIsStoredWithItsSymbolInEverySyllabus();
    void clearedSymbolsAreDeletedButOne();
    void ownChordAndVoicingAreDeleted();
    void failedWriteLeavesTheEditsPending();
    void stavesFollowTheScreensDpi();
    void playVoicedSoundsTheStavesTogether_data();
    void playVoicedSoundsTheStavesTogether();
    void languageChangeKeepsTheEdits();
    void secondNewChordIsShownAlone();

private:
    // A fresh copy with the library read from it and an editor open on it.
    bool openEditor();
    // The rows of the chord tables; without the school's names of chords (C_CHORD_USER),
    // which a written chord always stores, when withNames is false.
    QStringList tables(bool withNames = true) const;
    // The first value of a query as text without outer blanks, so numbers are compared as strings
    // such as "0". Where blanks matter, use rows() with brackets put round the column in the SQL,
    // as the jazz name check does.
    QString value(const QString &sql) const { return TPackagedTestDatabase::value(mDatabase, sql).toString().trimmed(); }

    // Declared from what is relied on to what relies on it. Members are destroyed in reverse, so
    // the editor goes before its session, and the connection handle before the object that opened
    // it.
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TfrmEditorChords> mEditor;
    TChordEditorFixture f;
};

// Returns false if the copy does not open or the library cannot be read from it, the latter with
// the reason in the test log. The library must be filled before the editor is constructed, since
// the editor shows the chords found there.
bool TstFrmEditorChords::openEditor()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("editor-chords"));
    mDatabase = mDatabases->open(Fixture);
    if (!mDatabase.isOpen())
        return false;
    TTaskResult result;
    if (!TChordData::instance()->readDB(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    mEditor = std::make_unique<TfrmEditorChords>(51, mSession.get(), nullptr);
    // The fixture only borrows the editor. Whoever replaces or resets mEditor must set this
    // pointer too.
    f.editor = mEditor.get();
    return true;
}

// Rows are joined in the order of ChordTables, and each query there sorts by its key, so two
// snapshots are equal when the tables hold the same rows. The names table is left out by looking
// for C_CHORD_USER in the SQL text, which the plain C_CHORD query does not contain.
QStringList TstFrmEditorChords::tables(bool withNames) const
{
    QStringList rows;
    for (const QString &sql : ChordTables) {
        if (withNames || !sql.contains(QLatin1String("C_CHORD_USER")))
            rows += TPackagedTestDatabase::rows(mDatabase, sql);
    }
    return rows;
}

// The scripted answers go in before the editor is built, so that a box shown while opening is
// recorded and answered instead of blocking the run. If openEditor fails, Qt Test skips the test
// body.
void TstFrmEditorChords::init()
{
    f.boxes.clear();
    f.answerBoxes();
    QVERIFY(openEditor());
}

// The order matters: the editor was given a raw pointer to the session, so it goes first. The
// member handle is then replaced by an empty one, because a QSqlDatabase copy still held here
// would keep the connection in use when mDatabases removes its copy.
void TstFrmEditorChords::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mSession.reset();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstFrmEditorChords::shownStates_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<bool>("editable");
    QTest::newRow("supplied") << SuppliedMajor << false;
    QTest::newRow("own") << OwnTriad << true;
}

// Walks the controls that depend on the chord's origin, then those open for both kinds. The first
// and last symbol slots stand for the twelve.
void TstFrmEditorChords::shownStates()
{
    QFETCH(int, chordNum);
    QFETCH(bool, editable);
    QVERIFY(f.selectChord(chordNum));
    for (const char *name : {"leChordName", "leChordSymbol1", "leChordSymbol12"})
        QVERIFY2(f.edit(name)->isEnabled() == editable, name);
    QCOMPARE(f.child<TComboBox>("jazzUIGroup")->isEnabled(), editable);
    QCOMPARE(f.child<TChordContextsEditor>("majorContexts")->isEnabled(), editable);
    QCOMPARE(f.child<TChordContextsEditor>("minorContexts")->isEnabled(), editable);
    QCOMPARE(f.staff("notation")->isEnabled(), editable);
    QCOMPARE(f.staff("notation_voiced")->isEnabled(), editable);
    // The names a school gives and the voicings' names and switches stay open.
    for (const char *name : {"leChordNameClassical", "leChordNameJazz", "leVoicingName"})
        QVERIFY2(f.edit(name)->isEnabled(), name);
    QVERIFY(f.child<QCheckBox>("cbVoicingEnabled")->isEnabled());
    QCOMPARE(f.edit("leChordName")->text(), chordNum == OwnTriad ? QStringLiteral("Own Triad") : QStringLiteral("Major"));
    QVERIFY(f.boxes.isEmpty());
}

// Takes the chord row and the voicing count beforehand, edits what a school may change on a
// supplied chord, and compares after the close. The edits must arrive in C_CHORD_USER and in the
// voicing's name and switch, while the C_CHORD rows stay identical.
void TstFrmEditorChords::suppliedChordKeepsAllButItsNames()
{
    const QStringList chordRow = TPackagedTestDatabase::rows(mDatabase, ChordTables.first());
    const QString voicingCount = value(QStringLiteral("SELECT COUNT(*) FROM C_CHORD_VOICING WHERE CHORD_NUM = 17"));
    QVERIFY(f.selectChord(SuppliedMajor));
    // The voicing in use is switched off below, and a chord without an enabled voicing cannot be
    // left, so the test needs a chord with several.
    QVERIFY(f.voicings()->count() > 1);
    f.edit("leChordNameClassical")->setText(QStringLiteral("Our major"));
    f.edit("leChordNameJazz")->setText(QStringLiteral(" maj "));
    // The number is read from the first row, while the edits below go to whichever voicing is
    // current. The test relies on the first being current after the chord is selected.
    const int voicingNum = f.voicings()->item(0)->data(Qt::UserRole).toInt();
    f.edit("leVoicingName")->setText(QStringLiteral("Ours"));
    f.child<QCheckBox>("cbVoicingEnabled")->setChecked(false);
    QSignalSpy changed(mSession.get(), &TAppSession::chordsChanged);
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(changed.count(), 1);
    // The brackets make the outer blanks visible: a jazz name is stored as typed, ' maj ' with
    // both spaces, whereas a chord symbol loses them.
    QCOMPARE(TPackagedTestDatabase::rows(
                 mDatabase, QStringLiteral("SELECT CHORD_NAME_CLASSICAL, '[' || CHORD_NAME_JAZZ || ']' FROM C_CHORD_USER "
                                           "WHERE CHORD_NUM = 17")),
             QStringList{"Our major|[ maj ]"});
    QCOMPARE(TPackagedTestDatabase::rows(
                 mDatabase, QStringLiteral("SELECT VOICING_NAME, ENABLED FROM C_CHORD_VOICING WHERE VOICING_NUM = %1")
                                .arg(voicingNum)),
             QStringList{"Ours|0"});
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, ChordTables.first()), chordRow);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM C_CHORD_VOICING WHERE CHORD_NUM = 17")), voicingCount);
}

// Selecting a row makes the editor take the chord it leaves, reading its notes, names and contexts
// back from the widgets. If a supplied chord did not survive that round trip unchanged, it would
// be marked modified or raise a warning here.
void TstFrmEditorChords::takingEverySuppliedChordChangesNothing()
{
    const QStringList before = tables();
    QSignalSpy changed(mSession.get(), &TAppSession::chordsChanged);
    for (int row = 0; row < f.chords()->count(); ++row) {
        f.chords()->setCurrentRow(row);
        QCoreApplication::processEvents();
        // A refused chord would put the selection back on its own row, so this catches it at the
        // row where it happens.
        QCOMPARE(f.chords()->currentRow(), row);
    }
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    for (const QSharedPointer<TChord> &chord : std::as_const(TChordData::instance()->chords))
        QVERIFY2(!chord->modified(), qPrintable(chord->nameInStyle(0)));
    QVERIFY(f.close());
    // Names are included on purpose. Writing a chord stores its C_CHORD_USER row even when nothing
    // differs, so an unneeded write shows up as an extra row.
    QCOMPARE(tables(), before);
    // The session hears of the close all the same.
    QCOMPARE(changed.count(), 1);
}

void TstFrmEditorChords::invalidChordKeepsTheTeacher_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no stacked notes") << int(NoStackedNotes) << "The chord 'Own Triad' has no notes!";
    QTest::newRow("no voicing notes") << int(NoVoicingNotes) << "The voicing has no notes!";
    QTest::newRow("no enabled voicing") << int(NoEnabledVoicing) << "The chord Own Triad has no enabled voicings!";
    QTest::newRow("no context") << int(NoContext) << "The chord 'Own Triad' must have at least one context selected!";
    // The test types 'MAJOR' against the supplied 'Major', so this row holds only while names are
    // compared without regard to case.
    QTest::newRow("another chord's name in capitals") << int(NameOfAnotherChord)
                                                       << "You cannot have two chords with the same Name";
    QTest::newRow("no name") << int(NoName) << "Each chord must have a name!";
}

// Spoils one thing on Own Triad, then tries the three ways of leaving it: another row, New Chord
// and the close. Each must give the same warning once and leave the teacher where they were, hence
// the one box after the first attempt and three at the end.
void TstFrmEditorChords::invalidChordKeepsTheTeacher()
{
    QFETCH(int, change);
    QFETCH(QString, warning);
    const QStringList before = tables();
    QVERIFY(f.selectChord(OwnTriad));
    switch (Change(change)) {
    case NoStackedNotes:
        TChordEditorFixture::setNotes(f.staff("notation"), 0, QString());
        break;
    // Part 0 is the treble and part 1 the bass. Both must be emptied, since notes in the treble
    // alone are accepted as a voicing, as failedWriteLeavesTheEditsPending relies on.
    case NoVoicingNotes:
        TChordEditorFixture::setNotes(f.staff("notation_voiced"), 0, QString());
        TChordEditorFixture::setNotes(f.staff("notation_voiced"), 1, QString());
        break;
    // Own Triad has a single voicing in Fixture, so switching it off leaves none enabled.
    case NoEnabledVoicing:
        f.child<QCheckBox>("cbVoicingEnabled")->setChecked(false);
        break;
    case NoContext:
        untickAll(f.child<TChordContextsEditor>("majorContexts"));
        untickAll(f.child<TChordContextsEditor>("minorContexts"));
        break;
    case NameOfAnotherChord:
        f.edit("leChordName")->setText(QStringLiteral("MAJOR"));
        break;
    case NoName:
        f.edit("leChordName")->setText(QString());
        break;
    }
    const QString box = QStringLiteral("warning: ") + warning;
    // Another row is refused and the chord made current again.
    QVERIFY(!f.selectChord(SuppliedMajor));
    // The selection may be put back by a later event rather than inside the row change, so this
    // polls instead of comparing at once.
    QTRY_COMPARE(f.chords()->itemValue(f.chords()->currentItem()), OwnTriad);
    QCOMPARE(f.boxes, QStringList{box});
    // New Chord makes nothing.
    const qsizetype count = TChordData::instance()->chords.size();
    f.button("btnNewChord")->click();
    QCOMPARE(TChordData::instance()->chords.size(), count);
    // The close is refused and nothing is written.
    QVERIFY(!f.close());
    QCOMPARE(f.boxes, (QStringList{box, box, box}));
    QCOMPARE(tables(), before);
}

// Snapshots leave out the school's names: adding and removing a voicing can make the close write
// the chord, and a written chord gains a C_CHORD_USER row although nothing else differs.
void TstFrmEditorChords::suppliedRowsAreNotDeleted()
{
    const QStringList before = tables(false);
    QVERIFY(f.selectChord(SuppliedMajor));
    const QString voicing = f.voicings()->currentItem()->text();
    f.button("btnDeleteChord")->click();
    f.button("btnDeleteVoicing")->click();
    // The lists are compared whole, so this also shows that no "Are you sure" question comes
    // before the refusal.
    QCOMPARE(f.boxes, (QStringList{QStringLiteral("warning: You may not delete the chord 'Major'."),
                                   QStringLiteral("warning: You may not delete the voicing '%1'.").arg(voicing)}));
    QCOMPARE(f.chords()->itemValue(f.chords()->currentItem()), SuppliedMajor);
    // A voicing added to a supplied chord is the school's, and goes again.
    const int voicings = f.voicings()->count();
    f.button("btnNewVoicing")->click();
    QCOMPARE(f.voicings()->count(), voicings + 1);
    // Selecting a supplied voicing disables this staff. It is enabled here because the new voicing
    // belongs to the school, though its chord does not.
    QVERIFY(f.staff("notation_voiced")->isEnabled());
    f.button("btnDeleteVoicing")->click();
    QCOMPARE(f.voicings()->count(), voicings);
    QVERIFY(f.close());
    QCOMPARE(tables(false), before);
}

void TstFrmEditorChords::suppliedContentIsCheckedBeforeTheWrite_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // Four of the faults share this reason. It is matched as part of the error's text, not as the
    // whole message.
    const QString kept = QStringLiteral("The supplied chord 'Major' keeps its notes");
    QTest::newRow("notes") << "notes" << kept;
    QTest::newRow("voicing's bass") << "bass" << kept;
    QTest::newRow("symbol") << "symbol" << kept;
    QTest::newRow("context") << "context" << kept;
    QTest::newRow("removed") << "deleted" << "You may not delete the chord 'Major'.";
}

// What the editor's controls never do to a supplied chord, done to the shared record by
// other code while the editor is open: the close writes nothing of it.
void TstFrmEditorChords::suppliedContentIsCheckedBeforeTheWrite()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QStringList before = tables();
    // A permitted edit on whichever chord is current at opening. It is there to be lost with the
    // rest: the unchanged tables below show that a refused save stores none of its edits, not even
    // the valid ones.
    f.edit("leChordNameClassical")->setText(QStringLiteral("Ignored"));
    const QSharedPointer<TChord> chord = TChordData::instance()->chords.findChord(SuppliedMajor);
    // The faults below call first() and removeFirst(), which need lists that are not empty.
    QVERIFY(chord && chord->voicings.size() > 0 && chord->symbols.size() > 0);
    if (fault == QLatin1String("notes"))
        chord->notes = QStringLiteral("CE-G");
    else if (fault == QLatin1String("bass"))
        chord->voicings.first()->bassNotes = QStringLiteral("O3C");
    else if (fault == QLatin1String("symbol"))
        chord->symbols.first()->symbol = QStringLiteral("x");
    else if (fault == QLatin1String("context"))
        chord->contexts.removeFirst();
    else
        chord->setDeleted();
    // The fields above are assigned directly, so the chord is marked by hand for the close to take
    // it up.
    chord->setModified();
    QSignalSpy changed(mSession.get(), &TAppSession::chordsChanged);
    // A failed save reports an error yet lets the window close. Only an invalid current chord
    // keeps it open, as in invalidChordKeepsTheTeacher.
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save chord details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(reason), qPrintable(f.boxes.first()));
    QCOMPARE(tables(), before);
    QCOMPARE(changed.count(), 1);
}

// Follows a new chord from the button to the database and back: make it, fill in what the checks
// ask for (name, stacked notes, voicing notes, a context), add a symbol, close, then compare the
// tables, the library, the syllabi in memory and a second editor.
void TstFrmEditorChords::newChordIsStoredWithItsSymbolInEverySyllabus()
{
    // The session's syllabi, which hear of the new symbol as the stored ones do.
    TTaskResult read;
    // The steps are chained so that the first failure stops the rest and its message ends up in
    // read. Topics come first because reloadDB is handed the topic manager.
    QVERIFY2(mSession->topicManager()->readDB(read, mDatabase, 2, false)
                 && mSession->syllabi()->reloadDB(read, mDatabase, mSession->topicManager(), true)
                 && mSession->syllabi()->readOptions(read, mDatabase, true, 0),
             qPrintable(read.fullMessage()));
    // Without this the loop over the syllabi below could pass by checking nothing.
    QVERIFY(!mSession->syllabi()->isEmpty());
    f.button("btnNewChord")->click();
    QVERIFY(f.boxes.isEmpty());
    QCOMPARE(f.chords()->currentItem()->text(), QStringLiteral(" < NEW CHORD > "));
    const int chordNum = f.chords()->itemValue(f.chords()->currentItem());
    // Rows made by the editor are numbered from 1000000 up, well clear of supplied numbers such as
    // 17 for the chord and 146 for the symbol.
    QVERIFY(chordNum >= 1000000);
    QCOMPARE(f.voicings()->count(), 1);
    QCOMPARE(f.voicings()->currentItem()->text(), QStringLiteral("Default"));
    f.edit("leChordName")->setText(QStringLiteral("Own Ninth"));
    TChordEditorFixture::setNotes(f.staff("notation"), 0, QStringLiteral("CEG>D"));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 0, QStringLiteral("O5EG>D"));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 1, QStringLiteral("O4C"));
    f.child<TChordContextsEditor>("majorContexts")->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Typed into the fifth slot, kept as the chord's first symbol, without its spaces.
    f.typeSymbol(5, QStringLiteral(" add9 "));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(TPackagedTestDatabase::rows(
                 mDatabase, QStringLiteral("SELECT CHORD_NAME, EDITABLE, CHOREC FROM C_CHORD WHERE CHORD_NUM = %1").arg(chordNum)),
             QStringList{"Own Ninth|1|1"});
    QCOMPARE(TPackagedTestDatabase::rows(
                 mDatabase, QStringLiteral("SELECT VOICING_NAME, EDITABLE, ENABLED FROM C_CHORD_VOICING WHERE CHORD_NUM = %1")
                                .arg(chordNum)),
             QStringList{"Default|1|1"});
    QCOMPARE(TPackagedTestDatabase::rows(
                 mDatabase, QStringLiteral("SELECT COUNT(*) FROM C_CHORD_CONTEXT_L WHERE CHORD_NUM = %1").arg(chordNum)),
             QStringList{"1"});
    const QStringList symbols = TPackagedTestDatabase::rows(
        mDatabase, QStringLiteral("SELECT SYMBOL_NUM, SYMBOL FROM C_CHORD_SYMBOL WHERE CHORD_NUM = %1").arg(chordNum));
    QCOMPARE(symbols.size(), 1);
    QVERIFY2(symbols.first().endsWith(QLatin1String("|add9")), qPrintable(symbols.first()));
    // rows() joins columns with '|', so a row like "1000001|add9" gives 1000001 as its first
    // section.
    const int symbolNum = symbols.first().section(QLatin1Char('|'), 0, 0).toInt();
    QVERIFY(symbolNum >= 1000000);
    const QString syllabi = value(QStringLiteral("SELECT COUNT(*) FROM G_SYLLABUS"));
    QVERIFY(syllabi.toInt() > 0);
    // One enabled row is expected per stored syllabus: with 5 syllabi the new symbol must have 5.
    // The counts are compared as text.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM G_DRILL_CHORD_SYMBOL WHERE SYMBOL_NUM = %1 AND ENABLED = 1")
                       .arg(symbolNum)),
             syllabi);
    // A successful save empties the list of new symbols. After a failed one it keeps its entry,
    // which failedWriteLeavesTheEditsPending checks.
    QVERIFY(TChordData::instance()->newSymbolNums.isEmpty());
    for (const TSyllabusPtr &syllabus : std::as_const(*mSession->syllabi()))
        QVERIFY2(syllabus->drillOptions.isSymbolEnabled(symbolNum, false), qPrintable(syllabus->name.text()));

    // Opened again, the symbol sits in the first slot.
    mEditor = std::make_unique<TfrmEditorChords>(51, mSession.get(), nullptr);
    // The assignment above destroyed the previous editor, so the fixture must be pointed at the
    // new one before its next use.
    f.editor = mEditor.get();
    QVERIFY(f.selectChord(chordNum));
    QCOMPARE(f.edit("leChordSymbol1")->text(), QStringLiteral("add9"));
    QCOMPARE(f.edit("leChordSymbol5")->text(), QString());
}

// Clears both symbols of Own Triad in the editor and expects the database to lose just one. Which
// symbol sits in which slot is not assumed, so the texts are collected and sorted before
// comparing.
void TstFrmEditorChords::clearedSymbolsAreDeletedButOne()
{
    QVERIFY(f.selectChord(OwnTriad));
    QStringList shown;
    for (const char *slot : {"leChordSymbol1", "leChordSymbol2"}) {
        shown << f.edit(slot)->text();
        // Takes the slot number from the last character of the name: "leChordSymbol2" gives 2.
        // That works for slots 1 to 9 only.
        f.typeSymbol(QByteArray(slot).right(1).toInt(), QString());
    }
    shown.sort();
    QCOMPARE(shown, (QStringList{"kept", "own"}));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(TPackagedTestDatabase::rows(
                 mDatabase, QStringLiteral("SELECT SYMBOL_NUM, SYMBOL FROM C_CHORD_SYMBOL WHERE CHORD_NUM = %1").arg(OwnTriad)),
             QStringList{QStringLiteral("%1|kept").arg(KeptSymbol)});
}

void TstFrmEditorChords::ownChordAndVoicingAreDeleted()
{
    QVERIFY(f.selectChord(OwnTriad));
    f.button("btnDeleteVoicing")->click();
    // Own Triad has one voicing, so the deletion is refused outright, with no question first.
    QCOMPARE(f.boxes, QStringList{"warning: Each chord must have at least one voicing."});
    QVERIFY(f.selectChord(OwnSixth));
    f.button("btnDeleteChord")->click();
    QCOMPARE(f.boxes.last(), QStringLiteral("question: Are you sure you wish to delete the 'Own Sixth' chord?"));
    // The chord leaves the list as soon as the question is answered, but its rows stay in the
    // database until the close.
    for (int row = 0; row < f.chords()->count(); ++row)
        QVERIFY(f.chords()->itemValue(f.chords()->item(row)) != OwnSixth);
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 2);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM C_CHORD WHERE CHORD_NUM = %1").arg(OwnSixth)), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM C_CHORD_VOICING WHERE CHORD_NUM = %1").arg(OwnSixth)),
             QStringLiteral("0"));
    // Once stored, the removal also takes the chord out of the library. Until then it stays there,
    // flagged as deleted.
    QVERIFY(!TChordData::instance()->chords.findChord(OwnSixth));
}

// Leaves three kinds of edit pending at once: a name on a supplied chord, a removed chord, and a
// voicing and symbol added to an own chord. The trigger refuses the voicing's insert, so whatever
// the save wrote before that point must be rolled back too.
void TstFrmEditorChords::failedWriteLeavesTheEditsPending()
{
    const QStringList before = tables();
    QVERIFY(f.selectChord(SuppliedMajor));
    f.edit("leChordNameJazz")->setText(QStringLiteral("Pending jazz"));
    QVERIFY(f.selectChord(OwnSixth));
    f.button("btnDeleteChord")->click();
    QVERIFY(f.selectChord(OwnTriad));
    f.button("btnNewVoicing")->click();
    f.edit("leVoicingName")->setText(QStringLiteral("Refused"));
    // The new voicing needs notes to pass the editor's own checks. Otherwise the close would be
    // refused before the database was asked.
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 0, QStringLiteral("O5CEG"));
    // Slots 1 and 2 already hold Own Triad's two symbols, so the third adds one instead of
    // changing one.
    f.typeSymbol(3, QStringLiteral("7"));
    QSignalSpy changed(mSession.get(), &TAppSession::chordsChanged);
    QVERIFY(f.close());
    // The first box is the question about deleting Own Sixth, the second the save's error.
    QCOMPARE(f.boxes.size(), 2);
    QVERIFY2(f.boxes.last().startsWith(QLatin1String("error: We couldn't save chord details.")), qPrintable(f.boxes.last()));
    QVERIFY2(f.boxes.last().contains(QLatin1String("refused by the test")), qPrintable(f.boxes.last()));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tables(), before);
    const QSharedPointer<TChordData> library = TChordData::instance();
    QVERIFY(library->chords.findChord(SuppliedMajor)->modified());
    QVERIFY(library->chords.findChord(OwnTriad)->modified());
    QVERIFY(library->chords.findChord(OwnSixth) && library->chords.findChord(OwnSixth)->deletedFlag());
    // The number given to the symbol '7' is still waiting to be added to the syllabi.
    QCOMPARE(library->newSymbolNums.size(), 1);

    // The refusal ends, and the next close writes what was pending.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DROP TRIGGER T_TEST_REFUSE_VOICING")));
    // A new editor, with nothing typed again: the pending edits live in the shared library, not in
    // the window, so this close can write what the last one could not.
    mEditor = std::make_unique<TfrmEditorChords>(51, mSession.get(), nullptr);
    f.editor = mEditor.get();
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 2);
    QCOMPARE(value(QStringLiteral("SELECT CHORD_NAME_JAZZ FROM C_CHORD_USER WHERE CHORD_NUM = 17")),
             QStringLiteral("Pending jazz"));
    // Exactly one, so the failed attempt left no second copy of the voicing behind.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM C_CHORD_VOICING WHERE CHORD_NUM = %1 AND VOICING_NAME = 'Refused'")
                       .arg(OwnTriad)),
             QStringLiteral("1"));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM C_CHORD WHERE CHORD_NUM = %1").arg(OwnSixth)), QStringLiteral("0"));
    // The test does not know the number given to '7', so the rows are found by joining on the
    // symbol's text. As with any new symbol, there must be one for each syllabus.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM G_DRILL_CHORD_SYMBOL D JOIN C_CHORD_SYMBOL S ON "
                                  "S.SYMBOL_NUM = D.SYMBOL_NUM WHERE S.CHORD_NUM = %1 AND S.SYMBOL = '7'")
                       .arg(OwnTriad)),
             value(QStringLiteral("SELECT COUNT(*) FROM G_SYLLABUS")));
}

// The staves at their sizes for the screen, drawing the chord's notes over the empty staff;
// with KD_SCREENSHOT_SUFFIX set, a picture of the editor beside the test program.
void TstFrmEditorChords::stavesFollowTheScreensDpi()
{
    // The window has to be on screen before its scale is read and its widgets are grabbed.
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
    QVERIFY(f.selectChord(SuppliedMajor));
    const double scale = dpiScaleForWidget(mEditor.get());
    // At least its scaled minimum, and as wide as the longest chord name.
    QVERIFY(f.chords()->minimumWidth() >= int(std::lround(200 * scale)));
    QVERIFY(f.chords()->sizeHintForColumn(0) <= f.chords()->viewport()->width());
    // Sizes are rounded, not cut: at a scale of 1.25 the staff's 150 by 210 becomes 187.5 by 262.5
    // and so 188 by 263.
    for (const char *name : {"notation", "notation_voiced"})
        QCOMPARE(f.staff(name)->minimumSize(), QSize(int(std::lround(150 * scale)), int(std::lround(210 * scale))));
    // Paints the widget into an image and counts pixels with a grey value under 96. The count
    // means something only against another of the same widget at the same size.
    const auto darkPixels = [](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
        return dark;
    };
    QCoreApplication::processEvents();
    const QImage picture = mEditor->grab().toImage();
    QVERIFY(!picture.isNull());
    // A suffix of "_150" gives chord_editor_150.png. Without the variable no file is written.
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        QVERIFY(picture.save(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("chord_editor%1.png").arg(suffix))));
    for (const char *name : {"notation", "notation_voiced"}) {
        TNotation *staff = f.staff(name);
        const int withNotes = darkPixels(staff);
        // The stacked staff has one part and the voiced one two. A part left filled would still
        // draw its notes in the "empty" picture.
        for (int part = 0; part < (staff == f.staff("notation") ? 1 : 2); ++part)
            TChordEditorFixture::setNotes(staff, part, QString());
        QCoreApplication::processEvents();
        const int empty = darkPixels(staff);
        // An empty staff must still show some dark pixels, its lines, which rules out a blank
        // picture. The notes must then add to them.
        QVERIFY2(empty > 0 && withNotes > empty, qPrintable(QStringLiteral("%1: %2 dark pixels with notes, %3 without")
                                                                .arg(QLatin1String(name)).arg(withNotes).arg(empty)));
    }
}

void TstFrmEditorChords::playVoicedSoundsTheStavesTogether_data()
{
    QTest::addColumn<QString>("treble");
    QTest::addColumn<QString>("bass");
    QTest::newRow("treble and bass") << "O5EG>C" << "O4C";
    QTest::newRow("treble alone") << "O5EG>C" << "";
}

// What the voicing's staves show, whether taken or not, sounds as one chord: every note
// starts before any ends.
void TstFrmEditorChords::playVoicedSoundsTheStavesTogether()
{
    QFETCH(QString, treble);
    QFETCH(QString, bass);
    // Stands in for the MIDI device and keeps the messages sent to it, so the test reads what
    // would have sounded.
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setOutput(&output);
    QVERIFY(f.selectChord(OwnTriad));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 0, treble);
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 1, bass);
    // The expected notes come from parsing the same two strings with the player's own list type,
    // bass first, then treble. Being a set, it holds a note shared by both staves once.
    TMidiPlayList expected;
    expected.setNoteString(bass, false);
    expected.appendNoteString(treble, false);
    QSet<int> notes;
    for (const auto &pitch : expected.pitches())
        notes.insert(pitch.midiNote());
    QVERIFY(!notes.isEmpty());

    f.button("btnPlayVoiced")->click();
    QList<int> ons;
    QList<int> offs;
    QList<bool> endedBefore;
    // Reads the whole recording again on each poll, hence the clearing first, or earlier messages
    // would be counted twice. It is done when at least as many notes have ended as were expected.
    const auto take = [&] {
        ons.clear();
        offs.clear();
        endedBefore.clear();
        for (const quint32 message : output.shortMessages()) {
            // A short message packs the status in the lowest byte, then the note, then the
            // velocity: 0x403C90 is status 0x90, note 60, velocity 64. The mask 0xF0 drops the
            // channel.
            const int status = int(message & 0xF0);
            const int note = int((message >> 8) & 0x7F);
            const int velocity = int((message >> 16) & 0x7F);
            // In MIDI a note-on with velocity 0 ends the note, so it falls through to the branch
            // below along with 0x80.
            if (status == 0x90 && velocity > 0) {
                ons.append(note);
                // Noted for each start: had some note already ended? A chord gives false
                // throughout, while notes played one after another give true from the second on.
                endedBefore.append(!offs.isEmpty());
            } else if (status == 0x80 || status == 0x90) {
                offs.append(note);
            }
        }
        return offs.size() >= notes.size();
    };
    // Playback runs in real time, so the test polls until the chord has ended.
    QTRY_VERIFY_WITH_TIMEOUT(take(), 20000);
    // The recorder is a local object, so the player is stopped and then detached from it before
    // the function returns.
    player->playStop();
    player->setOutput(nullptr);
    QCOMPARE(QSet<int>(ons.cbegin(), ons.cend()), notes);
    // The sets can match although a note was struck twice. Equal counts rule that out.
    QCOMPARE(ons.size(), notes.size());
    QVERIFY(!endedBefore.contains(true));
}

// A change of language translates the captions and the palette groups again; what the
// teacher typed and the symbol previews stay as they are.
void TstFrmEditorChords::languageChangeKeepsTheEdits()
{
    QVERIFY(f.selectChord(OwnTriad));
    f.edit("leChordNameJazz")->setText(QStringLiteral("typed"));
    f.typeSymbol(3, QStringLiteral("7b9"));
    auto *groups = f.child<TComboBox>("jazzUIGroup");
    groups->setCurrentIndex(3);
    // Translations are looked up by context as well as text. The captions use the context
    // "frmEditorChords" and the palette groups "TfrmEditorChords", so an entry under the wrong one
    // has no effect.
    TStubTranslator translator({{{"frmEditorChords", "Chord Editor"}, QStringLiteral("Akkord-Editor")},
                                {{"frmEditorChords", "Classical:"}, QStringLiteral("Klassisch:")},
                                {{"TfrmEditorChords", "Sevenths"}, QStringLiteral("Septakkorde")}});
    QCoreApplication::installTranslator(&translator);
    // Installing a translator posts a language change to the windows, and this delivers it.
    // Removing the translator posts another, but no events are processed before the checks, so the
    // translated texts are still showing.
    QCoreApplication::processEvents();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(f.child<QLabel>("windowCaption")->text(), QStringLiteral("Akkord-Editor"));
    QCOMPARE(f.child<QLabel>("labelClassical")->text(), QStringLiteral("Klassisch:"));
    QCOMPARE(mEditor->windowTitle(), QStringLiteral(" "));
    QCOMPARE(groups->currentText(), QStringLiteral("Septakkorde"));
    // The group keeps its value, 3, while its text changes from "Sevenths" to the translation.
    QCOMPARE(groups->currentValue(), 3);
    QCOMPARE(f.edit("leChordNameJazz")->text(), QStringLiteral("typed"));
    QCOMPARE(f.edit("leChordSymbol3")->text(), QStringLiteral("7b9"));
    QCOMPARE(f.child<TChordFrame>("chordSymbol3")->chord(), QStringLiteral("7b9"));
    QCOMPARE(f.edit("leChordName")->text(), QStringLiteral("Own Triad"));
}

// New Chord on a new chord still named as new: the second is shown alone, and the first
// keeps its own notes, voicing and context.
void TstFrmEditorChords::secondNewChordIsShownAlone()
{
    f.button("btnNewChord")->click();
    const int first = f.chords()->itemValue(f.chords()->currentItem());
    TChordEditorFixture::setNotes(f.staff("notation"), 0, QStringLiteral("CE-G-"));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 0, QStringLiteral("O5E-G-"));
    TChordEditorFixture::setNotes(f.staff("notation_voiced"), 1, QStringLiteral("O4C"));
    auto *major = f.child<TChordContextsEditor>("majorContexts");
    // A context is ticked because New Chord first checks the chord being left, which needs one.
    // Row 6 also serves as the mark that must be gone when the second chord is shown.
    major->topLevelItem(6)->setCheckState(0, Qt::Checked);
    f.button("btnNewChord")->click();
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    const int second = f.chords()->itemValue(f.chords()->currentItem());
    QVERIFY(second != first);
    QVERIFY(TChordEditorFixture::notes(f.staff("notation"), 0).isEmpty());
    QVERIFY(TChordEditorFixture::notes(f.staff("notation_voiced"), 0).isEmpty());
    QCOMPARE(major->topLevelItem(6)->checkState(0), Qt::Unchecked);
    // From here the first chord is read from the library, since the widgets now show the second.
    const QSharedPointer<TChord> made = TChordData::instance()->chords.findChord(first);
    QVERIFY(made);
    TMidiPlayList stacked;
    stacked.setNoteString(made->notes, false);
    // Counted as pitches, so the check does not depend on how the stored string spells C, E flat
    // and G flat.
    QCOMPARE(stacked.pitches().size(), 3);
    QCOMPARE(made->contexts.size(), 1);
    QCOMPARE(made->voicings.size(), 1);
    QVERIFY(!made->voicings.first()->trebleNotes.isEmpty());
    // The second, with no notes yet, cannot be left.
    QVERIFY(!f.selectChord(first));
    QTRY_COMPARE(f.chords()->itemValue(f.chords()->currentItem()), second);
}

// Provides a main with a QApplication, which the widgets need. The .moc include must follow
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstFrmEditorChords)
#include "tst_frm_editor_chords.moc"
