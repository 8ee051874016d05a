/*
 * Tests the terms level on its own, without a drill: writing and reading its terms, its check, the
 * drawing of terms in rounds, and the levels supplied with the database. Test rows write term
 * numbers and expected names as comma-separated text, which numbers() and questions() convert to
 * and from. The terms come from the TTermData singleton loaded at the start, and numbers it
 * doesn't know are dropped when a level is read. The language rule applies when a term is drawn,
 * through the settings reader.
 */
#include "topics/z_ter/z_ter_level.h"

#include "content/reference/term.h"
#include "core/random/random.h"
#include "core/text/note_text_settings.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int TerTopicNum = 132;
// The same number is spelled out in NewLevelRow and in the L_TERM statement of roundTrip, so all
// of them must change together.
constexpr int LevelNum = 1000001;
const QString TerTable = QStringLiteral("Z_TER");
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_TER (LEVEL_DEF_NUM) VALUES (1000001)");

// An empty text gives an empty list, because empty parts are skipped; otherwise it would give one
// entry, 0.
QList<int> numbers(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

// Sorts the names, so two lists compare equal whatever their order. Repeats are kept: a term drawn
// twice in place of another shows up in the text.
QString questions(const QList<QSharedPointer<TTerm>> &terms)
{
    QStringList texts;
    for (const auto &term : terms)
        texts.append(term->question);
    std::sort(texts.begin(), texts.end());
    return texts.join(u',');
}

// Sets or removes a reader whose settings differ from the defaults only in the language.
void setGerman(bool german)
{
    if (german) {
        TNoteTextSettings::setReader([] {
            TNoteTextSettings settings;
            settings.germanLanguage = true;
            return settings;
        });
    } else {
        TNoteTextSettings::setReader(nullptr);
    }
}

} // namespace

class TstZTerLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void takeNextTermAsksEachOncePerRound_data();
    void takeNextTermAsksEachOncePerRound();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("ter")};
};

void TstZTerLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TTermData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// Also undoes the German setting when a row failed and left its test early.
void TstZTerLevel::cleanup()
{
    setGerman(false);
}

// The columns are the numbers written, the numbers expected in the table and those expected in the
// level after reading. The last must be in ascending order, since the test sorts what it reads.
void TstZTerLevel::roundTrip_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");

    QTest::newRow("two terms, in their order") << "9,1" << "9,1" << "1,9";
    // 4040 must reach the table but be missing from the level read back, because no such term is
    // loaded.
    QTest::newRow("a number not in the term list") << "3,4040,5" << "3,4040,5" << "3,5";
    QTest::newRow("none") << "" << "" << "";
}

// The level's terms go to L_TERM and come back through a batch; earlier rows are replaced,
// numbers that have left the term list are dropped when read, and a new round starts.
void TstZTerLevel::roundTrip()
{
    QFETCH(QString, terms);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    // The level already has a row for term 7, which is in none of the cases, so it shows up if
    // writing adds rows instead of replacing them.
    const QSqlDatabase database =
        mDatabases.open({NewLevelRow, QStringLiteral("INSERT INTO L_TERM (LEVEL_DEF_NUM, TERM_NUM) VALUES (1000001, 7)")});
    QVERIFY(database.isOpen());

    // The terms written carry nothing but a number, which allows one such as 4040 that TTermData
    // could not supply.
    TZTerLevel written;
    for (const int number : numbers(terms)) {
        auto term = QSharedPointer<TTerm>::create();
        term->number = number;
        written.terms.append(term);
    }
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, TerTable, result), qPrintable(result.fullMessage()));
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT TERM_NUM FROM L_TERM WHERE LEVEL_DEF_NUM = %1").arg(LevelNum));
    // The query has no ORDER BY, so sets are compared. The lambda keeps the split list in a
    // variable, so that both iterators come from the same list.
    QCOMPARE(QSet<QString>(rows.cbegin(), rows.cend()), [&stored] { const QStringList s = stored.split(u',', Qt::SkipEmptyParts); return QSet<QString>(s.cbegin(), s.cend()); }());

    // The level read into is not a fresh one: it holds term 2 and has already drawn from it.
    // Reading must replace that term and leave the bag empty.
    TZTerLevel level;
    TTermData::instance()->termsByNumbers(level.terms, {2});
    QVERIFY(level.takeNextTerm());
    QVERIFY2(readTestLevel(database, level, LevelNum, TerTopicNum, TerTable, result), qPrintable(result.fullMessage()));
    QList<int> readNumbers = TTermData::termNumbers(level.terms);
    std::sort(readNumbers.begin(), readNumbers.end());
    QCOMPARE(readNumbers, numbers(read));
    QVERIFY(level.bag.isEmpty());
}

void TstZTerLevel::check_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << "" << "You must select some terms!";
    QTest::newRow("one") << "4" << "";
}

// The check returns an empty string when the level can be used, and a message for the user when it
// can't.
void TstZTerLevel::check()
{
    QFETCH(QString, terms);
    QFETCH(QString, message);
    TZTerLevel level;
    TTermData::instance()->termsByNumbers(level.terms, numbers(terms));
    QCOMPARE(level.check(), message);
}

// The asked column holds the names of one full round, sorted, and also sets how many draws make up
// a round.
void TstZTerLevel::takeNextTermAsksEachOncePerRound_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("asked");

    QTest::newRow("three terms") << "1,5,9" << false << "Allegro,Legato,Ritardando";
    QTest::newRow("German term kept in English") << "10,2" << false << "Andante,Langsam";
    // Compared with the row above, only the language differs: term 10, Langsam, drops out and the
    // round shrinks from two draws to one.
    QTest::newRow("German term left out in German") << "10,2" << true << "Andante";
    QTest::newRow("only German terms in German") << "10" << true << "";
}

// Over several rounds on several seeds: each term that the language rule keeps is asked
// once per round; none is left when the rule keeps none.
void TstZTerLevel::takeNextTermAsksEachOncePerRound()
{
    QFETCH(QString, terms);
    QFETCH(bool, german);
    QFETCH(QString, asked);
    setGerman(german);
    TZTerLevel level;
    TTermData::instance()->termsByNumbers(level.terms, numbers(terms));
    // Counts the names: "Andante,Langsam" gives 2, and an empty text gives 0 because empty parts
    // are skipped.
    const int perRound = int(asked.split(u',', Qt::SkipEmptyParts).size());
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        // The level is kept over all rounds and seeds, so each group of perRound draws must end
        // exactly where a round ends. One draw too many or too few would mix two rounds in the
        // groups that follow.
        for (int round = 0; round < 3; ++round) {
            QList<QSharedPointer<TTerm>> round_terms;
            for (int i = 0; i < perRound; ++i) {
                const auto term = level.takeNextTerm();
                QVERIFY(term);
                round_terms.append(term);
            }
            QCOMPARE(questions(round_terms), asked);
        }
    }
    // With nothing to ask, the loops above draw no term at all, so this call is what tests that
    // null is returned.
    if (perRound == 0)
        QVERIFY(!level.takeNextTerm());
}

// Names are in alphabetical order, as questions() returns them.
void TstZTerLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("terms");

    QTest::newRow("tempo terms") << 132001 << "Adagio,Allegro,Andante,Largo,Moderato,Presto";
    QTest::newRow("dynamic terms") << 132002 << "Crescendo,Pianissimo";
    QTest::newRow("changes of tempo") << 132003 << "Langsam,Ritardando,Vite";
    QTest::newRow("expression") << 132004 << "Fine,Legato,Staccato";
    QTest::newRow("all terms") << 132005
                               << "Adagio,Allegro,Andante,Crescendo,Fine,Langsam,Largo,Legato,Moderato,Pianissimo,"
                                  "Presto,Ritardando,Staccato,Vite";
}

// The supplied syllabus's terms levels hold the terms their descriptions name, each a term
// the drill can ask (one meaning rated 1, seven others), and pass the level's check.
void TstZTerLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, terms);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Makes sure that the level belongs to the expected syllabus and topic before its terms are
    // read, so a wrong number is reported as such and not as a difference in terms.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/132"));
    TZTerLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TerTopicNum, TerTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(questions(level.terms), terms);
    QCOMPARE(level.check(), QString());
    for (const auto &term : std::as_const(level.terms)) {
        QCOMPARE(term->check(), QString());
        const QString description =
            TPackagedTestDatabase::value(
                database, QStringLiteral("SELECT LEVEL_DESC FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(levelNum))
                .toString();
        // The level with all terms is exempt from having each one named in its description. Case
        // is ignored, since a term may be written differently inside a sentence.
        if (levelNum != 132005)
            QVERIFY2(description.contains(term->question, Qt::CaseInsensitive), qPrintable(description));
    }
}

// No widgets are used here, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TstZTerLevel)
#include "tst_z_ter_level.moc"
