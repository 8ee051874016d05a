/*
 * Sets up how figured chords below the staves show their key, following a question's content
 * options. The chords are gathered into entries, a chord with its partner from the chord row after
 * it; the first entry obeys figuredKeyStart and later ones figuredKeyMods. When the first key is
 * to be shown or created and there is no chord yet, one is made at the start of bar 0 and given
 * the score's key. The entries are plain pointers to chords, used within the one call.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/options/notation_content_options.h"
#include "notation/score/notation_score_chords_row_pairs.h"

using namespace TNotationBarWidgetTypeNS;
using namespace TFiguredChordsSelectionTypeNS;

namespace {

// The chords of the first chord row below, each with its partner at the same place in the
// chord row after it; empty when there is no chord row below.
QList<QList<TNotationBarChord *>> figuredEntriesCollect(TNotationScore &score)
{
    QList<QList<TNotationBarChord *>> entries;
    const int row = score.RowIndexOf(false, bwtChordSymbol);
    if (row < 0)
        return entries;
    const QList<TNotationBarChord *> chords = score.BarChordList(false, -1);
    TNotationChordRowPairs pairs;
    pairs.Build(QList<TNotationBarWidget *>(chords.cbegin(), chords.cend()), row);
    const bool pairedRow = score.NextChordRowBelow(row) >= 0;
    for (const TNotationChordRowPair &pair : pairs) {
        QList<TNotationBarChord *> entry;
        if (pair.first)
            entry.append(static_cast<TNotationBarChord *>(pair.first));
        // A partner is taken up just when NextChordRowBelow finds a further chord row; with a
        // single row an entry holds no more than the first chord.
        if (pair.second && pairedRow)
            entry.append(static_cast<TNotationBarChord *>(pair.second));
        if (!entry.isEmpty())
            entries.append(entry);
    }
    return entries;
}

} // namespace

void TNotationScore::FiguredChordsApply(bool keepEditing, bool figuredEditable, bool figuredCreate,
                                        const TNotationContentOptions &options)
{
    QList<QList<TNotationBarChord *>> entries = figuredEntriesCollect(*this);
    // Edit alone does not create: with figuredKeyStart on Edit and figuredCreate false, a score
    // without chords gets none, and an existing first entry does not have figureKeySet turned on
    // here.
    const bool create = options.figuredKeyStart == Show || (options.figuredKeyStart == Edit && figuredCreate);
    if (entries.isEmpty() && create && PartCount() > 0) {
        // A question that shows or asks for the start key needs a chord to carry it.
        const int row = ChordRowEnsure(false);
        if (BarCount() == 0)
            BarAdd(0);
        auto *chord = new TNotationBarChord;
        chord->barIndex = 0;
        chord->offset = 0;
        chord->above = false;
        chord->row = row;
        chord->figureKeySet = true;
        chord->figureKeyMinor = KeyGet().isMinor();
        chord->figureKeySig = KeySigSigned();
        if (QWidget *parent = EditorParent())
            chord->EditorCreate(parent, this);
        BarAt(0)->WidgetInsert(chord);
        entries.append({chord});
    }
    for (int i = 0; i < entries.size(); ++i) {
        const FiguredKeyAction action = i == 0 ? options.figuredKeyStart : options.figuredKeyMods;
        for (TNotationBarChord *chord : entries.at(i)) {
            // Clear comes ahead of the key flags, so what is set below holds whatever it empties.
            if (!keepEditing && !options.figuredChordsShown)
                chord->Clear();
            if (i == 0 && create)
                chord->figureKeySet = true;
            chord->figureKeyVisible = action != Hide;
            chord->figureKeyEditable = action == Edit;
            if (action == Edit && figuredEditable) {
                chord->figureKeyMinorAnswered = true;
                chord->figureKeySigAnswered = true;
            }
            chord->EditorUpdate(this);
        }
    }
}
