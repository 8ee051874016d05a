/*
 * Tests how search text is split into terms and how each term is matched against a dictionary of
 * known words. The dictionary is one process-wide instance, built once from loaded reference data
 * before the first test and shared by the tests after that. Table-driven tests cover a single
 * word's match rule, the splitting and then the full parse, where each term is compared with its
 * expected text and meanings. The last test adds a composer to the shared composer data, so the
 * order of the tests matters.
 */
#include "content/music/key.h"
#include "content/music/time_sig.h"
#include "content/search/content_search.h"
#include "content/search/content_search_static.h"
#include "search_reference_data.h"

#include <QtTest/QTest>

using WordMatch = TContentSearch::WordMatch;
using Matches = QList<WordMatch>;

Q_DECLARE_METATYPE(WordMatch)

namespace {

// Writes each match as "(type,value)" with the type as its enum number, separated by spaces. The
// result comes from qstrdup, so the caller must release it with delete[].
char *describe(const Matches &matches)
{
    QStringList parts;
    for (const WordMatch &match : matches)
        parts.append(QStringLiteral("(%1,%2)").arg(int(match.wordType)).arg(match.value));
    return qstrdup(qPrintable(parts.join(QLatin1Char(' '))));
}

// Lets an expected row state a key by tonality and number of accidentals instead of a bare code:
// F# minor is harmonic minor, 3, sharps.
int keyCode(TTonality tonality, int count, bool sharps)
{
    return TKey(tonality, count, sharps).toCode();
}

// A parsed term as text and meanings, for comparing whole term lists.
struct Term
{
    QString text;
    Matches matches;
    // Compares the text exactly, including case, and the matches as a list, so the order of the
    // meanings counts too.
    friend bool operator==(const Term &, const Term &) = default;
};

// Found by argument-dependent lookup when two term lists differ.
char *toString(const Term &term)
{
    char *matches = describe(term.matches);
    // Passing both strings to one arg() call fills the places together, so a "%2" inside the
    // searched text would not be replaced.
    const QString text = QStringLiteral("[%1: %2]").arg(term.text, QString::fromLatin1(matches));
    delete[] matches;
    return qstrdup(qPrintable(text));
}

// Copies only text and matches out of the search, so the result outlives the next parse. Index and
// matcher are left out here; termIndexesAndMatchers checks them.
QList<Term> parsed(TContentSearch &search, const QString &text)
{
    search.parseSearchText(text);
    QList<Term> terms;
    for (const TContentSearch::SearchTerm &term : search.terms())
        terms.append({term.text, term.matches});
    return terms;
}

} // namespace

// Must stand at global scope, after the unnamed namespace that holds Term, because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(Term)

class TstContentSearchStatic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order declared here. composersRenewedWhenStale stays last
    // because it leaves an extra composer behind in the shared data.
    void initTestCase();
    void cleanupTestCase();
    void blocksInOrder();
    void wordTest_data();
    void wordTest();
    void splitWords_data();
    void splitWords();
    void parseText_data();
    void parseText();
    void termIndexesAndMatchers();
    void composersRenewedWhenStale();

private:
    TSearchReferenceData mReference;
    // Dictionary size right after the first build, the baseline for showing that a composer
    // refresh adds exactly one word.
    int mWordsAfterFirstBuild = 0;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs on a half-loaded
// reference.
void TstContentSearchStatic::initTestCase()
{
    const QString failure = mReference.load();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    TContentSearchStatic &dictionary = TContentSearchStatic::instance();
    // Fetching the instance must not fill it. This holds only while nothing earlier in the process
    // has built the dictionary.
    QVERIFY(dictionary.words().isEmpty());
    QVERIFY(!dictionary.composersStale());
    dictionary.buildDictionary(mReference.fileData);
    QVERIFY(!dictionary.composersStale());
    mWordsAfterFirstBuild = int(dictionary.words().size());
}

void TstContentSearchStatic::cleanupTestCase()
{
    TComposerData::instance()->clear();
}

void TstContentSearchStatic::blocksInOrder()
{
    const QList<TContentSearchStatic::Word> &words = TContentSearchStatic::instance().words();
    QList<TContentSearch::WordType> blocks;
    QHash<TContentSearch::WordType, int> sizes;
    // Collapses neighbouring words of the same type into one entry. If a type were split up, as in
    // A A B A, the list would read A B A and the comparison below would fail.
    for (const TContentSearchStatic::Word &word : words) {
        if (blocks.isEmpty() || blocks.constLast() != word.wordType)
            blocks.append(word.wordType);
        ++sizes[word.wordType];
    }
    using S = TContentSearch;
    QCOMPARE(blocks, (QList<S::WordType>{S::ContentType, S::Ensemble, S::Period, S::Genre, S::Tonality, S::KeyName,
                                          S::TempoName, S::TimeSig, S::QuestionType, S::PlaybackType, S::Composer}));
    // Audio, image, notation and video; never MIDI.
    QCOMPARE(sizes[S::ContentType], 4);
    // With ContentType first and four words long, index 3 is its last word and index 4 the first
    // ensemble. The two checks above must come first, since they return on failure and so guard
    // these indexes.
    QCOMPARE(words.at(3).value, 5);
    QCOMPARE(words.at(4).value, 0); // the ensembles are led by "Not applicable"
    QCOMPARE(sizes[S::KeyName], 60);
    // Values are not positions: parseText_data expects question type 16, although there are only
    // 14 words.
    QCOMPARE(sizes[S::QuestionType], 14);
    QCOMPARE(sizes[S::Composer], TComposerData::instance()->count());
    QCOMPARE(sizes[S::Ensemble], mReference.fileData->ensembleList().size());
}

// The rows pin three rules, all ignoring case: a key name must start with the search text, a time
// signature must equal it, and other types may contain it anywhere. Without the whole-name rule,
// "2/8" would also find "12/8".
void TstContentSearchStatic::wordTest_data()
{
    QTest::addColumn<int>("wordType");
    QTest::addColumn<QString>("wordText");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<bool>("passes");
    const int key = TContentSearch::KeyName;
    const int timeSig = TContentSearch::TimeSig;
    const int genre = TContentSearch::Genre;
    QTest::newRow("key: prefix") << key << "C major" << "c" << true;
    QTest::newRow("key: longer prefix") << key << "C# minor" << "c# m" << true;
    QTest::newRow("key: inside") << key << "C major" << "major" << false;
    QTest::newRow("time signature: whole name") << timeSig << "Common" << "COMMON" << true;
    QTest::newRow("time signature: part") << timeSig << "Common" << "comm" << false;
    QTest::newRow("time signature: inside") << timeSig << "12/8" << "2/8" << false;
    QTest::newRow("other: inside, case ignored") << genre << "Musical theatre" << "THEATRE" << true;
    QTest::newRow("other: not in it") << genre << "Jazz" << "jazzy" << false;
    QTest::newRow("other: German sharp s folds by case only") << genre << QStringLiteral("Straße") << "STRASSE" << false;
    QTest::newRow("other: accents are not folded") << genre << QStringLiteral("Café music") << "cafe" << false;
    QTest::newRow("other: accented letters by case") << genre << QStringLiteral("Café music") << QStringLiteral("CAFÉ")
                                                     << true;
}

void TstContentSearchStatic::wordTest()
{
    QFETCH(int, wordType);
    QFETCH(QString, wordText);
    QFETCH(QString, searchText);
    QFETCH(bool, passes);
    // The rows check only whether the text passes, so the same value, 1, serves for all of them.
    const TContentSearchStatic::Word word{wordText, TContentSearch::WordType(wordType), 1};
    QCOMPARE(word.passes(searchText), passes);
}

// Quoted phrases come out first, with their inner spaces kept. What remains is split at commas if
// it has any, otherwise at whitespace, and empty pieces are dropped. Thus "bar lines, 3/4 ,, x"
// keeps "bar lines" whole and gives three words.
void TstContentSearchStatic::splitWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("spaces") << "bach  fugue\tminor" << QStringList{"bach", "fugue", "minor"};
    QTest::newRow("commas win over spaces") << "bar lines, 3/4 ,, x" << QStringList{"bar lines", "3/4", "x"};
    QTest::newRow("quoted phrases first, as written")
        << "a \" b  c \" d \"e\"" << QStringList{" b  c ", "e", "a", "d"};
    // Taking out "y" leaves a break behind: x and z stay two words and do not become "xz".
    QTest::newRow("quotes join what they split") << "x\"y\"z" << QStringList{"y", "x", "z"};
    QTest::newRow("empty quotes give nothing") << "\"\" a" << QStringList{"a"};
    QTest::newRow("unmatched quote stays in a word") << "say \"hello" << QStringList{"say", "\"hello"};
    // Quotes pair up from the left, so the third one has no partner and remains part of its word.
    QTest::newRow("two quoted phrases and a third quote") << "\"p\" \"q\" \"r" << QStringList{"p", "q", "\"r"};
    QTest::newRow("one word") << "  minuet " << QStringList{"minuet"};
    QTest::newRow("blank") << " \t " << QStringList{};
}

void TstContentSearchStatic::splitWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(TContentSearch::splitSearchWords(text), words);
}

// The trimmed text is first tried as a single term and is split only if that finds nothing. A word
// without a meaning still yields a term, with an empty match list. Plain numbers from 41 to 399
// are tempos and from 400 on record numbers; 40 is looked up as an ordinary word.
void TstContentSearchStatic::parseText_data()
{
    using S = TContentSearch;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Term>>("terms");
    QTest::newRow("empty") << "" << QList<Term>{};
    QTest::newRow("blank") << "  \t " << QList<Term>{};
    QTest::newRow("bars with a space") << " 4 bars " << QList<Term>{{"4 bars", {{S::BarCount, 4}}}};
    QTest::newRow("bars joined") << "4bars" << QList<Term>{{"4bars", {{S::BarCount, 4}}}};
    QTest::newRow("one bar, upper case") << "12 BAR" << QList<Term>{{"12 BAR", {{S::BarCount, 12}}}};
    QTest::newRow("tempo") << "120" << QList<Term>{{"120", {{S::Tempo, 120}}}};
    QTest::newRow("lowest tempo") << "41" << QList<Term>{{"41", {{S::Tempo, 41}}}};
    QTest::newRow("highest tempo") << "399" << QList<Term>{{"399", {{S::Tempo, 399}}}};
    QTest::newRow("record number") << "400" << QList<Term>{{"400", {{S::ObjectNum, 400}}}};
    QTest::newRow("custom record number") << "1000007" << QList<Term>{{"1000007", {{S::ObjectNum, 1000007}}}};
    QTest::newRow("small number is a word") << "40" << QList<Term>{{"40", {}}};
    QTest::newRow("negative number is a word") << "-5" << QList<Term>{{"-5", {}}};
    QTest::newRow("common time only") << "common" << QList<Term>{{"common", {{S::TimeSig, TTimeSigNS::tsC}}}};
    QTest::newRow("cut common time") << "Cut-Common"
                                     << QList<Term>{{"Cut-Common", {{S::TimeSig, TTimeSigNS::tsCC}}}};
    // One term can have several meanings of the same type; they are listed in dictionary order.
    QTest::newRow("choice names two question types")
        << "choice" << QList<Term>{{"choice", {{S::QuestionType, 0}, {S::QuestionType, 16}}}};
    QTest::newRow("known phrase stays one term")
        << "four part writing" << QList<Term>{{"four part writing", {{S::QuestionType, 14}}}};
    QTest::newRow("unknown phrase splits")
        << "bach fugue" << QList<Term>{{"bach", {{S::Composer, 4}}}, {"fugue", {}}};
    QTest::newRow("comma split") << "bar lines, 3/4"
                                 << QList<Term>{{"bar lines", {{S::QuestionType, 11}}},
                                                {"3/4", {{S::TimeSig, TTimeSigNS::ts34}}}};
    QTest::newRow("words: number, bars, dictionary")
        << "120 8bars moderato" << QList<Term>{{"120", {{S::Tempo, 120}}}, {"8bars", {{S::BarCount, 8}}},
                                                {"moderato", {{S::TempoName, 6}}}};
    QTest::newRow("key by its tonic")
        << "f# minor" << QList<Term>{{"f# minor", {{S::KeyName, keyCode(TTonalityNS::tonHarmonicMinor, 3, true)}}}};
    // The matches follow the block order checked in blocksInOrder. The tonality entry has value
    // 12, unlike the 0 of the other three.
    QTest::newRow("not applicable everywhere")
        << "applicable" << QList<Term>{{"applicable",
                                        {{S::Ensemble, 0}, {S::Period, 0}, {S::Genre, 0}, {S::Tonality, 12}}}};
    QTest::newRow("playback") << "midi playback" << QList<Term>{{"midi playback", {{S::PlaybackType, 4}}}};
    QTest::newRow("unmatched quote") << "\"minuet" << QList<Term>{{"\"minuet", {}}};
}

void TstContentSearchStatic::parseText()
{
    QFETCH(QString, text);
    QFETCH(QList<Term>, terms);
    TContentSearch search(mReference.fileData, {});
    QCOMPARE(parsed(search, text), terms);
}

void TstContentSearchStatic::termIndexesAndMatchers()
{
    TContentSearch search(mReference.fileData, {});
    // The quoted phrase moves to the front, so the terms are Yy, zz, xx. Indexes follow that
    // order, not the position in the typed text.
    search.parseSearchText(QStringLiteral("zz \"Yy\" xx"));
    const QList<TContentSearch::SearchTerm> &terms = search.terms();
    QCOMPARE(terms.size(), 3);
    for (qsizetype i = 0; i < terms.size(); ++i) {
        QCOMPARE(terms.at(i).index, qint64(i));
        QCOMPARE(terms.at(i).matcher.pattern(), terms.at(i).text);
        QCOMPARE(terms.at(i).matcher.caseSensitivity(), Qt::CaseInsensitive);
    }
    QCOMPARE(terms.at(0).text, QStringLiteral("Yy"));
    // The next search replaces the terms.
    search.parseSearchText(QString());
    QVERIFY(search.terms().isEmpty());
}

void TstContentSearchStatic::composersRenewedWhenStale()
{
    TContentSearchStatic &dictionary = TContentSearchStatic::instance();
    TContentSearch search(mReference.fileData, {});
    const Matches none;
    // Shows that the reference data has no such composer, so a later match can only come from the
    // one added below.
    QCOMPARE(parsed(search, QStringLiteral("Quilter")), (QList<Term>{{"Quilter", none}}));

    // The pointer is kept because the same item is renamed in place further down, after the
    // composer list has received it.
    auto composer = QSharedPointer<TComposerItem>::create();
    composer->composerNum = 1000001;
    composer->firstName.setText(QStringLiteral("Roger"));
    composer->lastName.setText(QStringLiteral("Quilter"));
    TComposerData::instance()->append(composer);
    // Not read again until the editor says so.
    QCOMPARE(parsed(search, QStringLiteral("Quilter")), (QList<Term>{{"Quilter", none}}));

    // A genre that appears later in the run is never taken in.
    const QSqlDatabase database = mReference.databases().open({QStringLiteral("INSERT INTO C_MUSIC_GENRE VALUES (99, 'Zydeco')")});
    auto laterData = QSharedPointer<TContentFileData>::create();
    TTaskResult result;
    QVERIFY2(laterData->readFromDatabases(result, database, std::nullopt), qPrintable(result.fullMessage()));
    // Proves that the new genre really was loaded; otherwise finding no match for "zydeco" below
    // would show nothing.
    QVERIFY(laterData->genreList().indexOfValue(99) > 0);
    TContentSearch laterSearch(laterData, {});

    // This only sets a flag. The next parse renews the composer words and clears it, which the
    // checks on both sides of that parse confirm.
    dictionary.setComposersStale();
    QVERIFY(dictionary.composersStale());
    QCOMPARE(parsed(laterSearch, QStringLiteral("Quilter, zydeco")),
             (QList<Term>{{"Quilter", {{TContentSearch::Composer, 1000001}}}, {"zydeco", none}}));
    QVERIFY(!dictionary.composersStale());
    // One more word, not two: the composer came in and the genre did not, even though the search
    // held the data containing it.
    QCOMPARE(dictionary.words().size(), mWordsAfterFirstBuild + 1);

    // Renamed: the old words go, the new ones come, nothing is doubled.
    composer->lastName.setText(QStringLiteral("Quiltermann"));
    composer->firstName.setText(QString());
    dictionary.setComposersStale();
    // Searches for the dropped first name because "Quilter" is still contained in "Quiltermann"
    // and would match either way. This parse also does the refresh that the next one relies on.
    QCOMPARE(parsed(search, QStringLiteral("Roger")), (QList<Term>{{"Roger", none}}));
    QCOMPARE(parsed(search, QStringLiteral("quiltermann")),
             (QList<Term>{{"quiltermann", {{TContentSearch::Composer, 1000001}}}}));
    QCOMPARE(dictionary.words().size(), mWordsAfterFirstBuild + 1);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstContentSearchStatic)
#include "tst_content_search_static.moc"
