#pragma once

#include "notation/transpose/transpose_options.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The options a course entry or a level stores as JSON text: whether chord-progression
// answers are assessed with their inversions, and the transpositions its notation may
// be given.
class TLevelCourseEntryOptions
{
    Q_GADGET
    Q_PROPERTY(bool choproAssessInversions MEMBER choproAssessInversions)
    Q_PROPERTY(bool transposeOriginal MEMBER transposeOriginal)
    Q_PROPERTY(QList<Transpose::Options> transposeList MEMBER transposeList)

public:
    // Equal options hold the same values, whether or not they still need writing.
    friend bool operator==(const TLevelCourseEntryOptions &a, const TLevelCourseEntryOptions &b)
    {
        return a.choproAssessInversions == b.choproAssessInversions && a.transposeOriginal == b.transposeOriginal
            && a.transposeList == b.transposeList;
    }

    // Reads the stored text. The empty text, which toJson gives for the defaults, reads
    // as the defaults. Otherwise the text must hold a JSON object whose members all read;
    // on failure the options stay as they were. Options just read need no writing.
    bool fromJson(const QString &text);
    // The compact JSON object, or the empty text while inversions are assessed and no
    // transposition is stored; none when the options do not convert to an object.
    std::optional<QString> toJson() const;

    bool choproAssessInversions = true;
    bool transposeOriginal = true;
    QList<Transpose::Options> transposeList;
    // Set by editors when they change the options; cleared once they are read or written.
    bool modified = false;
};

Q_DECLARE_METATYPE(TLevelCourseEntryOptions)
