#pragma once

#include "content/music/grouping_pair.h"
#include "content/music/key.h"
#include "content/reference/cadence_filter.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TNotationScore;
class TSMF;

// A drill whose questions are cadence examples: one cadence file that matches the wanted
// cadences is chosen at random, loaded transposed into a key, tidied for display and
// turned into the MIDI file that plays it. The same loading serves the cadence the student
// chose, shown on the result page.
class TDrillCadence : public TDrill
{
    Q_OBJECT

public:
    TDrillCadence(TTopic *topic, QObject *parent);
    ~TDrillCadence() override;

    // Fills smf, score and fileName; an empty text on success, else the error.
    static QString prepareCadence(const TCadenceFilter &filter, TSMF &smf, TNotationScore &score, QString &fileName,
                                  const TKey &key);
    // Clears the part names; in a score of two parts gives the lower part's voices their
    // stems and merges its shared rests; builds the MIDI file with the chord emphasis on
    // track 3. A piano example's lower part is then shown as one voice.
    static void buildCadenceSMF(TSMF &smf, TNotationScore &score, bool isPiano);
    void resetCadence();

    TCadenceFilter filter;
    int questionTimeSig = 42;
    TGroupingPair questionGrouping;
    int answerTimeSig = 42;
    TGroupingPair answerGrouping;
    // One beat-grouping number per time-signature number 0 .. 41.
    QList<int> groupingNums;
};
