#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QObject;
class QSqlDatabase;
class TClass;
class TCourseEntryDrill;
class TDrill;
class TLevel;
class TSyllabus;
class TTaskResult;
class TTopic;
class TTopicLevel;

// What a drill reads of the topic, its levels, the class, the syllabus and the course
// entry. Those records live in areas built on the drill framework, so the drill reaches
// them through this interface, which the topic area installs when the program starts.
class TDrillTopicAccess
{
public:
    struct TopicFacts
    {
        int topicNum = 0;
        QString formattedName;
        QString name;
        QString code;
        bool metronomeNeeded = false;
        bool expandDrillForm = false;
        bool expandResultForm = false;
        bool usesComplexScoring = false;
        bool customTopic = false;
        bool libraryMidiMixer = false;
    };

    // The library-question fields of a topic level.
    struct LevelQuestions
    {
        int levelNum = -1;
        QList<int> questions;
        QList<int> sequence;
        int contentPercentage = 0;
        bool randomOrder = true;
    };

    struct ClassFacts
    {
        int classNum = 0;
        int syllabusNum = 47;
        bool useProfessor = false;
        bool useGeneral = false;
        bool ignoreProfessor = false;
        int percUp = 80;
        int percDown = 30;
        int minAttempted = 15;
        // The class's row for the drill's topic, when it has one.
        bool hasTopicRow = false;
        int topicPercUp = 80;
        int topicPercDown = 30;
        int topicMinAttempted = 15;
        int topicNumRetries = 1;
    };

    virtual ~TDrillTopicAccess() = default;

    // Null until the topic area installs it.
    static TDrillTopicAccess *instance();
    static void install(TDrillTopicAccess *access);

    virtual TopicFacts topicFacts(const TTopic &topic) const = 0;
    virtual ClassFacts classFacts(const TClass &cls, int topicNum) const = 0;
    virtual LevelQuestions levelQuestions(const TTopicLevel &level) const = 0;
    // An empty sequence clears the level's fixed order; otherwise the level asks the
    // sequence in order and only library questions.
    virtual void setLevelSequence(TTopicLevel &level, const QList<int> &sequence) const = 0;
    // The problem the level's settings have, empty when none.
    virtual QString levelProblem(const TTopicLevel &level) const = 0;
    virtual QString levelName(const TTopicLevel &level) const = 0;
    // The level record's description as stored, duration tags and all.
    virtual QString levelRecordDescription(const TLevel &level) const = 0;
    // Writes the level, and the drill's options with a user's own fixed level.
    virtual bool saveLevel(TTaskResult &result, const QSqlDatabase &database, TDrill &drill,
                           TTopicLevel &level) const = 0;

    // Builds the drill's topic levels from its level records, all read in one batch.
    virtual bool readTopicLevels(TTaskResult &result, const QSqlDatabase &database, TDrill &drill,
                                 QList<TTopicLevel *> &out) const = 0;
    // A level of the library topic that asks the given questions in order; owned by parent.
    virtual TTopicLevel *createQuestionListLevel(TDrill &drill, const QList<int> &questionNums,
                                                 QObject *parent) const = 0;
    virtual TTopicLevel *customLevel(TDrill &drill) const = 0;
    virtual void deleteLevel(TTopicLevel *level) const = 0;
    virtual int loadSyllabusLevels(TDrill &drill, const TSyllabus &syllabus) const = 0;
    virtual void setSyllabus(TDrill &drill, const TSyllabus &syllabus) const = 0;

    // The marks a course entry gives for an answer: for a simple answer (expected 0) the
    // entry's marks per question, else its marks for the parts right and wrong. The course
    // records lie above the topics, so they install it themselves.
    using EntryMarks = int (*)(const TCourseEntryDrill &entry, int expected, int correct, int incorrect);
    static EntryMarks entryMarks();
    static void setEntryMarks(EntryMarks marks);
};
