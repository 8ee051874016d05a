/*
 * Checks which figured chords a list of content questions calls for and how a topic level joins
 * them with its own chords. A small library of generated scores with known chord numbers is put
 * into the process-wide file and question data first, and the tests look extracts and questions up
 * there by number. They go from loading one extract, over collecting the chords of several
 * questions, to the selection kinds of a level. Expected sets can be worked out from the chord
 * numbers given to the extracts. The shared data is cleared at the end.
 */
#include "../../../notation/notation_score_rows/score_widgets_fixture.h"

#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/local_content_file_store.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

#include <algorithm>

using namespace TNotationBarWidgetTypeNS;
using Q = TDrill::Question;
using U = TQuestionExtract;
using Selection = TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType;

namespace {

// A figured chord of a notation: its number, and whether it starts a minor key.
struct Chord
{
    int number;
    bool minorKey = false;
};

// Four bars of 4/4 with one chord row below, a chord on every bar's first beat.
QByteArray figuredNotation(const QList<Chord> &chords)
{
    TNotationScore score;
    scoreBarsFill(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C"),
                          QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")});
    // The chord row has to exist before widgetAdd can place chords in it.
    score.RowInsert(false, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    for (int i = 0; i < chords.size(); ++i) {
        // Chords 0 to 3 go to position 0 of bars 0 to 3. A fifth one, i = 4, would go back to bar
        // 0 at position 2400, but no list here is that long.
        auto *chord = static_cast<TNotationBarChord *>(widgetAdd(score, i % 4, (i / 4) * 2400, false, 0, bwtChordSymbol));
        chord->chordNum = chords.at(i).number;
        if (chords.at(i).minorKey) {
            // The key is set on the chord itself, so a chord before it stays in major: in
            // CorrectMixed the 4 counts as major and the 6 as minor.
            chord->figureKeySet = true;
            chord->figureKeyMinor = true;
            chord->figureKeySig = -3;
        }
    }
    return score.SaveData(true);
}

// Loading a notation is refused while the score's map is empty, so the entries matter here only by
// being there.
const TSharedChordSymbolMap JazzSymbols =
    TSharedChordSymbolMap::create(TChordSymbolMap{{1, QStringLiteral("maj7")}, {2, QStringLiteral("m7")}});

// Extract numbers: one notation each, and one whose file has no stored bytes.
enum Extract {
    UpdateMajor = 701,   // I, V
    CorrectMixed = 702,  // IV, then vi in a minor key
    UpdateIgnored = 703, // 99: never loaded, the compare notation has chords
    UpdateMinor = 704,   // 7 in a minor key
    NoChords = 705,
    UpdateEight = 706,   // 8
    JazzOnly = 707,      // 50
    Unstored = 708,
    BarsTwoToThree = 709 // bars 2 and 3 of a notation with chords 1, 2, 3, 4
};

} // namespace

// The library is built once and only read afterwards, so the tests do not depend on each other's
// order.
class TstTopicLevelFiguredChords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void loadExtractNotation_data();
    void loadExtractNotation();
    void extractCutsTheNotation();
    void requiredByQuestions();
    void withoutChordSymbolsNothingLoads();
    void levelSelection_data();
    void levelSelection();

private:
    // With both positions left at 0 the extract covers the whole notation, which is why the plain
    // extracts load with four bars.
    void addExtract(int extractNum, const QByteArray &notation, int startPos = 0, int endPos = 0);
    void addQuestion(int questionNum, int questionType, int assessType, int chordEntry,
                     const QList<std::pair<U::TExtractUsage, int>> &links);

    TPackagedTestDatabase mDatabases{QStringLiteral("figured")};
    TLocalContentFileStore *mStore = nullptr;
};

void TstTopicLevelFiguredChords::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The code under test is not handed a store and finds this one through the global, while
    // addExtract writes to the same object directly.
    mStore = new TLocalContentFileStore(database);
    TContentFileStore::setGlobal(mStore);

    addExtract(UpdateMajor, figuredNotation({{1}, {5}}));
    addExtract(CorrectMixed, figuredNotation({{4}, {6, true}}));
    addExtract(UpdateIgnored, figuredNotation({{99}}));
    addExtract(UpdateMinor, figuredNotation({{7, true}}));
    addExtract(NoChords, figuredNotation({}));
    addExtract(UpdateEight, figuredNotation({{8}}));
    addExtract(JazzOnly, figuredNotation({{50}}));
    addExtract(Unstored, QByteArray());
    addExtract(BarsTwoToThree, figuredNotation({{1}, {2}, {3}, {4}}), 2, 3);

    const int figured = TContentQuestion::EnterChordFigured;
    const int jazz = TContentQuestion::EnterChordJazz;
    const int automatic = TContentQuestion::AssessAuto;
    const int compare = TContentQuestion::AssessCompareNotation;
    addQuestion(1, Q::UpdateNotation, automatic, figured, {{U::NotationUpdate, UpdateMajor}});
    // The correct notation holds chords, so 4 and 6 count and the 99 of the update notation must
    // not turn up.
    addQuestion(2, Q::FourPartWriting, compare, jazz,
                {{U::NotationCorrect, CorrectMixed}, {U::NotationUpdate, UpdateIgnored}});
    // The correct notation has no stored bytes and fails to load, which sends the search on to the
    // 7 of the update notation.
    addQuestion(3, Q::Creative, compare, jazz, {{U::NotationCorrect, Unstored}, {U::NotationUpdate, UpdateMinor}});
    // Here the correct notation loads but is without chords, and the search goes on in the same
    // way, to the 8.
    addQuestion(4, Q::Counterpoint, compare, jazz, {{U::NotationCorrect, NoChords}, {U::NotationUpdate, UpdateEight}});
    // Questions that do not work with figured chords.
    addQuestion(5, Q::EnterChordSymbols, automatic, jazz, {{U::NotationUpdate, JazzOnly}});
    // Entering figured chords does not bring a question in when its type is multiple choice, so
    // the 50 must stay out.
    addQuestion(6, Q::MultipleChoice, automatic, figured, {{U::NotationUpdate, JazzOnly}});
    // A compare question only looks at its correct notation when it compares.
    addQuestion(7, Q::EnterChordSymbols, automatic, figured,
                {{U::NotationCorrect, JazzOnly}, {U::NotationUpdate, UpdateEight}});
}

void TstTopicLevelFiguredChords::cleanupTestCase()
{
    // The two data objects are singletons that outlive this test object, and the global store
    // works on a connection of mDatabases, so they are emptied and unset while that still exists.
    TContentQuestionData::instance()->clear();
    TContentFileData::instance()->clear();
    TContentFileStore::setGlobal(nullptr);
}

void TstTopicLevelFiguredChords::addExtract(int extractNum, const QByteArray &notation, int startPos, int endPos)
{
    auto file = TContentFilePtr::create();
    file->fileNum = extractNum;
    file->mediaType = 3;
    file->uuid = QUuid::createUuid();
    // An empty array leaves the file and its extract in the library without stored bytes, which is
    // what Unstored needs.
    if (!notation.isEmpty()) {
        QBuffer buffer;
        buffer.setData(notation);
        buffer.open(QIODevice::ReadOnly);
        TTaskResult result;
        // A failure here returns from this helper only: the test is marked as failed, the extract
        // is not added, and the caller goes on.
        QVERIFY2(mStore->loadBlobFromFile(file->uuid, buffer, QStringLiteral("notation.kdml"), result),
                 qPrintable(result.fullMessage()));
    }
    auto extract = TContentExtractPtr::create();
    extract->extractNum = extractNum;
    extract->fileNum = file->fileNum;
    extract->startPos = startPos;
    extract->endPos = endPos;
    extract->file = file;
    // addFile is the only call that gives the extract to the library, so it has to hang on its
    // file by then.
    file->extracts.append(extract);
    TContentFileData::instance()->addFile(file);
}

void TstTopicLevelFiguredChords::addQuestion(int questionNum, int questionType, int assessType, int chordEntry,
                                             const QList<std::pair<U::TExtractUsage, int>> &links)
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = questionNum;
    question->questionType = questionType;
    question->assessType = assessType;
    question->enterChordSymbolType = chordEntry;
    for (const auto &[usage, extractNum] : links)
        question->setQuestionExtract(usage, extractNum, QString());
    TContentQuestionData::instance()->addQuestion(question, TContentQuestionUserOverridePtr::create());
}

// An empty message stands for a load that succeeds; the test derives the expected return value
// from it.
void TstTopicLevelFiguredChords::loadExtractNotation_data()
{
    QTest::addColumn<int>("extractNum");
    QTest::addColumn<bool>("withSymbols");
    QTest::addColumn<QString>("message");

    QTest::newRow("loads") << int(UpdateMajor) << true << QString();
    QTest::newRow("no jazz symbols") << int(UpdateMajor) << false
                                     << QStringLiteral("loadExtractNotation: jazz symbols are empty.");
    // No extract has the number 0, so the lookup gives null and the loader has to report it.
    QTest::newRow("no extract") << 0 << true << QStringLiteral("loadExtractNotation: extract is null.");
    // Missing bytes show up as a parse error and not as a missing file.
    QTest::newRow("nothing stored") << int(Unstored) << true << QStringLiteral("Invalid XML format.");
}

void TstTopicLevelFiguredChords::loadExtractNotation()
{
    QFETCH(int, extractNum);
    QFETCH(bool, withSymbols);
    QFETCH(QString, message);

    TNotationScore score;
    // The map is copied into the score before loading, because the loader looks for it there and
    // takes no map of its own.
    if (withSymbols)
        score.jazzSymbolMap = *JazzSymbols;
    TTaskResult result;
    const bool loaded =
        TGenericDrillInfo::loadExtractNotation(result, TContentFileData::instance()->findExtract(extractNum), score);
    QCOMPARE(loaded, message.isEmpty());
    QCOMPARE(result.message(), message);
    if (loaded) {
        QCOMPARE(score.BarCountFull(), 4);
        QVERIFY(score.layoutValid);
    } else {
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    }
}

void TstTopicLevelFiguredChords::extractCutsTheNotation()
{
    TNotationScore score;
    score.jazzSymbolMap = *JazzSymbols;
    TTaskResult result;
    QVERIFY2(TGenericDrillInfo::loadExtractNotation(result, TContentFileData::instance()->findExtract(BarsTwoToThree),
                                                    score),
             qPrintable(result.fullMessage()));
    // Positions 2 and 3 count bars from one and include both ends, so two of the four bars are
    // left.
    QCOMPARE(score.BarCountFull(), 2);
    QSet<int> major;
    QSet<int> minor;
    TNotationScore::collectFiguredChords(score, major, minor);
    // The bar count cannot tell which bars were kept. The chords can: 1 and 4 stood in the bars
    // that were cut off.
    QCOMPARE(major, (QSet<int>{2, 3}));
}

// A compare question states its chords in its correct notation; only when that holds none,
// or does not load, does the notation it updates count. Other kinds of questions, and
// numbers the library does not hold, add nothing.
void TstTopicLevelFiguredChords::requiredByQuestions()
{
    // Only question 3 has a correct notation that does not load, so one warning is expected.
    // QtTest also fails the test when an announced message does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^getFiguredChordsRequired:  Ignoring compare notation "
                                                           "load result Invalid XML format.")));
    // The sets start with numbers that no notation holds, which shows that old content is dropped
    // and not added to.
    QSet<int> major{77};
    QSet<int> minor{78};
    TTaskResult result;
    QVERIFY(getFiguredChordsRequired(major, minor, JazzSymbols, {1, 2, 3, 4, 5, 6, 7, 999}, result, nullptr));
    // A notation that cannot be read is logged and passed over; it does not spoil the result.
    QVERIFY(result.isOk());
    // Question 1 gives 1 and 5, question 2 gives 4, questions 4 and 7 both give 8. The 50 is
    // missing although it is in question 7's correct notation, since that question does not
    // compare.
    QCOMPARE(major, (QSet<int>{1, 5, 4, 8}));
    QCOMPARE(minor, (QSet<int>{6, 7}));
}

void TstTopicLevelFiguredChords::withoutChordSymbolsNothingLoads()
{
    const QString compare = QStringLiteral("getFiguredChordsRequired:  Ignoring compare notation load result "
                                           "loadExtractNotation: jazz symbols are empty.");
    const QString main = QStringLiteral("getFiguredChordsRequired:  Ignoring main notation load result "
                                        "loadExtractNotation: jazz symbols are empty.");
    // A missing map and an empty one alike.
    for (const TSharedChordSymbolMap &symbols : {TSharedChordSymbolMap(), TSharedChordSymbolMap::create()}) {
        // Question 1 updates; 2, 3 and 4 compare, and then try their update notation.
        for (const QString &line : {main, compare, main, compare, main, compare, main})
            QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
        // New sets for both maps, so that nothing from the first round can hide in the second.
        QSet<int> major;
        QSet<int> minor;
        TTaskResult result;
        QVERIFY(getFiguredChordsRequired(major, minor, symbols, {1, 2, 3, 4}, result, nullptr));
        QVERIFY(result.isOk());
        QVERIFY(major.isEmpty() && minor.isEmpty());
    }

    TTopicLevel level;
    level.figuredChordsSelectionType = int(Selection::LevelRequired);
    level.contentQuestions = {1};
    QList<int> major{3};
    QList<int> minor{3};
    TTaskResult result;
    // Level 520's only question updates a notation, so one line about the main notation is all
    // that comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(main));
    QVERIFY(level.getFiguredChords(major, minor, TSharedChordSymbolMap(), result, nullptr));
    QVERIFY(major.isEmpty() && minor.isEmpty());
}

void TstTopicLevelFiguredChords::levelSelection_data()
{
    QTest::addColumn<int>("selectionType");
    QTest::addColumn<QList<int>>("major");
    QTest::addColumn<QList<int>>("minor");

    QTest::newRow("all tonalities") << int(Selection::TonalityAll) << QList<int>() << QList<int>();
    QTest::newRow("question required") << int(Selection::QuestionRequired) << QList<int>() << QList<int>();
    // Questions 1 and 2 give these numbers. The minor 7 of question 3 is added in the test itself,
    // next to the warning that goes with it.
    QTest::newRow("level required") << int(Selection::LevelRequired) << QList<int>{1, 4, 5} << QList<int>{6};
    // The level's own chords join those of its questions. The 5 is in both and appears once.
    QTest::newRow("level selected") << int(Selection::LevelSelected) << QList<int>{1, 4, 5, 30}
                                    << QList<int>{6, 31};
    // Only the lowest four bits name the selection.
    QTest::newRow("level required, high bits") << (0x10 | int(Selection::LevelRequired)) << QList<int>{1, 4, 5}
                                               << QList<int>{6};
}

void TstTopicLevelFiguredChords::levelSelection()
{
    QFETCH(int, selectionType);
    QFETCH(QList<int>, major);
    QFETCH(QList<int>, minor);

    TTopicLevel level;
    level.figuredChordsSelectionType = selectionType;
    // Question 3's correct notation does not load: a selection that reads the questions
    // says so, the others read none.
    level.contentQuestions = {1, 2, 5, 99, 3};
    level.majorChords = {30, 5};
    level.minorChords = {31};
    // The rows whose selection reads the questions are the ones with major chords expected, so the
    // expected list also tells whether a warning is due.
    const bool readsQuestions = !major.isEmpty();
    if (readsQuestions) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Ignoring compare notation load result")));
        minor.append(7);
    } else {
        // Empty lists alone would not prove that the questions were left alone. Turning a warning
        // from the collecting function into a failure does, because question 3 would cause one.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("getFiguredChordsRequired")));
    }
    // The leading 0 has to vanish even when the selection gives no chords.
    QList<int> gotMajor{0};
    QList<int> gotMinor{0};
    TTaskResult result;
    QVERIFY(level.getFiguredChords(gotMajor, gotMinor, JazzSymbols, result, nullptr));
    // The order of the numbers is not checked. The expected minor list needs sorting as well,
    // since 7 was appended behind 31.
    std::sort(gotMajor.begin(), gotMajor.end());
    std::sort(gotMinor.begin(), gotMinor.end());
    std::sort(minor.begin(), minor.end());
    QCOMPARE(gotMajor, major);
    QCOMPARE(gotMinor, minor);
}

QTEST_MAIN(TstTopicLevelFiguredChords)
#include "tst_topic_level_figured_chords.moc"
