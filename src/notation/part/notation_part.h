#pragma once

#include "content/music/key_signature.h"
#include "content/solfege/solfege_options.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_select_mode.h"
#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol_list.h"
#include "widget/drill/tap_item.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtGui/QColor>

class INotationReader;
class INotationWriter;
class QWidget;
class TMidiPlayList;
class TMidiPlayPart;
class TMidiPlayParts;
class TNotationEvent;
class TNotationMeasure;
class TNotationScore;
class TNotationVoice;

// The settings of one of the two voices a part lets the user work on.
struct TNotationVoiceOptions
{
    bool editable = false;
    QColor eventColor = QColorConstants::Black;
    bool play = true;
    int stemDir = TNotationStemDirectionNS::StemEither;
    // Set by the content options for a voice that some selection names; cleared when a
    // copy does not keep the edit state.
    bool marked = false;
    // The voice takes part in selection and entry.
    bool active = true;
};

// One staff of a score: its measures, one per bar of the score (the list owns them; the
// index is the bar index), and the settings that hold for the whole staff. Edits of clef,
// key, staff lines, stem directions and colours go through the part so that its defaults
// and its measures stay in step.
class TNotationPart : public TNotationSymbolList
{
    Q_DECLARE_TR_FUNCTIONS(TNotationPart)

public:
    TNotationPart();
    TNotationPart(const TNotationPart &) = delete;
    TNotationPart &operator=(const TNotationPart &) = delete;
    ~TNotationPart() override;

    // Copies the part's own settings (not the symbol colours, the name label, the voice
    // edit mode or the label button). editable is copied only with copyEditable. With
    // withMeasures the measures are replaced by clones of the source's, which keep their
    // voices and events only with keepEditState; keepEditState also keeps maxVoicesToEdit
    // and the marked flags of the voice options.
    void Assign(const TNotationPart &source, bool withMeasures, bool copyEditable, bool keepEditState);
    TNotationPart *Clone(bool withMeasures, bool copyEditable, bool keepEditState) const;

    // Drawn through the systems: the part itself draws nothing.
    void Draw(TCanvas *canvas, int dx, int dy) override;
    // Only the part name: the measures' bounds belong to the systems.
    void BoundsUpdate(bool recompute) override;

    // Measures. Measure creates the measure when n equals the count; MeasureAt neither
    // creates nor checks.
    TNotationMeasure *Measure(int n);
    TNotationMeasure *MeasureAt(int n) const;
    int MeasureCount() const { return Count(); }
    // A measure with the part's defaults, appended for n < 0 or n >= count, else
    // inserted at n.
    TNotationMeasure *MeasureAdd(int n);
    // An explicit clef or key of measure n moves to the next measure when that one only
    // copies it.
    void MeasureRemove(int n);
    // Measure n joins measure n - 1, for 0 < n < count.
    void MeasuresJoin(int n);
    // Measure n from the offset on becomes measure n + 1.
    void MeasureSplit(int n, int offset);
    void VoicesClearAll();

    // Clef, key and staff lines.
    void ClefSet(int clefType);
    void ClefSetAt(int clefType, int clefShift, int measureIndex);
    // A one-line percussion staff; every measure keeps only voice keepVoice.
    void PercussionSet(int keepVoice);
    TKeySignature KeySigGet() const;
    void KeySigSet(const TKeySignature &value);
    // Every measure for a negative index (measure 0 explicit, the others copying).
    void KeySigApply(const TKeySignature &value, int measureIndex);
    // The tonality of the key in force at the measure: that of the measure starting it
    // (the first measure starts one), 0 when that key is in the score's tonality.
    int KeyTonalityAt(int measureIndex) const;
    void KeySigFromSigned(int signedCount);
    // Every measure for a negative index.
    void StaffLinesSet(int lines, int measureIndex = -1);
    bool StaffIsSingleLine() const { return staffLines < 2; }

    // Voice settings. Index 1 is voice 2; any other index voice 1.
    TNotationVoiceOptions &VoiceOptions(int voiceIndex);
    const TNotationVoiceOptions &VoiceOptions(int voiceIndex) const;
    bool VoiceEditable(int voiceIndex) const;
    void StemDirSet(int voiceIndex, int direction);
    void EventColorSet(int voiceIndex, const QColor &colour);
    QColor EventColorGet(int voiceIndex) const;
    void VoiceEditableApply(int voiceIndex);
    void EditableFlagsSet(int voiceIndex, bool value, bool firstOnly);
    void EditableSet(bool value);
    // Voice 0 removed: voice 2 becomes voice 1, its options too.
    void VoiceRemove(int voiceIndex);
    void VoicesEditableNormalise(bool flag);
    bool VoicesRebuild(bool all);
    int VoiceCountMax() const;
    // Creates the voice in measures that lack it.
    bool VoiceHasBeams(int voiceIndex);
    // Any voice for a negative index.
    bool HasEvents(int voiceIndex) const;
    void BeamsClear(int voiceIndex);
    void BeamColorsReset(int voiceIndex);
    // Beams and tuplets that cross bar lines, for parts that are not beamed or bracketed
    // automatically.
    void BeamManual();
    void TupletManual();
    void SelectedSet(int voiceIndex, bool selected, TNotationSelectModeNS::TNotationSelectMode mode);
    bool AllSelected(int voiceIndex, bool wholeMeasures) const;

    // Groupings and exercises.
    // Every measure takes the texts and stops copying its meter from the bar.
    void GroupingsSet(const QString &beatGrouping, const QString &beamGrouping);
    void PartGroupSet(int value);
    void BarLineColorSet(const QColor &colour, bool lastOnly);
    // The sizes of the beam groups of voice 1 of measure 0: "2,2,4".
    QString BeamGroupsText() const;
    void BeamingExerciseBuild(int meterCode, const QString &beamGrouping);

    // Counting and lookup.
    int NoteCountTotal(bool countNotes, bool countRests) const;
    // The name, or the part number counted from 1.
    QString DisplayName(int partIndex) const;
    // -1 for an index out of range or no column.
    int FirstColumnOffset(int measureIndex) const;
    int LastColumnOffset(int measureIndex) const;
    void InstrumentDefaultsApply();
    // The accidental (0 double flat .. 4 double sharp) in force for the letter and octave
    // of noteName at a cursor: in measure measureIndex before its event eventLimit, as
    // the notes of voice voiceIndex leave it. The score (or none) decides, as in Layout,
    // whether accidentals carry over a hidden bar line.
    int AccidentalInForce(int measureIndex, int eventLimit, int voiceIndex, int noteName, int octave,
                          const TNotationScore *score = nullptr) const;

    // Lays out every measure (the score, or none, gives the bars); accidentals carry over
    // a hidden bar line when the score asks for it.
    void Layout(bool showBeats, bool showAll, const TNotationScore *score);

    // The "part" element; an empty text means success.
    QString AttributesRead(INotationReader &reader);
    QString Read(INotationReader &reader, TNotationScore *score);
    void Write(INotationWriter &writer, const TNotationScore *score) const;

    // Play lists, play strings and play parts (the tracks of a MIDI file).
    void PlayNotesGet(TMidiPlayList &list, int voiceIndex) const;
    QString PlayStringGet(int voiceIndex) const;
    // No meter for PlayNotesLoadRange: bars come from the bar source, or there are none.
    static constexpr int PlayMeterNone = -1;
    // Fills voice voiceIndex from entries first..last, bar by bar: the bars of barSource,
    // else bars of meterCode (a time-signature code) unless it is PlayMeterNone; without
    // either, all in measure 0. A note longer than the rest of its bar is not split.
    // Returns the index of the first entry not used.
    int PlayNotesLoadRange(const TMidiPlayList &list, int first, int last, TNotationScore *barSource, int meterCode,
                           int voiceIndex, int stemDir, bool clear, const QString &beamGrouping,
                           const QString &beatGrouping, bool timeSigCopy);
    void PlayNotesLoad(const TMidiPlayList &list, TNotationScore *barSource, int voiceIndex, int stemDir, bool clear);
    void PlayNotesLoadMeter(const TMidiPlayList &list, int meterCode, int voiceIndex, int stemDir, bool clear);
    void PlayStringLoad(const QString &text, TNotationScore *barSource, int voiceIndex, int stemDir, bool clear);
    // The part's channel, clef, instrument, volume, name and transposition.
    void PlayPartFill(TMidiPlayPart &playPart, int partNumber) const;
    // One play part per voice, labelled "Part %1" or "Part %1 Voice %2".
    void PlayPartsAppend(TMidiPlayParts &parts, int partNumber) const;
    void PlayPartsGet(TMidiPlayParts &parts) const;

    // Assessment comparisons
    // This part is the answer, the argument the correct part (null: every answer
    // measure compares against nothing). True when everything matched; the counters add
    // up in the context and wrong answer notes and events are marked in its colour.
    bool EventCompare(int answerVoice, TNotationPart *correct, int correctVoice,
                      struct TNotationCompareContext &context);
    bool EventCompareSame(TNotationPart *correct, int voiceIndex, struct TNotationCompareContext &context);
    // Pitches only, the events paired by their position among the sounding events, not
    // by time. With the octaves assessed by intervals, wrong intervals are also marked
    // as lines appended to feedback.
    bool EventComparePitch(QList<struct TNotationFeedbackItem> &feedback, int answerPartIndex, int answerVoice,
                           TNotationPart *correct, int correctVoice, struct TNotationCompareContext &context);
    // The same bar by bar: every bar fixes its own octave displacement and interval chain.
    bool EventComparePitchBars(QList<struct TNotationFeedbackItem> &feedback, int answerPartIndex,
                               int answerVoice, TNotationPart *correct, int correctVoice,
                               struct TNotationCompareContext &context);
    // Creates the voice in measures that lack it.
    bool BeamCompare(TNotationPart *correct, int voiceIndex, struct BeamTally &tally);
    bool HighlightCompare(TNotationPart *correct, int voiceIndex, struct HighlightTally &tally);

    // Fields, in stored order.
    TNotationTextItem nameLabel;
    bool clefDraw = true;
    bool editable = false;
    bool hasBrace = false;
    qint32 instrumentNum = 33;
    qint32 instrumentKeyRangeNum = 35;
    bool keySigDraw = true;
    // MIDI channel 1 to 256; 10 is the percussion channel.
    qint32 playChannel = 1;
    // -1 the default volume, else 0 to 127.
    qint32 playChannelVolume = -1;
    // MIDI program counted from 1 (a drum's note number on channel 10).
    qint32 playInstrument = 1;
    qint32 partGroup = 0;
    QString partName;
    QColor partNameColor;
    bool partNameDraw = true;
    qint32 partNameFont = TNotationFontRoleNS::FontPartName;
    bool playable = true;
    TSolfegeOptions solfegeOptions;
    // The expected and the recorded taps drawn below the staff; the list is shared with
    // whoever set it and with the part's copies.
    QSharedPointer<Tapping::TapList> records;
    bool timeSigDraw = true;
    TNotationVoiceOptions voiceOptions[2];
    // 2: VoiceEditable reports the options' editable flag; otherwise their active flag.
    qint32 voiceEditMode = 1;
    bool beamAuto = true;
    // Octaves, -2 to 2.
    qint32 clefShift = 0;
    qint32 clefType = 0;
    qint32 keySigCount = 0;
    // 0 sharps, other values flats; count 0 with kind 2 means no key was set.
    qint32 keySigFlats = 2;
    qint32 staffLines = 5;
    bool tupletAuto = true;
    // The button strip beside the staff, made by the score view.
    QPointer<QWidget> labelButton;
    // 0, 1 or 2.
    qint32 maxVoicesToEdit = 0;

    // The colour of part names that set none (written only when it differs).
    static QColor PartNameColorDefault();

private:
    // The clef's staff lines, and the percussion channel that goes with it.
    void ClefLinesApply(int clefType);
    // Whether measure i starts from its own key signature, rather than carrying the
    // accidentals of measure i - 1 over a bar line that is not drawn.
    bool AccidentalsRestartAt(int i, const TNotationScore *score) const;
};

// Where the four voices of a four-part drill go: the part, its voice and the stem
// direction (voices 3 and 2 on the upper staff). Other values leave the outputs alone.
void fourPartVoiceLocation(int voice, int &partIndex, int &voiceIndex, int &stemDir);
