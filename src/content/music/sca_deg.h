#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// A scale degree (1 tonic .. 7 leading note, 0 none) with its chromatic alteration
// (-1 lowered, 0 diatonic, 1 raised). Melody and harmony degrees derive from it.
class TScaDeg
{
    Q_GADGET
    Q_PROPERTY(int scaleDegree MEMBER scaleDegree)
    Q_PROPERTY(int accidental MEMBER accidental)

public:
    static constexpr char trContext[] = "TScaDeg";

    TScaDeg(int scaleDegree = 0, int accidental = 0);
    TScaDeg(const TScaDeg &) = default;
    TScaDeg &operator=(const TScaDeg &) = default;
    virtual ~TScaDeg();

    friend bool operator==(const TScaDeg &a, const TScaDeg &b)
    {
        return a.scaleDegree == b.scaleDegree && a.accidental == b.accidental;
    }
    // By degree, then by accidental.
    friend bool operator<(const TScaDeg &a, const TScaDeg &b)
    {
        return a.scaleDegree != b.scaleDegree ? a.scaleDegree < b.scaleDegree : a.accidental < b.accidental;
    }

    // The translated name of a degree 1..7 in a naming style: 0 "Tonic", 1 "First",
    // 2 "1", 3 "1st"; empty for any other degree or style.
    static QString degreeText(int degree, int style);
    // The texts of toString joined with one blank.
    static QString listText(const QList<TScaDeg> &degrees);
    static QStringList listTexts(const QList<TScaDeg> &degrees);

    bool isValid() const { return scaleDegree >= 1 && scaleDegree <= 7; }
    // Moves a valid degree by the steps, wrapping round the seven degrees; each wrap
    // below 1 takes one from the octave counter and each wrap above 7 adds one.
    void move(int steps, bool down, int *octaveCounter = nullptr);
    QString nameText(int style) const;
    bool sameAs(const TScaDeg *other) const;
    // The degree number, with a non-zero accidental in brackets: "7(1)".
    QString toString() const;

    int scaleDegree = 0;
    int accidental = 0;
};

Q_DECLARE_METATYPE(TScaDeg)
