#pragma once

#include "content/music/interval_name.h"
#include "content/theory_reference/scale.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// A scale that is a mode of another: the source scale, the degree of the source on which
// the mode starts, and the semitones from the mode's tonic up to the source's tonic.
struct TScaleHomeKey
{
    QSharedPointer<TScale> scale;
    QSharedPointer<TScale> sourceScale;
    int degree = 0;
    int transpose = 0;

    // The interval for the transpose value; the unison for values the table does not name.
    TIntervalName transposeInterval() const;
};

// The home keys of the modes, read after the scales, whose records they keep.
class TScaleHomeKeyData : public QList<QSharedPointer<TScaleHomeKey>>
{
public:
    static QSharedPointer<TScaleHomeKeyData> instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    int count() const { return int(size()); }

    QSharedPointer<TScaleHomeKey> findByScale(int scaleNum) const;
    QList<QSharedPointer<TScaleHomeKey>> fromScaleNums(const QList<int> &scaleNums) const;
    QList<int> scaleNums() const;
};
