#pragma once

#include "content/topics/topic_level.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <array>

// A level of the cadence topic (137, table Z_CAD): major and minor keys, whether cadences
// are named (in one of three terminologies) or given by chord numbers, and the three ways
// of playing them (one alone, one at the end of a melody, two in a melody) as a row of
// flags. The named and numbered cadences asked are rows of L_CAD_NAME and L_CAD_NUMBER.
class TZCadLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int TopicNum = 137;
    enum PlayMethod { PlayOne = 0, PlayOneMelody = 1, PlayTwoMelody = 2 };
    // The chord-number cadence that only minor keys ask.
    static constexpr int MinorOnlyNumber = 7;

    explicit TZCadLevel(QObject *parent = nullptr);
    ~TZCadLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    // Names first; the numbers table is not read when the names fail.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // The name of one cadence: by name in the terminology (empty for another value), or
    // its chord numbers in the tonality (major and minor forms for tonality 0).
    static QString cadenceText(int index, bool byName, int terminology, int tonality);
    static QStringList cadenceTextList(bool byName, int terminology, int tonality);

    bool major = false;
    bool minor = false;
    bool cadenceNames = false;
    bool cadenceNums = false;
    int terminology = 0;
    std::array<bool, 3> playMethods{false, false, false};
    QList<int> nameIndexes;
    QList<int> numberIndexes;
};
