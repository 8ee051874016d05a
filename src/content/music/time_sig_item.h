#pragma once

#include "content/music/time_sig.h"
#include "content/music/time_sig_grouping.h"
#include "content/music/grouping_pair.h"
#include "core/int_text_list.h"
#include "database/translated/translated_string.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

// One time signature: its beat count and beat unit, the figures derived from them (ticks at
// 1,024 to the whole note, felt beats, subdivisions) and its groupings, default first.
class TTimeSigItem
{
    Q_DECLARE_TR_FUNCTIONS(TTimeSigItem)

public:
    static constexpr char trContext[] = "TTimeSigItem";

    // Derives ticks, felt beats, the beat note, subdivisions and the name from the beat
    // count and beat type.
    void calculate();
    const TTimeSigGrouping *defaultGrouping() const;
    QString defaultGroupingLabel() const;
    QString defaultGroupingText() const;
    // The stored beat notes of the grouping with that text, else those of the parsed text.
    bool beatNotesFor(QList<int> &beatNotes, const QString &beatGroupingText) const;
    int findGroupingNum(const QString &beatGroupingText, const QString &beamGroupingText) const;
    bool fitsGrouping(int ticks, const QList<int> &groupTicks) const;
    // Pairs of note value code and dots for group sizes of one to four beat units.
    bool groupBeatNotes(const QList<int> &groupSizes, QList<int> &beatNotes) const;
    // "" and "S" stand for the default grouping.
    int groupingIndex(const QString &beatGroupingText) const;
    TIntTextList groupingList(bool markDefault) const;
    TIntTextList groupingListUnmarked() const { return groupingList(false); }
    TGroupingPair groupingTexts(int groupingNum) const;
    bool groupTicksFor(QList<int> &groupTicks, const QString &beatGroupingText) const;
    // The 4/4 item that stands in for every time signature that is not loaded.
    void initDefault();
    bool lessThan(const TTimeSigItem &other) const;
    // Stores the beat grouping and what follows from it; false when the text does not
    // parse against the beat count or has a group that no beat note covers.
    bool setGrouping(TTimeSigGrouping &grouping, const QString &beatGroupingText) const;

    int code = TTimeSigNS::tsNone;
    int beatCount = 0;
    int beatType = 0;
    int timeSigNum = 0;
    int meterTypeNum = 0;
    QList<TTimeSigGrouping> groupings;
    qint64 subdivisionsPerBar = 0;
    int subdivisionsPerBeatUnit = 0;
    bool irregular = false;
    bool compound = false;
    TTranslatedString<trContext> name;
    int feltBeatsPerBar = 0;
    int beatNoteValue = 0;
    int beatDotted = 0;
    int ticksPerBar = 0;
    int ticksPerBeatUnit = 0;
    int ticksPerFeltBeat = 0;
};
