#pragma once

#include "content/topics/registered_topic.h"
#include "content/topics/topic_level.h"
#include "database/sql/sql_query.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor.h"

#include <QtCore/QStringList>
#include <functional>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

// A topic of its own for the level edit window: its level keeps one column of its own
// level table, its drill fails its trial questions when the test says so, and its editor
// shows that column in a spin box on one or more pages.

constexpr int LevelEditTestTopicNum = 196;

class TLevelEditTestLevel : public TTopicLevel
{
public:
    QString check() const override { return drillType > 0 ? QString() : QStringLiteral("Choose a drill type."); }
    void bindValues(TSqlQuery &query) const override { query.bindValue(QStringLiteral("DRILL_TYPE"), drillType); }
    void initDefaults() override { drillType = 4; }
    void readValues(TSqlQuery &query) override { drillType = query.valueInt(QStringLiteral("DRILL_TYPE")); }
    void restartQuestions() override
    {
        ++restarts;
        drawnSinceRestart = 0;
    }

    int drillType = 1;
    // How often the level was told to start its questions afresh, and the questions drawn
    // from it since.
    int restarts = 0;
    int drawnSinceRestart = 0;
};

class TLevelEditTestDrill : public TDrill
{
public:
    using TDrill::TDrill;

    QString generateQuestion() override
    {
        if (auto *level = static_cast<TLevelEditTestLevel *>(currentLevel()))
            ++level->drawnSinceRestart;
        return generatorError;
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }

    // Every trial question fails with this text; empty succeeds.
    QString generatorError;
};

class TLevelEditTestEditor : public TLevelEditor
{
public:
    explicit TLevelEditTestEditor(QWidget *parent, int pages)
        : TLevelEditor(parent)
    {
        auto *general = new QWidget;
        auto *layout = new QVBoxLayout(general);
        drillType = new QSpinBox(general);
        drillType->setObjectName(QStringLiteral("drillType"));
        drillType->setRange(0, 99);
        layout->addWidget(drillType);
        addTab(general, QString());
        for (int page = 1; page < pages; ++page)
            addTab(new QWidget, QStringLiteral("Page %1").arg(page + 1));
        retranslateUi();
    }

    void retranslateUi() override { setTabText(0, QStringLiteral("Custom Level")); }
    void showLevel() override
    {
        ++shown;
        if (auto *current = static_cast<TLevelEditTestLevel *>(level()))
            drillType->setValue(current->drillType);
    }
    void saveLevel() override
    {
        ++saved;
        if (auto *current = static_cast<TLevelEditTestLevel *>(level()))
            current->drillType = drillType->value();
    }

    QSpinBox *drillType;
    int shown = 0;
    int saved = 0;
};

class TLevelEditTestTopic : public TRegisteredTopic
{
public:
    TLevelEditTestTopic()
        : TRegisteredTopic(LevelEditTestTopicNum, "Z_LEVELEDITTEST")
    {
        databaseName = QStringLiteral("Z_LEVEL_EDIT_LEVEL");
        name.setText(QStringLiteral("Edit Test"));
    }

    TDrill *createDrill(QObject *parent) override { return new TLevelEditTestDrill(this, parent); }
    TDrillForm *createDrillForm(TDrill *, QWidget *) override { return nullptr; }
    TTopicLevel *createLevel() override { return makeLevel ? makeLevel() : new TLevelEditTestLevel; }
    TLevelEditor *createLevelEditor(QWidget *parent) override
    {
        return makeEditor ? makeEditor(parent) : new TLevelEditTestEditor(parent, editorPages);
    }

    int editorPages = 1;
    // A level page's test puts its own level block and editor page over the topic.
    std::function<TTopicLevel *()> makeLevel;
    std::function<TLevelEditor *(QWidget *)> makeEditor;
};

// The topic's level table in a copy of the packaged database: levels 5, 6 and 7. A drill
// type of 50 or more breaks a check of the table, so that writing it fails.
inline QStringList levelEditTestStatements()
{
    return {QStringLiteral("CREATE TABLE Z_LEVEL_EDIT_LEVEL (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                           "DRILL_TYPE INTEGER DEFAULT 1 NOT NULL CHECK (DRILL_TYPE < 50))"),
            QStringLiteral("INSERT INTO Z_LEVEL_EDIT_LEVEL VALUES (5, 3)"),
            QStringLiteral("INSERT INTO Z_LEVEL_EDIT_LEVEL VALUES (6, 2)"),
            QStringLiteral("INSERT INTO Z_LEVEL_EDIT_LEVEL VALUES (7, 1)")};
}
