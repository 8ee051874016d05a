#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/music/time_sig.h"
#include "content/search/content_search.h"
#include "content/search/content_search_static.h"
#include "search_reference_data.h"

#include <QtTest/QTest>

namespace {

using TExtracts = QList<int>;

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

TContentFilePtr makeFile(int number, int mediaType, int composer = 0)
{
    auto file = TContentFilePtr::create();
    file->fileNum = number;
    file->mediaType = mediaType;
    file->composerNum = composer;
    return file;
}

// The extract numbers of a result, each once, ascending.
TExtracts extractsOf(const TContentSearch::Result &result)
{
    TExtracts numbers = result.extractQuestions.uniqueKeys();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

class TstContentSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resultAddsPairsOnce();
    void extractSearch_data();
    void extractSearch();

private:
    TSearchReferenceData mReference;
    QSharedPointer<TContentFileData> mFiles = QSharedPointer<TContentFileData>::create();
};

void TstContentSearch::initTestCase()
{
    const QString failure = mReference.load();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The dictionary takes its ensembles, genres and periods from the first data it sees.
    TContentSearchStatic::instance().buildDictionary(mReference.fileData);

    // A Bach recording in G major, 4/4 at 120, with a coda in common time, a hidden trio
    // and a deprecated finale.
    const TContentFilePtr minuet = makeFile(500, cmtAudio, 4);
    minuet->uuid = QUuid(QStringLiteral("{6f1c2a40-9d1e-4c57-8e0b-3a2f5d7c9e11}"));
    const TContentExtractPtr whole = addExtract(minuet, 1011, QStringLiteral("Minuet in G"), true);
    whole->startTempo = 120;
    whole->startTimeSig = TTimeSigNS::ts44;
    whole->startKeySig = 1;
    whole->setMetaInfoInt(TContentExtract::mtGenre, 1);
    const TContentExtractPtr coda = addExtract(minuet, 1013, QStringLiteral("Coda"));
    coda->startTempo = 96;
    coda->startTimeSig = TTimeSigNS::tsC;
    coda->tags.setText(QStringLiteral("cadence"));
    addExtract(minuet, 1012, QStringLiteral("Trio"))->hidden = true;
    addExtract(minuet, 1014, QStringLiteral("Finale"))->deprecated = true;
    mFiles->addFile(minuet);

    // A recording that is only its default extract, in D Dorian.
    const TContentFilePtr nocturne = makeFile(510, cmtAudio);
    const TContentExtractPtr nocturneWhole = addExtract(nocturne, 1051, QStringLiteral("Nocturne"), true);
    nocturneWhole->startTonality = 6;
    nocturneWhole->startTonicNote = 3;
    nocturneWhole->startTimeSig = TTimeSigNS::ts22;
    mFiles->addFile(nocturne);

    // A portrait: tempo, metre and key of an image are never searched.
    const TContentFilePtr portrait = makeFile(520, cmtImage);
    const TContentExtractPtr picture = addExtract(portrait, 1021, QStringLiteral("Portrait"), true);
    picture->startTempo = 120;
    picture->description.setText(QStringLiteral("Oil on canvas"));
    mFiles->addFile(portrait);

    // A chorale of 12 bars with bars 3 to 6 as an extract.
    const TContentFilePtr chorale = makeFile(530, cmtNotation);
    addExtract(chorale, 1031, QStringLiteral("Chorale"), true)->endPos = 12;
    const TContentExtractPtr phrase = addExtract(chorale, 1032, QStringLiteral("Second phrase"));
    phrase->startPos = 3;
    phrase->endPos = 6;
    mFiles->addFile(chorale);

    // A hidden recording, and one without a default extract.
    const TContentFilePtr hiddenFile = makeFile(540, cmtAudio);
    hiddenFile->hidden = true;
    addExtract(hiddenFile, 1041, QStringLiteral("Hidden prelude"), true)->startTimeSig = TTimeSigNS::ts34;
    mFiles->addFile(hiddenFile);
    const TContentFilePtr noDefault = makeFile(550, cmtAudio);
    addExtract(noDefault, 1055, QStringLiteral("Prelude without a whole"));
    mFiles->addFile(noDefault);
}

void TstContentSearch::resultAddsPairsOnce()
{
    TContentSearch::Result result;
    result.add(7, 100, 10);
    result.add(7, 100, 10);
    result.add(0, 100, 10);
    result.add(8, 0, 10);
    result.add(9, 101, 0);
    QCOMPARE(result.extractQuestions.values(100), (QList<int>{0, 7}));
    QCOMPARE(result.extractQuestions.values(101), QList<int>{9});
    QCOMPARE(result.extractQuestions.size(), 3);
    QCOMPARE(result.fileQuestions.values(10), (QList<int>{8, 0, 7}));
    QCOMPARE(result.fileQuestions.size(), 3);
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
    QTest::newRow("default extract's name carries the others") << "minuet" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("only a default extract") << "nocturne" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("hidden file is searched") << "hidden" << int(cmtAudio) << TExtracts{1041};
    QTest::newRow("extract number") << "1013" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("file number") << "510" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("composer") << "bach" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("content type") << "audio" << int(cmtAudio) << TExtracts{1013, 1041, 1051};
    QTest::newRow("UUID prefix with brace") << "{6F1C2A40-9d1e" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("UUID without brace is text") << "6f1c2a40" << int(cmtAudio) << TExtracts{};
    QTest::newRow("tempo of the coda") << "96" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("common time finds four-four") << "4/4" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("four-four finds common time") << "common" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("cut common finds two-two") << "cut-common" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("key") << "G major" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("tonality text of a mode") << "d dor" << int(cmtAudio) << TExtracts{1051};
    QTest::newRow("genre") << "art music" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("all terms needed") << "coda 120" << int(cmtAudio) << TExtracts{1013};
    QTest::newRow("one term unmet") << "coda nocturne" << int(cmtAudio) << TExtracts{};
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
    TContentSearch search(mFiles, {});
    const TContentSearch::Result result = search.searchForExtractSelect(text, contentType);
    QCOMPARE(extractsOf(result), extracts);
    // Found as library media, so always under question 0, and each extract's file with it.
    for (auto it = result.extractQuestions.cbegin(); it != result.extractQuestions.cend(); ++it) {
        QCOMPARE(it.value(), 0);
        QVERIFY(result.fileQuestions.contains(mFiles->findExtract(it.key())->fileNum, 0));
    }
    QCOMPARE(result.fileQuestions.size(), QSet<int>(result.fileQuestions.keyBegin(), result.fileQuestions.keyEnd()).size());
    QVERIFY(result.questions.isEmpty());
}

QTEST_GUILESS_MAIN(TstContentSearch)
#include "tst_content_search.moc"
