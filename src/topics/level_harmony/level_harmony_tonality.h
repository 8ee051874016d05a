#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

class TLevelHarmony;
class THar_DBVocab;
class TSqlQuery;
class TTaskResult;

// What a harmony level offers in one tonality (1 major, 2 minor): the chords, the chord
// vocabulary groups and the cadence types allowed inside a progression and at its end. The
// level block owns its tonalities; each knows its owner, whose number of cadences decides
// whether internal cadences are needed.
class TLevelHarmonyTonality
{
    Q_DECLARE_TR_FUNCTIONS(TLevelHarmonyTonality)

public:
    // The tonalities of a harmony level (major 1, minor 2) and their default vocabularies.
    static constexpr int MajorTonality = 1;
    static constexpr int MinorTonality = 2;
    static constexpr int DefaultMajorVocab = 10038;
    static constexpr int DefaultMinorVocab = 20038;

    explicit TLevelHarmonyTonality(int tonality = 1);

    // The first problem of the selection for the level's topic; empty when valid.
    QString check(int topic) const;
    void clear();
    // The harmony data's default vocabulary of the tonality (10038 major, 20038 minor);
    // null for other tonalities or when the data does not hold it.
    const THar_DBVocab *defaultVocab() const;
    // The display name of the tonality as the messages give it.
    QString displayName() const;

    // Each executes the prepared insert once per number, with :TONALITY bound first;
    // :LEVEL_DEF_NUM is bound by the caller.
    bool writeChords(TTaskResult &result, TSqlQuery &query) const;
    bool writeCadenceInternal(TTaskResult &result, TSqlQuery &query) const;
    bool writeCadenceFinal(TTaskResult &result, TSqlQuery &query) const;
    bool writeVocab(TTaskResult &result, TSqlQuery &query) const;

    TLevelHarmony *owner = nullptr;
    int tonality = 1;
    QList<int> chords;
    QList<int> vocabGroups;
    QList<int> internalCadences;
    QList<int> finalCadences;

private:
    bool writeNumbers(TTaskResult &result, TSqlQuery &query, const QString &column, const QList<int> &numbers) const;
};
