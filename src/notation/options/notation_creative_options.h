#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>

// What a creative notation question lets the student set up and enter. Its JSON form
// is its properties by name.
class TNotationCreativeOptions
{
    Q_GADGET
    Q_PROPERTY(bool forceSetupAtStart MEMBER forceSetupAtStart)
    Q_PROPERTY(bool hideIfNotRequired MEMBER hideIfNotRequired)
    Q_PROPERTY(bool includeV7TimeSigs MEMBER includeV7TimeSigs)
    Q_PROPERTY(bool textAboveAllowed MEMBER textAboveAllowed)
    Q_PROPERTY(bool textBelowAllowed MEMBER textBelowAllowed)
    Q_PROPERTY(bool textAlignmentAllowed MEMBER textAlignmentAllowed)
    Q_PROPERTY(FeatureMode partsChangesAllowed MEMBER partsChangesAllowed)
    Q_PROPERTY(bool partsAddAllowed MEMBER partsAddAllowed)
    Q_PROPERTY(int partsMaximumExtra MEMBER partsMaximumExtra)
    Q_PROPERTY(bool stemDirAllowed MEMBER stemDirAllowed)
    Q_PROPERTY(FeatureMode clefsChangesAllowed MEMBER clefsChangesAllowed)
    Q_PROPERTY(bool midiSoundAllowed MEMBER midiSoundAllowed)
    Q_PROPERTY(FeatureMode timeSigChangesAllowed MEMBER timeSigChangesAllowed)
    Q_PROPERTY(bool anacrusisAllowed MEMBER anacrusisAllowed)
    Q_PROPERTY(bool forceShortLastBar MEMBER forceShortLastBar)
    Q_PROPERTY(bool beamGroupingAllowed MEMBER beamGroupingAllowed)
    Q_PROPERTY(bool tempoAllowed MEMBER tempoAllowed)
    Q_PROPERTY(FeatureMode barsChangesAllowed MEMBER barsChangesAllowed)
    Q_PROPERTY(int barsMax MEMBER barsMax)
    Q_PROPERTY(int barsMin MEMBER barsMin)
    Q_PROPERTY(FeatureMode keyChangesAllowed MEMBER keyChangesAllowed)
    Q_PROPERTY(bool tonalityAllowed MEMBER tonalityAllowed)
    Q_PROPERTY(QList<int> selectedClefs MEMBER selectedClefs)
    Q_PROPERTY(QList<int> selectedEntryModes MEMBER selectedEntryModes)
    Q_PROPERTY(QList<int> selectedKeyValues MEMBER selectedKeyValues)
    Q_PROPERTY(QList<int> selectedInstrumentNums MEMBER selectedInstrumentNums)
    Q_PROPERTY(QList<int> selectedPercussionNums MEMBER selectedPercussionNums)
    Q_PROPERTY(QList<int> selectedTimeSigs MEMBER selectedTimeSigs)

public:
    // How a setting of the question's extract may be changed.
    enum FeatureMode : int {
        UseExtractValue = 0,
        AllowAnyValue = 1,
        OverrideExtractWithSelected = 2,
        MergeExtractWithSelected = 3
    };
    Q_ENUM(FeatureMode)

    // True when the student has something to set up before entering notes: bars, key,
    // time signature or tempo, or (when it counts) the alignment of allowed note texts.
    bool hasSetupOptions(bool textAlignmentCounts) const;

    friend bool operator==(const TNotationCreativeOptions &, const TNotationCreativeOptions &) = default;

    // Set by an options dialog when it wrote a value that differs; neither stored nor a
    // property. The host clears it once it has taken the record over.
    bool changed = false;
    bool forceSetupAtStart = false;
    bool hideIfNotRequired = true;
    bool includeV7TimeSigs = false;
    bool textAboveAllowed = true;
    bool textBelowAllowed = true;
    bool textAlignmentAllowed = false;
    FeatureMode partsChangesAllowed = UseExtractValue;
    bool partsAddAllowed = false;
    int partsMaximumExtra = 0;
    bool stemDirAllowed = false;
    FeatureMode clefsChangesAllowed = UseExtractValue;
    bool midiSoundAllowed = false;
    FeatureMode timeSigChangesAllowed = UseExtractValue;
    bool anacrusisAllowed = false;
    bool forceShortLastBar = false;
    bool beamGroupingAllowed = false;
    bool tempoAllowed = false;
    FeatureMode barsChangesAllowed = UseExtractValue;
    int barsMax = 0;
    int barsMin = 0;
    FeatureMode keyChangesAllowed = UseExtractValue;
    bool tonalityAllowed = false;
    QList<int> selectedClefs;
    QList<int> selectedEntryModes;
    QList<int> selectedKeyValues;
    QList<int> selectedInstrumentNums;
    QList<int> selectedPercussionNums;
    QList<int> selectedTimeSigs;
};

Q_DECLARE_METATYPE(TNotationCreativeOptions)
