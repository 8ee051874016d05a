#pragma once

#include "content/music/note_name.h"
#include "content/topics/topic_level.h"
#include "topics/level_duration/level_clefs.h"

#include <QtCore/QList>

#include <array>

// A level of the enharmonic-notes topic (table Z_ENHNOT): which of the two question types
// it asks (choose the other spelling among six note names, click it onto a staff), the
// clefs the question note is written in, whether a double flat or a double sharp may be
// the answer, and the written notes the question note is drawn from (one NOTE_<letter>_
// <accidental> column per spelling). A new level asks nothing and fails check until it is
// edited. It has no child rows.
class TZEnhNotLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 2;
    static constexpr int LetterCount = 7;
    static constexpr int AccidentalCount = 5;

    explicit TZEnhNotLevel(QObject *parent = nullptr);
    ~TZEnhNotLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    // The notes come back ordered by accidental first: every double flat from C to B,
    // then the flats, naturals, sharps and double sharps.
    void readValues(TSqlQuery &query) override;

    // The column of a spelling: letter 1..7 (C..B), accidental 1..5 (double flat..double
    // sharp); and the spelling of a column.
    static QString noteColumn(int letter, int accidental);
    static TNoteName noteOfColumn(int letter, int accidental);

    // Indexed by question type - 1: QUESTION_1 is type 1.
    std::array<bool, QuestionTypeCount> questionTypes{false, false};
    TLevelClefs clefs;
    bool allowDoubleFlat = false;
    bool allowDoubleSharp = false;
    QList<TNoteName> notes;
};
