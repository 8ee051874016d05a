/*
 * Checks the content search over a small library of files, extracts and questions built in memory.
 * initTestCase() prepares the search dictionary from reference data and then fills mFiles and
 * mQuestions, which nearly all tests share, so expected numbers in the data tables depend on the
 * fixture as a whole. The tests cover three searches (for extracts, for questions and for the
 * library), the used content that the library search takes as input, and the behaviour across
 * threads and after edits. A test that changes a shared record or the thread pool has to leave
 * them usable for the next one.
 */
#include "application/i18n/i18n_system.h"
#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question_data.h"
#include "content/music/time_sig.h"
#include "content/search/content_search.h"
#include "content/search/content_search_static.h"
#include "search_reference_data.h"
#include "topics/drill/drill_question.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QScopeGuard>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>

#include <functional>

namespace {

using TExtracts = QList<int>;
using TNumbers = QList<int>;
using TPairs = QList<std::pair<int, int>>;
using Q = TDrill::Question;
using U = TQuestionExtract;
using ParamsSetup = std::function<void(TContentSearch::SearchParams &)>;
// Changes a record of the stores in place, as an editor does, and gives back what puts it
// back as it was.
using RecordEdit = std::function<std::function<void()>(TContentFileData &, TContentQuestionData &)>;

// Links file and extract in both directions and copies the file's number, so that number must be
// set before the call. The extract is returned for the caller to fill in further fields, which
// works because file and caller share the same object.
TContentExtractPtr addExtract(const TContentFilePtr &file, int number, const QString &name, bool isDefault = false)
{
    auto extract = TContentExtractPtr::create();
    extract->extractNum = number;
    extract->fileNum = file->fileNum;
    extract->isDefault = isDefault;
    extract->name.setText(name);
    extract->file = file;
    file->extracts.append(extract);
    return extract;
}

// The file isn't part of any store yet. initTestCase() first gives it its extracts and then hands
// it to addFile().
TContentFilePtr makeFile(int number, int mediaType, int composer = 0)
{
    auto file = TContentFilePtr::create();
    file->fileNum = number;
    file->mediaType = mediaType;
    file->composerNum = composer;
    return file;
}

// The map is keyed by the same usage that the link carries, which is how a link is found again
// with extracts.value(). Choice number 0 is used for links of the question itself, other numbers
// for those of a choice. The extract number isn't checked, and the tests use that to link to
// 99999, which doesn't exist.
TQuestionExtractPtr addLink(TQuestionExtractMap &links, int questionNum, int choiceNum, U::TExtractUsage usage,
                            int extractNum)
{
    auto link = TQuestionExtractPtr::create();
    link->questionNum = questionNum;
    link->choiceNum = choiceNum;
    link->extractUsage = usage;
    link->extractNum = extractNum;
    links.insert(usage, link);
    return link;
}

// Application 2 is the default because most searches here run with appNum 2. A question of
// application 1 must be asked for explicitly.
TContentQuestionPtr makeQuestion(int number, const QString &name, int type, int appNum = 2)
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = number;
    question->name.setText(name);
    question->questionType = type;
    question->appNum = appNum;
    return question;
}

// Takes the next free choice number before the choice is appended to the question. The link always
// has the usage ChoiceDrillAudio, so the caller sets the question's choiceExtractType to the same
// value.
TQuestionChoicePtr addChoice(const TContentQuestionPtr &question, bool correct, int extractNum)
{
    auto choice = TQuestionChoicePtr::create();
    choice->owner = question;
    choice->questionNum = question->questionNum;
    choice->choiceNum = question->nextChoiceNum();
    choice->choiceSeqNum = choice->choiceNum;
    choice->isCorrectAnswer = correct;
    addLink(choice->extracts, question->questionNum, choice->choiceNum, U::ChoiceDrillAudio, extractNum);
    question->choices.append(choice);
    return choice;
}

// Keeps the order of the list, so comparisons made with it check the order of the found questions
// as well as their numbers.
TNumbers numbersOf(const TContentQuestionList &questions)
{
    TNumbers numbers;
    for (const TContentQuestionPtr &question : questions)
        numbers.append(question->questionNum);
    return numbers;
}

// Flattens the links to (number, question) pairs. Values under 100 of {0, 7} and under 101 of {9}
// become (100, 0), (100, 7), (101, 9). Sorting is needed because values() doesn't return questions
// in ascending order, as resultAddsPairsOnce() shows with {8, 0, 7}.
TPairs pairsOf(const TContentSearch::QuestionLinks &links)
{
    TPairs pairs;
    for (const int number : links.keys()) {
        for (const int questionNum : links.values(number))
            pairs.append({number, questionNum});
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// The extract numbers of a result, each once, ascending.
TExtracts extractsOf(const TContentSearch::Result &result)
{
    return result.extractQuestions.keys();
}

} // namespace

class TstContentSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void resultAddsPairsOnce();
    void extractSearch_data();
    void extractSearch();
    void questionSearch_data();
    void questionSearch();
    void parallelEqualsSerial_data();
    void parallelEqualsSerial();
    void workersGetTheirLanguageBack();
    void usedContent();
    void librarySearch_data();
    void librarySearch();
    void librarySearchFollowsEdits_data();
    void librarySearchFollowsEdits();

private:
    void addQuestions();

    // Serves only to build the dictionary. The searches themselves run over mFiles and mQuestions,
    // so numbers in the expected results refer to those two stores.
    TSearchReferenceData mReference;
    QSharedPointer<TContentFileData> mFiles = QSharedPointer<TContentFileData>::create();
    QSharedPointer<TContentQuestionData> mQuestions = QSharedPointer<TContentQuestionData>::create();
    // Read when the test object is created, before any test resizes the global pool, so
    // cleanupTestCase() can put the original size back.
    int mPoolThreads = QThreadPool::globalInstance()->maxThreadCount();
};

// Test data travels through QMetaType, so function types used as columns must be declared to it,
// and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ParamsSetup)
Q_DECLARE_METATYPE(RecordEdit)

void TstContentSearch::initTestCase()
{
    // load() reports a failure as text and success as an empty string. If this check fails, Qt
    // Test skips the test functions, which couldn't work without the dictionary.
    const QString failure = mReference.load();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The dictionary takes its ensembles, genres and periods from the first data it sees.
    TContentSearchStatic::instance().buildDictionary(mReference.fileData);

    // A Bach recording in G major, 4/4 at 120, with a coda in common time, a hidden trio
    // and a deprecated finale.
    const TContentFilePtr minuet = makeFile(500, cmtAudio, 4);
    minuet->uuid = QUuid(QStringLiteral("{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e11}"));
    const TContentExtractPtr whole = addExtract(minuet, 1011, QStringLiteral("Minuet in G"), true);
    // Data of the default extract also counts for the file's other extracts. The search "coda 120"
    // finds 1013 although the coda's own tempo is 96, because 120 is met here.
    whole->startTempo = 120;
    whole->startTimeSig = TTimeSigNS::ts44;
    whole->startKeySig = 1;
    whole->setMetaInfoInt(TContentExtract::mtGenre, 1);
    const TContentExtractPtr coda = addExtract(minuet, 1013, QStringLiteral("Coda"));
    coda->startTempo = 96;
    coda->startTimeSig = TTimeSigNS::tsC;
    coda->tags.setText(QStringLiteral("cadence"));
    coda->setMetaInfoInt(TContentExtract::mtPeriod, 3);
    // The name is searched for by a row of extractSearch_data() that expects no result, so the
    // flag alone keeps the extract out.
    addExtract(minuet, 1012, QStringLiteral("Trio"))->hidden = true;
    addExtract(minuet, 1014, QStringLiteral("Finale"))->deprecated = true;
    mFiles->addFile(minuet);

    // A recording that is only its default extract, in D Dorian.
    const TContentFilePtr nocturne = makeFile(510, cmtAudio);
    const TContentExtractPtr nocturneWhole = addExtract(nocturne, 1051, QStringLiteral("Nocturne"), true);
    // The key is given by tonality and tonic note, where the minuet uses a key signature, so both
    // ways of stating a key are searched.
    nocturneWhole->startTonality = 6;
    nocturneWhole->startTonicNote = 3;
    nocturneWhole->startTimeSig = TTimeSigNS::ts22;
    nocturneWhole->setMetaInfoInt(TContentExtract::mtTempoTerm, 6);
    mFiles->addFile(nocturne);

    // A portrait: tempo, metre and key of an image are never searched.
    const TContentFilePtr portrait = makeFile(520, cmtImage);
    const TContentExtractPtr picture = addExtract(portrait, 1021, QStringLiteral("Portrait"), true);
    // The same tempo as the minuet's. A search for "120" among images must still come back empty,
    // which would not prove anything if the portrait had no tempo.
    picture->startTempo = 120;
    picture->description.setText(QStringLiteral("Oil on canvas"));
    picture->setMetaInfoInt(TContentExtract::mtEnsemble, 4);
    mFiles->addFile(portrait);

    // A chorale of 12 bars with bars 3 to 6 as an extract.
    const TContentFilePtr chorale = makeFile(530, cmtNotation);
    addExtract(chorale, 1031, QStringLiteral("Chorale"), true)->endPos = 12;
    const TContentExtractPtr phrase = addExtract(chorale, 1032, QStringLiteral("Second phrase"));
    // Both ends count: bars 3 to 6 are 6 - 3 + 1 = 4, so "4 bars" finds this extract. It is also
    // found by "12 bars", through the length of the whole chorale.
    phrase->startPos = 3;
    phrase->endPos = 6;
    mFiles->addFile(chorale);

    // A hidden recording, and one without a default extract.
    const TContentFilePtr hiddenFile = makeFile(540, cmtAudio);
    // The two kinds of search differ here: the extract search still finds 1041 in this hidden
    // file, while the library search skips it.
    hiddenFile->hidden = true;
    addExtract(hiddenFile, 1041, QStringLiteral("Hidden prelude"), true)->startTimeSig = TTimeSigNS::ts34;
    mFiles->addFile(hiddenFile);
    const TContentFilePtr noDefault = makeFile(550, cmtAudio);
    // Extract 1055 is neither hidden nor deprecated, yet the rows "no terms" and "content type"
    // don't expect it, since its file has no default extract.
    addExtract(noDefault, 1055, QStringLiteral("Prelude without a whole"));
    mFiles->addFile(noDefault);
    addQuestions();
}

void TstContentSearch::cleanupTestCase()
{
    // The pool belongs to the whole process, and the thread tests leave it at the size they last
    // set.
    QThreadPool::globalInstance()->setMaxThreadCount(mPoolThreads);
}

// The store's order: 1000001, 500, 1000003, 1000004, 1000005, 1000006, 1000007, 1000008.
void TstContentSearch::addQuestions()
{
    // Audio choices: the correct one plays the coda, the wrong one the nocturne.
    const TContentQuestionPtr cadence = makeQuestion(1000001, QStringLiteral("Hear the cadence"), Q::MultipleChoice);
    // Has to match the usage of the links that addChoice() creates, as it names the kind of
    // extract the choices play.
    cadence->choiceExtractType = U::ChoiceDrillAudio;
    cadence->tags.setText(QStringLiteral("thirds"));
    addChoice(cadence, true, 1013);
    addChoice(cadence, false, 1051);
    mQuestions->addQuestion(cadence, {});

    // A supplied tapping question that plays the chorale's second phrase, with school tags.
    const TContentQuestionPtr tapping = makeQuestion(500, QStringLiteral("Rhythm"), Q::Tap);
    // Names the usage under which the question's played extract is linked, so it must agree with
    // the link below. Question 500 has the same number as the minuet's file: in expected file
    // pairs {500, 0} means the file, in {530, 500} the second number is this question.
    tapping->promptPlayType = U::NotationPlay;
    addLink(tapping->extracts, 500, 0, U::NotationPlay, 1032);
    // The school's tags live in a record of their own, matched by question number and handed over
    // with the question. The other questions pass an empty one.
    auto tags = TContentQuestionUserOverridePtr::create();
    tags->questionNum = 500;
    tags->userTags = QStringLiteral("school favourite");
    mQuestions->addQuestion(tapping, tags);

    // This question and the two after it also have "cadence" in their names, so a search for that
    // word would list them if hidden, deprecated or foreign questions weren't filtered out.
    const TContentQuestionPtr hidden = makeQuestion(1000003, QStringLiteral("Hidden cadence"), Q::EnterText);
    hidden->hidden = true;
    mQuestions->addQuestion(hidden, {});
    const TContentQuestionPtr deprecated = makeQuestion(1000004, QStringLiteral("Old cadence"), Q::EnterText);
    deprecated->deprecated = true;
    mQuestions->addQuestion(deprecated, {});
    // The other product's question shows the portrait.
    const TContentQuestionPtr other = makeQuestion(1000005, QStringLiteral("Yarvela cadence"), Q::EnterText, 1);
    other->promptShowType = U::DrillImage;
    addLink(other->extracts, 1000005, 0, U::DrillImage, 1021);
    mQuestions->addQuestion(other, {});
    const TContentQuestionPtr essay = makeQuestion(1000006, QStringLiteral("Cadence essay"), Q::EnterText);
    essay->assessType = TContentQuestion::AssessTeacher;
    mQuestions->addQuestion(essay, {});
    // Only a blank notation and a link to an extract that is gone.
    const TContentQuestionPtr blank = makeQuestion(1000007, QStringLiteral("Blank page"), Q::EnterNotation);
    // The prompt plays audio, but its audio link leads to no extract, and the blank notation isn't
    // searched: "minuet" finds question 1000008 through 1011 but not this one. With no link to
    // show, the library search lists the question by itself.
    blank->promptPlayType = U::DrillAudio;
    addLink(blank->extracts, 1000007, 0, U::NotationBlank, 1011);
    addLink(blank->extracts, 1000007, 0, U::DrillAudio, 99999);
    mQuestions->addQuestion(blank, {});
    const TContentQuestionPtr listening = makeQuestion(1000008, QStringLiteral("Listening"), Q::MultipleChoice);
    listening->promptPlayType = U::DrillAudio;
    addLink(listening->extracts, 1000008, 0, U::DrillAudio, 1011);
    mQuestions->addQuestion(listening, {});
}

void TstContentSearch::resultAddsPairsOnce()
{
    TContentSearch::Result result;
    // The arguments are question, extract and file number. The second, identical call must add
    // nothing to either set of links.
    result.add(7, 100, 10);
    result.add(7, 100, 10);
    result.add(0, 100, 10);
    // A zero extract number leaves out the extract pair and records only question 8 under file 10.
    // The next call is the reverse: with file 0, only question 9 under extract 101 is recorded.
    result.add(8, 0, 10);
    result.add(9, 101, 0);
    QCOMPARE(result.extractQuestions.values(100), (QList<int>{0, 7}));
    QCOMPARE(result.extractQuestions.values(101), QList<int>{9});
    // The pairs left are (100, 7), (100, 0) and (101, 9). The file side has (10, 7), (10, 0) and
    // (10, 8), so it counts three as well.
    QCOMPARE(result.extractQuestions.size(), 3);
    QCOMPARE(result.fileQuestions.values(10), (QList<int>{8, 0, 7}));
    QCOMPARE(result.fileQuestions.size(), 3);
    // Question 0 (media found by itself) is no question.
    QCOMPARE(result.fileQuestions.questionCount(10), 2);
    // Extract 100 holds 0 and 7, of which only 7 counts. A number that was never added counts as
    // zero questions.
    QCOMPARE(result.extractQuestions.questionCount(100), 1);
    QCOMPARE(result.extractQuestions.questionCount(102), 0);
    QCOMPARE(result.extractQuestions.keys(), (QList<int>{100, 101}));
    QVERIFY(result.fileQuestions.contains(10, 8));
    QVERIFY(!result.fileQuestions.contains(10, 9));
    QVERIFY(!result.extractQuestions.contains(102));
    // Adding pairs doesn't fill the set of questions found by themselves; that is kept separately.
    QVERIFY(result.questions.isEmpty());
}

void TstContentSearch::extractSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("contentType");
    QTest::addColumn<TExtracts>("extracts");
    // Without terms every visible extract other than the default one is found, and the
    // default one only for files that have no other.
    QTest::newRow("no terms") << "" << int(cmtAudio) << TExtracts{1013, 1041, 1051};
    QTest::newRow("hidden extract never") << "trio" << int(cmtAudio) << TExtracts{};
    QTest::newRow("deprecated extract never") << "finale" << int(cmtAudio) << TExtracts{};
    QTest::newRow("own name") << "CODA" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("tags") << "cadence" << int(cmtAudio) << TExtracts{1013};
    // The default extract 1011 matches but is not returned, because the file has another visible
    // extract that stands for it.
    QTest::newRow("default extract's name carries the others") << "minuet" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("only a default extract") << "nocturne" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("hidden file is searched") << "hidden" << int(cmtAudio) << TExtracts{1041};
    QTest::newRow("extract number") << "1013" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("file number") << "510" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("composer") << "bach" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("content type") << "audio" << int(cmtAudio) << TExtracts{1013, 1041, 1051};
    // The opening brace marks the text as a UUID, and letter case doesn't matter. The next row
    // drops the brace, and the same digits then find nothing.
    QTest::newRow("UUID prefix with brace") << "{6F1C2A40-9d1e" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("UUID without brace is text") << "6f1c2a40" << int(cmtAudio) << TExtracts{};
    QTest::newRow("tempo of the coda") << "96" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("common time finds four-four") << "4/4" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("four-four finds common time") << "common" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("cut common finds two-two") << "cut-common" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("key") << "G major" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("tonality text of a mode") << "d dor" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("genre") << "art music" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("period") << "baroque" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("tempo name") << "moderato" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("image: ensemble is searched") << "string quartet" << int(cmtImage) << TExtracts{1021};
    QTest::newRow("all terms needed") << "coda 120" << int(cmtAudio) << TExtracts{1013};
    // Coda and nocturne belong to different files. Terms must be met together by one extract and
    // its file, so two half matches give no result.
    QTest::newRow("one term unmet") << "coda nocturne" << int(cmtAudio) << TExtracts{};
    // Playback is a property of how a question uses an extract, and this search runs without
    // questions. questionSearch_data() finds two questions with the same text.
    QTest::newRow("playback needs a question link") << "audio playback" << int(cmtAudio) << TExtracts{};
    QTest::newRow("image: tempo is not searched") << "120" << int(cmtImage) << TExtracts{};
    QTest::newRow("image: texts are") << "canvas" << int(cmtImage) << TExtracts{1021};
    QTest::newRow("bar count of an extract") << "4 bars" << int(cmtNotation) << TExtracts{1032};
    QTest::newRow("bar count of the whole") << "12 bars" << int(cmtNotation) << TExtracts{1032};
    QTest::newRow("other content type") << "coda" << int(cmtNotation) << TExtracts{};
}

void TstContentSearch::extractSearch()
{
    QFETCH(QString, text);
    QFETCH(int, contentType);
    QFETCH(TExtracts, extracts);
    // Built without question data, which this kind of search doesn't need.
    TContentSearch search(mFiles, {});
    const TContentSearch::Result result = search.searchForExtractSelect(text, contentType);
    QCOMPARE(extractsOf(result), extracts);
    // Found as library media, so always under question 0, and each extract's file with it.
    for (const int extractNum : result.extractQuestions.keys()) {
        QCOMPARE(result.extractQuestions.values(extractNum), QList<int>{0});
        QVERIFY(result.fileQuestions.contains(mFiles->findExtract(extractNum)->fileNum, 0));
    }
    // There are as many pairs as different files, so a file appears once however many of its
    // extracts were found.
    QCOMPARE(result.fileQuestions.size(), result.fileQuestions.keys().size());
    QVERIFY(result.questions.isEmpty());
}

void TstContentSearch::questionSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ParamsSetup>("setup");
    QTest::addColumn<TNumbers>("found");
    // Leaves the parameters as questionSearch() prepared them, with only the application set.
    const ParamsSetup defaults = [](TContentSearch::SearchParams &) {};
    // Of the eight questions three are left out: 1000003 is hidden, 1000004 deprecated and 1000005
    // belongs to application 1. Question 500 stays second, so the result follows the store's order
    // and not the numbers.
    QTest::newRow("no terms: the offered questions in order")
        << "" << defaults << TNumbers{1000001, 500, 1000006, 1000007, 1000008};
    QTest::newRow("own texts") << "cadence" << defaults << TNumbers{1000001, 1000006};
    QTest::newRow("tags") << "THIRDS" << defaults << TNumbers{1000001};
    QTest::newRow("school tags") << "favourite" << defaults << TNumbers{500};
    QTest::newRow("correct choice's extract") << "coda" << defaults << TNumbers{1000001};
    QTest::newRow("wrong choice's extract never") << "nocturne" << defaults << TNumbers{};
    // Question 1000008 plays the minuet's default extract itself. Question 1000001 plays the coda
    // and is found because the default extract of the same file carries the name.
    QTest::newRow("file's default extract") << "minuet" << defaults << TNumbers{1000001, 1000008};
    QTest::newRow("composer through the file") << "bach" << defaults << TNumbers{1000001, 1000008};
    QTest::newRow("terms met by question and extract") << "cadence 96" << defaults << TNumbers{1000001};
    QTest::newRow("bar count of the played extract") << "4 bars" << defaults << TNumbers{500};
    QTest::newRow("audio playback") << "audio playback" << defaults << TNumbers{1000001, 1000008};
    QTest::newRow("notation playback") << "notation playback" << defaults << TNumbers{500};
    QTest::newRow("question number") << "1000007" << defaults << TNumbers{1000007};
    QTest::newRow("question type") << "tapping" << defaults << TNumbers{500};
    QTest::newRow("teacher assessed allowed") << "essay" << defaults << TNumbers{1000006};
    QTest::newRow("teacher assessed refused")
        << "essay" << ParamsSetup([](TContentSearch::SearchParams &p) { p.allowTeacherAssessed = false; })
        << TNumbers{};
    QTest::newRow("excluded") << "" << ParamsSetup([](TContentSearch::SearchParams &p) {
        p.excludedQuestions = {1000001, 1000007};
    }) << TNumbers{500, 1000006, 1000008};
    QTest::newRow("types") << "" << ParamsSetup([](TContentSearch::SearchParams &p) {
        p.questionTypes = {Q::Tap, Q::EnterText};
    }) << TNumbers{500, 1000006};
    // Question 500 is the supplied one in the fixture, those from 1000001 up are custom. This row
    // and the next therefore split the default result between them.
    QTest::newRow("custom only") << "" << ParamsSetup([](TContentSearch::SearchParams &p) {
        p.includeSupplied = false;
    }) << TNumbers{1000001, 1000006, 1000007, 1000008};
    QTest::newRow("supplied only") << "" << ParamsSetup([](TContentSearch::SearchParams &p) {
        p.includeCustom = false;
    }) << TNumbers{500};
    QTest::newRow("administration sees every application")
        << "cadence" << ParamsSetup([](TContentSearch::SearchParams &p) { p.appNum = 0; })
        << TNumbers{1000001, 1000005, 1000006};
    QTest::newRow("other application") << "" << ParamsSetup([](TContentSearch::SearchParams &p) { p.appNum = 1; })
                                       << TNumbers{1000005};
}

void TstContentSearch::questionSearch()
{
    QFETCH(QString, text);
    QFETCH(ParamsSetup, setup);
    QFETCH(TNumbers, found);
    TContentSearch::SearchParams params;
    params.appNum = 2;
    // Runs after the application was set, so that a row can replace it, as the last two rows do
    // with 0 and 1.
    setup(params);
    TContentSearch search(mFiles, mQuestions);
    QCOMPARE(numbersOf(search.searchForQuestionSelect(text, params)), found);
}

void TstContentSearch::parallelEqualsSerial_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("4 threads") << 4;
}

void TstContentSearch::parallelEqualsSerial()
{
    QFETCH(int, threads);
    // A library of many questions over the fixture's files, in a scrambled number order.
    auto store = QSharedPointer<TContentQuestionData>::create();
    const QList<int> extracts{1011, 1013, 1021, 1031, 1032, 1051, 1055, 99999};
    const QStringList names{"Cadence", "Minuet", "Interval", "Chorale", "Rhythm"};
    for (int i = 0; i < 3000; ++i) {
        // 7919 and 3000 have no common factor, so the 3000 numbers are all different although they
        // jump about: i = 0 gives 1000000, 1 gives 1001919 and 2 gives 1000838. A result sorted by
        // number would therefore differ from the store's order.
        const int number = 1000000 + (i * 7919) % 3000;
        // Every third question is multiple choice and every fifth belongs to application 1. The
        // fifths are also the ones named "Cadence", so with application 2 that term is met by the
        // tags of extract 1013 and not by a question's name.
        const TContentQuestionPtr question =
            makeQuestion(number, QStringLiteral("%1 %2").arg(names.at(i % names.size())).arg(i),
                         i % 3 == 0 ? Q::MultipleChoice : Q::Tap, i % 5 == 0 ? 1 : 2);
        question->promptPlayType = U::DrillAudio;
        addLink(question->extracts, number, 0, U::DrillAudio, extracts.at(i % extracts.size()));
        if (question->questionType == Q::MultipleChoice) {
            question->choiceExtractType = U::ChoiceDrillAudio;
            // Exactly one of the two choices is correct: the first for even i, the second for odd
            // i. For i = 3 the prompt plays 1031, the first choice 1013 is wrong and the nocturne
            // is correct.
            addChoice(question, i % 2 == 0, extracts.at((i / 3) % extracts.size()));
            addChoice(question, i % 2 != 0, 1051);
        }
        question->hidden = i % 11 == 0;
        store->addQuestion(question, {});
    }

    // Set before the searches run and valid for the whole process, until another test or
    // cleanupTestCase() changes it.
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    TContentSearch search(mFiles, store);
    TContentSearch::SearchParams params;
    params.appNum = 2;
    for (const QString &text : {QString(), QStringLiteral("cadence"), QStringLiteral("coda 96"),
                                QStringLiteral("bach"), QStringLiteral("audio playback"), QStringLiteral("minuet 12")}) {
        const TNumbers parallel = numbersOf(search.searchForQuestionSelect(text, params));
        // The library search matches the same questions on the calling thread alone.
        const TContentSearch::Result serial = search.searchForLibraryAdmin(text, {}, params);
        // The library result keeps questions in two places: those with a found extract appear only
        // in the links, the rest in this set. Both are needed for the full list of matches.
        QSet<int> serialFound = serial.questions;
        for (const auto &[extractNum, questionNum] : pairsOf(serial.extractQuestions))
            serialFound.insert(questionNum);
        // Number 0 marks media found by itself and would otherwise be taken for a question.
        serialFound.remove(0);
        TNumbers expected;
        // A set has no order, so the expected list is rebuilt by walking the store. The comparison
        // then also fails if the threads' partial results are joined in the wrong order.
        for (const TContentQuestionPtr &question : store->questions()) {
            if (serialFound.contains(question->questionNum))
                expected.append(question->questionNum);
        }
        // Two empty lists would be equal without showing anything, so each text must find
        // something. "minuet 12" is exempt and may find nothing.
        QVERIFY2(!expected.isEmpty() || text == QStringLiteral("minuet 12"), qPrintable(text));
        QCOMPARE(parallel, expected);
    }
}

void TstContentSearch::workersGetTheirLanguageBack()
{
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    // The language is set for the calling thread only. The search has to carry it over to the pool
    // threads that do the matching.
    Ti18nSystem::setThreadLanguage(QStringLiteral("de"));
    TContentSearch search(mFiles, mQuestions);
    TContentSearch::SearchParams params;
    params.appNum = 2;
    QCOMPARE(search.searchForQuestionSelect(QString(), params).size(), 5);
    // The calling thread drops German before the check, because blockingMapped() may run some
    // items on it too. Any "de" left would then come from a pool thread.
    Ti18nSystem::setThreadLanguage(QString());
    // The pool threads that matched under the caller's language work under their own again.
    const QStringList codes = QtConcurrent::blockingMapped<QStringList>(
        QList<int>(64), [](int) { return Ti18nSystem::instance()->languageCode(); });
    // The 64 items carry no information; there are enough of them to give both pool threads a good
    // chance of reporting their language.
    QVERIFY(!codes.contains(QStringLiteral("de")));
}

void TstContentSearch::usedContent()
{
    const TContentSearch::UsedContent used = TContentSearch::usedContent(2, mFiles, mQuestions);
    // The wrong choice counts; the blank notation's link too; the missing extract does not.
    QCOMPARE(used.allExtracts, (QSet<int>{1013, 1051, 1032, 1011, 1021}));
    // Extract 1021 and its file 520 are linked only by question 1000005 of application 1, so they
    // count as used overall but not by application 2.
    QCOMPARE(used.appExtracts, (QSet<int>{1013, 1051, 1032, 1011}));
    QCOMPARE(used.allFiles, (QSet<int>{500, 510, 530, 520}));
    QCOMPARE(used.appFiles, (QSet<int>{500, 510, 530}));
}

void TstContentSearch::librarySearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TPairs>("extractQuestions");
    QTest::addColumn<TPairs>("fileQuestions");
    QTest::addColumn<TNumbers>("questions");
    // Files used by the application are searched by their unused extracts: the nocturne's
    // only extract is used, the minuet keeps its default, the chorale offers its whole.
    QTest::newRow("no terms") << ""
                              << TPairs{{1011, 0}, {1011, 1000008}, {1013, 1000001}, {1021, 0}, {1031, 0}, {1032, 500}}
                              << TPairs{{500, 0}, {500, 1000001}, {500, 1000008}, {520, 0}, {530, 0}, {530, 500}}
                              << TNumbers{1000006, 1000007};
    // Question 1000001 is reported under extract 1013 and so doesn't appear in the last column.
    // Question 1000006 has no extract and can only be listed there.
    QTest::newRow("linked questions are not listed alone")
        << "cadence" << TPairs{{1013, 1000001}} << TPairs{{500, 1000001}} << TNumbers{1000006};
    QTest::newRow("through a link only") << "coda" << TPairs{{1013, 1000001}} << TPairs{{500, 1000001}} << TNumbers{};
    // The minuet's default extract is used by question 1000008 and still appears under 0 as media.
    // The coda, also used, appears only with its question.
    QTest::newRow("linked extract's file by its default extract")
        << "minuet" << TPairs{{1011, 0}, {1011, 1000008}, {1013, 1000001}}
        << TPairs{{500, 0}, {500, 1000001}, {500, 1000008}} << TNumbers{};
    QTest::newRow("user's own tags") << "favourite" << TPairs{{1032, 500}} << TPairs{{530, 500}} << TNumbers{};
    QTest::newRow("files by their texts") << "portrait" << TPairs{{1021, 0}} << TPairs{{520, 0}} << TNumbers{};
    // Extract 1051 is used as a wrong choice, which is enough to take it out of the media, while a
    // wrong choice doesn't make its question a match either. Nothing is left to find.
    QTest::newRow("used extracts are not media") << "nocturne" << TPairs{} << TPairs{} << TNumbers{};
    QTest::newRow("hidden file skipped") << "prelude" << TPairs{} << TPairs{} << TNumbers{};
}

void TstContentSearch::librarySearch()
{
    QFETCH(QString, text);
    QFETCH(TPairs, extractQuestions);
    QFETCH(TPairs, fileQuestions);
    QFETCH(TNumbers, questions);
    TContentSearch search(mFiles, mQuestions);
    TContentSearch::SearchParams params;
    params.appNum = 2;
    // The used content must be taken for the same application as params.appNum, since it decides
    // which extracts are still offered as media.
    const TContentSearch::Result result =
        search.searchForLibraryAdmin(text, TContentSearch::usedContent(2, mFiles, mQuestions), params);
    QCOMPARE(pairsOf(result.extractQuestions), extractQuestions);
    QCOMPARE(pairsOf(result.fileQuestions), fileQuestions);
    // The result holds a set without a fixed order, so it is sorted before it is compared with the
    // ascending list of the row.
    TNumbers own(result.questions.cbegin(), result.questions.cend());
    std::sort(own.begin(), own.end());
    QCOMPARE(own, questions);
}

// The same search again after a record was edited in place and marked, with nothing saved
// or read, finds what a search of its own finds in the edited library.
void TstContentSearch::librarySearchFollowsEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<TPairs>("before");
    QTest::addColumn<TPairs>("after");
    QTest::newRow("extract renamed") << "coda"
                                     << RecordEdit([](TContentFileData &files, TContentQuestionData &) {
                                            // Each edit changes one record in the shared stores,
                                            // marks it as modified and returns a function that
                                            // restores the value and clears the mark. That
                                            // function captures the record's shared pointer by
                                            // value, so it stays usable after the edit has
                                            // returned.
                                            const TContentExtractPtr coda = files.findExtract(1013);
                                            coda->name.setText(QStringLiteral("Scherzo"));
                                            coda->setModified();
                                            return std::function<void()>([coda] {
                                                coda->name.setText(QStringLiteral("Coda"));
                                                coda->setModified(false);
                                            });
                                        })
                                     << TPairs{{1013, 1000001}} << TPairs{};
    QTest::newRow("file hidden") << "portrait"
                                 << RecordEdit([](TContentFileData &files, TContentQuestionData &) {
                                        // The portrait isn't used by application 2, so it was
                                        // found as media under 0. Once hidden, its file is skipped
                                        // like the hidden recording 540.
                                        const TContentFilePtr portrait = files.findFile(520);
                                        portrait->hidden = true;
                                        portrait->setModified();
                                        return std::function<void()>([portrait] {
                                            portrait->hidden = false;
                                            portrait->setModified(false);
                                        });
                                    })
                                 << TPairs{{1021, 0}} << TPairs{};
    QTest::newRow("question renamed") << "listening"
                                      << RecordEdit([](TContentFileData &, TContentQuestionData &questions) {
                                             const TContentQuestionPtr question = questions.findQuestion(1000008);
                                             question->name.setText(QStringLiteral("Dictation"));
                                             question->setModified();
                                             return std::function<void()>([question] {
                                                 question->name.setText(QStringLiteral("Listening"));
                                                 question->setModified(false);
                                             });
                                         })
                                      << TPairs{{1011, 1000008}} << TPairs{};
    QTest::newRow("user's own tags") << "favourite"
                                     << RecordEdit([](TContentFileData &, TContentQuestionData &questions) {
                                            const TContentQuestionUserOverridePtr tags = questions.userOverride(500);
                                            // Only the word searched for goes away; the record and
                                            // its link to question 500 stay.
                                            tags->userTags = QStringLiteral("school choice");
                                            tags->setModified();
                                            return std::function<void()>([tags] {
                                                tags->userTags = QStringLiteral("school favourite");
                                                tags->setModified(false);
                                            });
                                        })
                                     << TPairs{{1032, 500}} << TPairs{};
    QTest::newRow("link to another extract") << "coda"
                                             << RecordEdit([](TContentFileData &, TContentQuestionData &questions) {
                                                    const TContentQuestionPtr question =
                                                        questions.findQuestion(1000008);
                                                    const TQuestionExtractPtr link =
                                                        question->extracts.value(U::DrillAudio);
                                                    // The link stays in the map under the same usage and
                                                    // only its target changes. Question 1000008 moves
                                                    // from extract 1011 to 1013 and is then found by
                                                    // "coda" next to question 1000001.
                                                    link->extractNum = 1013;
                                                    link->setModified();
                                                    return std::function<void()>([link] {
                                                        link->extractNum = 1011;
                                                        link->setModified(false);
                                                    });
                                                })
                                             << TPairs{{1013, 1000001}}
                                             << TPairs{{1013, 1000001}, {1013, 1000008}};
}

void TstContentSearch::librarySearchFollowsEdits()
{
    QFETCH(QString, text);
    QFETCH(RecordEdit, edit);
    QFETCH(TPairs, before);
    QFETCH(TPairs, after);
    // The same object must run the searches before and after the edit, as the test is about
    // whether it notices the change. The fresh one at the end confirms that the expected result
    // isn't peculiar to a reused search.
    TContentSearch search(mFiles, mQuestions);
    TContentSearch::SearchParams params;
    params.appNum = 2;
    // Taken once, before the edit, and passed to all three searches, so a different result comes
    // from the edited record and not from a new set of used extracts.
    const TContentSearch::UsedContent used = TContentSearch::usedContent(2, mFiles, mQuestions);
    QCOMPARE(pairsOf(search.searchForLibraryAdmin(text, used, params).extractQuestions), before);
    const std::function<void()> undo = edit(*mFiles, *mQuestions);
    // The guard is set right after the edit, because a failing QCOMPARE returns from the function.
    // The shared stores are restored in that case too, and the next row starts from the original
    // fixture.
    const auto restore = qScopeGuard(undo);
    QCOMPARE(pairsOf(search.searchForLibraryAdmin(text, used, params).extractQuestions), after);
    TContentSearch fresh(mFiles, mQuestions);
    QCOMPARE(pairsOf(fresh.searchForLibraryAdmin(text, used, params).extractQuestions), after);
}

QTEST_GUILESS_MAIN(TstContentSearch)
#include "tst_content_search.moc"
