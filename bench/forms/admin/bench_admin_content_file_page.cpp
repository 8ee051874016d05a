// The Library page over a library of 20,000 files (every media kind, 500 composers, every
// tenth file without one) with three extracts each and 50,000 library questions, four in
// five linked to an extract: one refresh of its tree for an empty search and for a work's
// name (target: under 150 ms each, and within twice the peer), the same refresh after a
// change of the library, which searches again (no target), and the peer, a bare
// QTreeWidget filled with the same rows and texts; and the first read of that library by
// loadContentLibrary from a copy of the packaged database (target: under 3 s) and through
// the local cloud service (target: under 6 s).
#include "bench_widget_main.h"
#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/pages/content_library_loader.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int FileCount = 20000;
constexpr int QuestionCount = 50000;

// The library, made by the engine itself: composers, files of the five media kinds with a
// default extract named after a work and two further extracts, and questions that play or
// show an extract of their file's kind (every fifth question uses no media).
QStringList libraryStatements()
{
    return {
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
                       "INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, EDITABLE) VALUES "
                       "(1000000 + :I, 'First' || :I, 'Composer ' || :I, 1); I = I + 1; END END"),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE F INTEGER = 0; DECLARE T INTEGER; BEGIN WHILE (F < %1) DO BEGIN "
            "T = 1 + MOD(F, 5); "
            "INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, URL, COMPOSER_NUM, UUID, EDITABLE, "
            "SIZE_KB) VALUES (1000000 + :F, 'file' || :F, :T, IIF(:T = 5, 'youtube:abc' || :F, ''), "
            "IIF(MOD(:F, 10) = 9, NULL, 1000000 + MOD(:F * 7, 500)), '', 1, 10); "
            "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, START_POS, END_POS, IS_DEFAULT, EXTRACT_NAME, "
            "EXTRACT_DESC) VALUES (1000000 + :F, 1000000 + :F, 0, IIF(:T = 2, 300, 16000), 1, "
            "DECODE(MOD(:F, 8), 0, 'Minuet ', 1, 'Chorale ', 2, 'Nocturne ', 3, 'Gavotte ', 4, 'Sarabande ', "
            "5, 'Prelude ', 6, 'Etude ', 'Waltz ') || :F, 'A piece for the library'); "
            "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, START_POS, END_POS, EXTRACT_NAME, EXTRACT_DESC) "
            "VALUES (3000000 + 2 * :F, 1000000 + :F, 0, IIF(:T = 2, 100, 8000), 'Opening', "
            "'Opening in [[duration=8 plural]]'); "
            "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, START_POS, END_POS, EXTRACT_NAME) "
            "VALUES (3000001 + 2 * :F, 1000000 + :F, IIF(:T = 2, 100, 8000), IIF(:T = 2, 200, 16000), 'Close'); "
            "F = F + 1; END END")
            .arg(FileCount),
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE Q INTEGER = 0; DECLARE F INTEGER; DECLARE T INTEGER; DECLARE U INTEGER; "
            "BEGIN WHILE (Q < %1) DO BEGIN "
            "F = MOD(Q * 13, %2); T = 1 + MOD(F, 5); "
            "U = DECODE(T, 1, 20, 2, 21, 3, 22, 4, 29, 31); "
            "INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, INSTRUCTIONS, EDITABLE, "
            "PROMPT_PLAY_TYPE, PROMPT_SHOW_TYPE) VALUES (1000000 + :Q, 1, 'Question ' || :Q, 'Listen and answer', "
            "1, IIF(:U IN (21, 22), 0, :U), IIF(:U IN (21, 22), :U, 0)); "
            "IF (MOD(:Q, 5) <> 4) THEN INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, "
            "EXTRACT_NUM) VALUES (1000000 + :Q, 0, :U, IIF(MOD(:Q, 3) = 0, 1000000 + :F, 3000000 + 2 * :F + "
            "MOD(:Q, 2))); "
            "Q = Q + 1; END END")
            .arg(QuestionCount)
            .arg(FileCount),
    };
}

// The library database once per run, and the local cloud service serving a copy of it when
// asked for; error tells what failed. It is freed with the application object (see
// releaseFixtures), while Qt's connection list and the service process can still be closed.
struct TLibraryDatabases
{
    TPackagedTestDatabase copies{QStringLiteral("bench-library")};
    QSqlDatabase embedded;
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    std::unique_ptr<TCloudPeerProcess> peer;
    QSqlDatabase cloud;
    QString error;

    static TLibraryDatabases &instance()
    {
        std::unique_ptr<TLibraryDatabases> &held = heldBenchFixture<TLibraryDatabases>();
        if (!held)
            held = std::make_unique<TLibraryDatabases>();
        return *held;
    }

    bool openEmbedded()
    {
        if (embedded.isOpen())
            return true;
        embedded = copies.open(libraryStatements());
        if (!embedded.isOpen())
            error = QStringLiteral("the library database could not be made");
        return embedded.isOpen();
    }

    bool openCloud()
    {
        if (cloud.isOpen())
            return true;
        const QString folder = QFileInfo(copies.open().databaseName()).absolutePath();
        peer = TCloudPeerFixture::trustAndServe(authority, transport, folder, QStringLiteral("bench"),
                                                QDir(folder).filePath(QStringLiteral("library-service.fdb")),
                                                libraryStatements(), &error);
        if (!peer)
            return false;
        cloud = TCloudPeerFixture::openConnection(QStringLiteral("bench-library-cloud"), *peer, &error);
        return cloud.isOpen();
    }
};

void forgetLibrary()
{
    TContentQuestionData::instance()->clear();
    TContentFileData::instance()->clear();
    TComposerData::instance()->clear();
}

// The page of application 1 (whose questions the library holds, and which shows every media
// kind from the start) over the embedded library, read once, in search mode (the session's
// user has no favourites).
struct TPageFixture
{
    TAppSession session;
    std::unique_ptr<TAdminContentFilePage> page;

    static TPageFixture *instance(QString &error)
    {
        std::unique_ptr<TPageFixture> &fixture = heldBenchFixture<TPageFixture>();
        if (fixture)
            return fixture.get();
        TLibraryDatabases &databases = TLibraryDatabases::instance();
        if (!databases.openEmbedded()) {
            error = databases.error;
            return nullptr;
        }
        TProgramSettings::instance()->initApplication(1, QString());
        TProgramSettings::instance()->mDatabaseCloud = false;
        TProgramSettings::instance()->publishSharedSettings();
        forgetLibrary();
        fixture = std::make_unique<TPageFixture>();
        fixture->session.setDatabase(databases.embedded);
        fixture->page = std::make_unique<TAdminContentFilePage>(ADMIN_CONTENT_FILE, &fixture->session, nullptr);
        fixture->page->resize(1200, 800);
        fixture->page->show();
        QElapsedTimer waited;
        waited.start();
        while (!TContentQuestionData::instance()->isLoaded() && waited.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        if (!TContentQuestionData::instance()->isLoaded()) {
            error = QStringLiteral("the page did not read the library");
            fixture.reset();
        }
        return fixture.get();
    }

    TTreeWidget *tree() const { return page->findChild<TTreeWidget *>(QStringLiteral("fileTree")); }

    void setSearch(const QString &text) const
    {
        auto *search = page->findChild<TLineEdit *>(QStringLiteral("search"));
        search->setText(text);
        Q_EMIT search->textEditedDelayed();
    }
};

const QStringList searchTexts{QString(), QStringLiteral("Minuet")};

// The rows of the tree, or only those that show a number of questions.
int rowCount(const QTreeWidget &tree, bool countedOnly = false)
{
    int rows = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        rows += countedOnly && (*it)->text(TAdminContentFilePage::CountColumn).isEmpty() ? 0 : 1;
    return rows;
}

void BM_LibraryTreeRefresh(benchmark::State &state)
{
    QString error;
    TPageFixture *fixture = TPageFixture::instance(error);
    if (!fixture) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    fixture->setSearch(searchTexts.at(state.range(0)));
    for (auto _ : state)
        fixture->page->refreshFileTree(false);
    state.counters["rows"] = rowCount(*fixture->tree());
    state.counters["counted"] = rowCount(*fixture->tree(), true);
}
BENCHMARK(BM_LibraryTreeRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same refresh after each change of the library: the search runs again every time.
void BM_LibraryTreeRefreshAfterChange(benchmark::State &state)
{
    QString error;
    TPageFixture *fixture = TPageFixture::instance(error);
    if (!fixture) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    fixture->setSearch(searchTexts.at(state.range(0)));
    for (auto _ : state) {
        TContentFileData::instance()->noteChange();
        fixture->page->refreshFileTree(false);
    }
    state.counters["rows"] = rowCount(*fixture->tree());
}
BENCHMARK(BM_LibraryTreeRefreshAfterChange)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// One row of the page's tree as it was filled: its type, texts, icons and children.
struct TRowCopy
{
    int type = 0;
    int value = 0;
    QStringList texts;
    QIcon icon;
    QIcon lock;
    QString lockTip;
    bool expanded = false;
    QList<TRowCopy> children;
};

TRowCopy copyRow(const QTreeWidgetItem &item)
{
    TRowCopy copy;
    copy.type = item.type();
    copy.value = item.data(0, Qt::UserRole).toInt();
    for (int column = 0; column < 5; ++column)
        copy.texts << item.text(column);
    copy.icon = item.icon(0);
    copy.lock = item.icon(3);
    copy.lockTip = item.toolTip(3);
    copy.expanded = item.isExpanded();
    for (int i = 0; i < item.childCount(); ++i)
        copy.children.append(copyRow(*item.child(i)));
    return copy;
}

QTreeWidgetItem *makeRow(const TRowCopy &copy, QList<QTreeWidgetItem *> &expanded)
{
    auto *item = new QTreeWidgetItem(copy.texts, copy.type);
    item->setData(0, Qt::UserRole, copy.value);
    if (!copy.icon.isNull())
        item->setIcon(0, copy.icon);
    if (!copy.lock.isNull()) {
        item->setIcon(3, copy.lock);
        item->setToolTip(3, copy.lockTip);
    }
    if (copy.expanded)
        expanded.append(item);
    for (const TRowCopy &child : copy.children)
        item->addChild(makeRow(child, expanded));
    return item;
}

// The peer: the rows the page's refresh made, copied once, filled into a bare QTreeWidget
// of five columns, as fast as Qt fills a tree.
void BM_LibraryTreeBareFill(benchmark::State &state)
{
    QString error;
    TPageFixture *fixture = TPageFixture::instance(error);
    if (!fixture) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    fixture->setSearch(searchTexts.at(state.range(0)));
    fixture->page->refreshFileTree(false);
    QList<TRowCopy> rows;
    TTreeWidget *source = fixture->tree();
    for (int i = 0; i < source->topLevelItemCount(); ++i)
        rows.append(copyRow(*source->topLevelItem(i)));

    QTreeWidget tree;
    tree.setColumnCount(5);
    tree.setUniformRowHeights(true);
    tree.resize(1200, 800);
    tree.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        tree.clear();
        QList<QTreeWidgetItem *> topLevel;
        QList<QTreeWidgetItem *> expanded;
        topLevel.reserve(rows.size());
        for (const TRowCopy &row : std::as_const(rows))
            topLevel.append(makeRow(row, expanded));
        tree.addTopLevelItems(topLevel);
        for (QTreeWidgetItem *item : std::as_const(expanded))
            item->setExpanded(true);
        tree.setCurrentItem(tree.topLevelItem(0));
    }
    state.counters["rows"] = rowCount(tree);
}
BENCHMARK(BM_LibraryTreeBareFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The first read of the library: composers, files with their extracts and the questions;
// argument 0 embedded, 1 through the local cloud service.
void BM_LoadContentLibraryFirst(benchmark::State &state)
{
    TLibraryDatabases &databases = TLibraryDatabases::instance();
    const bool cloud = state.range(0) == 1;
    if (!(cloud ? databases.openCloud() : databases.openEmbedded())) {
        state.SkipWithError(qPrintable(databases.error));
        return;
    }
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseCloud = cloud;
    settings->mLoadSuppliedDataFromCloud = true;
    settings->publishSharedSettings();
    const QSqlDatabase database = cloud ? databases.cloud : databases.embedded;
    int questions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        forgetLibrary();
        state.ResumeTiming();
        TTaskResult result;
        if (!loadContentLibrary(result, database, 0, nullptr)) {
            state.SkipWithError(qPrintable(result.fullMessage()));
            break;
        }
        questions = int(TContentQuestionData::instance()->questions().size());
    }
    state.counters["questions"] = questions;
    state.counters["files"] = int(TContentFileData::instance()->files().size());
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
    forgetLibrary();
}
BENCHMARK(BM_LoadContentLibraryFirst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The page, its session and the library's databases go before the application object does:
// the page first (it reads through the session's connection), then the connections and the
// service, and the library read into the program's data with them.
void releaseFixtures()
{
    heldBenchFixture<TPageFixture>().reset();
    forgetLibrary();
    heldBenchFixture<TLibraryDatabases>().reset();
}

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, QStringLiteral("*.debug=false\nkd.*.warning=false"), [] {
        qAddPostRoutine(releaseFixtures);
        TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            qWarning().noquote() << "asked:" << asked.kind << asked.title << asked.text;
            return 0;
        });
    });
}
