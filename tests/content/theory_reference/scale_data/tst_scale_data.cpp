/*
 * Tests reading, checking, playing, naming and writing scales, along with the data linked to them:
 * home keys, chord-scale relations and cadence files. initTestCase() fills the shared libraries
 * once from the packaged database, and most slots only read them. Slots that need changed rows
 * open a database of their own and read it into a local object, while the shared chords and scales
 * still serve as the place where links are looked up. A slot that alters a shared scale or library
 * has to restore it, since the following slots use the same objects.
 */
#include "content/reference/cadence_midi.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "content/theory_reference/scale_home_key.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"
#include "test_paths.h"

#include <QtCore/QTranslator>
#include <QtTest/QTest>

namespace {

// The order matters: relations and home keys refer to chords and scales, which are looked up in
// the libraries already loaded, so those two come first. && stops at the first failure, and the
// message logged is the one that reader left in result.
bool readAll(const QSqlDatabase &database)
{
    TTaskResult result;
    const bool ok = TChordData::instance()->readDB(result, database) && TScaleData::instance()->readDB(result, database)
        && TChordScaleRelationData::instance()->readDB(result, database)
        && TScaleHomeKeyData::instance()->readDB(result, database)
        && TCadenceMidiData::instance().readDB(result, database);
    if (!ok)
        qWarning() << result.fullMessage();
    return ok;
}

QString notesOf(const TMidiPlayList &list)
{
    QStringList numbers;
    for (const auto &pitch : list.pitches())
        numbers.append(QString::number(pitch.midiNote()));
    return numbers.join(QLatin1Char(' '));
}

QList<int> scaleNums(const TScaleList &list)
{
    return list.nums();
}

} // namespace

class TstScaleData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readsSuppliedScales();
    void checkMessages_data();
    void checkMessages();
    void playsInThreeDirections();
    void namesAndLists();
    void suppliedScaleIsWrittenUntranslated();
    void homeKeys();
    void transposeIntervals_data();
    void transposeIntervals();
    void chordScaleRelations();
    void cadenceFilesByEveryFilter_data();
    void cadenceFilesByEveryFilter();

private:
    TPackagedTestDatabase mDatabases;
};

void TstScaleData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(readAll(mDatabases.open()));
}

// Empties the shared libraries in the reverse of the loading order, so the relations and home keys
// that refer to scales and chords go before them.
void TstScaleData::cleanupTestCase()
{
    TCadenceMidiData::instance().files.clear();
    TScaleHomeKeyData::instance()->clear();
    TChordScaleRelationData::instance()->clear();
    TScaleData::instance()->clear();
    TChordData::instance()->chords.clear();
}

void TstScaleData::readsSuppliedScales()
{
    const auto scales = TScaleData::instance();
    QCOMPARE(scales->count(), 27);
    const auto melodicMinor = scales->findScale(TScale::MelodicMinorNum);
    QCOMPARE(melodicMinor->name.text(), QStringLiteral("Melodic minor"));
    // In a note string < moves down an octave and > moves up again. This one starts on the A below
    // middle C and plays as 57 59 60 62 64 66 68 69.
    QCOMPARE(melodicMinor->notes, QStringLiteral("<AB>CDEF#G#A"));
    QCOMPARE(melodicMinor->tonality, 2);
    QCOMPARE(scales->findScale(5)->baseDegree(), TScaDeg(2, 0));
    QVERIFY(!scales->findScale(99));
    QVERIFY(!scales->first()->editable);
}

void TstScaleData::checkMessages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("descriptionLength");
    QTest::addColumn<QString>("message");
    // An empty message means the scale passes. B- is B flat, so this row climbs A, B flat, B, C,
    // and its description has exactly the 400 characters allowed.
    QTest::newRow("fine") << "Bebop" << "CDEFGAB-B>C" << 400 << "";
    QTest::newRow("large steps pass") << "Wide" << "C>C>C" << 0 << "";
    // Name and notes are both missing here, which fixes the order of the checks: the name is
    // reported first.
    QTest::newRow("no name first") << "" << "" << 0 << "Each scale must have a name!";
    // The string is not empty but holds only separators, so it still counts as having no notes.
    QTest::newRow("no notes") << "Bebop" << " ,;" << 0 << "The scale 'Bebop' has no notes!";
    // Each note has to be higher than the one before; an equal note is refused with the same
    // message as a falling one.
    QTest::newRow("repeated note") << "Bebop" << "CDDE" << 0
                                   << "Scales must be ascending only.  Please check this scale: Bebop";
    QTest::newRow("falling") << "Bebop" << "C<B" << 0 << "Scales must be ascending only.  Please check this scale: Bebop";
    QTest::newRow("one too long") << "Bebop" << "CDE" << 401
                                  << "The scale 'Bebop' description is too long - you have 1 characters too many.";
}

void TstScaleData::checkMessages()
{
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(int, descriptionLength);
    QFETCH(QString, message);
    TScale scale;
    scale.setNameText(0, name);
    scale.notes = notes;
    scale.description.setText(QString(descriptionLength, QLatin1Char('x')));
    QCOMPARE(scale.check(mDatabases.open()), message);
}

void TstScaleData::playsInThreeDirections()
{
    const auto scales = TScaleData::instance();
    TMidiPlayList list;
    scales->findScale(TScale::MelodicMinorNum)->toNotation(list, 0);
    QCOMPARE(notesOf(list), QStringLiteral("57 59 60 62 64 66 68 69"));
    // Direction 0 is up, 1 down and 2 up and then down. Melodic minor falls with other notes than
    // it rises (67 65 instead of 68 66), so direction 1 plays the rising form first as well and
    // gives the same as 2. The top note 69 sounds once.
    const QString downAgain = QStringLiteral("57 59 60 62 64 66 68 69 67 65 64 62 60 59 57");
    scales->findScale(TScale::MelodicMinorNum)->toNotation(list, 1);
    QCOMPARE(notesOf(list), downAgain);
    scales->findScale(TScale::MelodicMinorNum)->toNotation(list, 2);
    QCOMPARE(notesOf(list), downAgain);
    QVERIFY(std::all_of(list.cbegin(), list.cend(), [](const auto &note) { return note.duration == 4; }));

    const auto major = scales->findScale(1);
    // The list is reused without clearing it: toNotation() replaces what it held. Major has a
    // single form, so direction 1 gives the falling notes alone.
    major->toNotation(list, 1);
    QCOMPARE(notesOf(list), QStringLiteral("72 71 69 67 65 64 62 60"));
    major->toNotation(list, 2);
    QCOMPARE(notesOf(list), QStringLiteral("60 62 64 65 67 69 71 72 71 69 67 65 64 62 60"));
}

void TstScaleData::namesAndLists()
{
    const auto scales = TScaleData::instance();
    // Unknown numbers such as 99 are dropped and the others keep the order asked for, not that of
    // the library.
    TScaleList list = scales->fromNums({7, 99, 1, 3});
    QCOMPARE(scaleNums(list), (QList<int>{7, 1, 3}));
    auto custom = QSharedPointer<TScale>::create();
    custom->scaleNum = 1000000;
    custom->setNameText(0, QStringLiteral("major"));
    custom->setNameText(1, QStringLiteral("Aardvark"));
    QCOMPARE(custom->displayName(), QStringLiteral("Aardvark"));
    QCOMPARE(custom->nameText(0), QStringLiteral("major"));
    list.append(custom);
    QCOMPARE(list.countMissingIn(*scales), 1);
    // Sorted by the translated name, not the custom one; "Major" and "major" are equal.
    const QList<int> sorted = scaleNums(list.sorted());
    QCOMPARE(sorted.first(), 7);
    QCOMPARE(sorted.last(), 3);
    // The two equal names may come in either order, so only membership of the middle pair is
    // tested.
    QVERIFY(sorted.mid(1, 2).contains(1000000));
    // The list is now 7, 1, 3, 1000000. Position 3 is the custom scale, whose name matches "Major"
    // at position 1 when case is ignored. Once that scale is marked deleted, it no longer counts
    // as a match.
    QCOMPARE(list.indexOfSameName(3), 1);
    list.at(1)->setDeleted();
    QCOMPARE(list.indexOfSameName(3), -1);
    // The list holds shared pointers, so the mark is taken back to leave the scale as other slots
    // expect it.
    list.at(1)->setDeleted(false);
}

void TstScaleData::suppliedScaleIsWrittenUntranslated()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP) VALUES (1000000, 'Major', 'CDE')")});
    // The catalogue must be installed before readDB(), since supplied names are translated while
    // reading. A local TScaleData is used, so the shared library keeps its untranslated names.
    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    QCoreApplication::installTranslator(&catalogue);
    TTaskResult result;
    TScaleData scales;
    QVERIFY2(scales.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(scales.findScale(1)->name.text(), QStringLiteral("Dur"));
    QCOMPARE(scales.findScale(1000000)->name.text(), QStringLiteral("Major")); // custom: as stored
    scales.findScale(1)->enharmonicEntry = true;
    scales.findScale(1)->setModified();
    TSqlQuery query(database);
    QVERIFY2(scales.findScale(1)->writeDB(result, query), qPrintable(result.fullMessage()));
    // Removed before the stored values are compared, and before retranslate() below, which can
    // only return to "Major" once the catalogue is gone.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SCALE_NAME FROM C_SCALE WHERE SCALE_NUM = 1"))
                 .toString(),
             QStringLiteral("Major"));
    QCOMPARE(TPackagedTestDatabase::value(database,
                                          QStringLiteral("SELECT ENHARMONIC_NOTE_ENTRY FROM C_SCALE WHERE SCALE_NUM = 1"))
                 .toInt(),
             1);
    QVERIFY(TPackagedTestDatabase::value(database, QStringLiteral("SELECT UUID FROM C_SCALE WHERE SCALE_NUM = 1"))
                .isNull());
    scales.retranslate();
    QCOMPARE(scales.findScale(1)->name.text(), QStringLiteral("Major"));
}

void TstScaleData::homeKeys()
{
    const auto homeKeys = TScaleHomeKeyData::instance();
    QCOMPARE(homeKeys->count(), 18);
    const auto dorian = homeKeys->findByScale(5);
    QCOMPARE(dorian->sourceScale->scaleNum, 1);
    QCOMPARE(dorian->degree, 2);
    // Dorian on a given tonic has the notes of the major scale a minor seventh higher: C Dorian
    // uses those of B flat major, 10 semitones above C.
    QCOMPARE(dorian->transposeInterval(), TIntervalNameNS::intMin7);
    const auto ionian = homeKeys->findByScale(1); // the major scale as the first mode of itself
    QCOMPARE(ionian->sourceScale->scaleNum, 1);
    QCOMPARE(ionian->transposeInterval(), TIntervalNameNS::intUnison);
    QVERIFY(!homeKeys->findByScale(4)); // a source that is no mode of another
    QCOMPARE(homeKeys->scaleNums().mid(0, 2), (QList<int>{1, 5})); // ordered by source scale and degree
    QCOMPARE(homeKeys->fromScaleNums({22, 99, 5}).size(), 2);

    // A home key whose scale was not loaded stays, but is never found.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP) VALUES (1000000, 'Gone', 'CDE')"),
         QStringLiteral("INSERT INTO C_SCALE_HOMEKEYS VALUES (1000000, 1, 2, 10)")});
    // Scale 1000000 exists only in this new database, while the scale library was filled from
    // another one. The home key therefore finds no scale: it counts towards the 19, but
    // scaleNums() still gives 18.
    TScaleHomeKeyData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.count(), 19);
    QVERIFY(!data.findByScale(1000000));
    QCOMPARE(data.scaleNums().size(), 18);
}

void TstScaleData::transposeIntervals_data()
{
    QTest::addColumn<int>("transpose");
    QTest::addColumn<int>("interval");
    // Seven distances have an interval of their own; 0 and the remaining ones (2, 4, 6 and 11) all
    // fall back to the unison.
    const std::pair<int, TIntervalName> rows[] = {
        {1, TIntervalNameNS::intMin2},   {3, TIntervalNameNS::intMin3},   {5, TIntervalNameNS::intPer4},
        {7, TIntervalNameNS::intPer5},   {8, TIntervalNameNS::intMin6},   {9, TIntervalNameNS::intMaj6},
        {10, TIntervalNameNS::intMin7},  {0, TIntervalNameNS::intUnison}, {2, TIntervalNameNS::intUnison},
        {4, TIntervalNameNS::intUnison}, {6, TIntervalNameNS::intUnison}, {11, TIntervalNameNS::intUnison}};
    for (const auto &[transpose, interval] : rows)
        QTest::addRow("%d", transpose) << transpose << int(interval);
}

void TstScaleData::transposeIntervals()
{
    QFETCH(int, transpose);
    QFETCH(int, interval);
    TScaleHomeKey homeKey;
    homeKey.transpose = transpose;
    QCOMPARE(int(homeKey.transposeInterval()), interval);
}

void TstScaleData::chordScaleRelations()
{
    const auto relations = TChordScaleRelationData::instance();
    QCOMPARE(relations->findRelation(17)->scales.nums(), (QList<int>{1, 7, 8, 10}));
    QVERIFY(!relations->findRelation(99));
    TChordScaleRelationList found;
    // The unknown 99 is skipped and the order of the request is kept, so chord 47 comes first.
    relations->relationsForChords({47, 99, 17}, found);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.first()->chord->chordNum, 47);

    // Rows come sorted by scale; scales and chords the libraries lack are skipped.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM C_CHORDSCALE_RELATION WHERE CHORD_NUM = 17"),
         QStringLiteral("INSERT INTO C_CHORDSCALE_RELATION VALUES (17, 12)"),
         QStringLiteral("INSERT INTO C_CHORDSCALE_RELATION VALUES (17, 3)"),
         QStringLiteral("INSERT INTO C_CHORDSCALE_RELATION VALUES (17, 7)")});
    const auto scales = TScaleData::instance();
    const auto chords = TChordData::instance();
    // readDB() links rows to the shared libraries, so scale 7 and chord 18 are taken out of them
    // for the duration of the read. Their positions are kept so that both can go back to the same
    // place.
    const qsizetype lydian = scales->indexOf(scales->findScale(7));
    const auto takenScale = scales->takeAt(lydian);
    const qsizetype minor = chords->chords.indexOf(chords->chords.findChord(18));
    const auto takenChord = chords->chords.takeAt(minor);
    TChordScaleRelationData data;
    TTaskResult result;
    const bool ok = data.readDB(result, database);
    // Both are put back before the first check, because a failing QVERIFY2 leaves the function at
    // once and would leave the libraries incomplete for the next slot.
    scales->insert(lydian, takenScale);
    chords->chords.insert(minor, takenChord);
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    // The rows were inserted as 12, 3, 7. Scale 7 was absent during the read, and the other two
    // come back in ascending order.
    QCOMPARE(data.findRelation(17)->scales.nums(), (QList<int>{3, 12}));
    QVERIFY(!data.findRelation(18));
    QCOMPARE(data.count(), relations->count() - 1);
}

void TstScaleData::cadenceFilesByEveryFilter_data()
{
    QTest::addColumn<TCadenceFilter>("filter");
    QTest::addColumn<QString>("fileName");
    // The meaning of type1 depends on the other arguments: with names it is a cadence in the
    // chosen terminology (0 for UK, 1 and 2 for US), without names a chord progression. So 4 is
    // "deceptive" in one row and "ii - V" in another.
    const auto filter = [](int type1, int terminology, bool major, bool names) {
        TCadenceFilter made;
        made.cadType1 = type1;
        made.cadType2 = -1;
        made.terminology = terminology;
        made.useMajor = major;
        made.useNames = names;
        return made;
    };
    QTest::newRow("UK perfect in major") << filter(0, 0, true, true) << "";
    QTest::newRow("UK interrupted in minor") << filter(3, 0, false, true) << "minor_deceptive.xml";
    QTest::newRow("US imperfect authentic") << filter(1, 1, true, true) << "major_authentic_imperfect.xml";
    QTest::newRow("US deceptive") << filter(4, 1, true, true) << "major_deceptive.xml";
    QTest::newRow("US authentic plagal") << filter(1, 2, false, true) << "minor_plagal.xml";
    QTest::newRow("chords ii - V") << filter(4, 0, true, false) << "major_half_ii_v.xml";
    QTest::newRow("chords IV6 - V in minor") << filter(7, 0, false, false) << "minor_half_phrygian.xml";
    QTest::newRow("chords IV6 - V in major") << filter(7, 0, true, false) << "-";
    QTest::newRow("with melody") << [&] {
        TCadenceFilter made = filter(0, 0, true, true);
        made.useMelody = true;
        return made;
    }() << "major_melody_perfect.xml";
}

void TstScaleData::cadenceFilesByEveryFilter()
{
    QFETCH(TCadenceFilter, filter);
    QFETCH(QString, fileName);
    const TCadenceMidiData &data = TCadenceMidiData::instance();
    QCOMPARE(data.count(), 41);
    const QSharedPointer<TCadenceMidiFile> file = data.randomFile(filter);
    if (fileName == QLatin1String("-")) {
        QVERIFY(!file);
        return;
    }
    QVERIFY(file);
    // randomFile() may pick any match. A row names a file only where the result is fixed; an empty
    // name leaves the choice open, and matches() below checks it. "-" means that nothing may
    // match.
    if (!fileName.isEmpty())
        QCOMPARE(file->fileName, fileName);
    QVERIFY(file->matches(filter));
    QVERIFY(file->xml.startsWith("<?xml"));
    QVERIFY(file->isPiano);
}

QTEST_GUILESS_MAIN(TstScaleData)
#include "tst_scale_data.moc"
