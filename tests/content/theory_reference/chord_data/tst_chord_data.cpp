/*
 * Reads the chord library from a packaged database, edits it in memory, writes it back and checks
 * both sides, along with the chord logic that needs no stored data. library() is one shared
 * object, so a test that uses it calls readLibrary() first to replace what the test before left
 * there. An edit only sets flags on chords and symbols; writeDB() turns the flags into statements,
 * and committing the TSqlTransaction makes them last. When either step fails, the library and the
 * syllabi must return to the edited state they had before the write. libraryState() puts that
 * state into text so that two moments can be compared.
 */
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol_options.h"
#include "content/theory_reference/chord_symbol_holders.h"
#include "content/theory_reference/chord_symbol_options.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"
#include "test_paths.h"

#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <algorithm>

namespace {

// Chord numbers (CHORD_NUM) of the supplied library that the tests look up or change.
constexpr int kMajor = 17;
constexpr int kMinorSeventh = 30;
constexpr int kMinorThirteenth = 54;
// The chords of the supplied library, those of the jazz chord buttons included.
constexpr int kSuppliedChords = 48;

QSharedPointer<TChordData> library()
{
    return TChordData::instance();
}

// Logs the message itself, because QVERIFY(readLibrary(...)) would report no more than that the
// result was false.
bool readLibrary(const QSqlDatabase &database)
{
    TTaskResult result;
    const bool ok = library()->readDB(result, database);
    if (!ok)
        qWarning() << result.fullMessage();
    return ok;
}

// A context outside the standard ones gets an "n": context 5 marked non-standard reads "5n".
QStringList contextNums(const TChordContextEntries &entries)
{
    QStringList list;
    for (const TChordContextEntry &entry : entries)
        list.append(QString::number(entry.contextNum()) + (entry.nonStandard ? QStringLiteral("n") : QString()));
    return list;
}

// Syllabi as far as the chord library sees them: holders of chord-symbol flags.
struct TTestSyllabus
{
    int syllabusNum = 0;
    // The key under which a syllabus keeps its symbol flags in G_DRILL_CHORD_SYMBOL, where the
    // rows carry DRILL_OPTIONS_NUM and not the syllabus number.
    int drillOptionsNum = 0;
    TChordSymbolOptions chordSymbolOptions;
};

// The syllabus list handed to writeDB(). The library does not know the syllabi; it asks this
// interface to enable new symbols and gets back a function that undoes it.
class TTestSyllabi : public QList<QSharedPointer<TTestSyllabus>>, public TChordSymbolHolders
{
public:
    std::function<void()> enableSymbols(const QList<int> &symbolNums) override
    {
        // Keeps a copy of each syllabus's options from before the change. The shared pointers keep
        // the syllabi alive for as long as the undo function exists.
        QList<QPair<QSharedPointer<TTestSyllabus>, TChordSymbolOptions>> before;
        for (const auto &syllabus : std::as_const(*this)) {
            before.append({syllabus, syllabus->chordSymbolOptions});
            for (const int symbolNum : symbolNums)
                syllabus->chordSymbolOptions.setEnabled(symbolNum, true);
        }
        // Captured by value, since the function may run long after this call has returned, for
        // instance when a commit fails.
        return [before] {
            for (const auto &[syllabus, options] : before)
                syllabus->chordSymbolOptions = options;
        };
    }
};

// What a write may change in memory, chord by chord, and the library's pending symbols.
QString libraryState(const QSharedPointer<TTestSyllabi> &syllabi)
{
    // The lines follow the order of the chords, so a chord restored at another place also counts
    // as a difference. Names are not included; tests that depend on a name compare it themselves.
    QStringList lines;
    for (const auto &chord : std::as_const(library()->chords)) {
        QStringList symbols;
        // Number and flags run together: symbol 1005, modified but neither inserted nor deleted,
        // reads "1005100".
        for (const auto &symbol : std::as_const(chord->symbols))
            symbols.append(QStringLiteral("%1%2%3%4").arg(symbol->symbolNum).arg(int(symbol->modifiedFlag()))
                               .arg(int(symbol->insertedFlag())).arg(int(symbol->deletedFlag())));
        lines.append(QStringLiteral("%1 m%2 i%3 d%4 [%5] saved %6 now %7")
                         .arg(chord->chordNum)
                         .arg(int(chord->modifiedFlag()))
                         .arg(int(chord->insertedFlag()))
                         .arg(int(chord->deletedFlag()))
                         .arg(symbols.join(QLatin1Char(',')), contextNums(chord->savedContexts).join(QLatin1Char(',')),
                              contextNums(chord->contexts).join(QLatin1Char(','))));
    }
    // Symbol numbers still waiting to be enabled in the syllabi; a successful write empties this
    // list.
    QStringList pending;
    for (const int number : std::as_const(library()->newSymbolNums))
        pending.append(QString::number(number));
    lines.append(QStringLiteral("new symbols ") + pending.join(QLatin1Char(',')));
    for (const auto &syllabus : std::as_const(*syllabi)) {
        QStringList flags;
        for (const auto &[number, enabled] : syllabus->chordSymbolOptions.entries())
            flags.append(QStringLiteral("%1=%2").arg(number).arg(int(enabled)));
        lines.append(QStringLiteral("syllabus %1: %2").arg(syllabus->syllabusNum).arg(flags.join(QLatin1Char(','))));
    }
    return lines.join(QLatin1Char('\n'));
}

// The numbers match syllabusRows, 1 with options 10 and 2 with options 20, so that memory and
// database describe the same two syllabi where a test inserts those rows.
QSharedPointer<TTestSyllabi> twoSyllabi()
{
    auto syllabi = QSharedPointer<TTestSyllabi>::create();
    for (const int number : {1, 2}) {
        auto syllabus = QSharedPointer<TTestSyllabus>::create();
        syllabus->syllabusNum = number;
        syllabus->drillOptionsNum = number * 10;
        syllabi->append(syllabus);
    }
    return syllabi;
}

const QStringList syllabusRows{QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, DRILL_OPTIONS_NUM) VALUES (1, 10)"),
                               QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, DRILL_OPTIONS_NUM) VALUES (2, 20)")};

// An edit of the library that touches every kind of change: a new chord with a new symbol,
// a changed chord (jazz name, contexts, a symbol deleted) and a deleted chord.
struct TLibraryEdit
{
    // The keys drawn by apply(), kept so that a test can find the new rows after writing and
    // reading again.
    int newChordNum = 0;
    int newSymbolNum = 0;
    int newVoicingNum = 0;

    // Needs a library that has just been read: chords 30 and 54 are used without a null check, and
    // the contexts are looked up by number. Nothing is written here, apart from the keys drawn
    // from the database.
    bool apply(const QSqlDatabase &database, const QString &jazzName)
    {
        TTaskResult result;
        newChordNum = TChord::getNewKey(result, database);
        newSymbolNum = library()->getNewSymbolKey(result, database);
        newVoicingNum = TChordVoicing::getNewKey(result, database);
        // A key below 1 means that drawing it failed. Leaving here, before the first change, keeps
        // the library as it was read.
        if (newChordNum < 1 || newSymbolNum < 1 || newVoicingNum < 1)
            return false;
        auto chord = QSharedPointer<TChord>::create();
        chord->chordNum = newChordNum;
        // Style 0 is the plain name and style 2 the jazz name, which ends up in jazzName.
        chord->setName(0, QStringLiteral("Quartal"));
        chord->setName(1, QStringLiteral("Quartal chord"));
        chord->setName(2, QStringLiteral("Fourths"));
        // A minus sign after a letter is a flat, so these are C, F and B flat.
        chord->notes = QStringLiteral("CFB-");
        chord->jazzTonality = 6;
        chord->jazzExtension = 40;
        auto voicing = QSharedPointer<TChordVoicing>::create();
        voicing->voicingNum = newVoicingNum;
        voicing->name = QStringLiteral("Stacked fourths");
        // "O5" sets the octave for the notes after it; octave 5 starts at MIDI note 60, as
        // playLists() shows with E at 64.
        voicing->trebleNotes = QStringLiteral("O5FB-");
        voicing->bassNotes = QStringLiteral("O4C");
        chord->voicings.append(voicing);
        auto symbol = QSharedPointer<TChordSymbol>::create();
        symbol->chordNum = newChordNum;
        symbol->symbolNum = newSymbolNum;
        symbol->symbol = QStringLiteral("C4th");
        // Symbols carry flags of their own. The voicing above has none set, because voicings are
        // written along with their chord.
        symbol->setInserted();
        chord->symbols.append(symbol);
        // Sets the contexts of tonality 1 (major): context 2 as a standard one, context 5 as
        // non-standard, and 2 as the default.
        chord->setContexts(1, {{library()->findContext(2), false}, {library()->findContext(5), true}}, 2);
        chord->setInserted();
        library()->chords.append(chord);

        const auto changed = library()->chords.findChord(kMinorSeventh);
        changed->setName(2, jazzName);
        // Replaces only the contexts of tonality 2 (minor); those of other tonalities stay.
        changed->setContexts(2, {{library()->findContext(21), false}}, 21);
        // Only marked: the symbol stays in the list until a write succeeds, so a failed write has
        // nothing to bring back from the database.
        changed->symbols.last()->setDeleted();
        changed->setModified();

        // Marked like the symbol. One chord added and one deleted leave the total at 48 after a
        // write.
        library()->chords.findChord(kMinorThirteenth)->setDeleted();
        return true;
    }
};

// Refuses the jazz name "refused" for a chord.
const QStringList refusingDatabase{
    QStringLiteral("CREATE EXCEPTION KD_REFUSED 'refused'"),
    QStringLiteral("CREATE TRIGGER KD_REFUSE_NAME FOR C_CHORD_USER BEFORE INSERT OR UPDATE AS "
                   "BEGIN IF (NEW.CHORD_NAME_JAZZ = 'refused') THEN EXCEPTION KD_REFUSED; END")};

} // namespace

// The slots run in the order of their declaration, each "_data" slot supplying the rows for the
// test of the same name.
class TstChordData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void readsSuppliedLibrary();
    void optionalColumnsMayBeMissing_data();
    void optionalColumnsMayBeMissing();
    void suppliedNamesTranslateCustomStayAsStored();
    void sortedFollowsTheCollator_data();
    void sortedFollowsTheCollator();
    void editIsWrittenAndReadBack();
    void failedWriteRestoresTheLibrary_data();
    void failedWriteRestoresTheLibrary();
    void unchangedChordWritesNothing();
    void voicingsAreWrittenInPlace();
    void checkMessages_data();
    void checkMessages();
    void symbolOptions();
    void playLists();
    void selectedContextDefaults();

private:
    // Source of the databases. A column dropped or a trigger added for one test is not there in
    // the next one, which opens its own.
    TPackagedTestDatabase mDatabases;
};

void TstChordData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstChordData::cleanupTestCase()
{
    // The library outlives this object, so its chords and pending symbol numbers are dropped here
    // and not left for the end of the process.
    library()->chords.clear();
    library()->newSymbolNums.clear();
}

void TstChordData::readsSuppliedLibrary()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(readLibrary(database));
    QVERIFY(readLibrary(database)); // read again: nothing doubles
    const auto data = library();
    QCOMPARE(data->count(), kSuppliedChords);
    const auto major = data->chords.findChord(kMajor);
    QVERIFY(major);
    QCOMPARE(major->name.text(), QStringLiteral("Major"));
    QCOMPARE(major->notes, QStringLiteral("CEG"));
    QCOMPARE(major->displayName(2), QStringLiteral("Major")); // no user names: the plain name
    QCOMPARE(major->voicings.size(), 2);
    QCOMPARE(major->symbols.size(), 3);
    QCOMPARE(major->symbols.first()->symbol, QStringLiteral("C"));
    // Standard contexts first, then by degree and tonality.
    QCOMPARE(contextNums(major->contexts).join(QLatin1Char(',')), QStringLiteral("1,23,4,5,25,26,28,10n,11n"));
    QCOMPARE(contextNums(major->savedContexts), contextNums(major->contexts));
    QCOMPARE(major->musicXmlChordKind, QStringLiteral("major"));
    // Looked up by jazz tonality and extension. The result is the same object as in the list, not
    // a copy.
    QCOMPARE(data->chords.findJazzChord(1, 0), major);
    QCOMPARE(data->chords.findJazzChord(2, 1)->chordNum, kMinorSeventh);
    // An unknown combination or number gives null, so callers have to check before they use the
    // result.
    QVERIFY(!data->chords.findJazzChord(9, 9));
    QVERIFY(!data->chords.findChord(1));
    QCOMPARE(data->jazzExtensionName(5), QStringLiteral("Maj7"));
    QCOMPARE(data->jazzExtensionName(99), QString());
    // The accidental follows the degree after a space; a plain degree is the number alone.
    QCOMPARE(data->findContext(11)->degreeText(), QStringLiteral("7 b"));
    QCOMPARE(data->findContext(1)->degreeText(), QStringLiteral("1"));
    // Starts with an entry on purpose: contextsByNumbers() must replace the list's contents.
    // Number 99 is unknown and skipped, and the rest keep the order asked for, 11 before 1.
    QList<QSharedPointer<TChordContext>> found{data->findContext(3)};
    data->contextsByNumbers({11, 99, 1}, found);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0)->contextNum, 11);
    QCOMPARE(found.at(1)->contextNum, 1);
    const TIntTextList values = data->symbolChordValues();
    QCOMPARE(values.size(), kSuppliedChords);
    QCOMPARE(values.first().value, kMajor);
    QCOMPARE(data->chords.chordNumbers().first(), kMajor);
}

void TstChordData::optionalColumnsMayBeMissing_data()
{
    QTest::addColumn<QStringList>("statements");
    // Three statements, one per table. optionalColumnsMayBeMissing() tells this row from the other
    // by that count.
    QTest::newRow("no UUID") << QStringList{QStringLiteral("ALTER TABLE C_CHORD DROP UUID"),
                                            QStringLiteral("ALTER TABLE C_CHORD_VOICING DROP UUID"),
                                            QStringLiteral("ALTER TABLE C_CHORD_SYMBOL DROP UUID")};
    QTest::newRow("no MusicXML kind") << QStringList{QStringLiteral("ALTER TABLE C_CHORD DROP MUSICXML_CHORD_KIND")};
}

void TstChordData::optionalColumnsMayBeMissing()
{
    QFETCH(QStringList, statements);
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());
    QVERIFY(readLibrary(database));
    QCOMPARE(library()->count(), kSuppliedChords);
    // These syllabi exist in memory only; no G_SYLLABUS rows were inserted for them, and the write
    // must still succeed.
    auto syllabi = twoSyllabi();
    TLibraryEdit edit;
    QVERIFY(edit.apply(database, QStringLiteral("m7")));
    TTaskResult result;
    {
        // The inner block ends the lives of query and transaction before the library is read
        // again.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(library()->writeDB(result, query, syllabi), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(readLibrary(database));
    QCOMPARE(library()->chords.findChord(edit.newChordNum)->symbols.first()->symbol, QStringLiteral("C4th"));
    // With three statements the UUID columns are gone and the new chord comes back without one;
    // with the single MusicXML statement they are still there and it has one.
    QCOMPARE(library()->chords.findChord(edit.newChordNum)->uuid.isNull(), statements.size() == 3);
}

void TstChordData::suppliedNamesTranslateCustomStayAsStored()
{
    // The two numbers sit on either side of the limit between supplied and custom chords. Number
    // 999999 is still translated, "Minor" to "Moll", while 1000000 keeps its stored "Major" though
    // the catalogue knows that word.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP) VALUES (1000000, 'Major', 'CEG')"),
         QStringLiteral("INSERT INTO C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP) VALUES (999999, 'Minor', 'CE-G')")});
    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    // Installed before reading, so the names are translated as they are read.
    QCoreApplication::installTranslator(&catalogue);
    QVERIFY(readLibrary(database));
    const auto data = library();
    QCOMPARE(data->chords.findChord(kMajor)->name.text(), QStringLiteral("Dur"));
    QCOMPARE(data->chords.findChord(kMajor)->description.text(), QStringLiteral("Grundton, große Terz und reine Quinte."));
    QCOMPARE(data->chords.findChord(999999)->name.text(), QStringLiteral("Moll"));
    QCOMPARE(data->chords.findChord(1000000)->name.text(), QStringLiteral("Major"));
    QCoreApplication::removeTranslator(&catalogue);
    // Changing the translator does not touch names that are already loaded; retranslate() makes
    // them follow, in both directions.
    data->retranslate();
    QCOMPARE(data->chords.findChord(kMajor)->name.text(), QStringLiteral("Major"));
    QCoreApplication::installTranslator(&catalogue);
    data->retranslate();
    QCOMPARE(data->chords.findChord(kMajor)->name.text(), QStringLiteral("Dur"));
    QCOMPARE(data->chords.findChord(1000000)->name.text(), QStringLiteral("Major"));
    // The translation is shown, the stored source is written.
    QCOMPARE(data->chords.findChord(kMajor)->name.source(), QStringLiteral("Major"));
    // The following tests compare English names and could not do so with the catalogue still
    // installed.
    QCoreApplication::removeTranslator(&catalogue);
}

void TstChordData::sortedFollowsTheCollator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
}

void TstChordData::sortedFollowsTheCollator()
{
    QFETCH(QString, locale);
    // The collator belongs to the thread and not to this test, so its former state is kept to be
    // put back.
    const QCollator before = threadCollator();
    threadCollator().setLocale(QLocale(locale));
    TChordList list;
    // The escaped bytes are UTF-8 for a capital A with umlaut.
    for (const char *name : {"b", "Zebra", "\xc3\x84hnlich", "apple", "Ahorn"}) {
        list.append(QSharedPointer<TChord>::create());
        list.last()->chordNum = 1000000;
        list.last()->name.setSource(QString::fromUtf8(name), false);
    }
    const TChordList sorted = list.sorted();
    // Put back before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the other locale in force.
    threadCollator() = before;
    QStringList names;
    for (const auto &chord : sorted)
        names.append(chord->name.text());
    // The umlaut counts as a plain A at first, so the third letter decides and n comes before o.
    // Case does not separate the words either: "apple" stands between "Ahorn" and "b".
    QCOMPARE(names, (QStringList{QString::fromUtf8("\xc3\x84hnlich"), "Ahorn", "apple", "b", "Zebra"}));
    QCOMPARE(list.first()->name.text(), QStringLiteral("b")); // the list itself stays
}

void TstChordData::editIsWrittenAndReadBack()
{
    // The edit never touches the alter group of chord 30. Giving it a value first shows below that
    // rewriting the row does not lose it.
    const QSqlDatabase database = mDatabases.open(
        syllabusRows + QStringList{QStringLiteral("UPDATE C_CHORD SET JAZZ_TONALITY_ALTER_GROUP = 4 WHERE CHORD_NUM = 30")});
    QVERIFY(readLibrary(database));
    auto syllabi = twoSyllabi();
    TLibraryEdit edit;
    QVERIFY(edit.apply(database, QStringLiteral("min7")));
    // Must be taken before the write: the deleted symbol is still the last in the list now and is
    // gone afterwards.
    const int deletedSymbol = library()->chords.findChord(kMinorSeventh)->symbols.last()->symbolNum;
    TTaskResult result;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(library()->writeDB(result, query, syllabi), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    QVERIFY(library()->newSymbolNums.isEmpty());
    QVERIFY(!library()->chords.findChord(kMinorThirteenth));
    // The fallback is false, so the check passes only if an entry for the new symbol was really
    // set.
    for (const auto &syllabus : std::as_const(*syllabi))
        QVERIFY(syllabus->chordSymbolOptions.isEnabled(edit.newSymbolNum, false));
    // Every syllabus on file takes the new symbol, the supplied ones included.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_DRILL_CHORD_SYMBOL WHERE "
                                                                   "SYMBOL_NUM = %1 AND ENABLED = 1")
                                                        .arg(edit.newSymbolNum))
                 .toInt(),
             TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_SYLLABUS")).toInt());
    // Two rows came from syllabusRows. More than two means that supplied syllabi were part of the
    // count just compared.
    QVERIFY(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_SYLLABUS")).toInt() > 2);

    QVERIFY(readLibrary(database));
    // 48 chords, one added and one deleted.
    QCOMPARE(library()->count(), kSuppliedChords);
    const auto chord = library()->chords.findChord(edit.newChordNum);
    QVERIFY(chord);
    QCOMPARE(chord->nameInStyle(0), QStringLiteral("Quartal"));
    QCOMPARE(chord->nameInStyle(1), QStringLiteral("Quartal chord"));
    QCOMPARE(chord->displayName(2), QStringLiteral("Fourths"));
    QCOMPARE(chord->notes, QStringLiteral("CFB-"));
    QCOMPARE(chord->jazzExtension, 40);
    QCOMPARE(contextNums(chord->contexts), (QStringList{"2", "5n"}));
    QCOMPARE(chord->defaultContextMajor, 2);
    // No context of tonality 2 was set for the new chord, so it has no default there, which reads
    // as 0.
    QCOMPARE(chord->defaultContextMinor, 0);
    QCOMPARE(chord->voicings.size(), 1);
    QCOMPARE(chord->voicings.first()->trebleNotes, QStringLiteral("O5FB-"));
    QVERIFY(!chord->voicings.first()->uuid.isNull()); // custom rows get a UUID
    QVERIFY(!chord->uuid.isNull());
    QCOMPARE(chord->symbols.size(), 1);
    QVERIFY(!chord->symbols.first()->uuid.isNull());
    const auto changed = library()->chords.findChord(kMinorSeventh);
    QCOMPARE(changed->jazzName, QStringLiteral("min7"));
    QCOMPARE(changed->jazzTonalityAlterGroup, 4);
    QCOMPARE(contextNums(changed->contextsOfTonality(2)), QStringList{"21"});
    QCOMPARE(changed->defaultContextMinor, 21);
    // -1 means not found: the symbol marked as deleted did not come back from the database.
    QCOMPARE(indexOfRecordNum(changed->symbols, deletedSymbol), -1);
    QVERIFY(library()->chords.findChord(kMajor)->symbols.first()->uuid.isNull()); // supplied rows keep none
}

void TstChordData::failedWriteRestoresTheLibrary_data()
{
    QTest::addColumn<bool>("failCommit");
    QTest::newRow("failing statement") << false;
    QTest::newRow("failing commit") << true;
}

void TstChordData::failedWriteRestoresTheLibrary()
{
    QFETCH(bool, failCommit);
    const QSqlDatabase database = mDatabases.open(syllabusRows + refusingDatabase);
    QVERIFY(readLibrary(database));
    auto syllabi = twoSyllabi();
    TLibraryEdit edit;
    // "refused" trips the trigger in the middle of writeDB(). In the commit row the name is
    // acceptable, so that the write gets through and only the commit fails.
    QVERIFY(edit.apply(database, failCommit ? QStringLiteral("min7") : QStringLiteral("refused")));
    // Taken after the edit, so the state to restore includes the pending flags and not the library
    // as it was read.
    const QString before = libraryState(syllabi);
    {
        TTaskResult result;
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        if (failCommit) {
            QVERIFY2(library()->writeDB(result, query, syllabi), qPrintable(result.fullMessage()));
            // A successful write has already changed the flags and syllabi in memory. Without this
            // check, the comparison after the block could pass with nothing to restore.
            QVERIFY(libraryState(syllabi) != before);
            // Makes commit() fail without any statement having failed.
            transaction.markFailed(QStringLiteral("refused"));
            QVERIFY(!transaction.commit(result));
        } else {
            QVERIFY(!library()->writeDB(result, query, syllabi));
            QVERIFY2(result.fullMessage().contains(QStringLiteral("refused")), qPrintable(result.fullMessage()));
        }
    }
    // Compared after the block, once the transaction object is gone, so whatever its end restores
    // is included.
    QCOMPARE(libraryState(syllabi), before);

    // Replaces the refused name; in the commit row it is the same name again. No setModified() is
    // needed, because the restored flags still mark the chord.
    library()->chords.findChord(kMinorSeventh)->setName(2, QStringLiteral("min7"));
    {
        TTaskResult result;
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY2(library()->writeDB(result, query, syllabi), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // The state left in memory by the write must equal what a new read finds, flags and order
    // included.
    const QString written = libraryState(syllabi);
    QVERIFY(readLibrary(database));
    QCOMPARE(libraryState(syllabi), written);
    QVERIFY(library()->chords.findChord(edit.newChordNum));
    QVERIFY(!library()->chords.findChord(kMinorThirteenth));
    QCOMPARE(library()->chords.findChord(kMinorSeventh)->jazzName, QStringLiteral("min7"));
    // One new symbol for each of the two option sets. A rest of the failed attempt would raise the
    // number.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT COUNT(*) FROM G_DRILL_CHORD_SYMBOL "
                                                                   "WHERE DRILL_OPTIONS_NUM IN (10, 20)"))
                 .toInt(),
             2);
}

void TstChordData::unchangedChordWritesNothing()
{
    // Every write of the chord tables is counted; an unchanged library writes no row.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("CREATE TABLE KD_WRITES (N INTEGER NOT NULL)"), QStringLiteral("INSERT INTO KD_WRITES VALUES (0)"),
         QStringLiteral("CREATE TRIGGER KD_COUNT_CHORD FOR C_CHORD AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
                        "UPDATE KD_WRITES SET N = N + 1; END"),
         QStringLiteral("CREATE TRIGGER KD_COUNT_LINK FOR C_CHORD_CONTEXT_L AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
                        "UPDATE KD_WRITES SET N = N + 100; END")});
    // The triggers add 1 for each row of C_CHORD and 100 for each context link, so both counts can
    // be read from one number.
    QVERIFY(readLibrary(database));
    auto syllabi = twoSyllabi();
    TTaskResult result;
    TSqlQuery query(database);
    QVERIFY2(library()->writeDB(result, query, syllabi), qPrintable(result.fullMessage()));
    // No chord carries a flag after reading, so the write passes over all of them.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT N FROM KD_WRITES")).toInt(), 0);

    // Only the contexts change: the row is rewritten, the removed link deleted and every
    // current link written again.
    const auto major = library()->chords.findChord(kMajor);
    // Replaces the five major contexts 1, 4, 5, 10 and 11 with 1 and 2. The four minor ones stay,
    // which makes 6 links. setContexts() sets the modified flag itself.
    major->setContexts(1, {{library()->findContext(1), false}, {library()->findContext(2), true}}, 1);
    QVERIFY(major->modified());
    QVERIFY2(library()->writeDB(result, query, syllabi), qPrintable(result.fullMessage()));
    const int links = int(major->contexts.size());
    const int removed = 4; // 4, 5, 10 and 11 went, 2 came
    // One chord row, four links deleted and six written: 1 + 100 * (6 + 4) = 1001.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT N FROM KD_WRITES")).toInt(),
             1 + 100 * (links + removed));
}

// A written chord updates the voicings it keeps where they are and removes only those it no
// longer has.
void TstChordData::voicingsAreWrittenInPlace()
{
    // Only deletions are counted, so replacing the voicings by deleting and inserting them would
    // show even though the final rows looked right.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("CREATE TABLE KD_REMOVED (N INTEGER NOT NULL)"), QStringLiteral("INSERT INTO KD_REMOVED VALUES (0)"),
         QStringLiteral("CREATE TRIGGER KD_COUNT_REMOVED FOR C_CHORD_VOICING AFTER DELETE AS BEGIN "
                        "UPDATE KD_REMOVED SET N = N + 1; END")});
    QVERIFY(readLibrary(database));
    const auto major = library()->chords.findChord(kMajor);
    QVERIFY(major && major->voicings.size() == 2);
    // Each row comes back as its columns joined by a bar, with ENABLED as 0 or 1.
    const auto stored = [&database] {
        return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT VOICING_NAME, ENABLED FROM C_CHORD_VOICING "
                                                                    "WHERE CHORD_NUM = %1 ORDER BY VOICING_NUM")
                                                         .arg(kMajor));
    };
    const auto removed = [&database] {
        return TPackagedTestDatabase::value(database, QStringLiteral("SELECT N FROM KD_REMOVED")).toInt();
    };
    TTaskResult result;
    TSqlQuery query(database);

    major->voicings.first()->name = QStringLiteral("Close");
    major->voicings.first()->enabled = false;
    const int added = TChordVoicing::getNewKey(result, database);
    QVERIFY(added > 0);
    auto voicing = QSharedPointer<TChordVoicing>::create();
    voicing->voicingNum = added;
    voicing->name = QStringLiteral("Spread");
    voicing->trebleNotes = QStringLiteral("O5GE");
    voicing->bassNotes = QStringLiteral("O3C");
    major->voicings.append(voicing);
    // The changes above were made directly to fields and to the list, which sets no flag. Without
    // this call the write would take the chord for unchanged.
    major->setModified();
    // Null in place of the syllabi is accepted here, where the library has no new symbols to
    // enable.
    QVERIFY2(library()->writeDB(result, query, nullptr), qPrintable(result.fullMessage()));
    QCOMPARE(removed(), 0);
    QCOMPARE(stored(), (QStringList{"Close|0", "First inversion|1", "Spread|1"}));

    // Taking a voicing out of the list is all it takes to delete its row; there is no flag to set.
    major->voicings.removeLast();
    major->setModified();
    QVERIFY2(library()->writeDB(result, query, nullptr), qPrintable(result.fullMessage()));
    // The count runs on from the first write, so exactly one row was deleted in both writes
    // together.
    QCOMPARE(removed(), 1);
    QCOMPARE(stored(), (QStringList{"Close|0", "First inversion|1"}));
}

void TstChordData::checkMessages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("voicings"); // 0 none, 1 disabled only, 2 enabled
    QTest::addColumn<bool>("contexts");
    QTest::addColumn<int>("excess");
    QTest::addColumn<QString>("message");
    QTest::newRow("fine") << "Quartal" << "CFB-" << 2 << true << 0 << "";
    // Name, notes, voicings and contexts are all missing, yet only the name is reported: it is
    // checked first and one message is returned at a time.
    QTest::newRow("no name") << "" << "" << 0 << false << 0 << "Each chord must have a name!";
    // R is a rest, so text in the notes field alone is not enough.
    QTest::newRow("rests only") << "Quartal" << "R R" << 2 << true << 0 << "The chord 'Quartal' has no notes!";
    QTest::newRow("no voicings") << "Quartal" << "CFB-" << 0 << true << 0 << "The chord 'Quartal' has no voicings!";
    QTest::newRow("disabled voicings") << "Quartal" << "CFB-" << 1 << true << 0
                                       << "The chord Quartal has no enabled voicings!";
    QTest::newRow("no contexts") << "Quartal" << "CFB-" << 2 << false << 0
                                 << "The chord 'Quartal' must have at least one context selected!";
    QTest::newRow("description one too long") << "Quartal" << "CFB-" << 2 << true << 1
                                              << "The chord 'Quartal' description is too long - you have 1 characters "
                                                 "too many.";
}

void TstChordData::checkMessages()
{
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(int, voicings);
    QFETCH(bool, contexts);
    QFETCH(int, excess);
    QFETCH(QString, message);
    const QSqlDatabase database = mDatabases.open();
    TChord chord;
    chord.setName(0, name);
    chord.notes = notes;
    if (voicings > 0) {
        chord.voicings.append(QSharedPointer<TChordVoicing>::create());
        chord.voicings.first()->enabled = voicings == 2;
    }
    // A blank context will do, since the check asks only whether one is selected.
    if (contexts)
        chord.contexts.append({QSharedPointer<TChordContext>::create(), false});
    // Has to equal the width of the column: at 400 characters the other rows pass this check, and
    // at 401 the message must name 1 character too many.
    const int maxLength = 400; // C_CHORD.CHORD_DESC
    chord.description.setText(QString(maxLength + excess, QLatin1Char('x')));
    QCOMPARE(chord.check(database), message);
}

void TstChordData::symbolOptions()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(readLibrary(database));
    TChordSymbolOptions options;
    options.setEnabled(1005, true);
    options.setEnabled(1002, false);
    options.setEnabled(1009, false);
    // The second call for 1009 replaces the first, leaving one entry. The entries come back by
    // number although 1005 was set before 1002.
    options.setEnabled(1009, true);
    QCOMPARE(options.entries(), (QList<TChordSymbolOptions::Entry>{{1002, false}, {1005, true}, {1009, true}}));
    QVERIFY(options.isEnabled(1005, false));
    // The second argument applies only to numbers without an entry: the stored false for 1002 wins
    // over it, while 1003 has no entry and takes it.
    QVERIFY(!options.isEnabled(1002, true));
    QVERIFY(options.isEnabled(1003, true));

    const auto major = library()->chords.findChord(kMajor);
    // Major has three symbols, and at least two of them have no entry here, so a missing entry
    // counts as not enabled in this check.
    QCOMPARE(options.check(major), QStringLiteral("You must enable at least one symbol for the Major chord!"));
    // checkAll() reports the first chord that fails, and Major is the first in the library.
    QCOMPARE(options.checkAll(), options.check(major));
    options.setEnabled(major->symbols.last()->symbolNum, true);
    QCOMPARE(options.check(major), QString());
    // With a single symbol enabled the random choice has one possible result.
    QCOMPARE(major->randomSymbolText(options), major->symbols.last()->symbol);
    QCOMPARE(options.check(QSharedPointer<TChord>::create()), QString()); // no symbols
    // Chords without an enabled symbol are left out of the map and do not appear with an empty
    // text.
    QCOMPARE(library()->randomSymbolTexts(options).keys(), QList<int>{kMajor});
}

void TstChordData::playLists()
{
    // A play list can hold entries that are not notes, so its size would not do as a count.
    const auto countNotes = [](const TMidiPlayList &list) {
        return std::count_if(list.cbegin(), list.cend(), [](const auto &note) { return note.isNote(); });
    };
    TChord chord;
    chord.notes = QStringLiteral("CEGB-");
    // False as the first argument plays the chord's own notes, here C, E, G and B flat; true plays
    // a voicing.
    QCOMPARE(countNotes(chord.playList(false, true, true)), 4);
    QVERIFY(chord.playList(true, true, true).isEmpty()); // no voicing
    auto voicing = QSharedPointer<TChordVoicing>::create();
    voicing->trebleNotes = QStringLiteral("O5EB-");
    voicing->bassNotes = QStringLiteral("O4C");
    // A disabled voicing is treated like none at all, and the list stays empty.
    voicing->enabled = false;
    chord.voicings.append(voicing);
    QVERIFY(chord.playList(true, true, true).isEmpty());
    voicing->enabled = true;
    const TMidiPlayList voiced = chord.playList(true, true, true);
    // E and B flat from the treble and C from the bass.
    QCOMPARE(countNotes(voiced), 3);
    // The bass comes first: C in octave 4 is 4 * 12 = 48. Without a bass the first note is E in
    // octave 5, 5 * 12 + 4 = 64.
    QCOMPARE(voiced.pitches().first().midiNote(), 48);
    voicing->bassNotes.clear();
    const TMidiPlayList trebleOnly = chord.playList(true, true, true);
    QCOMPARE(countNotes(trebleOnly), 2);
    QCOMPARE(trebleOnly.pitches().first().midiNote(), 64);
}

void TstChordData::selectedContextDefaults()
{
    // Builds contexts in memory with just the two fields that the selection looks at, so no
    // database is needed.
    const auto context = [](int number, int tonality) {
        auto made = QSharedPointer<TChordContext>::create();
        made->contextNum = number;
        made->tonality = tonality;
        return made;
    };
    TChord chord;
    // With no contexts to choose from, the selection stays empty and the call does no harm.
    chord.ensureSelectedContexts();
    QVERIFY(chord.selectedContexts.isEmpty());
    chord.contexts = {{context(4, 1), false}, {context(21, 2), false}, {context(25, 2), true}};
    // The default wins over the first context in the list, and it may be a non-standard one.
    chord.defaultContextMinor = 25;
    chord.ensureSelectedContexts();
    QCOMPARE(chord.selectedContexts.size(), 1);
    QCOMPARE(chord.selectedContexts.first()->contextNum, 25);
    // The selection has to be empty for the next call to choose again.
    chord.clearSelectedContexts();
    chord.defaultContextMinor = 99; // not among its contexts: the first context
    chord.ensureSelectedContexts();
    QCOMPARE(chord.selectedContexts.first()->contextNum, 4);
    // Added to context 4 of tonality 1, so both tonalities are now selected.
    chord.addSelectedContext(context(21, 2));
    QCOMPARE(chord.selectedContextTonalities(), (QList<int>{1, 2}));
    QVERIFY(chord.randomSelectedContext());
}

// The translator needs an application object, but nothing here draws, so one without a GUI is
// enough.
QTEST_GUILESS_MAIN(TstChordData)
#include "tst_chord_data.moc"
