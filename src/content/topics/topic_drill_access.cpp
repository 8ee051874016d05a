// The drill framework sits below the topics, levels, classes and syllabi; the topic area
// hands them to it through this access, installed when the program starts.

#include "content/topics/class.h"
#include "content/topics/generic_level.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "content/drill_user_access.h"
#include "core/drill_settings.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "database/topic_levels/topic_level_batch.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_topic_access.h"

#include <QtCore/QCoreApplication>

namespace {

// The range comes from the drill's user through TDrillUserAccess. The levels built below all take
// it from here, so they agree on the range for one drill.
TPitchRange userRange(const TDrill &drill)
{
    return TDrillUserAccess::factsOf(drill.user.get()).vocalRange;
}

// Translates between the drill framework and the topic records. The facts methods copy values into
// plain structs, so the framework need not know the record classes; the others create, read, save
// and delete levels on its behalf. The class has no fields of its own: what a call changes is in
// the drill, the level or the list passed to it, which lets one instance serve all drills.
class TTopicDrillAccess final : public TDrillTopicAccess
{
public:
    TopicFacts topicFacts(const TTopic &topic) const override
    {
        TopicFacts facts;
        facts.topicNum = topic.topicNum;
        facts.formattedName = topic.nameFormatted.text();
        facts.name = topic.name.text();
        facts.code = topic.code;
        facts.metronomeNeeded = topic.metronomeNeeded;
        facts.expandDrillForm = topic.expandDrillForm;
        facts.expandResultForm = topic.expandResultForm;
        facts.usesComplexScoring = topic.usesComplexScoring;
        facts.customTopic = topic.customTopic;
        facts.libraryMidiMixer = topic.libraryMidiMixer;
        return facts;
    }

    // The class's general values are copied in any case. The row for the topic comes in addition,
    // with hasTopicRow telling the caller whether the topic values may be used.
    ClassFacts classFacts(const TClass &cls, int topicNum) const override
    {
        ClassFacts facts;
        facts.classNum = cls.classNum;
        facts.syllabusNum = cls.syllabusNum;
        facts.useProfessor = cls.useProfessor;
        facts.useGeneral = cls.useGeneral;
        facts.ignoreProfessor = cls.ignoreProfessor;
        facts.percUp = cls.percUp;
        facts.percDown = cls.percDown;
        facts.minAttempted = cls.minAttempted;
        // A row counts only when it carries this class's own number. Otherwise the topic fields
        // keep the defaults of ClassFacts.
        if (const TClassTopicPtr row = cls.classTopic(topicNum); row && row->classNum == cls.classNum) {
            facts.hasTopicRow = true;
            facts.topicPercUp = row->percUp;
            facts.topicPercDown = row->percDown;
            facts.topicMinAttempted = row->minAttempted;
            facts.topicNumRetries = row->numRetries;
        }
        return facts;
    }

    LevelQuestions levelQuestions(const TTopicLevel &level) const override
    {
        return {level.levelNum, level.contentQuestions, level.questionSequence, level.useContentPercentage,
                level.randomQuestions};
    }

    // A given sequence must be played as it stands, so random choice is switched off and the
    // content share is set to 100 percent. An empty sequence clears the old one and leaves both
    // settings alone.
    void setLevelSequence(TTopicLevel &level, const QList<int> &sequence) const override
    {
        level.questionSequence = sequence;
        if (!sequence.isEmpty()) {
            level.randomQuestions = false;
            level.useContentPercentage = 100;
        }
    }

    QString levelProblem(const TTopicLevel &level) const override { return level.levelError(); }
    QString levelName(const TTopicLevel &level) const override { return level.levelName; }
    QString levelRecordDescription(const TLevel &level) const override { return level.description.text(); }

    bool saveLevel(TTaskResult &result, const QSqlDatabase &database, TDrill &drill,
                   TTopicLevel &level) const override
    {
        const QString levelTable = drill.topic ? drill.topic->databaseName : QString();
        if (!level.writeDB(result, database, levelTable))
            return false;
        // The options are written only for a drill with a fixed level whose first level record has
        // a user number other than 0. In the other cases saving ends with the level itself.
        if (!drill.fixedLevel || drill.levels.isEmpty() || drill.levels.constFirst()->userNum == 0)
            return true;
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        if (!drill.options.writeOptions(result, query))
            return false;
        return transaction.commit(result);
    }

    // Works in two passes: the first creates a level object per record and queues its number in
    // the batch, the second lets each object read its data from the batch. New levels are appended
    // to out without clearing it, and the second pass goes over the whole list, so out should
    // arrive empty. After a failure the levels created so far are still in out, and the caller has
    // to dispose of them.
    bool readTopicLevels(TTaskResult &result, const QSqlDatabase &database, TDrill &drill,
                         QList<TTopicLevel *> &out) const override
    {
        const int topicNum = drill.topic ? drill.topic->topicNum : 0;
        const QString levelTable = drill.topic ? drill.topic->databaseName : QString();
        TTopicLevelBatch batch(database);
        for (const QSharedPointer<TLevel> &record : std::as_const(drill.levels)) {
            TTopicLevel *level = drill.topicManager ? drill.topicManager->createLevel(topicNum) : nullptr;
            if (!level) {
                const QString name = drill.topic ? drill.topic->name.text() : QString::number(topicNum);
                // The error type follows the number of the level record: built-in levels report
                // invalid content, others invalid user content.
                result.setError(QStringLiteral("readTopicLevel: Unregistered topic %1").arg(name),
                                isBuiltInNum(record->levelNum) ? TErrorTypeNS::etInvalidContent
                                                               : TErrorTypeNS::etInvalidUserContent);
                return false;
            }
            out.append(level);
            level->setLevel(record);
            batch.addLevel(record->levelNum, topicNum, levelTable);
        }
        // A drill without levels is a success and needs no query.
        if (out.isEmpty())
            return true;
        // The batch has to run before the first readDB, since the levels take their data from it.
        if (!batch.run(result, TDrillSettings::current().readSuppliedLocally))
            return false;
        const TPitchRange range = userRange(drill);
        for (TTopicLevel *level : std::as_const(out)) {
            if (!level->readDB(result, batch, levelTable, range, false))
                return false;
        }
        return true;
    }

    // The questions are played exactly in the order given: random choice is off and the content
    // share is 100 percent. Unlike setLevelSequence, this holds for an empty list as well.
    TTopicLevel *createQuestionListLevel(TDrill &drill, const QList<int> &questionNums,
                                         QObject *parent) const override
    {
        auto *level = new TGenericLevel(parent);
        level->setVocalRange(userRange(drill));
        level->questionSequence = questionNums;
        level->randomQuestions = false;
        level->useContentPercentage = 100;
        return level;
    }

    // The result is null when the drill has no topic manager or no topic, or when the manager
    // returns no custom level, so callers must test it.
    TTopicLevel *customLevel(TDrill &drill) const override
    {
        if (!drill.topicManager || !drill.topic)
            return nullptr;
        TTopicLevel *level = drill.topicManager->customLevel(drill.topic->topicNum);
        if (level)
            level->setVocalRange(userRange(drill));
        return level;
    }

    void deleteLevel(TTopicLevel *level) const override { delete level; }

    // Fills drill.levels from the syllabus and returns the index of the user's current level among
    // them. Without a class the start is 0, and without a user or an installed user access the
    // progress is 0; levelsFrom answers a number it does not find with place 1 and index 0.
    int loadSyllabusLevels(TDrill &drill, const TSyllabus &syllabus) const override
    {
        const int topicNum = drill.topic ? drill.topic->topicNum : 0;
        const int start = drill.schoolClass ? drill.schoolClass->minimumLevel(topicNum, syllabus.syllabusNum) : 0;
        const TDrillUserAccess *users = TDrillUserAccess::instance();
        const int userLevel =
            (drill.user && users) ? users->progressLevel(*drill.user, syllabus.syllabusNum, topicNum) : 0;
        const QSharedPointer<TSyllabusTopic> topicLevels = syllabus.findTopic(topicNum);
        // The old levels are cleared before the topic is tested, so a syllabus without this topic
        // leaves the drill with no levels rather than with those of an earlier one.
        drill.levels.clear();
        if (!topicLevels)
            return 0;
        return topicLevels->levelsFrom(drill.levels, start, userLevel);
    }

    void setSyllabus(TDrill &drill, const TSyllabus &syllabus) const override
    {
        drill.title = syllabus.name.text();
        drill.syllabusNum = syllabus.syllabusNum;
        drill.options = syllabus.drillOptions;
    }

};

void installTopicDrillAccess()
{
    // The instance is static because the framework is handed its address and uses it after this
    // function has returned.
    static TTopicDrillAccess access;
    TDrillTopicAccess::install(&access);
}

} // namespace

// Qt runs the function when the QCoreApplication object is constructed, so the access is not there
// for code that runs earlier, such as static initialisers.
Q_COREAPP_STARTUP_FUNCTION(installTopicDrillAccess)
