// The library loader on a copy of the packaged database with a composer, a library item and
// a library question of the school's own: one call reads all three; later calls read nothing
// until the questions are cleared, as the main window's content reload does; a call that
// cannot read fails with the reason and leaves the library to be read by the next.

#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "forms/admin/pages/content_library_loader.h"
#include "packaged_test_database.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

const QStringList LibraryRows = {
    QStringLiteral("INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, EDITABLE) VALUES (1000001, 'Our', "
                   "'Own', 1)"),
    QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, COMPOSER_NUM, EDITABLE) VALUES "
                   "(1000010, 'Ours.kolml', 3, 1000001, 1)"),
    QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME) VALUES (1000010, "
                   "1000010, 1, 'Ours')"),
    QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, QUESTION_NAME, APP_NUM, EDITABLE) VALUES (1000020, "
                   "'Our question', 2, 1)"),
};

// The rows of the school's own that the shared sets hold.
QStringList held()
{
    QStringList rows;
    if (TComposerData::instance()->findComposer(1000001))
        rows << QStringLiteral("composer 1000001");
    if (TComposerData::instance()->findComposer(1000002))
        rows << QStringLiteral("composer 1000002");
    if (const TContentFilePtr file = TContentFileData::instance()->findFile(1000010))
        rows << QStringLiteral("file %1 with %2 extract").arg(file->fileName).arg(file->extracts.size());
    if (TContentFileData::instance()->findFile(1000011))
        rows << QStringLiteral("file 1000011");
    if (TContentQuestionData::instance()->findQuestion(1000020))
        rows << QStringLiteral("question 1000020");
    return rows;
}

} // namespace

class TstContentLibraryLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readsOnceUntilCleared();
    void failedReadIsReadAgain();

private:
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
};

void TstContentLibraryLoader::init()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("content-library-loader"));
    mDatabase = mDatabases->open(LibraryRows);
    QVERIFY(mDatabase.isOpen());
}

void TstContentLibraryLoader::cleanup()
{
    TContentQuestionData::instance()->clear();
    TContentFileData::instance()->clear();
    TComposerData::instance()->clear();
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstContentLibraryLoader::readsOnceUntilCleared()
{
    TTaskResult result;
    QVERIFY2(loadContentLibrary(result, mDatabase, 0, nullptr), qPrintable(result.fullMessage()));
    const QStringList first{"composer 1000001", "file Ours.kolml with 1 extract", "question 1000020"};
    QCOMPARE(held(), first);
    QVERIFY(TContentQuestionData::instance()->isLoaded());

    // Rows added later are not read while the library is loaded.
    for (const char *statement :
         {"INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_LAST, EDITABLE) VALUES (1000002, 'Later', 1)",
          "INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, EDITABLE) VALUES (1000011, 'b.kolml', 3, 1)",
          "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT) VALUES (1000011, 1000011, 1)"})
        QVERIFY(TPackagedTestDatabase::run(mDatabase, QString::fromLatin1(statement)));
    QVERIFY(loadContentLibrary(result, mDatabase, 0, nullptr));
    QCOMPARE(held(), first);

    // The content reload clears the questions and reads the whole library again.
    TContentQuestionData::instance()->clear();
    QVERIFY2(loadContentLibrary(result, mDatabase, 0, nullptr), qPrintable(result.fullMessage()));
    QCOMPARE(held(), (QStringList{"composer 1000001", "composer 1000002", "file Ours.kolml with 1 extract",
                                  "file 1000011", "question 1000020"}));
}

void TstContentLibraryLoader::failedReadIsReadAgain()
{
    const QString name = mDatabase.connectionName();
    mDatabase.close();
    TTaskResult result;
    QVERIFY(!loadContentLibrary(result, mDatabase, 0, nullptr));
    QVERIFY(!result.isOk());
    QVERIFY(!result.message().isEmpty());
    QVERIFY(!TContentQuestionData::instance()->isLoaded());
    QVERIFY(held().isEmpty());

    mDatabase = QSqlDatabase::database(name);
    QVERIFY(mDatabase.isOpen());
    result.clear();
    QVERIFY2(loadContentLibrary(result, mDatabase, 0, nullptr), qPrintable(result.fullMessage()));
    QCOMPARE(held(), (QStringList{"composer 1000001", "file Ours.kolml with 1 extract", "question 1000020"}));
}

QTEST_MAIN(TstContentLibraryLoader)
#include "tst_content_library_loader.moc"
