#pragma once

#include "content/course/course_type_enums.h"
#include "content/music/tonality.h"
#include "database/records/data_record.h"
#include "database/records/undo_life_token.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/transpose/level_course_entry_options.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

class QSqlDatabase;
class QWidget;
class TDrillOptions;
class TSqlQuery;
class TTaskResult;

// As the topic levels take it.
using TSharedChordSymbolMap = QSharedPointer<const TChordSymbolMap>;

// The drill settings of a course or test entry that drills a level or library questions:
// plays, questions and marks, the level, how library questions are ordered and threaded,
// the score bands that decide what the student may do next, the recording options, the
// transposition options and the chosen questions and figured-bass chords. A row of
// G_COURSE_ENTRY_DRILL with three child tables that the record writes itself, inside the
// caller's transaction; what a write changed in memory comes back when that transaction
// rolls back, so that saving again writes everything again.
class TCourseEntryDrill : public TDataRecord
{
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(TCourseEntryDrill)

public:
    // How part marks of a question count towards the entry's score.
    enum MarkingMethod : int { RoundEither, ZeroPartial, RoundDown };
    Q_ENUM(MarkingMethod)

    // What happens to the other entries of a thread when one is taken.
    enum ThreadingAction : int { LeaveOthers, RemoveOthers, TakeAllFixed, TakeAllRandom };
    Q_ENUM(ThreadingAction)

    // Bits of PLAY_RECORD_OPTIONS (8 is no option).
    enum PlayRecordOption {
        allowRecordingReview = 1,
        allowStartingPitchPreview = 2,
        allowTempoPreview = 4,
        disableStartingPitch = 16,
        disableCountin = 32,
        disableMetronomeDuringPlayback = 64,
        disableMetronomeWhileRecording = 128,
        disablePlaybackBeforeRecording = 256
    };
    // The format version kept in the top byte of the stored PLAY_RECORD_OPTIONS.
    static constexpr int playRecordOptionsVersion = 1;

    // One library question of the entry and the thread it belongs to (may be empty).
    struct ContentQuestion
    {
        friend bool operator==(const ContentQuestion &a, const ContentQuestion &b) = default;

        int questionNum = 0;
        QString threadTag;
    };

    TCourseEntryDrill() = default;
    TCourseEntryDrill(const TCourseEntryDrill &other) = default;
    TCourseEntryDrill &operator=(const TCourseEntryDrill &other) = default;
    ~TCourseEntryDrill() override;

    // The settings editors start from.
    static const TCourseEntryDrill &defaults();

    // Record.
    bool modified() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    QString keyString() const override;
    QString tableName() const override;
    void bindValues(TSqlQuery &query, bool keysOnly) const override;

    // Upserts one row per question (QUESTION_SEQ_NUM from 1) and, when previousCount rows
    // were stored, deletes the rows beyond the list.
    bool writeContentQuestions(TTaskResult &result, TSqlQuery &query, qint64 previousCount) const;
    // Replaces the entry's chord rows of the tonality (tonMajor or tonMinor).
    bool writeFiguredChords(TTaskResult &result, TSqlQuery &query, TTonalityNS::TTonality tonality) const;

    // Empty when the score bands make sense, else the first problem.
    QString checkPercentages() const;
    // The band percentages and the nine band flags; the caller marks the record modified.
    void copyPercentages(const TCourseEntryDrill &other);
    // The entry's pause and mixer settings replace those of the options in force.
    void copyToDrillOptions(TDrillOptions &options) const;
    QList<int> getQuestionNums(bool includeZero) const;
    // The figured-bass chords a run of the entry offers: none unless the selection type is
    // CourseRequired (the chords the entry's questions need) or CourseSelected (those and
    // the entry's own choice). False when the questions' chords could not be found.
    bool getFiguredChordsOverride(QList<int> &majorChords, QList<int> &minorChords,
                                  const TSharedChordSymbolMap &chordSymbols, TTaskResult &result,
                                  QWidget *parent) const;

    // The first problem of the settings for an entry of that kind, empty when valid.
    QString check(TCourseTypeEnumNS::TCourseEntryType type, bool libraryQuestionsRequired) const;

    // Library questions that share a non-empty thread tag (compared without regard to case)
    // are drawn as a whole. The pool holds the questions still to draw, chosen those drawn.
    // Takes the question's thread in list order until chosen holds QUESTIONS numbers; false
    // (nothing changed) when the question has no thread.
    bool takeThreadQuestions(int questionNum, QList<int> &pool, QList<int> &chosen) const;
    // As takeThreadQuestions, drawing as many of the thread as still fit at random.
    bool takeThreadQuestionsRandom(int questionNum, QList<int> &pool, QList<int> &chosen) const;
    // Removes the question's thread from the list.
    void removeThreadQuestions(int questionNum, QList<int> &list) const;
    // Empties the questions, chords and their stored copies and resets the options, so that
    // nothing of the drill is written after its entry is removed by other means.
    void clearChildren();

    // The marks of one question under the entry's marks per question and marking method.
    int computeMarks(int correct, int incorrect) const;
    static int computeMarks(int correct, int incorrect, int marksPerQuestion, int markingMethod);

    // The longest thread tag the editors allow.
    static int threadTagMaxLength(const QSqlDatabase &database);

    // The options' own flag: they changed since they were read or written.
    bool optionsModified() const { return entryOptions.modified; }
    void setOptionsModified(bool modified = true) { entryOptions.modified = modified; }

    int COURSE_NUM = 0;
    int ENTRY_NUM = 0;
    int PLAYS = 3;
    int PLAYS_2 = 0;
    int QUESTIONS = 1;
    // 0: none (stored as NULL).
    int LEVEL_DEF_NUM = 0;
    int MARKS_PER_QUESTION = 1;
    bool CONTENT_QUESTIONS_RANDOM = true;
    ThreadingAction THREADING_ACTION = LeaveOthers;
    bool PLAY_AUTOMATICALLY = true;
    MarkingMethod MARKING_METHOD = RoundEither;
    bool ALLOW_PLAY_PAUSE = false;
    // A TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType in the low four bits.
    int FIGURED_CHORDS_SELECTION_TYPE = 5;
    // A MidiMixer::Params::Mode.
    int MIXER_AVAILABLE = 0;
    int MIXER_MIN_VOLUME = 70;
    // 0: unlimited.
    int RECORD_ATTEMPTS = 0;
    // PlayRecordOption bits, without the version.
    int PLAY_RECORD_OPTIONS = allowRecordingReview | allowStartingPitchPreview | allowTempoPreview;
    // Retired: readers refuse entries where either is above 0.
    int RECORD_START_DELAY = 0;
    int RECORD_TIME_LIMIT = 0;
    bool USE_ASSESSMENT_PERCENTAGES = false;
    bool PERC_B_REPEAT = true;
    bool PERC_B_LESSONS = true;
    bool PERC_B_CONTINUE = false;
    bool PERC_S_REPEAT = true;
    bool PERC_S_LESSONS = true;
    bool PERC_S_CONTINUE = false;
    bool PERC_F_REPEAT = true;
    bool PERC_F_LESSONS = true;
    bool PERC_F_CONTINUE = true;
    int PERC_FORWARD = 80;
    int PERC_BACKWARD = 50;
    TLevelCourseEntryOptions entryOptions;
    QList<ContentQuestion> contentQuestions;
    QList<ContentQuestion> storedContentQuestions;
    // Of the drilled level, read from G_LEVEL and never written.
    int SYLLABUS_NUM = 0;
    int TOPIC_NUM = 0;
    int USE_CONTENT_PERCENTAGE = 0;
    QList<int> majorFiguredChords;
    QList<int> storedMajorFiguredChords;
    QList<int> minorFiguredChords;
    QList<int> storedMinorFiguredChords;

private:
    bool writeOptions(TTaskResult &result, TSqlQuery &query);

    TUndoLifeToken mLife;
};

using TCourseEntryDrillPtr = QSharedPointer<TCourseEntryDrill>;
