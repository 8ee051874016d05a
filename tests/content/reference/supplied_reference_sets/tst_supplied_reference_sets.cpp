/*
 * Checks the rows of the packaged test database through the application's own readers. The first
 * step opens the database and fills the shared instrument, concept, term, symbol and ornament
 * lists, and the later tests read those lists or query the same open connection. SQL counts look
 * for rows that break a range or point at a missing parent, while the loops test rules that need
 * the loaded objects, such as note ranges, duplicate questions and pictures that decode. The last
 * test passes ornament pictures to a separate picture checker.
 */
#include "content/reference/concept.h"
#include "content/reference/instrument_data.h"
#include "content/reference/ornament.h"
#include "content/reference/symbol.h"
#include "content/reference/term.h"
#include "core/task_result.h"
#include "ornament_sign_picture.h"
#include "packaged_test_database.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtTest/QTest>

// Qt Test calls initTestCase before the other slots and skips them if it fails, so they may rely
// on loaded lists. A slot ending in _data supplies the rows for the slot of the same name without
// that ending.
class TstSuppliedReferenceSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowsInsideTheFixedTables_data();
    void rowsInsideTheFixedTables();
    void instrumentRangesAreSound();
    void instrumentKnowledgeAndSounds();
    void midiDefaultsAreUnique();
    void conceptsAndTermsPassTheirChecks();
    void symbolsAndOrnaments();
    void ornamentSignsStandOverTheNote_data();
    void ornamentSignsStandOverTheNote();

private:
    // Declared before mDatabase, so it is destroyed after it: the connection handle goes first,
    // then the object that opened it.
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstSuppliedReferenceSets::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    TTaskResult result;
    // The && chain stops at the first reader that fails, so the message printed is the one left by
    // that reader.
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabase)
                 && TConceptData::instance()->readDB(result, mDatabase)
                 && TTermData::instance()->readDB(result, mDatabase) && TSymbolData::instance().readDB(result, mDatabase)
                 && TOrnamentData::instance().readDB(result, mDatabase),
             qPrintable(result.fullMessage()));
}

void TstSuppliedReferenceSets::rowsInsideTheFixedTables_data()
{
    // Each query counts offending rows, so one expected value, zero, serves them all. A new check
    // has to be phrased as a count of violations.
    QTest::addColumn<QString>("query");

    // A null number makes both comparisons unknown in SQL, so such a row is not counted here.
    QTest::newRow("question numbers from 1 to 9")
        << "SELECT COUNT(*) FROM C_INSTRUMENT_QUESTION WHERE QUESTION_NUM < 1 OR QUESTION_NUM > 9";
    QTest::newRow("answers of questions read") << "SELECT COUNT(*) FROM C_INSTRUMENT_ANSWER A WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM C_INSTRUMENT_QUESTION Q WHERE Q.QUESTION_NUM = A.QUESTION_NUM)";
    // Compares question and answer number together: answer 4 of question 2 is an offender if only
    // question 3 has an answer 4.
    QTest::newRow("knowledge of questions read")
        << "SELECT COUNT(*) FROM C_INSTRUMENT_KNOWLEDGE K WHERE NOT EXISTS "
           "(SELECT 1 FROM C_INSTRUMENT_ANSWER A WHERE A.QUESTION_NUM = K.QUESTION_NUM AND A.ANSWER_NUM = K.ANSWER_NUM)";
    QTest::newRow("knowledge of instruments read")
        << "SELECT COUNT(*) FROM C_INSTRUMENT_KNOWLEDGE K WHERE NOT EXISTS "
           "(SELECT 1 FROM C_INSTRUMENT I WHERE I.INSTRUMENT_NUM = K.INSTRUMENT_NUM)";
    QTest::newRow("key ranges of instruments read")
        << "SELECT COUNT(*) FROM C_INSTRUMENT_KEY_RANGE K WHERE NOT EXISTS "
           "(SELECT 1 FROM C_INSTRUMENT I WHERE I.INSTRUMENT_NUM = K.INSTRUMENT_NUM)";
    QTest::newRow("instrument groups") << "SELECT COUNT(*) FROM C_INSTRUMENT I WHERE NOT EXISTS (SELECT 1 FROM "
                                          "C_INSTRUMENT_GROUP G WHERE G.GROUP_NUM = I.INSTRUMENT_GROUP)";
    QTest::newRow("term categories") << "SELECT COUNT(*) FROM C_TERM WHERE CATEGORY < 0 OR CATEGORY > 3";
    QTest::newRow("term languages") << "SELECT COUNT(*) FROM C_TERM WHERE QUESTION_LANGUAGE NOT IN (7, 9, 12, 16)";
    QTest::newRow("symbol categories") << "SELECT COUNT(*) FROM C_SYMBOL WHERE CATEGORY < 0 OR CATEGORY > 6";
    QTest::newRow("ornament types") << "SELECT COUNT(*) FROM C_ORNAMENT WHERE ORNAMENT_TYPE < 0 OR ORNAMENT_TYPE > 6";
    // RDB$DATABASE is Firebird's one-row system table, so the outer select yields a single row.
    // Neither count can be negative, so the sum is zero only when both tables keep their numbers
    // below 1000000.
    QTest::newRow("supplied numbers") << "SELECT (SELECT COUNT(*) FROM C_CONCEPT WHERE CONCEPT_NUM >= 1000000) + "
                                         "(SELECT COUNT(*) FROM C_TERM WHERE TERM_NUM >= 1000000) FROM RDB$DATABASE";
}

void TstSuppliedReferenceSets::rowsInsideTheFixedTables()
{
    QFETCH(QString, query);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, query).toInt(), 0);
}

void TstSuppliedReferenceSets::instrumentRangesAreSound()
{
    const TInstrumentData &data = TInstrumentData::instance();
    QVERIFY(data.instruments.size() >= 30);
    for (const auto &range : std::as_const(data.keyRanges)) {
        // The range refers to its instrument weakly, so this gives an instrument only while
        // something else still owns it.
        const auto instrument = range->instrument.toStrongRef();
        const QString what = instrument->keyRangeName(range);
        // A key signature has at most seven sharps or flats.
        QVERIFY2(range->key.keySignature.accidentals >= 0 && range->key.keySignature.accidentals <= 7, qPrintable(what));
        QVERIFY2(range->transposeInterval >= 0, qPrintable(what));
        QVERIFY2(range->octave >= -2 && range->octave <= 2, qPrintable(what));
        // An unpitched instrument must not carry a full set of ranges. The continue then skips the
        // clef, note and lesson checks, which apply to pitched instruments only.
        if (instrument->unpitched) {
            QVERIFY2(!range->hasAllRanges(), qPrintable(what));
            continue;
        }
        QVERIFY2(range->hasAllRanges(), qPrintable(what));
        QVERIFY2(range->clefTreble || range->clefBass || range->clefAlto || range->clefTenor, qPrintable(what));
        // The first argument picks the professional range (true) or the ordinary one (false), the
        // second its low end (true) or its high end (false).
        const int proLow = range->rangeMidiNote(true, true);
        const int proHigh = range->rangeMidiNote(true, false);
        const int regLow = range->rangeMidiNote(false, true);
        const int regHigh = range->rangeMidiNote(false, false);
        // Written ranges of at least an octave and a half, the ordinary one inside the
        // professional one, within the piano's keys.
        QVERIFY2(proLow >= 21 && proHigh <= 108 && proHigh - proLow >= 18, qPrintable(what));
        // The outer ends may coincide, but the ordinary range itself must not be a single note.
        // With a professional range of 40 to 64, 24 semitones wide, an ordinary one of 40 to 60
        // passes, while 38 to 60 or 50 to 50 fails.
        QVERIFY2(proLow <= regLow && regLow < regHigh && regHigh <= proHigh, qPrintable(what));
        TMidiPlayList lesson;
        // The lesson's notes are held as a string. Parsing it must give at least one pitch, or the
        // lesson would have nothing to play.
        lesson.setNoteString(range->lessonSoundsNote, true);
        QVERIFY2(!lesson.pitches().isEmpty(), qPrintable(what));
    }
    // Numbers kept for parts imported before the catalogue came from the database.
    const QList<std::pair<int, int>> kept{{33, 35}, {19, 20}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {8, 9},
                                          {11, 12}, {13, 14}, {15, 16}, {17, 18}};
    // Each pair is an instrument number and the number of its default key range. Renumbering
    // either in the database breaks this check.
    for (const auto &[instrument, range] : kept)
        QCOMPARE(data.instruments.findByNum(instrument)->defaultKeyRangeNum(), range);
    // Instrument 5 defaults to range 6 but owns range 7 as well, and instrument 8 defaults to 9
    // but owns 10, so these further ranges must keep their numbers too.
    QCOMPARE(data.findKeyRange(7)->instrumentNum, 5);
    QCOMPARE(data.findKeyRange(10)->instrumentNum, 8);
}

void TstSuppliedReferenceSets::instrumentKnowledgeAndSounds()
{
    const TInstrumentData &data = TInstrumentData::instance();
    QVERIFY(!data.questions.isEmpty());
    for (const auto &instrument : std::as_const(data.instruments)) {
        const QString what = instrument->name.text();
        for (int q = 0; q < data.questions.size(); ++q) {
            // Answers are stored by the question's position in the list, not by its number. The
            // value is an index into that question's answers: with four answers, 0 to 3 are valid,
            // and -1, which points at none of them, is also allowed.
            const int answer = instrument->knowledgeAnswers.at(size_t(q));
            QVERIFY2(answer >= -1 && answer < data.questions.at(q).answers.size(), qPrintable(what));
        }
        if (instrument->numberWaveFiles > 0)
            QVERIFY2(!instrument->waveFilePrefix.isEmpty(), qPrintable(what));
        // Programs count from 1 to 128, which leaves 0 free for an instrument without one.
        QVERIFY2(instrument->midiNumber >= 0 && instrument->midiNumber <= 128, qPrintable(what));
        // Together with the next check this means that at most one of the two sound numbers is
        // set: an unpitched instrument has no program, a pitched one no drum number. Both may be
        // 0.
        QVERIFY2(!instrument->unpitched || instrument->midiNumber == 0, qPrintable(what));
        QVERIFY2(instrument->unpitched || instrument->midiDrumNumber == 0, qPrintable(what));
    }
    QVERIFY(data.instruments.findByNum(53)->unpitched && data.instruments.findByNum(61)->unpitched);
}

void TstSuppliedReferenceSets::midiDefaultsAreUnique()
{
    // Programs and drums are kept in separate sets because the same number may occur in both, as
    // program 35 and drum 35 are different sounds.
    QSet<int> programs;
    QSet<int> drums;
    for (const auto &instrument : std::as_const(TInstrumentData::instance().instruments)) {
        if (!instrument->isMidiDefault)
            continue;
        QSet<int> &seen = instrument->midiDrumNumber > 0 ? drums : programs;
        const int sound = instrument->midiDrumNumber > 0 ? instrument->midiDrumNumber : instrument->midiNumber;
        // A default instrument with neither number ends up with sound 0 and fails here, as does
        // the second default for the same sound.
        QVERIFY2(sound > 0 && !seen.contains(sound), qPrintable(instrument->name.text()));
        seen.insert(sound);
    }
}

void TstSuppliedReferenceSets::conceptsAndTermsPassTheirChecks()
{
    QVERIFY(TConceptData::instance()->count() >= 6);
    for (const auto &item : std::as_const(*TConceptData::instance())) {
        // check() gives an empty string when it finds nothing wrong. Comparing with QString()
        // instead of testing for emptiness prints the complaint when the test fails.
        QCOMPARE(item->check(), QString());
        QVERIFY(!item->editable);
    }
    QVERIFY(TTermData::instance()->count() >= 10);
    QSet<int> categories;
    for (const auto &term : std::as_const(*TTermData::instance())) {
        QCOMPARE(term->check(), QString());
        categories.insert(term->category);
        QVERIFY2(!term->editable, qPrintable(term->question));
    }
    // The search must leave out entry i itself, or no entry could ever give -1.
    for (int i = 0; i < TTermData::instance()->count(); ++i)
        QVERIFY2(TTermData::instance()->indexOfSameQuestion(i) == -1, qPrintable(TTermData::instance()->at(i)->question));
    // The SQL row on term categories limits them to 0 to 3, so four distinct values mean that each
    // category has a term.
    QCOMPARE(categories.size(), 4);
    for (int i = 0; i < TConceptData::instance()->count(); ++i)
        QCOMPARE(TConceptData::instance()->indexOfSameQuestion(i), -1);
}

void TstSuppliedReferenceSets::symbolsAndOrnaments()
{
    QVERIFY(TSymbolData::instance().count() >= 10);
    QSet<int> categories;
    for (const auto &symbol : std::as_const(TSymbolData::instance().symbols)) {
        QCOMPARE(TRatedAnswers::fault(symbol->questionText.text(), TRatedAnswers::texts(symbol->answers), symbol->ratings),
                 TRatedAnswers::NoFault);
        // A picture that cannot be decoded is measured as 0 by 0, so it fails here as well as one
        // that is too small.
        QVERIFY2(symbol->pictureSize.width() >= 100 && symbol->pictureSize.height() >= 100,
                 qPrintable(symbol->correctAnswer()));
        categories.insert(symbol->category);
    }
    // There are seven categories, 0 to 6, so one of them may be without a symbol.
    QVERIFY(categories.size() >= 6);
    QSet<int> types;
    for (const auto &ornament : std::as_const(TOrnamentData::instance())) {
        QVERIFY(!ornament->description.isEmpty());
        types.insert(ornament->type);
        // Pictures for every variant the ornament has, at twice their display size.
        const QString what = ornament->description.text();
        QVERIFY2(!QImage::fromData(ornament->question, "png").isNull(), qPrintable(what));
        QVERIFY2(!QImage::fromData(ornament->answer, "png").isNull(), qPrintable(what));
        // The accidental pictures come in pairs, so the question's flag alone can guard both
        // decodes below.
        QCOMPARE(ornament->hasQuestionAcc, ornament->hasAnswerAcc);
        if (ornament->hasQuestionAcc) {
            QVERIFY2(!QImage::fromData(ornament->questionAcc, "png").isNull(), qPrintable(what));
            QVERIFY2(!QImage::fromData(ornament->answerAcc, "png").isNull(), qPrintable(what));
        }
        if (ornament->hasAnswerTurn)
            QVERIFY2(!QImage::fromData(ornament->answerTurn, "png").isNull(), qPrintable(what));
    }
    // Types run from 0 to 6, so seven distinct values mean that no type lacks an ornament.
    QCOMPARE(types.size(), 7);
    // The sign test below uses the accidental picture of ornament 1, so this variant has to stay.
    QVERIFY(TOrnamentData::instance().findByNum(1)->hasQuestionAcc);
    QVERIFY(TOrnamentData::instance().findByNum(2)->hasAnswerTurn);
}

void TstSuppliedReferenceSets::ornamentSignsStandOverTheNote_data()
{
    QTest::addColumn<int>("number");
    // The expected type name ties each number to its ornament, so a renumbered row fails on the
    // name before its picture is judged.
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("accidental");

    QTest::newRow("trill") << 1 << "Trill" << false;
    QTest::newRow("trill with a flat") << 1 << "Trill" << true;
    QTest::newRow("turn") << 2 << "Turn" << false;
    QTest::newRow("turn with a flat") << 2 << "Turn" << true;
    QTest::newRow("inverted turn") << 3 << "Inverted Turn" << false;
    QTest::newRow("upper mordent") << 6 << "Upper Mordent" << false;
    QTest::newRow("upper mordent with a flat") << 6 << "Upper Mordent" << true;
    // Its stroke in line with the stem read as the stem going on, and the sign as the upper
    // mordent.
    QTest::newRow("lower mordent") << 7 << "Lower Mordent" << false;
}

// A written ornament's sign stands over the notehead, clear of the stem's end.
void TstSuppliedReferenceSets::ornamentSignsStandOverTheNote()
{
    QFETCH(int, number);
    QFETCH(QString, type);
    QFETCH(bool, accidental);
    const QSharedPointer<TOrnament> ornament = TOrnamentData::instance().findByNum(number);
    QVERIFY(ornament);
    QCOMPARE(TOrnamentData::ornamentTypeName(ornament->type), type);
    // If the chosen variant has no picture, its bytes decode to a null image, which the next check
    // reports before the sign is looked for.
    const QImage picture = QImage::fromData(accidental ? ornament->questionAcc : ornament->question, "png");
    QVERIFY(!picture.isNull());
    // An empty string means that the sign passed; any other text appears in the failure output.
    QCOMPARE(TOrnamentSignPicture::signClearOfTheStem(picture), QString());
}

// QImage decodes without a GUI application, so the guiless main is enough. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstSuppliedReferenceSets)
#include "tst_supplied_reference_sets.moc"
