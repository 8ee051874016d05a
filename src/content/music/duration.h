#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// Ticks of a note value code with dots, at 1,024 to the whole note (the breve, code 5, is
// 2,048). Each dot adds half of the previous addition; a negative dot count adds nothing.
int noteValueTicks(int noteValue, int dots);
// The same at any number of ticks to the whole note (the notation counts 9,600).
int noteValueTicks(int noteValue, int dots, int wholeTicks);

// One rhythmic value of the theory layer: a note value code (the denominator of the note
// value, 5 for the breve, 0 for none), dots, a rest flag and an optional tuplet.
class TDuration
{
    Q_GADGET

public:
    // Where a note stands in a tuplet group; the notation layer sets it, the theory layer
    // only carries it.
    enum NotationPosition {
        NotInTuplet = 0,
        TupletAlone,
        TupletFirst,
        TupletInner,
        TupletLast
    };
    Q_ENUM(NotationPosition)

    // Rhythm terminologies: minim and crotchet, half and quarter note, 1/2 and 1/4 note.
    enum Terminology {
        British = 0,
        American = 1,
        Numeric = 2
    };

    static constexpr int TicksPerWhole = 1024;

    TDuration(int duration = 0, int dotted = 0, bool rest = false);

    // Rests and tuplet position take no part; every tuplet base below 1 means no tuplet.
    friend bool operator==(const TDuration &a, const TDuration &b);

    // How many of other fill this duration exactly; 0 when this one has no length, -1 when
    // they do not fit or other has no length.
    int countToFill(const TDuration &other) const;
    // The ticks scaled by the tuplet ratio: an eighth in a 3:2 triplet lasts 85 ticks.
    int effectiveTicks() const;
    bool equalsIgnoringRest(const TDuration &other) const;
    static QString expandTag(const QString &tag, int terminology);
    // Replaces every [[duration ...]] tag by its text; any other tag loses its brackets.
    static QString expandTags(const QString &text, int terminology);
    static QByteArray expandTagsInHtml(const QByteArray &html, int terminology);
    static QString name(int noteValue, bool rest, int dots, int terminology);
    // -1 breve, 0 whole ... 6 sixty-fourth; -2 for a code that is no note value.
    int noteValueIndex() const;
    static int noteValueIndex(int noteValue);
    int ticks() const;
    QString toString(int terminology) const;
    int tupletGroupTicks() const;
    float wholeNoteFraction() const;

    int duration = 0;
    int dotted = 0;
    bool rest = false;
    int tupletBase = -1; // note value code of the tuplet's unit; -1 no tuplet
    int tupletLeft = 0;  // notes played: the 3 of a 3:2 triplet
    int tupletRight = 0; // units they replace: the 2 of 3:2
    NotationPosition tupletPosition = NotInTuplet;
    int partnerIndex = -1; // index of the duration that completes this one in its list
};

Q_DECLARE_METATYPE(TDuration)
