#pragma once

#include "topics/level_rhythm/level_rhythm.h"

#include "content/topics/topic_level.h"

#include <QtCore/QStringList>

// The metre-recognition topic: its levels' batch holds the three rhythm tables. Its
// levels keep nothing in a level row of their own here.
constexpr int MetreTopicNum = 122;

// 6/8 (time signature 20) is stored as TIME_SIG_NUM 100 in these databases, so that
// reading and writing must translate between the two numbers.
inline QStringList timeSigStatements()
{
    return {QStringLiteral("INSERT INTO C_TIME_SIG (TIME_SIG_NUM, CODE_TIME_SIG_NUM, BEAT_COUNT, BEAT_TYPE, "
                           "METER_TYPE_NUM) VALUES (100, 142, 6, 8, 3)"),
            QStringLiteral("UPDATE C_TIME_SIG_GROUPING SET TIME_SIG_NUM = 100 WHERE TIME_SIG_NUM = 20"),
            QStringLiteral("DELETE FROM C_TIME_SIG WHERE TIME_SIG_NUM = 20"),
            QStringLiteral("UPDATE C_TIME_SIG SET CODE_TIME_SIG_NUM = 20 WHERE TIME_SIG_NUM = 100")};
}

class TMetreTestLevel : public TTopicLevel
{
public:
    QString check() const override { return rhythm.check(1, 1); }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        return rhythm.readChildren(result, batch, levelNum);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        return rhythm.writeChildren(result, database, levelNum);
    }

    TLevelRhythm rhythm;
};

// Note values written as "4 8. 16r": the note-value code, a dot each, r for a rest.
inline QList<TDuration> durationsOf(const QString &text)
{
    QList<TDuration> list;
    for (QString item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool rest = item.endsWith(QLatin1Char('r'));
        if (rest)
            item.chop(1);
        const int dots = int(item.count(QLatin1Char('.')));
        item.remove(QLatin1Char('.'));
        list.append(TDuration(item.toInt(), dots, rest));
    }
    return list;
}

inline QString textOf(const QList<TDuration> &durations)
{
    QStringList items;
    for (const TDuration &d : durations)
        items.append(QString::number(d.duration) + QString(d.dotted, QLatin1Char('.')) + (d.rest ? "r" : ""));
    return items.join(QLatin1Char(' '));
}

// One time signature's settings as one comparable text.
inline QString describe(const TLevelRhythmTimeSig &t)
{
    auto numbers = [](const QList<int> &list) {
        QStringList texts;
        for (const int n : list)
            texts.append(QString::number(n));
        return texts.join(QLatin1Char(','));
    };
    return QStringLiteral("ts%1 [%2] ana%3 syn%4 bars%5-%6 perc%7 mel%8 tempo%9-%10 acc%11 sel%12 frag[%13] tup[%14]")
        .arg(t.timeSig)
        .arg(textOf(t.notes))
        .arg(int(t.anacrusis))
        .arg(int(t.syncopated))
        .arg(t.numberBar)
        .arg(t.numberBarMax)
        .arg(int(t.playPercussive))
        .arg(int(t.playMelodic))
        .arg(t.tempo)
        .arg(t.tempoMax)
        .arg(t.accuracy)
        .arg(int(t.useSpecificFragments))
        .arg(numbers(t.fragments), numbers(t.tupletFragments));
}

inline QStringList describe(const TLevelRhythm &rhythm)
{
    QStringList list;
    for (const TLevelRhythmTimeSig *t : rhythm.timeSigs)
        list.append(describe(*t));
    return list;
}
