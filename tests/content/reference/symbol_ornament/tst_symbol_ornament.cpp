/*
 * Tests how symbols and ornaments are read, measured, scaled, selected and translated. Tests that
 * need a database open one with their own extra SQL statements, and the others build objects in
 * memory. Two small helpers supply pictures of known size and turn them into SQL literals, so that
 * a picture's size shows which one came back. The translation test installs a catalogue before
 * reading, then removes it and has the lists look their texts up again.
 */
#include "content/reference/ornament.h"
#include "content/reference/symbol.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QBuffer>
#include <QtCore/QTranslator>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>

namespace {

// Encodes a plain black image in memory. Only its size matters to the tests. The buffer writes
// straight into bytes and has to be open before save() can use it.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// Writes bytes as an SQL binary literal so that a picture can stand inside an INSERT; the bytes 01
// and FF become x'01ff'.
QString hex(const QByteArray &bytes)
{
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

} // namespace

class TstSymbolOrnament : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsSymbolsAndMeasuresPictures();
    void emptySymbolTable();
    void parallelMeasuringEqualsSerial();
    void symbolPixmapScale_data();
    void symbolPixmapScale();
    void correctAnswerOfSymbol();
    void readsOrnaments();
    void ornamentPathsAndFallbacks();
    void ornamentPixmapScale_data();
    void ornamentPixmapScale();
    void ornamentLists();
    void textsAreTranslated();

private:
    // The tests count on each open() starting from the supplied rows again: one deletes every
    // symbol, and a later one still expects symbol 1 and inserts number 1000000 once more.
    TPackagedTestDatabase mDatabases;
};

void TstSymbolOrnament::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstSymbolOrnament::readsSymbolsAndMeasuresPictures()
{
    const QSqlDatabase database = mDatabases.open({
        "INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, CATEGORY, ANSWER_1, RATING_1, QUESTION) "
        "VALUES (1000000, 'Custom?', 6, 'Mine', 1, " + hex(png(40, 24)) + ")",
        "INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT, QUESTION) VALUES (1000001, 'Broken', x'0102030405')",
    });
    QVERIFY(database.isValid());
    TSymbolData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(data.count() > 2);
    // The result follows the order asked for and drops unknown numbers. 77777 disappears, so index
    // 0 is the broken symbol 1000001 and index 1 the custom symbol 1000000.
    const TSymbolList custom = data.fromNums({1000001, 77777, 1000000});
    QCOMPARE(TSymbolData::nums(custom), (QList<int>{1000001, 1000000}));
    QCOMPARE(custom.at(1)->pictureSize, QSize(40, 24));
    QCOMPARE(custom.at(0)->pictureSize, QSize(0, 0)); // no picture, and reading went on
    QVERIFY(custom.at(1)->questionText.translateFlag()); // custom symbols are translated too
    QCOMPARE(custom.at(1)->category, 6);
    // A category is an index into this list, so 6 is the last of its seven names.
    QCOMPARE(TSymbolData::categoryValues().at(custom.at(1)->category), QStringLiteral("Other"));
    QCOMPARE(TSymbolData::categoryValues().size(), 7);
    QCOMPARE(TSymbolData::categoryName(5), QStringLiteral("Flow of the Music"));
    // Numbers just past either end of the list give an empty name instead of an access out of
    // range.
    QCOMPARE(TSymbolData::categoryName(7), QString());
    QCOMPARE(TSymbolData::categoryName(-1), QString());
}

void TstSymbolOrnament::emptySymbolTable()
{
    const QSqlDatabase database = mDatabases.open({"DELETE FROM C_SYMBOL"});
    TSymbolData data;
    TTaskResult result;
    // An empty table is a successful read that gives no symbols, not an error.
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.count(), 0);
}

void TstSymbolOrnament::parallelMeasuringEqualsSerial()
{
    TSymbolList parallel;
    TSymbolList serial;
    for (int i = 0; i < 64; ++i) {
        auto symbol = QSharedPointer<TSymbol>::create();
        symbol->number = i;
        // Every seventh entry, starting with 0, holds bytes that are no picture, so failed decodes
        // are mixed in with good ones. The others vary in size so that a result stored with the
        // wrong symbol shows up.
        symbol->picture = i % 7 == 0 ? QByteArray("not a picture") : png(10 + i, 5 + i % 13);
        parallel.append(symbol);
        // A copy of the symbol, not of the pointer. With shared symbols both measurements would
        // write to the same object and the comparison would prove nothing.
        serial.append(QSharedPointer<TSymbol>::create(*symbol));
    }
    TSymbolData::measurePictures(parallel);
    for (const auto &symbol : std::as_const(serial))
        symbol->measurePicture();
    for (int i = 0; i < 64; ++i) {
        // QSize treats 0 by 0 as valid and only negative sides as invalid, so the undecodable
        // entries pass this check too.
        QVERIFY(parallel.at(i)->pictureSize.isValid());
        QCOMPARE(parallel.at(i)->pictureSize, serial.at(i)->pictureSize);
    }
    // A fixed value, 10 + 1 by 5 + 1, guards against both ways being wrong in the same manner.
    QCOMPARE(parallel.at(1)->pictureSize, QSize(11, 6));
}

void TstSymbolOrnament::symbolPixmapScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");

    // The size is the stored one times scale / 4. At scale 2, 200 by 101 becomes 100 by 50.5,
    // rounded to 51; at scale 1 the height of 25.25 becomes 25. The ratio is only set on the
    // pixmap and does not alter its pixel count.
    QTest::newRow("scale 4: stored size") << 4.0 << 1.0 << QSize(200, 101);
    QTest::newRow("scale 2: half, halves rounded up") << 2.0 << 2.0 << QSize(100, 51);
    QTest::newRow("scale 1: a quarter") << 1.0 << 1.5 << QSize(50, 25);
}

void TstSymbolOrnament::symbolPixmapScale()
{
    QFETCH(double, scale);
    QFETCH(double, ratio);
    TSymbol symbol;
    symbol.picture = png(200, 101);
    const QPixmap pixmap = symbol.pixmap(scale, ratio);
    QTEST(pixmap.size(), "size");
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
}

void TstSymbolOrnament::correctAnswerOfSymbol()
{
    TSymbol symbol;
    // Each answer's text is its own index, so the text returned tells which answer was picked.
    for (int i = 0; i < TRatedAnswers::Count; ++i)
        symbol.answers.at(size_t(i)).setSource(QString::number(i), false);
    QCOMPARE(symbol.correctAnswer(), QString());
    // Rating 1 marks a correct answer. It stands at indexes 2 and 4, and the first one wins.
    symbol.ratings = {2, 3, 1, 4, 1, 2, 3, 4};
    QCOMPARE(symbol.correctAnswer(), QStringLiteral("2"));
}

void TstSymbolOrnament::readsOrnaments()
{
    const QSqlDatabase database = mDatabases.open({
        "INSERT INTO C_ORNAMENT (ORNAMENT_NUM, QUESTION_TEXT, ORN_DESC, ORNAMENT_GROUP, ORNAMENT_TYPE, QUESTION, ANSWER, "
        "ANSWER_TURN) VALUES (1000000, 'Q', 'D', 9, 1, " + hex(png(20, 10)) + ", " + hex(png(40, 10)) + ", " + hex(png(60, 10)) + ")",
    });
    QVERIFY(database.isValid());
    TOrnamentData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    // Reading a second time must replace the list. If it appended instead, the count below would
    // be twice as high.
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    // Seven supplied ornaments and the one inserted above.
    QCOMPARE(data.count(), 8);
    const auto ornament = data.findByNum(1000000);
    QVERIFY(!ornament->hasQuestionAcc);
    QVERIFY(!ornament->hasAnswerAcc);
    QVERIFY(ornament->hasAnswerTurn);
    QVERIFY(ornament->description.translateFlag());
    // The three pictures are 20, 40 and 60 pixels wide, and ratio 2 leaves them unscaled, so the
    // width shows which one was returned.
    QCOMPARE(ornament->questionPixmap(true, 2.0).size(), QSize(20, 10)); // falls back to QUESTION
    // An accidental and a turn are both asked for, but this ornament has no accidental answer, so
    // the turn picture is used.
    QCOMPARE(ornament->answerPixmap(true, true, 2.0).size(), QSize(60, 10));
    QCOMPARE(ornament->answerPixmap(false, false, 2.0).size(), QSize(40, 10));
    for (int type = 0; type < 7; ++type)
        QCOMPARE(data.firstOfType(type)->type, type);
    QVERIFY(!data.firstOfType(7));
}

void TstSymbolOrnament::ornamentPathsAndFallbacks()
{
    TOrnament ornament;
    // The paths are built from the number and the flags alone, so no picture bytes are needed
    // here.
    ornament.number = 12;
    QCOMPARE(ornament.questionImagePath(true), QStringLiteral("/static/img/ornaments/orn_q_12.png"));
    QCOMPARE(ornament.answerImagePath(true, true), QStringLiteral("/static/img/ornaments/orn_a_12.png"));
    ornament.hasAnswerTurn = true;
    QCOMPARE(ornament.answerImagePath(true, true), QStringLiteral("/static/img/ornaments/orn_a_12_turn.png"));
    QCOMPARE(ornament.answerImagePath(true, false), QStringLiteral("/static/img/ornaments/orn_a_12.png"));
    ornament.hasAnswerAcc = true;
    ornament.hasQuestionAcc = true;
    // With both variants present and asked for, the accidental one takes precedence over the turn.
    QCOMPARE(ornament.answerImagePath(true, true), QStringLiteral("/static/img/ornaments/orn_a_12_acc.png"));
    QCOMPARE(ornament.questionImagePath(true), QStringLiteral("/static/img/ornaments/orn_q_12_acc.png"));
    QCOMPARE(ornament.questionImagePath(false), QStringLiteral("/static/img/ornaments/orn_q_12.png"));
    // Bytes that are no picture give a null pixmap.
    ornament.question = QByteArray("nothing");
    QVERIFY(ornament.questionPixmap(false, 1.0).isNull());
}

void TstSymbolOrnament::ornamentPixmapScale_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("pixmapRatio");

    // Pictures are stored at twice their display size. Below ratio 2 they are halved and given
    // ratio 1; from 2 upwards they keep their pixels and get ratio 2. Either way 200 by 100 pixels
    // take up 100 by 50 in the layout.
    QTest::newRow("ratio 1: half") << 1.0 << QSize(100, 50) << 1.0;
    QTest::newRow("ratio 1.5: half") << 1.5 << QSize(100, 50) << 1.0;
    QTest::newRow("ratio 2: pixel for pixel") << 2.0 << QSize(200, 100) << 2.0;
    QTest::newRow("ratio 3: still ratio 2") << 3.0 << QSize(200, 100) << 2.0;
}

void TstSymbolOrnament::ornamentPixmapScale()
{
    QFETCH(double, ratio);
    const QPixmap pixmap = TOrnament::scaledPixmap(png(200, 100), ratio);
    QTEST(pixmap.size(), "size");
    QTEST(pixmap.devicePixelRatio(), "pixmapRatio");
}

void TstSymbolOrnament::ornamentLists()
{
    TOrnamentData data;
    // Number and group of each ornament; group 2 is the only one with two members. The first
    // element names the pair type, which the plain braces after it take on.
    for (const auto &[number, group] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 3}}) {
        auto ornament = QSharedPointer<TOrnament>::create();
        ornament->number = number;
        ornament->group = group;
        data.append(ornament);
    }
    // Starts with an entry in it so that the calls below show that they replace the list instead
    // of adding to it.
    QList<QSharedPointer<TOrnament>> result{data.first()};
    // Takes the group first, then the number to leave out: group 2 holds 2 and 3, so 2 remains.
    // Group 1 without ornament 1 is empty.
    data.sameGroupOthers(2, 3, result);
    QCOMPARE(TOrnamentData::numbers(result), (QList<int>{2}));
    data.sameGroupOthers(1, 1, result);
    QVERIFY(result.isEmpty());
    data.otherGroups(2, result);
    QCOMPARE(TOrnamentData::numbers(result), (QList<int>{1, 4}));
    // Keeps the order asked for and skips 99, which does not exist.
    data.ornamentsByNumbers({4, 99, 1}, result);
    QCOMPARE(TOrnamentData::numbers(result), (QList<int>{4, 1}));
    QCOMPARE(TOrnamentData::ornamentTypeName(6), QStringLiteral("Lower Mordent"));
    QCOMPARE(TOrnamentData::ornamentTypeName(7), QString());
    QCOMPARE(TOrnamentData::ornamentTypeName(-1), QString());
    QCOMPARE(TOrnamentData::ornamentTypeNames(),
             (QStringList{"Trill", "Turn", "Inverted Turn", "Appoggiatura", "Acciaccatura", "Upper Mordent",
                          "Lower Mordent"}));
}

void TstSymbolOrnament::textsAreTranslated()
{
    // Custom symbols are translated too.
    const QSqlDatabase database = mDatabases.open(
        {"INSERT INTO C_SYMBOL (SYMBOL_NUM, QUESTION_TEXT) VALUES (1000000, 'What is this symbol called?')"});
    QVERIFY(database.isValid());
    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    // Installed before the lists are read, so that their texts are already German after readDB().
    QCoreApplication::installTranslator(&catalogue);
    TSymbolData symbols;
    TOrnamentData ornaments;
    TTaskResult result;
    QVERIFY2(symbols.readDB(result, database) && ornaments.readDB(result, database), qPrintable(result.fullMessage()));
    const QString german = QStringLiteral("Wie heißt dieses Zeichen?");
    // Index 0 is the supplied symbol 1, whose question has the same source text as the custom one
    // and so the same translation.
    QCOMPARE(symbols.fromNums({1, 1000000}).at(0)->questionText.text(), german);
    QCOMPARE(symbols.fromNums({1000000}).at(0)->questionText.text(), german);
    QCOMPARE(ornaments.first()->questionText.text(), QStringLiteral("Welche Verzierung steht hier?"));
    // The catalogue has to go before retranslate(), so that the new lookup finds no translation
    // and returns the source text.
    QCoreApplication::removeTranslator(&catalogue);
    symbols.retranslate();
    ornaments.retranslate();
    QCOMPARE(symbols.fromNums({1000000}).at(0)->questionText.text(), QStringLiteral("What is this symbol called?"));
    QCOMPARE(ornaments.first()->questionText.text(), QStringLiteral("Which ornament is written here?"));
}

// QPixmap needs a QGuiApplication, so the guiless main would not do here.
QTEST_MAIN(TstSymbolOrnament)
#include "tst_symbol_ornament.moc"
