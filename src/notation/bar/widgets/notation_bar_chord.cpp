/*
 * Keeps a chord symbol's data and turns it into the text its frame draws. ChordSet changes the
 * number and calls EditorUpdate, which composes a jazz symbol above the staves or a numeral with
 * an optional key below, and hands it to TextSet to be stored and shown. EditorCreate shows only
 * the text already stored, so EditorUpdate has to run after fields are changed by reading or
 * direct writes. Selection lives in the frame and is lost with it.
 */
#include "notation/bar/widgets/notation_bar_chord.h"

#include "content/harmony/har_data.h"
#include "content/harmony/har_symbol_map.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_chord.h"
#include "notation/bar/widgets/notation_bar_widget_editors.h"
#include "notation/controls/event_widget.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_score.h"
#include "widget/chord/chord_frame.h"

#include <QtWidgets/QStyle>

namespace {

// Reads an integer attribute in a range into target; the problem text with the value as
// written otherwise.
QString intAttributeRead(const QString &value, qint32 &target, int min, int max, const char *message)
{
    // The target changes only on success: "3" for jazz-root-acc, limited to -2..2, returns
    // "Unexpected jazz root acc 3" and leaves the accidental as it was.
    int read = 0;
    if (!attributeIntParse(value, read, min, max))
        return QString::fromLatin1(message).arg(value);
    target = read;
    return QString();
}

} // namespace

TNotationBarChord::TNotationBarChord()
    : TNotationBarWidget(TNotationBarWidgetTypeNS::bwtChordSymbol)
{
}

TNotationBarChord::~TNotationBarChord() = default;

// Keeps the key's tonality and signature and does not touch the shown text; the key marking goes
// at the next EditorUpdate, since figureKeySet is then false.
void TNotationBarChord::AnswerReset(bool withKey)
{
    figureKeyMinorAnswered = false;
    figureKeySigAnswered = false;
    figureKeySet = false;
    if (withKey) {
        figureKeyPivot = 0;
        inPivot = false;
    }
}

void TNotationBarChord::Assign(const TNotationBarWidget &other)
{
    TNotationBarWidget::Assign(other);
    // Another kind passes on the shared settings alone. The chord part leaves out the frame,
    // frameShape and pivotPartner, which belong to the single widget.
    const auto *chord = dynamic_cast<const TNotationBarChord *>(&other);
    if (!chord)
        return;
    chordNum = chord->chordNum;
    shownChordNum = chord->shownChordNum;
    figureIsAnswer = chord->figureIsAnswer;
    figureKeyMinor = chord->figureKeyMinor;
    figureKeySig = chord->figureKeySig;
    inPivot = chord->inPivot;
    figureKeyMinorAnswered = chord->figureKeyMinorAnswered;
    figureKeySigAnswered = chord->figureKeySigAnswered;
    figureKeySet = chord->figureKeySet;
    figureKeyPivot = chord->figureKeyPivot;
    figureKeyEnabled = chord->figureKeyEnabled;
    figureKeyEditable = chord->figureKeyEditable;
    figureKeyVisible = chord->figureKeyVisible;
    jazzRootDegree = chord->jazzRootDegree;
    jazzRootAcc = chord->jazzRootAcc;
    jazzSlashDegree = chord->jazzSlashDegree;
    jazzSlashAcc = chord->jazzSlashAcc;
}

QString TNotationBarChord::AttributeRead(const QString &name, const QString &value)
{
    if (name == QLatin1String("chord-num"))
        return intAttributeRead(value, chordNum, 0, 0, "Unexpected chord number %1");
    if (name == QLatin1String("is-jazz")) {
        above = attributeYesNo(value);
        return QString();
    }
    if (name == QLatin1String("figure-is-answer")) {
        figureIsAnswer = attributeYesNo(value);
        return QString();
    }
    // Older documents stored the figure lines; they are derived now.
    if (name == QLatin1String("fig-lines") || name == QLatin1String("fig-lines-to-prev")
        || name == QLatin1String("fig-text"))
        return QString();
    if (name == QLatin1String("jazz-root-degree"))
        return intAttributeRead(value, jazzRootDegree, 0, 7, "Unexpected jazz root degree %1");
    if (name == QLatin1String("jazz-root-acc"))
        return intAttributeRead(value, jazzRootAcc, -2, 2, "Unexpected jazz root acc %1");
    if (name == QLatin1String("jazz-slash-degree"))
        return intAttributeRead(value, jazzSlashDegree, 0, 7, "Unexpected jazz slash degree %1");
    if (name == QLatin1String("jazz-slash-acc"))
        return intAttributeRead(value, jazzSlashAcc, -2, 2, "Unexpected jazz slash acc %1");
    return TNotationBarWidget::AttributeRead(name, value);
}

void TNotationBarChord::AttributesWrite(INotationWriter &writer) const
{
    if (!IsWritten())
        return;
    ElementStartWrite(writer);
    // This is the base chord unless the figure is the answer: after ChordSet(2049, false) it is 3,
    // after ChordSet(2049, true) it is 2049.
    writer.AttributeInt(QStringLiteral("chord-num"), chordNum, 0);
    writer.AttributeBool(QStringLiteral("is-jazz"), above, false);
    if (above) {
        writer.AttributeInt(QStringLiteral("jazz-root-degree"), jazzRootDegree, 1);
        writer.AttributeInt(QStringLiteral("jazz-root-acc"), jazzRootAcc, 0);
        writer.AttributeInt(QStringLiteral("jazz-slash-degree"), jazzSlashDegree, 0);
        writer.AttributeInt(QStringLiteral("jazz-slash-acc"), jazzSlashAcc, 0);
    }
    writer.ElementEnd();
}

int TNotationBarChord::BaseChordNum() const
{
    return chordBaseNum(chordNum);
}

int TNotationBarChord::BaselineOffset(double zoom) const
{
    // A baseline 36 pixels down at zoom 1.5 gives -24, the fraction being cut off. The zoom test
    // also keeps the division from a zero divisor.
    if (!chordFrame || zoom <= 0 || (Selectable() && inPivot))
        return 0;
    return -int(chordFrame->baseline() / zoom);
}

int TNotationBarChord::ChordNum() const
{
    return shownChordNum != 0 ? shownChordNum : chordNum;
}

// With 2048 and figureAnswer false, chordNum becomes 3 and shownChordNum 2048, so ChordNum returns
// 2048; with true, chordNum is 2048 and shownChordNum 0. In the false case an ordinary number
// lands in both fields, so a later write to chordNum alone does not change what ChordNum returns.
void TNotationBarChord::ChordSet(int number, bool figureAnswer, TNotationScore *score)
{
    figureIsAnswer = figureAnswer;
    if (figureAnswer) {
        chordNum = number;
        shownChordNum = 0;
    } else {
        chordNum = chordBaseNum(number);
        shownChordNum = number;
    }
    EditorUpdate(score);
}

void TNotationBarChord::ChordToRoot(TNotationScore *score)
{
    // A number the harmony data does not know, or a chord that is its own root position, leaves
    // the fields and the editor untouched.
    const THar_DBChord *chord = THarData::instance().chord(ChordNum());
    if (!chord || chord->rootChordNum == ChordNum())
        return;
    ChordSet(chord->rootChordNum, figureIsAnswer, score);
}

// Empties the text directly instead of rebuilding it. The figure key fields stay, so a key marking
// can come back at the next EditorUpdate.
void TNotationBarChord::Clear()
{
    chordNum = 0;
    shownChordNum = 0;
    figureIsAnswer = false;
    jazzRootDegree = 0;
    jazzRootAcc = 0;
    jazzSlashDegree = 0;
    jazzSlashAcc = 0;
    TextSet(QString());
}

void TNotationBarChord::CurrentSet(bool on)
{
    if (chordFrame)
        chordFrame->setSelected(on);
}

void TNotationBarChord::EditorCreate(QWidget *parent, TNotationScore *score)
{
    if (chordFrame)
        return;
    const TBarWidgetRowSettings row = barWidgetRowSettings(*this, score);
    // The row's width is in score units, with 20 when it sets none. Only a width set by the row
    // also becomes the frame's minimum, in pixels: 30 at zoom 1.5 gives 45.
    const int width = row.minWidth > 0 ? row.minWidth : 20;
    auto *frame = static_cast<TChordFrame *>(eventWidgetCreate(parent, ewkChordFrame, chordFrameHeight(above), width,
                                                               row.zoom));
    // The score handles the clicks.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFrameShape(QFrame::NoFrame);
    setDisabledBaseWhite(frame);
    if (!isCorrect)
        setHighlightedProperty(frame, true);
    // Has to be set before the TextSet below, which reaches the frame through this pointer.
    chordFrame = frame;
    editor = frame;
    if (frameShape != 0)
        frame->setSelectable(true);
    if (row.minWidth > 0)
        frame->setMinimumWidth(int(row.minWidth * row.zoom));
    StyleClassSet(styleClass);
    TextSet(Text());
}

void TNotationBarChord::EditorDelete()
{
    TNotationBarWidget::EditorDelete();
    // The base deletes the frame later, so the pointer would stay set for a while; clearing it
    // keeps TextSet off the old frame and lets EditorCreate make a new one at once.
    chordFrame = nullptr;
}

void TNotationBarChord::EditorUpdate(TNotationScore *score)
{
    if (above) {
        TJazzChord value;
        // The jazz symbol is built from chordNum itself, so shownChordNum has no effect above the
        // staves.
        value.chord = TChordData::instance()->chords.findChord(chordNum);
        value.root = TScaDeg(jazzRootDegree, jazzRootAcc);
        value.bass = TScaDeg(jazzSlashDegree, jazzSlashAcc);
        const TKey key = score ? score->JazzKeyGet() : TKey();
        const TChordSymbolMap symbols = score ? score->jazzSymbolMap : TChordSymbolMap();
        // The frame draws the symbol in one character style, so the style switches go.
        TextSet(value.symbolText(key, symbols, true).remove(QLatin1Char('!')));
        return;
    }
    const int number = ChordNum();
    QString label = cadentialFigureText(number);
    if (label.isEmpty()) {
        const TChordLabelOptions options = score ? score->chordLabelOptions : TChordLabelOptions();
        // The figures stay separated by bars: the chord frame stacks them.
        label = THarData::instance().chordLabel(number, true, options, figureKeyMinor);
    }
    // Comes before the key is put in front, because the label would then start with the tonic and
    // the bracket would be missed.
    if (label.startsWith(QLatin1Char('[')))
        label.clear();
    // A key the student has to enter stays out of the label until both tonality and signature are
    // answered; one that is not editable shows as soon as it is set.
    const bool keyShown = figureKeySet && figureKeyVisible
        && (!figureKeyEditable || (figureKeyMinorAnswered && figureKeySigAnswered));
    if (keyShown) {
        const TKey key = TKey::fromSignedAccidentals(figureKeySig, figureKeyMinor ? TTonalityNS::tonHarmonicMinor
                                                                                 : TTonalityNS::tonMajor);
        // Minor is marked by a lower-case tonic: one sharp gives "G:" in major and "e:" in minor.
        QString tonic = key.tonicText();
        if (figureKeyMinor)
            tonic = tonic.toLower();
        label = tonic + QLatin1Char(':') + label;
    }
    TextSet(label);
}

bool TNotationBarChord::FigureEntryOpen() const
{
    return !above && (figureKeySet || figureKeyEditable || !figureKeyEnabled || !figureKeyVisible);
}

bool TNotationBarChord::FigureIsAnswer() const
{
    return !above && figureIsAnswer;
}

bool TNotationBarChord::FigureKeyHasSettings() const
{
    return FigureEntryOpen();
}

void TNotationBarChord::FrameShapeSet(int shape)
{
    frameShape = quint8(shape);
    if (chordFrame)
        chordFrame->setSelectable(shape != 0);
}

bool TNotationBarChord::HasAnswer() const
{
    return editable || (!above && figureKeyEditable);
}

bool TNotationBarChord::IsCadentialResolution() const
{
    const int number = ChordNum();
    return number == 2050 || number == 2051;
}

bool TNotationBarChord::IsCadentialSixFour() const
{
    // Tests the shown number, so the result is the same whether ChordSet put the code in chordNum
    // or in shownChordNum. 4096 does not count here.
    const int number = ChordNum();
    return number == 2048 || number == 2049;
}

bool TNotationBarChord::IsCurrent() const
{
    return chordFrame && chordFrame->isSelected();
}

QString TNotationBarChord::Read(INotationReader &reader)
{
    const QString error = AttributesRead(reader);
    if (!error.isEmpty())
        return error;
    return reader.ElementEndRead(QStringLiteral("chord"));
}

void TNotationBarChord::SelectableSet(bool on)
{
    FrameShapeSet(on ? 1 : 0);
}

void TNotationBarChord::TextSet(const QString &value)
{
    TNotationBarWidget::TextSet(value);
    if (!chordFrame)
        return;
    chordFrame->setJazz(above);
    chordFrame->setChord(value);
    // Qt does not reapply style rules by itself when a property they test changes. This is done
    // before the resize, since the style can alter the font and with it the size hint.
    chordFrame->style()->unpolish(chordFrame);
    chordFrame->style()->polish(chordFrame);
    chordFrame->resize(chordFrame->minimumSizeHint());
}

TNotationBarChord *barChordClone(const TNotationBarWidget &widget)
{
    // The caller owns the result. From a widget that is not a chord it takes the shared settings,
    // and the chord fields keep their defaults.
    auto *chord = new TNotationBarChord;
    chord->Assign(widget);
    return chord;
}

int chordBaseNum(int number)
{
    return cadentialBaseChord(number);
}

int chordFrameHeight(bool above)
{
    return above ? 24 : 28;
}
