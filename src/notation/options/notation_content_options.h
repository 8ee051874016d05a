#pragma once

#include "content/harmony/figured_chords_selection_type.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/options/notation_creative_options.h"
#include "notation/palette/note_palette_flags.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

// One library widget a question places in a bar: where it stands, its kind, whether it
// starts checked and its text. No two entries share bar, offset, side and row.
struct TNotationBarWidgetEntry
{
    qint32 bar = 0;
    bool above = false;
    qint32 row = 0;
    qint32 barOffset = 0;
    TNotationBarWidgetTypeNS::TNotationBarWidgetType type = TNotationBarWidgetTypeNS::bwtUnknown;
    bool checked = false;
    QString text;
};

// The feedback, spacing, key-signature, free-text and multiple-choice settings of a
// question's content options, kept together as one record. TNotationContentOptions holds
// it as its base, so its users address these members directly; the generic drill keeps
// the record of its current question.
struct TNotationTextOptions
{
    QString feedbackCorrect;
    QString feedbackIncorrect;
    double spacingDisplayBelow = 0;
    double spacingDisplay2Below = 0;
    double spacingInstructBelow = 0;
    double spacingInstruct2Below = 0;
    // A clef type (TClefType).
    int keySigClefType = 0;
    bool keySigPalette = true;
    int keySigValue = 0;
    bool textSingleLine = false;
    int textSingleMWidth = 0;
    QString textSingleMask;
    QString textSinglePre;
    QString textSinglePost;
    QString textSingleAssessList;
    bool textSingleCaseInsensitive = true;
    bool textSingleStripInt = false;
    bool textPhonetic = false;
    int textMaxChars = 0;
    int textMaxWords = 200;
    bool textHideCounts = false;
    QString phoneticButtonsHidden;
    int multipleChoiceMax = 0;
};

// How one piece of notation content is presented, entered and assessed in a question:
// which parts and voices are played, shown or edited, what the score hides, the palette
// buttons, the library text widgets, scoring, figured-bass and four-part settings,
// feedback texts and the creative-question options.
//
// It is stored as one line of ";"-terminated tokens with library questions and course
// entries (fromString, toString). Those strings are persistent: the token texts, their
// value forms and the writing order never change. A string written by toString reads
// back into an equal value.
struct TNotationContentOptions : TNotationTextOptions
{
    Q_GADGET

public:
    enum TScoringMode : int {
        ScoringBoth = 0,
        ScoringRhythmOnly,
        ScoringPitchOnly,
        ScoringPitchBars
    };
    Q_ENUM(TScoringMode)

    enum class OctavesAssess {
        Any = 0,
        First,
        UseIntervals
    };
    Q_ENUM(OctavesAssess)

    enum class VoiceSelection {
        None = 0,
        Partial,
        Fully
    };
    Q_ENUM(VoiceSelection)

    // What a voice of a part does in the question.
    enum class VoiceUsage {
        NotActive = 0,
        Active,
        Editable
    };
    Q_ENUM(VoiceUsage)

    // What happens to the events the selections name.
    enum SelectionsAction : int {
        SelectionsAsRests = 0,
        SelectionsEditable,
        SelectionsRhythmStatic,
        SelectionsNotesStatic,
        SelectionsAsBlanks,
        SelectionsHighlight,
        SelectionsUseQuestion
    };
    Q_ENUM(SelectionsAction)

    enum TPitchesEditMode {
        PitchesChords = 0,
        PitchesSingle
    };
    Q_ENUM(TPitchesEditMode)

    // The voice rule of drill levels, which strings without per-part usage letters follow.
    enum AllowedVoicesV1 {
        AllowVoice1Either = 0,
        AllowVoice2Down,
        AllowVoice1And2,
        AllowVoice1ShouldBeEither,
        AllowVoice1Up,
        StemsAsLoaded
    };
    Q_ENUM(AllowedVoicesV1)

    // The kind of the library text widgets.
    enum class NoteTextType {
        Edit = 0,
        Combo,
        Radio,
        CheckBox,
        Default = Edit
    };
    Q_ENUM(NoteTextType)

    enum class NoteTextSelect {
        Single = 0,
        Multiple,
        Default = Single
    };
    Q_ENUM(NoteTextSelect)

    // Whether the question plays, shows or edits its parts.
    enum class PartsUsage {
        Play = 0,
        View,
        Edit
    };
    Q_ENUM(PartsUsage)

    // The usage of one score part, addressed by part index.
    struct PartEntry
    {
        bool percussion = false;
        VoiceUsage voice1 = VoiceUsage::NotActive;
        VoiceUsage voice2 = VoiceUsage::NotActive;

        friend bool operator==(const PartEntry &, const PartEntry &) = default;
    };

    // Events of one voice the question selects: whole measures from measure to last
    // (firstOffset -1), or the events of measure from the tick offset firstOffset to the
    // offset last (-1: to the end of the voice).
    struct SelectionEntry
    {
        qint32 part = 0;
        // 0 voice 1, 1 voice 2, -1 both.
        qint32 voice = 0;
        qint32 measure = 0;
        qint32 firstOffset = -1;
        qint32 last = -1;

        friend bool operator==(const SelectionEntry &, const SelectionEntry &) = default;
    };

    using BarWidgetEntry = TNotationBarWidgetEntry;

    // Part indexes in tokens run from 0 to below the score's part count; when the score is
    // not known, to below this bound, so that a stored number never sizes the part list.
    static constexpr int PartCountLimit = 256;

    // The value of a default-constructed object: what the parser falls back to and what
    // the writer leaves out.
    static const TNotationContentOptions &defaults();

    // Reads the tokens of text into this object (which is not reset first; lists are
    // appended to) and returns the first token that was not recognised, empty when all
    // were. Part indexes must lie below partCount (PartCountLimit when -1); a token with
    // one outside changes nothing and counts as not recognised.
    QString fromString(const QString &text, int partCount = -1);
    // The token string of this object.
    QString toString() const;

    // The entry of part n (0 or more), appending zeroed entries until it exists.
    PartEntry &partEntry(int n);
    void selectionAdd(int part, int voice, int measure, int firstOffset, int last);
    // A run of whole measures, measure to last inclusive.
    void selectionAdd(int part, int voice, int measure, int last);
    // Empties the bar-widget, part and selection lists.
    void listsClear();

    OctavesAssess octavesAssess() const;
    // Whether some voice 2 is to be edited; the legacy format asks the level's voice rule.
    bool voice2Editable(AllowedVoicesV1 allowed, bool bothVoices) const;
    // The editable part voices, part index in the low 32 bits and voice (0 or 1) in the
    // high 32 bits, in part order and voice 1 first.
    QList<qint64> editableVoices(AllowedVoicesV1 allowed, bool bothVoices) const;
    // Whether a palette whose entry buttons a static selections action removes keeps its
    // voice buttons: when some voice 2 is edited, by the voice rule of a question (an
    // AllowedVoicesV1 value) that highlights in both voices when highlightQuestion is set.
    bool keepsVoiceButtons(int allowedVoices, bool highlightQuestion) const;

    // The title of the setup form of a library text kind (empty for none).
    static QString libraryTypeTitle(NoteTextType type);

    SelectionsAction selectionsAction = SelectionsUseQuestion;
    int reserved = 0;
    bool figuredChordsShown = true;
    bool jazzChordsShown = true;
    bool finalBarLineShown = true;
    bool finalBarLineThick = true;
    bool barLinesShown = true;
    bool accidentalsAsOneBar = true;
    bool barRestsShown = true;
    bool clefsShown = true;
    bool keySigShown = true;
    bool partNamesShown = true;
    bool staffLinesShown = true;
    bool systemLineShown = true;
    bool timeSigShown = true;
    bool zoomShown = true;
    bool textAboveShown = true;
    bool textBelowShown = true;
    // Set for strings without per-part usage letters, which follow the level's voice rule.
    bool legacyFormat = false;
    bool checkBarLength = true;
    TFiguredChordsSelectionTypeNS::FiguredKeyAction figuredKeyStart = TFiguredChordsSelectionTypeNS::Hide;
    TFiguredChordsSelectionTypeNS::FiguredKeyAction figuredKeyMods = TFiguredChordsSelectionTypeNS::Hide;
    // The score's justification (TNotationJustify).
    int notesAlign = TNotationJustifyNS::JustifySingle;
    int minimumStretch = 0;
    PartsUsage partsUsage = PartsUsage::View;
    QList<PartEntry> parts;
    QList<SelectionEntry> selections;
    QList<TNotationBarWidgetEntry> barWidgets;
    QString gradingHints;
    bool showFiguredBass = false;
    TScoringMode scoringMode = ScoringBoth;
    bool scoreAllPitches = false;
    bool octavesSameStructure = false;
    bool octavesUseIntervals = false;
    TNotePaletteFlags palette = TNotePaletteFlags(TNotePaletteFlags::ContentDefault);
    int legerLinesMax = -1;
    bool noteTextComboFirst = false;
    // Alignment of the text inside the library text boxes (TNotationAlign).
    int noteTextEditHAlign = TNotationAlignNS::AlignCenter;
    // The text-box width: the width of this many letters "M" plus one.
    int noteTextEditMWidth = 6;
    // The combo items as a library text list.
    QString noteTextLines;
    bool noteTextOptional = false;
    NoteTextType noteTextType = NoteTextType::Edit;
    NoteTextSelect noteTextSelect = NoteTextSelect::Single;
    // Alignment of the library widgets' row (TNotationAlign).
    int noteTextHAlign = TNotationAlignNS::AlignCenter;
    // 0 puts the library widgets' row above the staves, 1 below (TNotationTextPlacement).
    int noteTextVAlign = TNotationTextPlacementNS::TextBelow;
    TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType figuredSelectionType =
        TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType::TonalityAll;
    QList<int> figuredMajorChords;
    QList<int> figuredMinorChords;
    bool figuredDirectAllowed = false;
    bool figuredPivotAllowed = false;
    bool reservedFlag = true;
    TFiguredChordsSelectionTypeNS::FourPartSource fourPartSource = TFiguredChordsSelectionTypeNS::FromRoman;
    bool fourPartEnterRoman = false;
    QString counterpointSpecies;
    QSharedPointer<TNotationCreativeOptions> creative;
    int barLinesMax = 0;
    bool barLinesOverBeams = false;
    // Set when a highlighted run of a voice starts at an event tied from the one before.
    bool selectionsFlag = false;
};

Q_DECLARE_METATYPE(TNotationContentOptions)

// The bar-widget type, score mouse mode and single-choice rule of each library text kind.
TNotationBarWidgetTypeNS::TNotationBarWidgetType libraryTypeBarWidgetType(TNotationContentOptions::NoteTextType type);
TNotationMouseModeNS::TNotationMouseMode libraryTypeMouseMode(TNotationContentOptions::NoteTextType type);
bool librarySingleChoice(TNotationContentOptions::NoteTextType type, TNotationContentOptions::NoteTextSelect select);
