#pragma once

#include "../../forms/level_edit/level_edit_test_topic.h"

#include "application/session/app_session.h"
#include "content/topics/level.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/level_edit/level_edit_form.h"
#include "packaged_test_database.h"

#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QDebug>

#include <memory>

// The database of the fixture that opened last: the test topic's levels read their page's
// block from it.
inline QSqlDatabase &levelPageDatabase()
{
    static QSqlDatabase database;
    return database;
}

// The batch of the test topic fetches no child table, so a level reads its page's block
// through a batch of a topic that keeps the block (topicNum).
inline bool readWithTopicTables(TTaskResult &result, int levelNum, int topicNum,
                                const std::function<bool(TTaskResult &, TTopicLevelBatch &)> &read)
{
    TTopicLevelBatch batch(levelPageDatabase());
    batch.addLevel(levelNum, topicNum, QString());
    return batch.run(result, false) && read(result, batch);
}

// The level edit window over the level-edit test topic, whose levels 5, 6 and 7 live in a
// throwaway copy of the packaged database: a page's test gives the topic a level class with
// the page's block and an editor that hosts the page, and reads and stores levels through
// the window as a teacher does.
class TLevelPageFixture
{
public:
    explicit TLevelPageFixture(const QString &prefix)
        : mDatabases(prefix)
    {
    }

    ~TLevelPageFixture() { close(); }

    // A fresh database with the topic's table and the given rows of the page's tables.
    bool openDatabase(const QStringList &statements)
    {
        close();
        database = mDatabases.open(levelEditTestStatements() + statements);
        if (!database.isOpen())
            return false;
        levelPageDatabase() = database;
        session = std::make_unique<TAppSession>();
        mManager = session->topicManager();
        session->setDatabase(database);
        return true;
    }

    // The window with the level current; null when the levels cannot be read.
    TLevelEditForm *openForm(int levelNum, bool editable = true)
    {
        form.reset();
        drill.reset(static_cast<TLevelEditTestDrill *>(mManager->createTopicDrill(LevelEditTestTopicNum, nullptr)));
        if (!drill)
            return nullptr;
        drill->database = database;
        drill->levels = {levelRecord(5), levelRecord(6), levelRecord(7)};
        TTaskResult result;
        if (!drill->readTopicLevel(result, database)) {
            qWarning() << result.fullMessage();
            return nullptr;
        }
        drill->selectLevel(levelNum);
        form = std::make_unique<TLevelEditForm>(session.get(), drill.get(), editable, nullptr);
        return form.get();
    }

    void close()
    {
        levelPageDatabase() = QSqlDatabase();
        form.reset();
        drill.reset();
        session.reset();
        mManager.reset();
    }

    QStringList rows(const QString &sql) const { return TPackagedTestDatabase::rows(database, sql); }

    QSqlDatabase database;
    std::unique_ptr<TAppSession> session;
    std::unique_ptr<TLevelEditTestDrill> drill;
    std::unique_ptr<TLevelEditForm> form;

private:
    static QSharedPointer<TLevel> levelRecord(int levelNum)
    {
        auto level = QSharedPointer<TLevel>::create();
        level->levelNum = levelNum;
        level->topicNum = LevelEditTestTopicNum;
        level->name.setText(QStringLiteral("Level %1").arg(levelNum));
        return level;
    }

    TPackagedTestDatabase mDatabases;
    QSharedPointer<TTopicManager> mManager;
};

// The test topic's level with one page's block, stored in the child tables of the topic
// that keeps that block (TopicNum).
template<class Block, int TopicNum>
class TBlockLevel : public TLevelEditTestLevel
{
public:
    bool readChildren(TTaskResult &result, TTopicLevelBatch &) override
    {
        return readWithTopicTables(result, levelNum, TopicNum,
                                   [this](TTaskResult &r, TTopicLevelBatch &b) { return block.readChildren(r, b, levelNum); });
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        return block.writeChildren(result, database, levelNum);
    }

    Block block;
};

// An editor of one tab holding the page; Page shows and scrapes the level's block.
template<class Page, class Level>
class TLevelPageEditor : public TLevelEditor
{
public:
    using Show = std::function<void(Page *, const Level &, int topicNum)>;
    using Scrape = std::function<void(Page *, Level &)>;

    TLevelPageEditor(QWidget *parent, Show show, Scrape scrape)
        : TLevelEditor(parent)
        , page(new Page)
        , mShow(std::move(show))
        , mScrape(std::move(scrape))
    {
        addTab(page, QString());
        retranslateUi();
    }

    void retranslateUi() override { setTabText(0, QStringLiteral("Page")); }
    void showLevel() override
    {
        if (auto *current = static_cast<Level *>(level()))
            mShow(page, *current, LevelEditTestTopicNum);
    }
    void saveLevel() override
    {
        if (auto *current = static_cast<Level *>(level()))
            mScrape(page, *current);
    }

    Page *page;

private:
    Show mShow;
    Scrape mScrape;
};

// Puts the page and its level over the topic until removePage; configure (may be empty)
// tunes each new page before it shows a level.
template<class Page, class Level>
void usePage(TLevelEditTestTopic &topic, typename TLevelPageEditor<Page, Level>::Show show,
             typename TLevelPageEditor<Page, Level>::Scrape scrape, std::function<void(Page *)> configure = {})
{
    topic.makeLevel = [] { return new Level; };
    topic.makeEditor = [show, scrape, configure](QWidget *parent) {
        auto *editor = new TLevelPageEditor<Page, Level>(parent, show, scrape);
        if (configure)
            configure(editor->page);
        return editor;
    };
}

inline void removePage(TLevelEditTestTopic &topic)
{
    topic.makeLevel = nullptr;
    topic.makeEditor = nullptr;
}
