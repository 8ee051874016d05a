#include "cloud_peer_demo_content.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

// Named, so that its names stay apart from those of the other sources of a batch.
namespace DemoContent {

// The program the content is for, the complete syllabus, of which the school's syllabus is
// a copy (a supplied syllabus takes no level of the school's), and the topic's group
// "Chords & Harmony".
constexpr int AppNum = 2;
constexpr int CompleteSyllabusNum = 47;
constexpr int GroupNum = 3;
constexpr int DefaultClassNum = 1;

// The supplied content files the questions are over (resources: library media).
constexpr int MelodyExtractNum = 100501;
constexpr int ArpeggioExtractNum = 100502;

// Question types, assessment and the usages of a question's links, as the question editor
// stores them.
constexpr int MultipleChoiceType = 0;
constexpr int EnterTextType = 1;
constexpr int UpdateNotationType = 3;
constexpr int AssessAuto = 0;
constexpr int AssessTeacher = 1;
constexpr int DrillAudioUsage = 20;
constexpr int NotationShowUsage = 22;
constexpr int NotationUpdateUsage = 24;
constexpr int NotationBlankUsage = 25;

// Course type and entry type of a topic's lessons course.
constexpr int LessonsCourseType = 2;
constexpr int LessonEntryType = 1;
// The supplied lessons it holds: key signatures, then triads.
const QList<int> LessonNums{9, 10};

// The options of the text question's entry: one line, compared with the listed answers
// (Base64 of "F major\nF"), case insensitive.
const QString TextEntryOptions = QStringLiteral("V2 V;TextSingleLine;TextSingleAssessList RiBtYWpvcgpG;");
// The options of the notation question's score: the student writes the last bar of the
// melody's one part.
const QString NotationEntryOptions = QStringLiteral("V2 E;Part 0,E;PaVo 0,0,3,3;");

struct TDemoLink
{
    int usage;
    int extractNum;
    QString options;
};

struct TDemoChoice
{
    const char *text;
    bool correct;
};

struct TDemoQuestion
{
    const char *name;
    const char *instructions;
    int type;
    int assessType;
    int promptPlayType;
    int promptShowType;
    QList<TDemoLink> links;
    QList<TDemoChoice> choices;
};

const QList<TDemoQuestion> &demoQuestions()
{
    static const QList<TDemoQuestion> questions{
        {"Chord of the arpeggio", "Listen to the arpeggio, then choose the chord whose notes it plays.",
         MultipleChoiceType, AssessAuto, DrillAudioUsage, 0, {{DrillAudioUsage, ArpeggioExtractNum, QString()}},
         {{"D major", true}, {"D minor", false}, {"B minor", false}}},
        {"Key of the melody", "Type the major key of this melody, for example \"G major\".", EnterTextType,
         AssessAuto, 0, NotationShowUsage,
         {{NotationShowUsage, MelodyExtractNum, QString()}, {NotationBlankUsage, 0, TextEntryOptions}},
         {}},
        {"Ending of the melody", "Write a last bar that brings the melody home to its tonic; your teacher grades it.",
         UpdateNotationType, AssessTeacher, 0, 0, {{NotationUpdateUsage, MelodyExtractNum, NotationEntryOptions}}, {}},
    };
    return questions;
}

using TColumns = QList<QPair<const char *, QVariant>>;

// One parameterised insert of constant column names.
bool insertRow(TSqlQuery &query, TTaskResult &result, const char *table, const TColumns &columns)
{
    if (!result.isOk())
        return false;
    QStringList names;
    QStringList parameters;
    for (const auto &[name, value] : columns) {
        names.append(QLatin1String(name));
        parameters.append(QLatin1Char(':') + QLatin1String(name));
    }
    if (!query.prepare(result, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(table), names.join(QStringLiteral(", ")),
                                        parameters.join(QStringLiteral(", ")))))
        return false;
    for (const auto &[name, value] : columns)
        query.bindValue(QLatin1Char(':') + QLatin1String(name), value);
    return query.exec(result);
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

int nextKey(TSqlQuery &query, TTaskResult &result, const QString &table)
{
    return result.isOk() ? query.nextTableKey(result, table) : -1;
}

// The first whole number a select gives; fallback without a row.
int firstInt(TSqlQuery &query, TTaskResult &result, const QString &sql, int fallback)
{
    if (!result.isOk() || !query.exec(result, sql))
        return fallback;
    return query.next() && !query.isNull(0) ? query.valueIntAt(0) : fallback;
}

// The school's syllabus: a copy of the complete one, as the syllabus page makes it, renamed.
int addSyllabus(TSqlQuery &query, TTaskResult &result)
{
    const int syllabusNum = nextKey(query, result, QStringLiteral("G_SYLLABUS"));
    if (result.isOk())
        query.exec(result, QStringLiteral("EXECUTE PROCEDURE PROC_SYLLABUS_COPY(%1, %2)")
                               .arg(CompleteSyllabusNum)
                               .arg(syllabusNum));
    if (result.isOk()
        && query.prepare(result, QStringLiteral("UPDATE G_SYLLABUS SET SYLLABUS_NAME = :NAME, SYLLABUS_DESC = :DESC, "
                                                "TRANSLATE = 0 WHERE SYLLABUS_NUM = :SYLLABUS_NUM"))) {
        query.bindString(QStringLiteral(":NAME"), TCloudPeerDemoContent::syllabusName());
        query.bindString(QStringLiteral(":DESC"),
                         QStringLiteral("The complete syllabus with the school's own topic \"%1\".")
                             .arg(TCloudPeerDemoContent::topicName()));
        query.bindInt(QStringLiteral(":SYLLABUS_NUM"), syllabusNum);
        query.exec(result);
    }
    return syllabusNum;
}

// The class on the school's syllabus, with the students in it beside their Default Class.
// Its students may use the complete syllabus as well, which their Default Class starts them
// in: a student's practice page offers only the syllabi of the student's classes.
void addClass(TSqlQuery &query, TTaskResult &result, int syllabusNum)
{
    const int classNum = nextKey(query, result, QStringLiteral("G_CLASS"));
    insertRow(query, result, "G_CLASS",
              {{"CLASS_NUM", classNum}, {"CLASS_NAME", TCloudPeerDemoContent::className()}, {"SYLLABUS_NUM", syllabusNum}});
    for (const int usable : {syllabusNum, CompleteSyllabusNum})
        insertRow(query, result, "G_CLASS_SYLLABUS", {{"CLASS_NUM", classNum}, {"SYLLABUS_NUM", usable}});
    if (result.isOk()
        && query.prepare(result, QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) SELECT USER_NUM, "
                                                ":CLASS_NUM FROM G_USER WHERE USER_ACCESS = 0 AND CLASS_NUM = "
                                                ":DEFAULT_CLASS"))) {
        query.bindInt(QStringLiteral(":CLASS_NUM"), classNum);
        query.bindInt(QStringLiteral(":DEFAULT_CLASS"), DefaultClassNum);
        query.exec(result);
    }
}

// The topic at the end of its group, as the library page makes it.
int addTopic(TSqlQuery &query, TTaskResult &result)
{
    const int topicNum = nextKey(query, result, QStringLiteral("G_TOPICS"));
    const QString name = TCloudPeerDemoContent::topicName();
    insertRow(query, result, "G_TOPICS",
              {{"TOPIC_NUM", topicNum}, {"TOPIC_NAME", name}, {"TOPIC_NAME_FORMATTED", name}, {"REPLAYS", 0},
               {"CUSTOM_TOPIC", 1}, {"DEFAULT_RANGE_TYPE", QStringLiteral("U")}, {"UUID", newUuid()}});
    const int lastIndex = firstInt(query, result,
                                   QStringLiteral("SELECT MAX(TOPIC_INDEX) FROM G_TOPIC_GROUPS WHERE APP_NUM = %1 AND "
                                                  "GROUP_NUM = %2")
                                       .arg(AppNum)
                                       .arg(GroupNum),
                                   0);
    insertRow(query, result, "G_TOPIC_GROUPS",
              {{"APP_NUM", AppNum}, {"GROUP_NUM", GroupNum}, {"TOPIC_NUM", topicNum}, {"TOPIC_INDEX", lastIndex + 10}});
    insertRow(query, result, "G_TOPIC_LINK", {{"TOPIC_NUM", topicNum}, {"LINK_TABLE_NAME", QStringLiteral("L_CONTROLLER")}});
    return topicNum;
}

int addQuestion(TSqlQuery &query, TTaskResult &result, const TDemoQuestion &question)
{
    const int questionNum = nextKey(query, result, QStringLiteral("C_CONTENT_QUESTION"));
    insertRow(query, result, "C_CONTENT_QUESTION",
              {{"QUESTION_NUM", questionNum},
               {"APP_NUM", AppNum},
               {"QUESTION_NAME", QString::fromUtf8(question.name)},
               // The title of the question's window, as the supplied topics' windows are titled.
               {"DRILL_TITLE", TCloudPeerDemoContent::topicName()},
               {"INSTRUCTIONS", QString::fromUtf8(question.instructions)},
               {"QUESTION_TYPE", question.type},
               {"ASSESS_TYPE", question.assessType},
               {"PROMPT_PLAY_TYPE", question.promptPlayType},
               {"PROMPT_SHOW_TYPE", question.promptShowType},
               {"EDITABLE", 1},
               {"UUID", newUuid()}});
    for (const TDemoLink &link : question.links) {
        insertRow(query, result, "C_QUESTION_EXTRACT",
                  {{"QUESTION_NUM", questionNum},
                   {"CHOICE_NUM", 0},
                   {"EXTRACT_USAGE", link.usage},
                   {"EXTRACT_NUM", link.extractNum > 0 ? QVariant(link.extractNum) : QVariant()},
                   {"OPTIONS", link.options.isEmpty() ? QVariant() : QVariant(link.options)}});
    }
    int choiceNum = 0;
    for (const TDemoChoice &choice : question.choices) {
        ++choiceNum;
        insertRow(query, result, "C_QUESTION_CHOICE",
                  {{"QUESTION_NUM", questionNum},
                   {"CHOICE_NUM", choiceNum},
                   {"CHOICE_SEQ_NUM", choiceNum},
                   {"CHOICE_TEXT", QString::fromUtf8(choice.text)},
                   {"IS_CORRECT_ANSWER", choice.correct ? 1 : 0}});
    }
    return questionNum;
}

// The level of the topic in the school's syllabus, with the questions, as the syllabus
// page stores a library level.
void addLevel(TSqlQuery &query, TTaskResult &result, int syllabusNum, int topicNum, const QList<int> &questionNums)
{
    const int levelNum = nextKey(query, result, QStringLiteral("G_LEVEL"));
    insertRow(query, result, "G_LEVEL",
              {{"LEVEL_DEF_NUM", levelNum},
               {"SYLLABUS_NUM", syllabusNum},
               {"TOPIC_NUM", topicNum},
               {"LEVEL_SEQ_NUM", 1},
               {"LEVEL_NAME", TCloudPeerDemoContent::levelName()},
               {"LEVEL_DESC", QStringLiteral("A chord by ear, a key by eye and the ending of a melody.")},
               {"USE_CONTENT_PERCENTAGE", 100},
               {"UUID", newUuid()}});
    insertRow(query, result, "L_CONTROLLER", {{"LEVEL_DEF_NUM", levelNum}});
    int seqNum = 0;
    for (const int questionNum : questionNums) {
        ++seqNum;
        insertRow(query, result, "L_CONTENT_QUESTION",
                  {{"LEVEL_DEF_NUM", levelNum}, {"QUESTION_SEQ_NUM", seqNum}, {"QUESTION_NUM", questionNum}});
    }
}

// The topic's lessons course, its entries titled by their lessons.
void addLessons(TSqlQuery &query, TTaskResult &result, int topicNum)
{
    const int courseNum = nextKey(query, result, QStringLiteral("G_COURSE"));
    insertRow(query, result, "G_COURSE",
              {{"COURSE_NUM", courseNum},
               {"COURSE_TYPE", LessonsCourseType},
               {"APP_NUM", AppNum},
               {"LESSON_TOPIC_NUM", topicNum},
               {"COURSE_NAME", TCloudPeerDemoContent::lessonsCourseName()},
               {"COURSE_DESC", QStringLiteral("The keys of the key signatures, then the chords of three notes.")}});
    int entryNum = 0;
    for (const int lessonNum : LessonNums) {
        ++entryNum;
        insertRow(query, result, "G_COURSE_ENTRY",
                  {{"COURSE_NUM", courseNum},
                   {"ENTRY_NUM", entryNum},
                   {"ENTRY_TYPE", LessonEntryType},
                   {"ENTRY_TITLE", QStringLiteral("")},
                   {"ENTRY_TITLE_IS_AUTO", 1},
                   {"LESSON_NUM", lessonNum}});
    }
}

} // namespace DemoContent

QString TCloudPeerDemoContent::className()
{
    return QStringLiteral("Demo Class");
}

QString TCloudPeerDemoContent::syllabusName()
{
    return QStringLiteral("Demo School Syllabus");
}

QString TCloudPeerDemoContent::topicName()
{
    return QStringLiteral("Keys and Chords");
}

QString TCloudPeerDemoContent::levelName()
{
    return QStringLiteral("Hear, read and write");
}

QString TCloudPeerDemoContent::lessonsCourseName()
{
    return QStringLiteral("Keys and Chords Lessons");
}

bool TCloudPeerDemoContent::add(TCloudPeerDatabase &database, bool *added, QString *error)
{
    *added = false;
    const QSqlDatabase connection = database.connection();
    TTaskResult result;
    TSqlTransaction transaction(connection);
    TSqlQuery query(connection);
    if (query.prepare(result, QStringLiteral("SELECT COUNT(*) FROM G_TOPICS WHERE TOPIC_NAME = :TOPIC_NAME"))) {
        query.bindString(QStringLiteral(":TOPIC_NAME"), topicName());
        // It has them: what was read ends with its transaction.
        if (query.exec(result) && query.next() && query.valueIntAt(0) > 0) {
            if (transaction.commit(result))
                return true;
            *error = result.message();
            return false;
        }
    }
    const int syllabusNum = DemoContent::addSyllabus(query, result);
    DemoContent::addClass(query, result, syllabusNum);
    const int topicNum = DemoContent::addTopic(query, result);
    QList<int> questionNums;
    for (const DemoContent::TDemoQuestion &question : DemoContent::demoQuestions())
        questionNums.append(DemoContent::addQuestion(query, result, question));
    DemoContent::addLevel(query, result, syllabusNum, topicNum, questionNums);
    DemoContent::addLessons(query, result, topicNum);
    if (result.isOk())
        transaction.commit(result);
    if (!result.isOk()) {
        *error = result.message();
        return false;
    }
    *added = true;
    return true;
}
