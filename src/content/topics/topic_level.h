#pragma once

#include "notation/model/chord_symbol_map.h"
#include "notation/transpose/level_course_entry_options.h"
#include "topics/level_start_note/level_start_note_range.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class QWidget;
class TLevel;
class TPitchRange;
class TRegisteredTopic;
class TSqlQuery;
class TTaskResult;
class TTopicLevelBatch;

Q_DECLARE_LOGGING_CATEGORY(lcTopicLevel)

// The session's jazz chord-symbol map as the level operations take it: without one no
// notation loads into a score.
using TSharedChordSymbolMap = QSharedPointer<const TChordSymbolMap>;

// A level as drills, runners and level editors work with it: a copy of the level record's
// values, the topic's own parameters for the level (one row of the topic's level table and
// the rows of its child tables), the level's library questions and its own figured-chord
// selection. Every topic's level class derives from it and supplies the topic's columns
// through the virtual operations; the base reads and writes what all levels share.
//
// The level never inserts or deletes its row of the level table, it only reads and updates
// it: the database makes the row when the level is inserted.
class TTopicLevel : public QObject
{
    Q_OBJECT

public:
    explicit TTopicLevel(QObject *parent = nullptr);
    ~TTopicLevel() override;

    // The topic's check of its parameters: empty when they are valid, else the first
    // problem. A level class that does not override it makes every level that generates
    // questions invalid.
    virtual QString check() const;
    // Binds the topic's own columns of the level row to the prepared update (placeholders
    // named after the columns); :LEVEL_DEF_NUM is bound by the base.
    virtual void bindValues(TSqlQuery &query) const;
    // The topic's defaults, given once to the topic's custom level.
    virtual void initDefaults();
    // Reads the topic's own columns from the current row of the level table.
    virtual void readValues(TSqlQuery &query);
    // Reads the level's rows of the topic's child tables from the batch.
    virtual bool readChildren(TTaskResult &result, TTopicLevelBatch &batch);
    // Rewrites the level's rows of the topic's child tables.
    virtual bool writeChildren(TTaskResult &result, const QSqlDatabase &database);
    // Forgets what the questions drawn so far have used up, so that the next question draws
    // as the first of a run would (after the sample questions of a level check).
    virtual void restartQuestions() {}

    // The level's validation for the editors and for starting a level; empty when valid.
    QString checkContentQuestions(bool requireQuestions) const;
    // The figured chords a practice of the level offers, each once and in no order; empty
    // unless the selection type asks for the chords the questions need (with the level's
    // own selection, for LevelSelected). A notation that does not load is skipped.
    bool getFiguredChords(QList<int> &major, QList<int> &minor, const TSharedChordSymbolMap &chordSymbols,
                          TTaskResult &result, QWidget *parent) const;
    bool isModified() const;
    // What drills and level choosers show as the level's problem; empty when none.
    QString levelError() const;
    // Fills the level from the batch, which has run: its row of levelTable (empty for a
    // topic without one), its library questions, its figured chords and the topic's child
    // rows; then the singing range and the validation. isNew: the level is not stored yet,
    // so it may lack its row and keeps its class's defaults.
    bool readDB(TTaskResult &result, TTopicLevelBatch &batch, const QString &levelTable, const TPitchRange &range,
                bool isNew);
    // Takes the values the level record carries.
    void setLevel(const QSharedPointer<TLevel> &level);
    void setTopic(TRegisteredTopic *topic);
    // A range that stands for the user's singing range takes the user's range.
    void setVocalRange(const TPitchRange &range);
    // Writes what changed, in one transaction; nothing at all when nothing changed. When
    // the write fails the marks and saved copies are as before, so a retry writes it all.
    bool writeDB(TTaskResult &result, const QSqlDatabase &database, const QString &levelTable);

    // A level's library questions, in sequence order.
    static bool readContentQuestions(TTaskResult &result, const QSqlDatabase &database, int levelNum,
                                     QList<int> &questions);
    // Stores the questions with the sequence numbers 1 to n and drops the rows beyond n;
    // oldCount is how many were stored before.
    static bool writeContentQuestions(TTaskResult &result, TSqlQuery &query, int levelNum, qint64 oldCount,
                                      const QList<int> &questions);
    // A level's own figured-chord selection: major keys are tonality 1, every other
    // tonality counts as minor.
    static bool readFiguredChords(TTaskResult &result, const QSqlDatabase &database, int levelNum, QList<int> &major,
                                  QList<int> &minor);
    // Replaces the level's figured-chord rows: the major chords as tonality 1, the minor
    // ones as tonality 2.
    static bool writeFiguredChords(TTaskResult &result, TSqlQuery &query, int levelNum, const QList<int> &major,
                                   const QList<int> &minor);

    QList<int> majorChords;
    QList<int> majorChordsSaved;
    QList<int> minorChords;
    QList<int> minorChordsSaved;
    // Set by the level editors; writeDB clears them.
    bool childrenModified = false;
    bool valuesModified = false;
    int levelNum = -1;
    QString levelName;
    // The share (0 to 100) of questions taken from the library questions.
    int useContentPercentage = 0;
    // A TFiguredChordsSelectionType in its lowest four bits.
    int figuredChordsSelectionType = 0;
    TLevelCourseEntryOptions options;
    int topicNum = 0;
    QList<int> contentQuestions;
    QList<int> contentQuestionsSaved;
    // The drill picks the next library question at random; otherwise in turn.
    bool randomQuestions = true;
    // The validation worked out when the level was read.
    QString checkError;
    TLevelStartNoteRange startNoteRange;
    // A fixed question order a drill sets for a course entry: library question numbers,
    // 0 or less for a question the topic makes.
    QList<int> questionSequence;
    // The library questions asked during a practice.
    QList<int> askedQuestions;
};

// The level's rows of a child table that holds one number per row, in the batch's order.
bool subLevelRead(TTaskResult &result, TTopicLevelBatch &batch, int levelNum, const QString &table,
                  const QString &column, QList<int> &values);
// Replaces the level's rows of a child table with one row per value, in list order.
bool subLevelWrite(TTaskResult &result, const QSqlDatabase &database, int levelNum, const QString &table,
                   const QString &column, const QList<int> &values);
// Deletes the level's rows of a child table, before a level block writes rows of several
// columns itself.
bool subLevelDelete(TTaskResult &result, const QSqlDatabase &database, int levelNum, const QString &table);
// The figured chords that the library questions need, by the key they lie in: the chords
// of the notation each question compares with, or of the notation it updates. Questions
// that do not work with figured chords, and notations that do not load, add nothing; the
// operation itself does not fail on them.
bool getFiguredChordsRequired(QSet<int> &major, QSet<int> &minor, const TSharedChordSymbolMap &chordSymbols,
                              const QList<int> &questionNums, TTaskResult &result, QWidget *parent);
