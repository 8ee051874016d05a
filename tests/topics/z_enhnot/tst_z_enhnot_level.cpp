/*
 * Checks how a level of the enharmonic drill is stored, validated and used, on databases opened
 * through a shared fixture. Settings are written in short codes by setLevel() and compared in the
 * same form through levelText(), while storedRow() reads the raw columns, so a mistake made alike
 * in writing and reading cannot cancel out. The last test takes the levels supplied in the
 * database, and runs a drill on each to see which answers it gives.
 */
#include "topics/z_enhnot/z_enhnot_level.h"

#include "content/music/note_name.h"
#include "core/random/random.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "topics/z_enhnot/z_enhnot_drill.h"
#include "z_enhnot_level_text.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

namespace {

constexpr int EnharmonicTopicNum = 154;
// Repeated as a literal in the INSERT statement below; the two must stay equal or the row is not
// found.
constexpr int LevelNum = 1000001;
const QString EnharmonicTable = QStringLiteral("Z_ENHNOT");
// Sets only the key, so the other columns hold whatever the database gives a new level.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_ENHNOT (LEVEL_DEF_NUM) VALUES (1000001)");

// The stored flags as "questions|clefs|doubles|" followed by the set note columns as
// " letter_accidental".
QStringList storedRow(const QSqlDatabase &database)
{
    // Builds 7 * 5 = 35 column names, NOTE_1_1 to NOTE_7_5. Letters run from C = 1 to B = 7,
    // accidentals from double flat = 1 to double sharp = 5, so G sharp is NOTE_5_4.
    QStringList noteColumns;
    for (int letter = 1; letter <= 7; ++letter) {
        for (int accidental = 1; accidental <= 5; ++accidental)
            noteColumns.append(QStringLiteral("NOTE_%1_%2").arg(letter).arg(accidental));
    }
    QSqlQuery query(database);
    // The flags are joined into the first result column, so the note columns start at index 1. If
    // the query fails, the error text is returned as the only row and shows up in the failed
    // comparison.
    if (!query.exec(QStringLiteral("SELECT QUESTION_1||QUESTION_2||'|'||CLEF_TREBLE||CLEF_ALTO||CLEF_TENOR||CLEF_BASS"
                                   "||'|'||DBL_FLAT||DBL_SHARP||'|', %1 FROM Z_ENHNOT WHERE LEVEL_DEF_NUM = %2")
                        .arg(noteColumns.join(QStringLiteral(", ")))
                        .arg(LevelNum)))
        return {query.lastError().text()};
    QStringList rows;
    // Every row found is returned, so a missing or doubled row fails against the one-row list
    // expected.
    while (query.next()) {
        QString row = query.value(0).toString();
        for (int i = 0; i < noteColumns.size(); ++i) {
            // mid(5) cuts off "NOTE_", leaving "5_4" from "NOTE_5_4".
            if (query.value(i + 1).toInt() == 1)
                row += QLatin1Char(' ') + noteColumns.at(i).mid(5);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

class TstZEnhNotLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    // Shared by all tests of the class; each opens its own connection from it and names the extra
    // statements it wants run.
    TPackagedTestDatabase mDatabases{QStringLiteral("enhnot")};
};

void TstZEnhNotLevel::initTestCase()
{
    // Runs once before the other tests. If it fails, Qt Test skips them all, so they need not
    // check the fixture again.
    QVERIFY(mDatabases.isValid());
}

// The row the database makes for a new level holds the constructor's values.
void TstZEnhNotLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZEnhNotLevel level;
    // Fills the level with settings opposite to the constructor's, so a flag or note that reading
    // failed to overwrite would show.
    setLevel(level, QStringLiteral("12"), QStringLiteral("ANB"), QStringLiteral("FS"), QStringLiteral("C,D#"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, EnharmonicTopicNum, EnharmonicTable, result),
             qPrintable(result.fullMessage()));
    const TZEnhNotLevel constructed;
    QCOMPARE(levelText(level), levelText(constructed));
    // Pins the values themselves: no question type, treble clef only, no doubles, no notes. The
    // comparison above would still pass if the database and the constructor changed together.
    QCOMPARE(levelText(constructed), QStringLiteral("q cT d n"));
}

void TstZEnhNotLevel::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("doubles");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("row");
    // As read back: double flats first, then flats, naturals, sharps, double sharps, each C to B.
    QTest::addColumn<QString>("notesRead");

    // The row reads as question type 1 only, treble only, no doubles, then G sharp (letter 5,
    // accidental 4) and B double flat (letter 7, accidental 1). Reading goes by accidental first,
    // so B double flat comes back before G sharp.
    QTest::newRow("G sharp and B double flat") << "1" << "T" << "" << "G#,Bbb" << "10|1000|00| 5_4 7_1"
                                               << "Bbb,G#";
    QTest::newRow("both types, alto and bass, double flats")
        << "12" << "AB" << "F" << "C##,Cbb,F,E#" << "11|0101|10| 1_1 1_5 3_4 4_3" << "Cbb,F,E#,C##";
    QTest::newRow("entry in the tenor clef, double sharps") << "2" << "N" << "S" << "B#" << "01|0010|01| 7_4"
                                                            << "B#";
    // storedRow() puts a space before each note, so a level without notes ends at the last bar
    // with no trailing space.
    QTest::newRow("every clef, no notes") << "" << "TANB" << "FS" << "" << "00|1111|11|" << "";
}

// The level's flags and notes go to its row, each note to the column of its letter and
// accidental, and come back through a batch.
void TstZEnhNotLevel::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, clefs);
    QFETCH(QString, doubles);
    QFETCH(QString, notes);
    QFETCH(QString, row);
    QFETCH(QString, notesRead);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TZEnhNotLevel written;
    setLevel(written, questions, clefs, doubles, notes);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, EnharmonicTable, result), qPrintable(result.fullMessage()));
    // Looks at the columns before the level is read back, so a note stored in the wrong column is
    // caught even if reading has the same mix-up.
    QCOMPARE(storedRow(database), QStringList{row});

    TZEnhNotLevel read;
    // Starts from settings that the read must replace. remove() takes out the text as one run:
    // "12" without "1" leaves "2", while "AB" is not found in "TANB", so all four clefs stay set.
    // D and G flat occur in none of the rows, so any left over would show.
    setLevel(read, QStringLiteral("12").remove(questions), QStringLiteral("TANB").remove(clefs),
             QStringLiteral("FS").remove(doubles), QStringLiteral("D,Gb"));
    QVERIFY2(readTestLevel(database, read, LevelNum, EnharmonicTopicNum, EnharmonicTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(levelText(read), QStringLiteral("q%1 c%2 d%3 n%4").arg(questions, clefs, doubles, notesRead));
}

void TstZEnhNotLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("message");

    const QString noQuestion = QStringLiteral("You must select a question type!");
    const QString noNote = QStringLiteral("You must select at least one note!");
    const QString noClef = QStringLiteral("You must select at least one clef!");
    // The rows also fix the order of the checks: question type, then notes, then clefs. With
    // several missing, only the first is reported.
    QTest::newRow("valid") << "1" << "T" << "C#" << "";
    QTest::newRow("entry in the alto clef") << "2" << "A" << "Fb,E" << "";
    QTest::newRow("new level") << "" << "T" << "" << noQuestion;
    QTest::newRow("no question type before the rest") << "" << "" << "" << noQuestion;
    QTest::newRow("no notes before no clef") << "1" << "" << "" << noNote;
    QTest::newRow("no clef") << "12" << "" << "G" << noClef;
    // The voice flag is kept among the clefs but does not count as one, so the level is still
    // refused.
    QTest::newRow("voice flag only") << "1" << "V" << "G" << noClef;
}

void TstZEnhNotLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(QString, clefs);
    QFETCH(QString, notes);
    QFETCH(QString, message);
    TZEnhNotLevel level;
    setLevel(level, questions, clefs, QString(), notes);
    QCOMPARE(level.check(), message);
}

void TstZEnhNotLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("text");
    // The right spellings the questions of the level give, over many seeds.
    QTest::addColumn<QString>("answers");

    // A note name is numbered letter * 5 + accidental, both from 0, so G sharp is 4 * 5 + 3 = 23.
    // The accidental is the outer loop to match the order in which levelText() lists notes.
    const QString everyByAccidental = [] {
        QStringList names;
        for (int accidental = 0; accidental < 5; ++accidental) {
            for (int letter = 0; letter < 7; ++letter)
                names.append(spellingText(letter * 5 + accidental));
        }
        return names.join(u',');
    }();
    // The answers equal the level's own notes, because the other spelling of each is in the list
    // too: D flat answers C sharp and C sharp answers D flat.
    QTest::newRow("sharps and flats") << 154001 << "q1 cT d nDb,Eb,Gb,Ab,Bb,C#,D#,F#,G#,A#"
                                      << "Db,Eb,Gb,Ab,Bb,C#,D#,F#,G#,A#";
    QTest::newRow("white-key enharmonics") << 154002 << "q12 cTB d nCb,Fb,C,E,F,B,E#,B#" << "Cb,Fb,C,E,F,B,E#,B#";
    QTest::newRow("double sharps and double flats")
        << 154003 << QStringLiteral("q12 cTB dFS n%1").arg(everyByAccidental) << everyByAccidental;
}

// The complete syllabus's enharmonic levels hold the notes their descriptions name, pass
// the level's validation, and each question note's answer is a spelling of the same
// pitch that the level allows.
void TstZEnhNotLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, text);
    QFETCH(QString, answers);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Confirms that the level belongs to the expected syllabus and topic before its contents are
    // judged.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/154"));

    TZEnhNotLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, EnharmonicTopicNum, EnharmonicTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(levelText(level), text);
    QCOMPARE(level.check(), QString());

    // Every question asks a note of the level and is answered by one of the spellings.
    level.questionTypes = {true, false};
    TZEnhNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<int> seen;
    // The seeds are fixed, so the outcome is the same on each run. The largest level has 35
    // answers, which 1500 questions reach about 43 times each on average, enough for every one to
    // turn up.
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QVERIFY(level.notes.contains(drill.questionNote));
        // The answer must sound like the question but be spelled differently, so repeating the
        // question's own name does not count.
        QVERIFY(noteNamesSoundAlike(drill.answerNote, drill.questionNote));
        QVERIFY(drill.answerNote != drill.questionNote);
        seen.insert(drill.answerNote);
    }
    const QList<TNoteName> expected = spellingsOf(answers);
    // Comparing sets works both ways: an answer outside the list fails, and so does a listed
    // spelling that never came up.
    QCOMPARE(seen, QSet<int>(expected.begin(), expected.end()));
}

// Creates only a QCoreApplication, since nothing here makes a widget, so the test needs no
// display.
QTEST_GUILESS_MAIN(TstZEnhNotLevel)
#include "tst_z_enhnot_level.moc"
