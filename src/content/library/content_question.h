#pragma once

#include "content/library/question_choice.h"
#include "content/library/question_extract.h"
#include "core/object_counter.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

class QSqlDatabase;
class QStringMatcher;
class TContentExtract;

// A question of the content library: a drill question that a teacher (or the supplied
// content) defines once and that drills, courses, tests and levels use by number. It
// holds its choices, its own extract links by usage and its content ratings; its writeDB
// writes them with the question row.
class TContentQuestion : public TDataRecord, public TObjectCounter<TContentQuestion>
{
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(TDataRecord)

public:
    // The icon that shows a question's kind in lists.
    enum class IconType { Unknown, FigureChords, Highlight, JazzChords, MultChoice, Notation, Tap, Text, Record, Presentation };
    Q_ENUM(IconType)

    enum TAssessType { AssessAuto = 0, AssessTeacher = 1, AssessCompareNotation = 2 };
    Q_ENUM(TAssessType)
    enum TStartingType {
        StartingNone = 0,
        StartingNotation = 1,
        StartingAudio = 2,
        StartingNote = 3,
        StartingChord = 4,
        StartingCadence = 5,
        StartingMidi = 6
    };
    Q_ENUM(TStartingType)
    enum TStartingCadenceType { StartingCadenceVI = 0, StartingCadenceVi = 1, StartingCadenceV7I = 2, StartingCadenceV7i = 3 };
    Q_ENUM(TStartingCadenceType)
    enum TEnterChordSymbolType { EnterChordFigured = 0, EnterChordJazz = 1, SymbolsNotEditable = 2 };
    Q_ENUM(TEnterChordSymbolType)
    enum TEnterHightlightType { HighlightNotes = 0, HighlightMeasures = 1, HighlightBars = 2, HighlightParts = 3 };
    Q_ENUM(TEnterHightlightType)
    enum TChoiceNotationOption { ChoiceNotationShowAndPlay = 0, ChoiceNotationShowOnly = 1, ChoiceNotationPlayOnly = 2 };
    Q_ENUM(TChoiceNotationOption)

    // The recording options' format version, kept in the high byte of RECORD_OPTIONS.
    static constexpr int recordOptionsVersion = 1;

    TContentQuestion() = default;

    // Record.
    void bindValues(TSqlQuery &query, bool keyOnly) const override;
    FieldFilter extraInsertColumns() const override;
    QString keyString() const override;
    bool modified() const override;
    int recordNum() const { return questionNum; }
    // Passes the tracking on to the choices and the links; ratings to write queue the root.
    void shareChangeTracking(const TDataRecord &holder) override;
    QString tableName() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);

    // RECORD_OPTIONS as stored (options with the format version in the high byte), and the
    // options of a stored value: false for a version this program does not know.
    int storedRecordOptions() const;
    static bool recordOptionsFromStored(int stored, int &options);

    // Where the count-in takes its metre and tempo: 1 the played notation, 2 the starting
    // notation, 3 the question's own count-in settings.
    int countInSource() const;

    // Links and choices.
    TQuestionExtractPtr questionExtract(TQuestionExtract::TExtractUsage usage) const;
    QSharedPointer<TContentExtract> extract(TQuestionExtract::TExtractUsage usage) const;
    void setQuestionExtract(TQuestionExtract::TExtractUsage usage, int extractNum, const QString &options);
    int nextChoiceNum() const;

    // Checks before a save or a run: empty when the question can be used, else the first
    // problem found, as a message for the teacher.
    QString checkName() const;
    QString check() const;
    QString checkChoices() const;
    // Copies the question in the database under a new number (the stored procedure copies
    // its choices, links and ratings); returns the number, the failed key when below 1,
    // or -1 when the copy fails. The loaded library is not changed.
    static int copyQuestion(int questionNum, TTaskResult &result, const QSqlDatabase &database);

    // Rules.
    QString getHighlightNoSelectionMessage() const;
    int getHighlightPlayModes() const;
    int getHighlightSelectMode() const;
    IconType iconType() const;
    bool usesExtractUsage(int usage) const;
    // Whether the link of the usage is the notation whose selected voices the student edits.
    bool editsSelectedVoices(int usage) const;
    bool choiceUsesExtractUsage(const TQuestionChoice &choice, int usage) const;
    bool removeUnusedContent();
    bool isEditable() const;
    bool isDeletable() const;
    bool isForApplication(int appNum) const;
    bool usesAudio() const;
    TQuestionExtract::TExtractUsage answerNotationUsage() const;
    bool isWorkingScoreUsage(int usage) const;
    bool needsTeacherAssessment() const;
    bool hasQuestionFeedback() const;
    bool requiresFiguredChords() const;
    int tapMetronomeType() const;
    static bool playbackRequired(int appNum, int questionType, int choiceExtractType, int tapDrillType,
                                 int recordDrillType, int choiceNotationOption);
    bool containsText(const QStringMatcher &matcher) const;

    // Name, source text, extract text and answer text; and the HTML lists show.
    QStringList summary() const;
    QString summaryHtml() const;

    // Texts are stored untranslated for supplied questions (EDITABLE false).
    void retranslate();

    int questionNum = 0;
    int appNum = 0;
    TTranslatedField<16> name;
    TTranslatedField<17> questionText;
    TTranslatedField<15> instructions2;
    TTranslatedField<13> drillTitle;
    TTranslatedField<14> instructions;
    TTranslatedField<18> tags;
    bool showKeySig = false;
    bool displayFirstNote = false;
    bool showPlayAnswer = false;
    int choiceExtractType = 0;
    bool choicePositionRandom = true;
    int choiceNotationOption = ChoiceNotationShowAndPlay;
    bool choiceNotationShowPartNames = true;
    int questionType = 3; // a TDrill::Question::QuestionType
    int assessType = AssessAuto;
    int tapAccuracy = 2;
    int tapDrillType = 0;
    int tapCountinBars = 0;
    int promptPlayType = 0;
    int promptShowType = 0;
    int promptShow2Type = 0;
    int promptShow2Position = 0;
    int startingType = StartingNone;
    int startingTonality = 1;
    int startingTonic = 2;
    int startingInstrument = 1;
    int countinBars = 0;
    int countinTimeSig = 8; // the time-signature code, stored as its TIME_SIG_NUM
    int countinTempo = 90;
    int countinCopyFrom = 0;
    bool playMetronome = false;
    std::optional<int> playTempoOverride;
    int enterChordSymbolType = SymbolsNotEditable;
    int enterHighlightType = HighlightNotes;
    int choiceColumns = 2;
    bool allowEnharmonicNotes = false;
    int drillShowLabels = 1;
    int minImageHeight = 100;
    bool resultShowLabels = true;
    bool editable = true;
    bool translate = false;
    int editModeDurations = 0;
    int editModePitches = 0;
    int editAllowedVoices = 5;
    bool playPianoInstead = false;
    bool allowDifferentOctaves = false;
    bool choiceMustSelectAllCorrect = false;
    int recordDrillType = 0;
    int recordOptions = 2; // the low 24 bits
    // Bound with the record, which gives a custom question its UUID.
    mutable QUuid uuid;
    bool hidden = false;
    bool deprecated = false;

    TQuestionChoiceList choices;
    // The question's own links (CHOICE_NUM 0).
    TQuestionExtractMap extracts;
    // RATING_NUM values, and the list as last read or written; a question whose two lists
    // differ writes its ratings.
    const QList<int> &ratings() const { return mRatings; }
    const QList<int> &savedRatings() const { return mSavedRatings; }
    void setRatings(const QList<int> &ratings);
    bool hasVideo = false;
    // Set by the store's getHasResults.
    bool hasResults = false;
    bool hasPracticeResults = false;
    bool usedByCourses = false;
    bool usedByLevels = false;
    // Set by the store while the question waits for its editor's save (TContentQuestionData::
    // holdBack): its writeDB then writes nothing and leaves its marks.
    bool heldBack = false;

private:
    // The store's reader fills the ratings as stored.
    friend class TContentQuestionData;

    QList<int> mRatings;
    QList<int> mSavedRatings;
    TUndoLifeToken mUndoLife;
};

using TContentQuestionPtr = QSharedPointer<TContentQuestion>;
