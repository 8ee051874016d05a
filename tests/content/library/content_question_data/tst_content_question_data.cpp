#include "content/files/content_file_settings.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_favourite.h"
#include "content/music/time_sig_data.h"
#include "core/json/binary_json.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "packaged_test_database.h"
#include "test_paths.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QJsonObject>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <functional>

using Q = TDrill::Question;
using U = TQuestionExtract;

namespace {

// 3/4 is kept under a row number unequal to its code, so a count-in stored as the code
// would come back as another metre.
const QStringList movedTimeSignature{
    QStringLiteral("UPDATE C_TIME_SIG SET CODE_TIME_SIG_NUM = -7 WHERE TIME_SIG_NUM = 7"),
    QStringLiteral("INSERT INTO C_TIME_SIG (TIME_SIG_NUM, CODE_TIME_SIG_NUM, BEAT_COUNT, BEAT_TYPE, METER_TYPE_NUM) "
                   "SELECT 107, 7, BEAT_COUNT, BEAT_TYPE, METER_TYPE_NUM FROM C_TIME_SIG WHERE TIME_SIG_NUM = 7"),
    QStringLiteral("UPDATE C_TIME_SIG_GROUPING SET TIME_SIG_NUM = 107 WHERE TIME_SIG_NUM = 7"),
    QStringLiteral("DELETE FROM C_TIME_SIG WHERE TIME_SIG_NUM = 7")};

QString questionRow(int number, const QString &name, const QString &columns = QString(),
                    const QString &values = QString())
{
    return QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, EDITABLE%3) "
                          "VALUES (%1, '%2', 2, %4%5)")
        .arg(number)
        .arg(name, columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(number < 1000000 ? 0 : 1)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

QString choiceRow(int question, int choiceNum, int seqNum, const QString &text = QStringLiteral("choice"),
                  int extendedRow = 0)
{
    return QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM, CHOICE_TEXT, "
                          "EXTENDED_ROW) VALUES (%1, %2, %3, '%4', %5)")
        .arg(question)
        .arg(choiceNum)
        .arg(seqNum)
        .arg(text)
        .arg(extendedRow);
}

QString linkRow(int question, int choiceNum, int usage, int extractNum, const QString &options = QString())
{
    return QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM, "
                          "OPTIONS) VALUES (%1, %2, %3, %4, %5)")
        .arg(question)
        .arg(choiceNum)
        .arg(usage)
        .arg(extractNum)
        .arg(options.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(options));
}

QString ratingRow(int question, int rating)
{
    return QStringLiteral("INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (%1, %2)").arg(question).arg(rating);
}

QVariant cell(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::value(database, sql);
}

// The questions of the store by number, in list order.
QList<int> numbers(const TContentQuestionData &store)
{
    QList<int> list;
    for (const TContentQuestionPtr &question : store.questions())
        list.append(question->questionNum);
    return list;
}

} // namespace

class TstContentQuestionData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void saveAndReadEveryColumnForm();
    void storedValues_data();
    void storedValues();
    void readFailures_data();
    void readFailures();
    void choicePositions();
    void olderSchemaRoundTrip();
    void numberedReadRefreshesInPlace();
    void readRatingsAreSaved_data();
    void readRatingsAreSaved();
    void largeNumberSetInChunks();
    void splitRead();
    void retranslateResortsAndWritesSources();
    void failedSaveLeavesStore_data();
    void failedSaveLeavesStore();
    void scanFindsEachChange_data();
    void scanFindsEachChange();
    void recordsThatLeftDoNotCount_data();
    void recordsThatLeftDoNotCount();
    void userOverrideWritesOnlyTags();
    void heldBackQuestionWaitsForItsRelease_data();
    void heldBackQuestionWaitsForItsRelease();
    void hasResultsAndUsage();
    void favourites_data();
    void favourites();
    void ratingValues_data();
    void ratingValues();
    void copyProcedure();

private:
    QStringList withoutForeignKeys();

    TPackagedTestDatabase mDatabases;
};

void TstContentQuestionData::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open(movedTimeSignature);
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(TTimeSigData::codeForTimeSigNum(107), 7);
}

void TstContentQuestionData::init()
{
    TContentFileSettings::current() = TContentFileSettings();
}

// Lets a test store the orphan rows that older databases may hold.
QStringList TstContentQuestionData::withoutForeignKeys()
{
    const QSqlDatabase probe = mDatabases.open();
    QStringList statements;
    TTaskResult result;
    TSqlQuery query(probe);
    if (!query.exec(result, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$CONSTRAINT_NAME) FROM "
                                           "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND "
                                           "RDB$RELATION_NAME IN ('C_QUESTION_CHOICE', 'C_QUESTION_EXTRACT', "
                                           "'C_QUESTION_RATING')")))
        return {};
    while (query.next())
        statements.append(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(query.valueStringAt(0), query.valueStringAt(1)));
    return statements;
}

void TstContentQuestionData::saveAndReadEveryColumnForm()
{
    const QSqlDatabase database = mDatabases.open(movedTimeSignature);
    const int instructionsLength =
        TSqlSchema::fieldLength(database, QStringLiteral("C_CONTENT_QUESTION"), QStringLiteral("INSTRUCTIONS"), true);
    const int choiceTextLength = TQuestionChoice::choiceTextMaxLength(database);
    const int optionsLength =
        TSqlSchema::fieldLength(database, QStringLiteral("C_QUESTION_EXTRACT"), QStringLiteral("OPTIONS"), false);
    QVERIFY(instructionsLength > 0 && choiceTextLength > 0 && optionsLength > 0);
    TContentQuestionData store;
    const auto question = TContentQuestionPtr::create();
    question->questionNum = 1000001;
    question->appNum = 2;
    question->name.setSource(QStringLiteral("Cadences"), false);
    question->questionText.setSource(QStringLiteral("Which cadence ends the phrase?"), false);
    question->instructions2.setSource(QStringLiteral("Listen twice."), false);
    question->instructions.setSource(QString(instructionsLength + 1, QLatin1Char('i')), false);
    question->questionType = Q::MultipleChoice;
    question->choiceExtractType = U::ChoiceDrillAudio;
    question->countinTimeSig = 7;
    question->recordOptions = 3;
    question->playTempoOverride = 120;
    question->hidden = true;
    question->promptShow2Type = U::DrillImage2;
    question->setRatings({3, 1});
    question->setInserted();

    const auto first = TQuestionChoicePtr::create();
    first->owner = question;
    first->questionNum = 1000001;
    first->choiceNum = 1;
    first->choiceSeqNum = 1;
    first->choiceText.setSource(QString(choiceTextLength + 1, QLatin1Char('c')), false);
    first->feedbackText.setSource(QStringLiteral("Right: V-I."), false);
    first->extendedDelimiter = QStringLiteral("|");
    first->isCorrectAnswer = true;
    first->setSpacingBelow(1.5);
    first->setInserted();
    const auto audio = TQuestionExtractPtr::create();
    audio->questionNum = 1000001;
    audio->choiceNum = 1;
    audio->extractUsage = U::ChoiceDrillAudio;
    audio->setInserted();
    first->extracts.insert(audio->extractUsage, audio);
    const auto second = TQuestionChoicePtr::create();
    second->owner = question;
    second->questionNum = 1000001;
    second->choiceNum = 2;
    second->choiceSeqNum = 2;
    second->choiceText.setSource(QString(choiceTextLength, QLatin1Char('p')), false);
    second->setInserted();
    question->choices = {first, second};

    question->setQuestionExtract(U::DrillImage2, 31, QString());
    question->questionExtract(U::DrillImage2)->imageProperties.zoom = 50;
    question->setQuestionExtract(U::DrillVideo, 32, QStringLiteral(R"({"size":"Large"})"));
    question->setQuestionExtract(U::NotationShow, 33, QString(optionsLength + 1, QLatin1Char('o')));
    question->setQuestionExtract(U::NotationBlank, 0, QString(optionsLength, QLatin1Char('b')));
    store.addQuestion(question, TContentQuestionUserOverridePtr::create());
    const TContentQuestionUserOverridePtr tags = store.userOverride(1000001);
    tags->questionNum = 1000001;
    tags->userTags = QStringLiteral("ours");
    tags->setInserted();

    TTaskResult result;
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!store.isModified());

    const QString row = QStringLiteral(" FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000001");
    QVERIFY(cell(database, QStringLiteral("SELECT INSTRUCTIONS") + row).isNull());
    QCOMPARE(cell(database, QStringLiteral("SELECT CHAR_LENGTH(INSTRUCTIONS_BLOB)") + row).toInt(), instructionsLength + 1);
    QCOMPARE(cell(database, QStringLiteral("SELECT QUESTION_TEXT") + row).toString(),
             QStringLiteral(R"({"ins2":"Listen twice.","text":"Which cadence ends the phrase?"})"));
    QCOMPARE(cell(database, QStringLiteral("SELECT RECORD_OPTIONS") + row).toInt(), 16777219);
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNTIN_TIME_SIG") + row).toInt(), 107);
    QCOMPARE(cell(database, QStringLiteral("SELECT USER_TAGS") + row).toString(), QStringLiteral("ours"));
    const QString uuid = cell(database, QStringLiteral("SELECT UUID") + row).toString();
    QCOMPARE(uuid, question->uuid.toString(QUuid::WithoutBraces));
    QCOMPARE(uuid, uuid.toLower());
    QVERIFY(!question->uuid.isNull());
    const QString choice1 = QStringLiteral(" FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = 1000001 AND CHOICE_NUM = 1");
    QVERIFY(cell(database, QStringLiteral("SELECT CHOICE_TEXT") + choice1).isNull());
    QCOMPARE(cell(database, QStringLiteral("SELECT FEEDBACK_TEXT") + choice1).toString(),
             QStringLiteral(R"({"extendedDelimiter":"|","feedbackText":"Right: V-I."})"));
    QVERIFY(cell(database, QStringLiteral("SELECT OPTIONS FROM C_QUESTION_CHOICE WHERE CHOICE_NUM = 2")).isNull());
    // A text of exactly the column's length stays in the column.
    QCOMPARE(cell(database, QStringLiteral("SELECT CHAR_LENGTH(CHOICE_TEXT) FROM C_QUESTION_CHOICE WHERE CHOICE_NUM = 2"))
                 .toInt(),
             choiceTextLength);
    QCOMPARE(cell(database, QStringLiteral("SELECT CHAR_LENGTH(OPTIONS) FROM C_QUESTION_EXTRACT WHERE EXTRACT_USAGE = %1")
                                .arg(int(U::NotationBlank)))
                 .toInt(),
             optionsLength);
    QVERIFY(cell(database, QStringLiteral("SELECT EXTRACT_NUM FROM C_QUESTION_EXTRACT WHERE CHOICE_NUM = 1")).isNull());
    const QString shown = QStringLiteral(" FROM C_QUESTION_EXTRACT WHERE EXTRACT_USAGE = %1").arg(int(U::NotationShow));
    QVERIFY(cell(database, QStringLiteral("SELECT OPTIONS") + shown).isNull());
    QCOMPARE(cell(database, QStringLiteral("SELECT CHAR_LENGTH(OPTIONS_BLOB)") + shown).toInt(), optionsLength + 1);
    QCOMPARE(cell(database, QStringLiteral("SELECT LIST(RATING_NUM) FROM C_QUESTION_RATING")).toString(), QStringLiteral("1,3"));

    TContentQuestionData reread;
    QVERIFY2(reread.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
    const TContentQuestionPtr read = reread.findQuestion(1000001);
    QVERIFY(read);
    QCOMPARE(read->name.text(), QStringLiteral("Cadences"));
    QCOMPARE(read->questionText.text(), question->questionText.text());
    QCOMPARE(read->instructions2.text(), QStringLiteral("Listen twice."));
    QCOMPARE(read->instructions.text(), question->instructions.text());
    QCOMPARE(read->countinTimeSig, 7);
    QCOMPARE(read->recordOptions, 3);
    QCOMPARE(read->playTempoOverride, std::optional<int>(120));
    QVERIFY(read->hidden);
    QCOMPARE(read->uuid, question->uuid);
    QCOMPARE(read->promptShow2Type, int(U::DrillImage2));
    QCOMPARE(read->ratings(), (QList<int>{1, 3}));
    QVERIFY(!read->modified());
    QCOMPARE(read->choices.size(), 2);
    const TQuestionChoicePtr readFirst = read->choices.first();
    QCOMPARE(readFirst->question(), read);
    QCOMPARE(readFirst->choiceText.text(), first->choiceText.text());
    QCOMPARE(readFirst->feedbackText.text(), QStringLiteral("Right: V-I."));
    QCOMPARE(readFirst->extendedDelimiter, QStringLiteral("|"));
    QCOMPARE(readFirst->spacingBelow(), 1.5);
    QVERIFY(readFirst->isCorrectAnswer);
    QVERIFY(readFirst->questionExtract(U::ChoiceDrillAudio));
    QCOMPARE(read->choices.at(1)->spacingBelow(), 0.0);
    QCOMPARE(read->questionExtract(U::DrillImage2)->imageProperties.zoom, 50);
    QCOMPARE(read->questionExtract(U::DrillVideo)->videoOptions.size, TDrill::Video::Size::Large);
    QVERIFY(read->hasVideo);
    QCOMPARE(read->questionExtract(U::NotationShow)->optionsText, QString(optionsLength + 1, QLatin1Char('o')));
    QCOMPARE(read->questionExtract(U::NotationBlank)->extractNum, 0);
    QCOMPARE(reread.userOverride(1000001)->userTags, QStringLiteral("ours"));
}

void TstContentQuestionData::storedValues_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");

    QTest::newRow("recording options of an old row") << "RECORD_OPTIONS" << "0" << "recordOptions" << 2;
    QTest::newRow("old row with other bits") << "RECORD_OPTIONS" << "5" << "recordOptions" << 2;
    QTest::newRow("recording options, version 1") << "RECORD_OPTIONS" << "16777221" << "recordOptions" << 5;
    QTest::newRow("no tempo override") << "PLAY_TEMPO_OVERRIDE" << "0" << "tempoOverride" << -1;
    QTest::newRow("negative tempo override") << "PLAY_TEMPO_OVERRIDE" << "-4" << "tempoOverride" << -1;
    QTest::newRow("tempo override") << "PLAY_TEMPO_OVERRIDE" << "132" << "tempoOverride" << 132;
    QTest::newRow("unknown count-in metre") << "COUNTIN_TIME_SIG" << "9999" << "countinTimeSig" << 42;
    QTest::newRow("count-in metre by row number") << "COUNTIN_TIME_SIG" << "107" << "countinTimeSig" << 7;
    QTest::newRow("negative highlight type") << "ENTER_HIGHLIGHT_TYPE" << "-2" << "enterHighlightType" << 0;
    QTest::newRow("key signature shown") << "SHOW_KEY_SIG" << "1" << "showKeySig" << 1;
}

void TstContentQuestionData::storedValues()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(int, expected);
    const QSqlDatabase database = mDatabases.open(movedTimeSignature + QStringList{questionRow(5, QStringLiteral("q"), column, stored)});
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readDB(result, database, std::nullopt, kctAll), qPrintable(result.fullMessage()));
    const TContentQuestionPtr question = store.findQuestion(5);
    QVERIFY(question);
    const QHash<QString, std::function<int()>> fields{
        {QStringLiteral("recordOptions"), [&] { return question->recordOptions; }},
        {QStringLiteral("tempoOverride"), [&] { return question->playTempoOverride.value_or(-1); }},
        {QStringLiteral("countinTimeSig"), [&] { return question->countinTimeSig; }},
        {QStringLiteral("enterHighlightType"), [&] { return question->enterHighlightType; }},
        {QStringLiteral("showKeySig"), [&] { return int(question->showKeySig); }}};
    QCOMPARE(fields.value(field)(), expected);
}

void TstContentQuestionData::readFailures_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    const QStringList questions{questionRow(5, QStringLiteral("five")), questionRow(10, QStringLiteral("ten"))};
    QTest::newRow("recording options of a later version")
        << QStringList{questionRow(5, QStringLiteral("five"), QStringLiteral("RECORD_OPTIONS"), QStringLiteral("33554437"))}
        << "Unsupported question recording options.";
    QTest::newRow("choice of a question that was not read")
        << (questions + QStringList{choiceRow(7, 1, 1)}) << "QuestionChoice has unknown question number 7";
    QTest::newRow("plain choice numbered 0") << (questions + QStringList{choiceRow(5, 1, 0)})
                                             << "QuestionChoice for question number 5 has invalid choice number 0, count is 0.";
    QTest::newRow("plain choice two past the count")
        << (questions + QStringList{choiceRow(5, 1, 1), choiceRow(5, 2, 3)})
        << "QuestionChoice for question number 5 has invalid choice number 3, count is 1.";
    QTest::newRow("link of a question that was not read")
        << (questions + QStringList{linkRow(7, 0, U::NotationShow, 1)}) << "QuestionExtract has unknown question number 7";
    QTest::newRow("link of an unknown choice")
        << (questions + QStringList{choiceRow(5, 1, 1), linkRow(5, 4, U::ChoiceResultAudio, 1)})
        << "QuestionExtract has unknown choice number 4 for question number 5";
    QTest::newRow("rating of a question that was not read")
        << (questions + QStringList{ratingRow(7, 1)}) << "ContentRating has unknown question number 7";
}

void TstContentQuestionData::readFailures()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    const QSqlDatabase database = mDatabases.open(withoutForeignKeys() + rows);
    QVERIFY(database.isOpen());
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY(!store.readFromDatabases(result, database, 2));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY(result.detail().isEmpty());
}

void TstContentQuestionData::choicePositions()
{
    // Plain choices 1, 2, 2, 3 pass; grid choices carry their own numbering.
    const QSqlDatabase database = mDatabases.open(
        {questionRow(5, QStringLiteral("five")), choiceRow(5, 1, 1), choiceRow(5, 2, 2), choiceRow(5, 3, 2),
         choiceRow(5, 4, 3), choiceRow(5, 10, 0, QStringLiteral("row"), 1), choiceRow(5, 11, 0, QStringLiteral("answer"), 1),
         choiceRow(5, 12, 7, QStringLiteral("grid choice"), 1)});
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readDB(result, database, std::nullopt, kctAll), qPrintable(result.fullMessage()));
    QList<int> order;
    for (const TQuestionChoicePtr &choice : store.findQuestion(5)->choices)
        order.append(choice->choiceNum);
    QCOMPARE(order, (QList<int>{1, 2, 3, 4, 10, 11, 12}));
}

void TstContentQuestionData::olderSchemaRoundTrip()
{
    const QSqlDatabase database = mDatabases.open(
        movedTimeSignature
        + QStringList{QStringLiteral("DROP PROCEDURE PROC_CONTENT_QUESTION_COPY"),
                      QStringLiteral("ALTER TABLE C_CONTENT_QUESTION DROP UUID, DROP HIDDEN, DROP IS_DEPRECATED"),
                      QStringLiteral("ALTER TABLE C_QUESTION_CHOICE DROP OPTIONS, DROP RESULT_SHOW2_TYPE"),
                      QStringLiteral("DROP TABLE C_QUESTION_EXTRACT"),
                      QStringLiteral("CREATE TABLE C_QUESTION_EXTRACT (QUESTION_NUM INTEGER NOT NULL, CHOICE_SEQ_NUM "
                                     "INTEGER DEFAULT 0 NOT NULL, EXTRACT_USAGE INTEGER NOT NULL, EXTRACT_NUM INTEGER, "
                                     "OPTIONS VARCHAR(2000) CHARACTER SET ISO8859_1, OPTIONS_BLOB BLOB SUB_TYPE TEXT "
                                     "CHARACTER SET ISO8859_1, PRIMARY KEY (QUESTION_NUM, CHOICE_SEQ_NUM, EXTRACT_USAGE))")});
    QVERIFY(database.isOpen());
    TContentQuestionData store;
    const auto question = TContentQuestionPtr::create();
    question->questionNum = 1000001;
    question->name.setSource(QStringLiteral("Old"), false);
    question->questionType = Q::MultipleChoice;
    question->hidden = true;
    question->setInserted();
    const auto choice = TQuestionChoicePtr::create();
    choice->owner = question;
    choice->questionNum = 1000001;
    choice->choiceNum = 4;
    choice->choiceSeqNum = 1;
    choice->resultShow2Type = U::ChoiceResultImage2;
    choice->setSpacingBelow(2.0);
    choice->setInserted();
    question->choices.append(choice);
    const auto link = TQuestionExtractPtr::create();
    link->questionNum = 1000001;
    link->choiceNum = 4;
    link->extractUsage = U::ChoiceResultAudio;
    link->extractNum = 9;
    link->setInserted();
    choice->extracts.insert(link->extractUsage, link);
    store.addQuestion(question, TContentQuestionUserOverridePtr::create());
    TTaskResult result;
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(cell(database, QStringLiteral("SELECT CHOICE_SEQ_NUM FROM C_QUESTION_EXTRACT")).toInt(), 4);

    TContentQuestionData reread;
    QVERIFY2(reread.readDB(result, database, std::nullopt, kctAll), qPrintable(result.fullMessage()));
    const TContentQuestionPtr read = reread.findQuestion(1000001);
    QVERIFY(read);
    QVERIFY(!read->hidden);
    QVERIFY(read->uuid.isNull());
    QCOMPARE(read->choices.first()->spacingBelow(), 0.0);
    QCOMPARE(read->choices.first()->questionExtract(U::ChoiceResultAudio)->extractNum, 9);

    // Options longer than the current schema's column, but not the older one's, stay in the
    // column of the older database and go to the blob in one of the current schema, whichever
    // was written first in the run.
    const QSqlDatabase current = mDatabases.open(movedTimeSignature);
    const QString linkTable = QStringLiteral("C_QUESTION_EXTRACT");
    const int currentLength = TSqlSchema::fieldLength(current, linkTable, QStringLiteral("OPTIONS"), false);
    QVERIFY(currentLength > 0 && currentLength < TSqlSchema::fieldLength(database, linkTable, QStringLiteral("OPTIONS"), false));
    for (const QSqlDatabase &target : {database, current}) {
        TContentQuestionData options;
        const auto shown = TContentQuestionPtr::create();
        shown->questionNum = 1000002;
        shown->name.setSource(QStringLiteral("Shown"), false);
        shown->questionType = Q::MultipleChoice;
        shown->setInserted();
        shown->setQuestionExtract(U::NotationShow, 33, QString(currentLength + 1, QLatin1Char('o')));
        options.addQuestion(shown, TContentQuestionUserOverridePtr::create());
        QVERIFY2(options.saveQuestions(result, target), qPrintable(result.fullMessage()));
        const bool older = target.connectionName() == database.connectionName();
        QCOMPARE(cell(target, QStringLiteral("SELECT IIF(OPTIONS_BLOB IS NULL, 0, 1) FROM C_QUESTION_EXTRACT "
                                             "WHERE QUESTION_NUM = 1000002")).toInt(),
                 older ? 0 : 1);
    }
}

void TstContentQuestionData::numberedReadRefreshesInPlace()
{
    const QSqlDatabase database = mDatabases.open({questionRow(5, QStringLiteral("five")), choiceRow(5, 1, 1),
                                                   linkRow(5, 1, U::ChoiceResultAudio, 3), ratingRow(5, 1),
                                                   questionRow(6, QStringLiteral("six"))});
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
    const TContentQuestionPtr held = store.findQuestion(5);
    const TQuestionChoicePtr oldChoice = held->choices.first();
    for (const QString &sql : {QStringLiteral("DELETE FROM C_QUESTION_EXTRACT"), QStringLiteral("DELETE FROM C_QUESTION_CHOICE"), choiceRow(5, 2, 1, QStringLiteral("new")),
                               choiceRow(5, 3, 2, QStringLiteral("newer")), ratingRow(5, 2),
                               questionRow(7, QStringLiteral("seven"))})
        QVERIFY(TPackagedTestDatabase::run(database, sql));

    QVERIFY2(store.readFromDatabases(result, database, 2, QSet<int>{5, 7}), qPrintable(result.fullMessage()));
    QCOMPARE(store.findQuestion(5), held);
    QCOMPARE(held->choices.size(), 2);
    QCOMPARE(held->choices.first()->choiceText.text(), QStringLiteral("new"));
    QVERIFY(held->choices.first()->extracts.isEmpty());
    QCOMPARE(held->ratings(), (QList<int>{1, 2}));
    QCOMPARE(held->savedRatings(), held->ratings());
    QVERIFY(oldChoice->question() == held);
    QVERIFY(store.findQuestion(6));
    QVERIFY(store.findQuestion(7));
}

// Questions with ratings, as any read of the store leaves them, are as stored: not modified,
// with the ratings read as their saved ones.
void TstContentQuestionData::readRatingsAreSaved_data()
{
    QTest::addColumn<int>("contentType");
    QTest::addColumn<QList<int>>("numbers"); // empty: the whole part of the library
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("whole library") << int(kctAll) << QList<int>() << QList<int>{5, 1000001};
    QTest::newRow("supplied questions") << int(kctKoldar) << QList<int>() << QList<int>{5};
    QTest::newRow("school's questions") << int(kctClient) << QList<int>() << QList<int>{1000001};
    QTest::newRow("numbers") << int(kctAll) << QList<int>{5, 1000001} << QList<int>{5, 1000001};
}

void TstContentQuestionData::readRatingsAreSaved()
{
    QFETCH(int, contentType);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, expected);
    const QSqlDatabase database = mDatabases.open({questionRow(5, QStringLiteral("five")), ratingRow(5, 3),
                                                   ratingRow(5, 1), questionRow(1000001, QStringLiteral("own")),
                                                   ratingRow(1000001, 2)});
    const QHash<int, QList<int>> stored{{5, {1, 3}}, {1000001, {2}}};
    TContentQuestionData store;
    TTaskResult result;
    const std::optional<QSet<int>> wanted =
        numbers.isEmpty() ? std::nullopt : std::optional<QSet<int>>(QSet<int>(numbers.cbegin(), numbers.cend()));
    QVERIFY2(store.readDB(result, database, wanted, TKoldarContentType(contentType)), qPrintable(result.fullMessage()));
    for (int number : expected) {
        const TContentQuestionPtr question = store.findQuestion(number);
        QVERIFY(question);
        QCOMPARE(question->ratings(), stored.value(number));
        QCOMPARE(question->savedRatings(), question->ratings());
        QVERIFY(!question->modified());
    }
    QVERIFY(!store.isModified());
}

void TstContentQuestionData::largeNumberSetInChunks()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 4000) DO BEGIN "
                        "INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM) VALUES (:I, 'q' || :I, 2); "
                        "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_SEQ_NUM) VALUES (:I, 1, 1); "
                        "INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (:I, 1 + MOD(:I, 5)); "
                        "UPDATE C_CONTENT_QUESTION SET USER_TAGS = 't' || :I WHERE QUESTION_NUM = :I; "
                        "I = I + 1; END END")});
    QSet<int> wanted;
    for (int number = 1; number <= 4000; ++number)
        wanted.insert(number);
    wanted.insert(9999); // not in the database
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, database, 2, wanted), qPrintable(result.fullMessage()));
    QCOMPARE(store.questions().size(), 4000);
    TContentQuestionData whole;
    QVERIFY2(whole.readDB(result, database, std::nullopt, kctAll), qPrintable(result.fullMessage()));
    for (int number : {1, 1000, 1001, 2500, 4000}) {
        const TContentQuestionPtr question = store.findQuestion(number);
        QVERIFY(question);
        QCOMPARE(question->choices.size(), 1);
        QCOMPARE(question->ratings(), whole.findQuestion(number)->ratings());
        QCOMPARE(store.userOverride(number)->userTags, QStringLiteral("t%1").arg(number));
        QCOMPARE(whole.userOverride(number)->userTags, QStringLiteral("t%1").arg(number));
    }
}

void TstContentQuestionData::splitRead()
{
    const QSqlDatabase main = mDatabases.open(
        {questionRow(5, QStringLiteral("Main copy"), QStringLiteral("USER_TAGS"), QStringLiteral("'main tags'")),
         choiceRow(5, 1, 1, QStringLiteral("main choice")), questionRow(1000001, QStringLiteral("Custom")),
         choiceRow(1000001, 1, 1, QStringLiteral("custom choice"))});
    const QSqlDatabase local = mDatabases.open(
        {questionRow(5, QStringLiteral("Supplied"), QStringLiteral("USER_TAGS"), QStringLiteral("'local tags'")),
         choiceRow(5, 1, 1, QStringLiteral("local choice")), questionRow(1000002, QStringLiteral("Stray"))});
    TContentFileSettings::current().readBuiltInContentLocally = true;
    TContentFileSettings::current().localConnectionName = local.connectionName();
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, main, 2), qPrintable(result.fullMessage()));
    QCOMPARE(numbers(store), (QList<int>{1000001, 5}));
    QCOMPARE(store.findQuestion(5)->name.text(), QStringLiteral("Supplied"));
    QCOMPARE(store.findQuestion(5)->choices.first()->choiceText.text(), QStringLiteral("local choice"));
    QCOMPARE(store.findQuestion(1000001)->choices.first()->choiceText.text(), QStringLiteral("custom choice"));
    QCOMPARE(store.userOverride(5)->userTags, QStringLiteral("main tags"));
    QVERIFY(store.isLoaded());

    // A numbered read always asks the main database.
    QVERIFY2(store.readFromDatabases(result, main, 2, QSet<int>{5}), qPrintable(result.fullMessage()));
    QCOMPARE(store.findQuestion(5)->name.text(), QStringLiteral("Main copy"));
}

void TstContentQuestionData::retranslateResortsAndWritesSources()
{
    const QSqlDatabase database = mDatabases.open({questionRow(5, QStringLiteral("Cadences")),
                                                   questionRow(6, QStringLiteral("Intervals")),
                                                   questionRow(1000001, QStringLiteral("Chords"))});
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
    QCOMPARE(numbers(store), (QList<int>{5, 1000001, 6}));

    QTranslator catalogue;
    QVERIFY(catalogue.load(kdTestPath(KD_REFERENCE_CATALOGUE)));
    QCoreApplication::installTranslator(&catalogue);
    store.retranslate();
    QCoreApplication::removeTranslator(&catalogue);
    // Supplied names follow the language; the school's own keep their text.
    QCOMPARE(numbers(store), (QList<int>{1000001, 6, 5}));
    QCOMPARE(store.findQuestion(5)->name.text(), QStringLiteral("Kadenzen"));
    QCOMPARE(store.findQuestion(1000001)->name.text(), QStringLiteral("Chords"));
    QCOMPARE(store.questionTypeName(Q::MultipleChoice), QStringLiteral("Mehrfachauswahl"));
    QCOMPARE(store.ratingValues(TContentRatingList::NumberName).first().text, QStringLiteral("1 - Anfänger"));

    // A supplied question is written with its untranslated texts.
    store.findQuestion(5)->setModified();
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(cell(database, QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 5")).toString(),
             QStringLiteral("Cadences"));
}

void TstContentQuestionData::failedSaveLeavesStore_data()
{
    QTest::addColumn<bool>("failAtCommit");
    QTest::addColumn<QString>("message");
    QTest::newRow("failing statement") << false << "We couldn't save question details.";
    QTest::newRow("failing commit") << true << "We couldn't commit question details.";
}

void TstContentQuestionData::failedSaveLeavesStore()
{
    QFETCH(bool, failAtCommit);
    QFETCH(QString, message);
    const QSqlDatabase database = mDatabases.open(
        {questionRow(1000001, QStringLiteral("Kept"), QStringLiteral("USER_TAGS"), QStringLiteral("'old'")),
         choiceRow(1000001, 1, 1), choiceRow(1000001, 2, 2), linkRow(1000001, 0, U::NotationShow, 4),
         linkRow(1000001, 1, U::ChoiceResultAudio, 5), ratingRow(1000001, 1), questionRow(1000002, QStringLiteral("Gone")),
         QStringLiteral("CREATE TABLE COMMIT_GATE (FAIL INTEGER)"), QStringLiteral("INSERT INTO COMMIT_GATE VALUES (0)"),
         QStringLiteral("CREATE EXCEPTION E_COMMIT_REFUSED 'commit refused'"),
         QStringLiteral("CREATE TRIGGER T_QUESTION_WRITTEN FOR C_CONTENT_QUESTION AFTER INSERT OR UPDATE OR DELETE AS "
                        "DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_TRANSACTION', 'QUESTIONS', '1'); END"),
         QStringLiteral("CREATE TRIGGER T_COMMIT_GATE ON TRANSACTION COMMIT AS BEGIN IF (RDB$GET_CONTEXT("
                        "'USER_TRANSACTION', 'QUESTIONS') = '1' AND EXISTS (SELECT 1 FROM COMMIT_GATE WHERE FAIL = 1)) "
                        "THEN EXCEPTION E_COMMIT_REFUSED; END")});
    QVERIFY(database.isOpen());
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
    const TContentQuestionPtr kept = store.findQuestion(1000001);
    const TContentQuestionPtr gone = store.findQuestion(1000002);
    gone->setDeleted();
    store.userOverride(1000002)->setDeleted();
    kept->name.setText(QStringLiteral("Changed"));
    kept->setModified();
    kept->choices.at(1)->setDeleted();
    kept->questionExtract(U::NotationShow)->setDeleted();
    kept->setRatings({2, 1});
    const auto added = TContentQuestionPtr::create();
    added->questionNum = 1000003;
    added->name.setSource(QStringLiteral("Added"), false);
    added->setInserted();
    store.addQuestion(added, TContentQuestionUserOverridePtr::create());
    if (failAtCommit)
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("UPDATE COMMIT_GATE SET FAIL = 1")));
    else
        QVERIFY(TPackagedTestDatabase::run(database, questionRow(1000003, QStringLiteral("In the way"))));

    QVERIFY(!store.saveQuestions(result, database));
    QCOMPARE(result.message(), message);
    QVERIFY(store.findQuestion(1000002) == gone && gone->deletedFlag());
    QVERIFY(store.userOverride(1000002) && store.userOverride(1000002)->deletedFlag());
    QCOMPARE(kept->choices.size(), 2);
    QVERIFY(kept->choices.at(1)->deletedFlag());
    QVERIFY(kept->questionExtract(U::NotationShow) && kept->questionExtract(U::NotationShow)->deletedFlag());
    QCOMPARE(kept->savedRatings(), (QList<int>{1}));
    QVERIFY(kept->modifiedFlag() && added->insertedFlag());
    QVERIFY(store.isModified());
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE")).toInt(), 2);
    QCOMPARE(cell(database, QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000001")).toString(),
             QStringLiteral("Kept"));

    // With the cause gone the same save writes everything.
    QVERIFY(TPackagedTestDatabase::run(database, failAtCommit ? QStringLiteral("UPDATE COMMIT_GATE SET FAIL = 0")
                                                              : QStringLiteral("DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000003")));
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!store.isModified());
    QVERIFY(!store.findQuestion(1000002));
    QVERIFY(!store.userOverride(1000002));
    QCOMPARE(kept->choices.size(), 1);
    QVERIFY(!kept->questionExtract(U::NotationShow));
    QCOMPARE(cell(database, QStringLiteral("SELECT LIST(QUESTION_NUM) FROM (SELECT QUESTION_NUM FROM C_CONTENT_QUESTION "
                                           "ORDER BY 1)")).toString(),
             QStringLiteral("1000001,1000003"));
    QCOMPARE(cell(database, QStringLiteral("SELECT LIST(CHOICE_NUM) FROM C_QUESTION_CHOICE")).toString(), QStringLiteral("1"));
    QCOMPARE(cell(database, QStringLiteral("SELECT LIST(EXTRACT_USAGE) FROM C_QUESTION_EXTRACT")).toString(),
             QString::number(int(U::ChoiceResultAudio)));
    QCOMPARE(cell(database, QStringLiteral("SELECT LIST(RATING_NUM) FROM (SELECT RATING_NUM FROM C_QUESTION_RATING ORDER BY 1)")).toString(),
             QStringLiteral("1,2"));
    QCOMPARE(cell(database, QStringLiteral("SELECT QUESTION_NAME FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000001")).toString(),
             QStringLiteral("Changed"));
    // Nothing is left to write.
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
}

void TstContentQuestionData::scanFindsEachChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("stored");

    const QString choices = QStringLiteral("SELECT LIST(CHOICE_NUM || ':' || CHOICE_TEXT) FROM (SELECT CHOICE_NUM, "
                                           "CHOICE_TEXT FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = 1000001 ORDER BY 1)");
    const QString links = QStringLiteral("SELECT LIST(CHOICE_NUM || ':' || EXTRACT_USAGE || ':' || EXTRACT_NUM) FROM "
                                         "(SELECT CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM FROM C_QUESTION_EXTRACT "
                                         "ORDER BY 1, 2)");
    const QString questions = QStringLiteral("SELECT LIST(QUESTION_NUM || ':' || QUESTION_NAME) FROM (SELECT "
                                             "QUESTION_NUM, QUESTION_NAME FROM C_CONTENT_QUESTION ORDER BY 1)");
    QTest::newRow("question") << "question" << questions << "1000001:Changed,1000002:Other";
    QTest::newRow("new question") << "new question" << questions << "1000001:Kept,1000002:Other,1000003:Added";
    QTest::newRow("deleted question") << "deleted question" << questions << "1000001:Kept";
    QTest::newRow("choice") << "choice" << choices << "1:choice,2:Edited";
    QTest::newRow("choice assigned") << "choice assigned" << choices << "1:choice,2:Assigned";
    QTest::newRow("copied choice") << "copied choice" << choices << "1:choice,2:choice,3:Copy of choice";
    QTest::newRow("deleted choice") << "deleted choice" << choices << "2:choice";
    QTest::newRow("choice spacing") << "choice spacing" << QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE "
                                                                          "WHERE OPTIONS IS NOT NULL") << "1";
    QTest::newRow("choice link") << "choice link" << links << "0:22:4,1:10:6";
    QTest::newRow("new choice link") << "new choice link" << links << "0:22:4,1:10:5,2:11:7";
    QTest::newRow("question link") << "question link" << links << "0:22:8,1:10:5";
    QTest::newRow("new question link") << "new question link" << links << "0:21:9,0:22:4,1:10:5";
    QTest::newRow("deleted question link") << "deleted question link" << links << "1:10:5";
    QTest::newRow("ratings") << "ratings" << QStringLiteral("SELECT LIST(RATING_NUM) FROM (SELECT RATING_NUM FROM "
                                                            "C_QUESTION_RATING ORDER BY 1)") << "1,3";
    QTest::newRow("user override") << "user override" << QStringLiteral("SELECT USER_TAGS FROM C_CONTENT_QUESTION "
                                                                        "WHERE QUESTION_NUM = 1000002") << "ours";
    QTest::newRow("choice put in without the tracking") << "untracked choice" << choices << "1:choice,2:choice,3:Stray";
}

// A change through every kind of record the library holds is found by the scan and written
// by the save; after the save nothing is found, and the next change is found again.
void TstContentQuestionData::scanFindsEachChange()
{
    QFETCH(QString, change);
    QFETCH(QString, sql);
    QFETCH(QString, stored);

    const QSqlDatabase database = mDatabases.open(
        {questionRow(1000001, QStringLiteral("Kept")), choiceRow(1000001, 1, 1), choiceRow(1000001, 2, 2),
         linkRow(1000001, 0, U::NotationShow, 4), linkRow(1000001, 1, U::ChoiceResultAudio, 5), ratingRow(1000001, 1),
         questionRow(1000002, QStringLiteral("Other"))});
    QVERIFY(database.isOpen());
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
    QVERIFY(!store.isModified());
    const TContentQuestionPtr kept = store.findQuestion(1000001);
    QVERIFY(kept);
    const TQuestionChoicePtr first = kept->choices.findChoice(1);
    const TQuestionChoicePtr second = kept->choices.findChoice(2);
    QVERIFY(first && second);

    const QHash<QString, std::function<void()>> changes{
        {QStringLiteral("question"),
         [&] {
             kept->name.setText(QStringLiteral("Changed"));
             kept->setModified();
         }},
        {QStringLiteral("new question"),
         [&] {
             const auto added = TContentQuestionPtr::create();
             added->questionNum = 1000003;
             added->name.setSource(QStringLiteral("Added"), false);
             added->setInserted();
             store.addQuestion(added, TContentQuestionUserOverridePtr::create());
         }},
        {QStringLiteral("deleted question"), [&] { store.findQuestion(1000002)->setDeleted(); }},
        {QStringLiteral("choice"),
         [&] {
             second->choiceText.setText(QStringLiteral("Edited"));
             second->setModified();
         }},
        {QStringLiteral("choice assigned"),
         [&] {
             TQuestionChoice edited = *second;
             edited.choiceText.setText(QStringLiteral("Assigned"));
             edited.setModified();
             *second = edited;
         }},
        {QStringLiteral("copied choice"), [&] { kept->choices.copyChoice(0, 3, kept); }},
        {QStringLiteral("deleted choice"), [&] { kept->choices.removeChoice(0); }},
        {QStringLiteral("choice spacing"), [&] { second->setSpacingBelow(0.5); }},
        {QStringLiteral("choice link"),
         [&] {
             const TQuestionExtractPtr link = first->questionExtract(U::ChoiceResultAudio);
             link->extractNum = 6;
             link->setModified();
         }},
        {QStringLiteral("new choice link"), [&] { second->setChoiceExtract(U::ChoiceResultImage, 7, QString()); }},
        {QStringLiteral("question link"), [&] { kept->setQuestionExtract(U::NotationShow, 8, QString()); }},
        {QStringLiteral("new question link"), [&] { kept->setQuestionExtract(U::DrillImage, 9, QString()); }},
        {QStringLiteral("deleted question link"), [&] { kept->setQuestionExtract(U::NotationShow, 0, QString()); }},
        {QStringLiteral("ratings"), [&] { kept->setRatings({3, 1}); }},
        {QStringLiteral("user override"),
         [&] {
             const TContentQuestionUserOverridePtr tags = store.userOverride(1000002);
             tags->userTags = QStringLiteral("ours");
             tags->setModified();
         }},
        {QStringLiteral("untracked choice"),
         [&] {
             const auto stray = TQuestionChoicePtr::create();
             stray->owner = kept;
             stray->questionNum = 1000001;
             stray->choiceNum = 3;
             stray->choiceSeqNum = 3;
             stray->choiceText.setSource(QStringLiteral("Stray"), false);
             stray->setInserted();
             kept->choices.append(stray);
         }},
    };
    QVERIFY(changes.contains(change));
    changes.value(change)();
    QVERIFY(store.isModified());
    // Asking again finds it again.
    QVERIFY(store.isModified());

    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(cell(database, sql).toString(), stored);
    QVERIFY(!store.isModified());

    kept->instructions.setText(QStringLiteral("Listen again."));
    kept->setModified();
    QVERIFY(store.isModified());
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!store.isModified());
}

void TstContentQuestionData::recordsThatLeftDoNotCount_data()
{
    QTest::addColumn<QString>("way");

    QTest::newRow("deleted and saved") << QStringLiteral("deleted");
    QTest::newRow("whole library read again") << QStringLiteral("read");
    QTest::newRow("store cleared") << QStringLiteral("cleared");
}

// Records held elsewhere after they left the store (their rows deleted by a save, or the
// store read again or cleared) no longer make it modified when they are marked.
void TstContentQuestionData::recordsThatLeftDoNotCount()
{
    QFETCH(QString, way);

    const QSqlDatabase database = mDatabases.open(
        {questionRow(1000001, QStringLiteral("Kept")), questionRow(1000002, QStringLiteral("Gone")),
         choiceRow(1000002, 1, 1), linkRow(1000002, 1, U::ChoiceResultAudio, 5)});
    QVERIFY(database.isOpen());
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
    const TContentQuestionPtr gone = store.findQuestion(1000002);
    const TContentQuestionUserOverridePtr goneTags = store.userOverride(1000002);
    QVERIFY(gone && goneTags);
    if (way == QLatin1String("deleted")) {
        gone->setDeleted();
        goneTags->setDeleted();
        QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
        QVERIFY(!store.findQuestion(1000002));
    } else if (way == QLatin1String("read")) {
        QVERIFY2(store.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
        QVERIFY(store.findQuestion(1000002) != gone);
    } else {
        store.clear();
    }
    QVERIFY(!store.isModified());
    gone->setModified();
    gone->choices.first()->setModified();
    gone->choices.first()->questionExtract(U::ChoiceResultAudio)->setModified();
    goneTags->setModified();
    QVERIFY(!store.isModified());
    // What the store holds still counts.
    if (const TContentQuestionPtr kept = store.findQuestion(1000001)) {
        kept->setModified();
        QVERIFY(store.isModified());
    }
}

void TstContentQuestionData::userOverrideWritesOnlyTags()
{
    const QSqlDatabase database = mDatabases.open({questionRow(5, QStringLiteral("Supplied"))});
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readDB(result, database, std::nullopt, kctAll), qPrintable(result.fullMessage()));
    const TContentQuestionUserOverridePtr tags = store.userOverride(5);
    QVERIFY(tags);
    tags->userTags = QStringLiteral("cadence, year 9");
    tags->setInserted();
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("UPDATE C_CONTENT_QUESTION SET QUESTION_NAME = 'Renamed'")));
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(cell(database, QStringLiteral("SELECT QUESTION_NAME || '/' || USER_TAGS FROM C_CONTENT_QUESTION")).toString(),
             QStringLiteral("Renamed/cadence, year 9"));
}

void TstContentQuestionData::heldBackQuestionWaitsForItsRelease_data()
{
    QTest::addColumn<bool>("dropped");

    QTest::newRow("released and stored") << false;
    QTest::newRow("dropped before it was stored") << true;
}

// A new question held back for its editor: saves of the library write the other questions
// but neither it nor its override (whose update or insert would make its row), and it does
// not count as a change, edited or not; released, it is stored, or goes unwritten when it was
// dropped.
void TstContentQuestionData::heldBackQuestionWaitsForItsRelease()
{
    QFETCH(bool, dropped);

    const QSqlDatabase database = mDatabases.open({questionRow(1000001, QStringLiteral("Other"))});
    QVERIFY(database.isOpen());
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readFromDatabases(result, database, 2), qPrintable(result.fullMessage()));
    auto question = TContentQuestionPtr::create();
    question->setInserted();
    question->questionNum = 1000002;
    question->appNum = 2;
    auto tags = TContentQuestionUserOverridePtr::create();
    tags->questionNum = 1000002;
    tags->setInserted();
    store.addQuestion(question, tags);
    store.holdBack(1000002, true);
    QVERIFY(store.isHeldBack(1000002));
    QVERIFY(store.heldAsFavourite(1000002));
    QVERIFY(!store.isModified());

    question->name.setSource(QStringLiteral("New"), false);
    question->setModified();
    question->setRatings({1});
    tags->userTags = QStringLiteral("ours");
    tags->setModified();
    QVERIFY(!store.isModified());
    const TContentQuestionPtr other = store.findQuestion(1000001);
    QVERIFY(other);
    other->name.setSource(QStringLiteral("Renamed"), false);
    other->setModified();
    QVERIFY(store.isModified());
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    const QString rows = QStringLiteral("SELECT LIST(QUESTION_NUM || ':' || QUESTION_NAME || ':' || USER_TAGS, ' ') "
                                        "FROM (SELECT * FROM C_CONTENT_QUESTION ORDER BY QUESTION_NUM)");
    QCOMPARE(cell(database, rows).toString(), QStringLiteral("1000001:Renamed:"));
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_RATING")).toInt(), 0);
    QVERIFY(!store.isModified());
    QVERIFY(store.isHeldBack(1000002));

    if (dropped)
        question->setDeleted();
    store.release(1000002);
    QVERIFY(!store.isHeldBack(1000002));
    QVERIFY(store.isModified());
    QVERIFY2(store.saveQuestions(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!store.isModified());
    QCOMPARE(cell(database, rows).toString(),
             dropped ? QStringLiteral("1000001:Renamed:") : QStringLiteral("1000001:Renamed: 1000002:New:ours"));
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_RATING")).toInt(), dropped ? 0 : 1);
    QCOMPARE(bool(store.findQuestion(1000002)), !dropped);
    QCOMPARE(bool(store.userOverride(1000002)), !dropped);
}

void TstContentQuestionData::hasResultsAndUsage()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, EDITABLE) VALUES (1, 'one', 1, 0)"),
         questionRow(2, QStringLiteral("two")), questionRow(1000001, QStringLiteral("custom one")),
         questionRow(1000002, QStringLiteral("custom two")),
         QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1, 1000001, 10)"),
         QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (1, 1)"),
         QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, ENTRY_ATTEMPT_NUM) "
                        "VALUES (1, 1, 1, 1)"),
         QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                        "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_NUM) VALUES (1, 1, 1, 1, 1, 1)"),
         QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                        "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, QUESTION_NUM) VALUES (1, 1, 1, 1, 2, 2)"),
         QStringLiteral("INSERT INTO G_STATS_QUESTION (QUESTION_NUM) VALUES (1000001)"),
         QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE) VALUES (10, 0)"), QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE) VALUES (11, 1)"),
         QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE) VALUES (12, 2)"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE) VALUES (10, 1, 'Week 1')"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE) VALUES (11, 1, 'Quiz')"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE) VALUES (12, 1, 'Lessons')"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, PLAYS) VALUES (10, 1, 3)"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, PLAYS) VALUES (11, 1, 1)"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, PLAYS) VALUES (12, 1, 2)"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (10, 1, 1, 2)"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (11, 1, 1, 2)"),
         QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) VALUES (12, 1, 1, 1000002)"),
         QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (500, 1, 1)"),
         QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (501, 1, 1000002)")});
    QVERIFY(database.isOpen());
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readDB(result, database, std::nullopt, kctAll), qPrintable(result.fullMessage()));
    const auto flags = [&store](int number) {
        const TContentQuestionPtr q = store.findQuestion(number);
        return QList<bool>{q->hasResults, q->hasPracticeResults, q->usedByCourses, q->usedByLevels};
    };
    const TContentQuestionPtr first = store.findQuestion(1);
    first->hasResults = first->hasPracticeResults = first->usedByCourses = first->usedByLevels = true;

    QVERIFY2(store.getHasResults(result, database, 2, 0), qPrintable(result.fullMessage()));
    QCOMPARE(flags(1), (QList<bool>{false, false, false, false}));
    QCOMPARE(flags(2), (QList<bool>{true, false, true, false}));
    QCOMPARE(flags(1000001), (QList<bool>{false, true, false, false}));
    QCOMPARE(flags(1000002), (QList<bool>{false, false, true, true}));

    // With a question number the application does not count.
    QVERIFY2(store.getHasResults(result, database, 2, 1), qPrintable(result.fullMessage()));
    QCOMPARE(flags(1), (QList<bool>{true, false, false, true}));
    QCOMPARE(flags(2), (QList<bool>{true, false, true, false}));

    TContentQuestionData::TQuestionUsage usage;
    usage.questionNum = 2;
    QVERIFY2(store.getSingleUsage(result, database, usage), qPrintable(result.fullMessage()));
    QCOMPARE(usage.courses.size(), 1);
    QCOMPARE(usage.courses.first().entryTitle, QStringLiteral("Week 1"));
    QCOMPARE(usage.courses.first().plays, 3);
    QCOMPARE(usage.tests.size(), 1);
    QCOMPARE(usage.tests.first().courseNum, 11);
    QVERIFY(usage.levels.isEmpty());

    usage.questionNum = 1000002;
    QVERIFY2(store.getSingleUsage(result, database, usage), qPrintable(result.fullMessage()));
    QVERIFY(usage.courses.isEmpty() && usage.tests.isEmpty());
    QCOMPARE(usage.levels.size(), 1);
    QCOMPARE(usage.levels.first().levelDefNum, 501);
}

void TstContentQuestionData::favourites_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("everything") << 0 << -1 << QList<int>{1, 2, 1000001};
    QTest::newRow("the sibling's") << 0 << 1 << QList<int>{1};
    QTest::newRow("this product's") << 0 << 2 << QList<int>{2, 1000001};
    QTest::newRow("administration reads all") << 0 << 0 << QList<int>{1, 2, 1000001};
    QTest::newRow("both products read all") << 0 << 5 << QList<int>{1, 2, 1000001};
    QTest::newRow("one question") << 2 << -1 << QList<int>{2};
}

void TstContentQuestionData::favourites()
{
    QFETCH(int, questionNum);
    QFETCH(int, appNum);
    QFETCH(QList<int>, expected);
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM) VALUES (1, 1)"),
         questionRow(2, QStringLiteral("two")), questionRow(1000001, QStringLiteral("three")),
         QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (7, 1000001)"),
         QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (7, 2)"),
         QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (7, 1)"),
         QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE VALUES (8, 2)")});
    TContentQuestionUserFavouriteList list;
    TTaskResult result;
    QVERIFY2(list.readDB(result, database, 7, questionNum > 0 ? std::optional<int>(questionNum) : std::nullopt,
                         appNum >= 0 ? std::optional<int>(appNum) : std::nullopt),
             qPrintable(result.fullMessage()));
    QList<int> read;
    for (const TContentQuestionUserFavourite &favourite : list) {
        QCOMPARE(favourite.userNum, 7);
        read.append(favourite.questionNum);
    }
    QCOMPARE(read, expected);
    QCOMPARE(list.questionNums(), QSet<int>(expected.cbegin(), expected.cend()));
}

void TstContentQuestionData::ratingValues_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("first");

    QTest::newRow("number") << int(TContentRatingList::Number) << "1";
    QTest::newRow("name") << int(TContentRatingList::NumberName) << "1 - Beginner";
    QTest::newRow("UK") << int(TContentRatingList::NumberNameEduUK) << "1 - Key Stage 2 (Years 3-6)";
    QTest::newRow("US") << int(TContentRatingList::NumberNameEduUS) << "1 - Elementary school (Grades 2-5)";
    QTest::newRow("unknown style") << 7 << "1";
}

void TstContentQuestionData::ratingValues()
{
    QFETCH(int, style);
    QFETCH(QString, first);
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO C_CONTENT_RATING (RATING_NUM, RATING_NAME_EDU_UK) VALUES (9, 'Unnamed')")});
    TContentQuestionData store;
    TTaskResult result;
    QVERIFY2(store.readDB(result, database, std::nullopt, kctAll), qPrintable(result.fullMessage()));
    const TIntTextList values = store.ratingValues(style);
    QCOMPARE(values.values(), (QList<int>{1, 2, 3, 4, 5, 9}));
    QCOMPARE(values.first().text, first);
    QCOMPARE(values.last().text, QStringLiteral("9"));
}

void TstContentQuestionData::copyProcedure()
{
    const QSqlDatabase database = mDatabases.open(
        {questionRow(5, QStringLiteral("Supplied"), QStringLiteral("UUID"), QStringLiteral("'0b4c2f50-34a6-4d3e-9a0f-1c2d3e4f5a6b'")),
         choiceRow(5, 1, 1), choiceRow(5, 2, 2), linkRow(5, 2, U::ChoiceResultAudio, 8), ratingRow(5, 4),
         QStringLiteral("EXECUTE PROCEDURE PROC_CONTENT_QUESTION_COPY(5, 1000007)")});
    QVERIFY(database.isOpen());
    const QString uuid = cell(database, QStringLiteral("SELECT UUID FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000007")).toString();
    QVERIFY(!QUuid::fromString(uuid).isNull());
    QCOMPARE(uuid, uuid.toLower());
    QVERIFY(uuid != QStringLiteral("0b4c2f50-34a6-4d3e-9a0f-1c2d3e4f5a6b"));
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = 1000007")).toInt(), 2);
    QCOMPARE(cell(database, QStringLiteral("SELECT EXTRACT_NUM FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = 1000007")).toInt(), 8);
    QCOMPARE(cell(database, QStringLiteral("SELECT RATING_NUM FROM C_QUESTION_RATING WHERE QUESTION_NUM = 1000007")).toInt(), 4);
    // Deleting a question takes its rows with it.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 5")));
    QCOMPARE(cell(database, QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_CHOICE")).toInt(), 2);
}

QTEST_MAIN(TstContentQuestionData)
#include "tst_content_question_data.moc"
