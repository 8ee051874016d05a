#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>

class TSqlQuery;
class TTaskResult;

// The material of a level's generated melodies in one tonality: one L_MELODY_TONALITY
// row, with its scale degrees (L_MELODY_SCADEG) and its scale-degree groups, the note
// sets (L_MELODY_NOTESET).
class TLevelMelodyTonality
{
    Q_DECLARE_TR_FUNCTIONS(TLevelMelodyTonality)

public:
    // Binds the row's columns by name.
    void bindValues(TSqlQuery &query, int levelNum) const;
    // Reads the row's columns by name from the current row.
    void readValues(TSqlQuery &query);
    // Executes the prepared insert of L_MELODY_SCADEG (L_MELODY_NOTESET) once per scale
    // degree (note set); false at the first failure.
    bool writeScaDeg(TTaskResult &result, TSqlQuery &query, int levelNum) const;
    bool writeNoteSets(TTaskResult &result, TSqlQuery &query, int levelNum) const;

    int tonality = 1;
    int scaDegSelection = 0;
    // In semitones; 0 sets no limit.
    int intervalMax = 0;
    int intervalReq1 = 0;
    int intervalReq2 = 0;
    QList<int> scaleDegrees;
    QList<int> noteSets;
};
