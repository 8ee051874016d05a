#pragma once

#include <QtCore/QList>
#include <QtCore/QtGlobal>

class TNotationBarWidget;
class TNotationScore;

// The widgets of two neighbouring bar-widget rows r and r + 1 that stand at one bar and
// offset. The bars own the widgets; either may be missing.
struct TNotationChordRowPair
{
    TNotationBarWidget *first = nullptr;
    TNotationBarWidget *second = nullptr;
    qint32 barIndex = 0;
    qint32 offset = 0;
};

// Pairs the widgets of a chord row with those of the row after it, in the order of the
// widget list the pairs were built from, and folds the second row into the first.
class TNotationChordRowPairs : public QList<TNotationChordRowPair>
{
public:
    explicit TNotationChordRowPairs(int capacity = 0);

    // One pair per run of widgets at the same bar index and offset (the widgets ordered by
    // bar index, then offset): the run's last widget in row r and its last in row r + 1.
    // Widgets of other rows belong to their run and fill neither place.
    void Build(const QList<TNotationBarWidget *> &widgets, int row);
    // Every second widget that the student may edit (editable, or a chord whose key is
    // editable) leaves row r + 1: into row r when the pair has no first widget, else it
    // hands its editable flags to the first and is deleted.
    void SecondRowMerge(TNotationScore &score, int row);
};
