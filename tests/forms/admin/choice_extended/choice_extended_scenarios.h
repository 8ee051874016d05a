#pragma once

// The editor's paths that the tests walk on both connections: the rows a built grid is
// stored as, an unchanged close, and a save whose commit fails before the next close stores
// everything. Each runs on the session's connection and fails the running test.
#include "choice_extended_fixture.h"

#include <QtTest/QTest>

namespace TChoiceExtendedScenarios {

using F = TChoiceExtendedFixture;

inline F::Answer answer(int score, const QString &first, const QString &second)
{
    return F::Answer{score, {{first, true}, {second, false}}};
}

// Two questions of two answers of two choices each, the second question with a delimiter,
// stored in grid order; deleting the first question leaves the second renumbered as the
// first with its choice numbers kept.
inline void storedLayout(TAppSession &session, F &f)
{
    const QSqlDatabase database = session.database();
    const TContentQuestionPtr question = F::load(database, F::EmptyQuestion);
    QVERIFY(question);
    {
        TAdminContentChoiceExtended dialog(question, &session, nullptr);
        F::addQuestion(dialog, {QStringLiteral("<p>Name the interval</p>"), QString(),
                                {answer(1, QStringLiteral("<p>Third</p>"), QStringLiteral("<p>Fifth</p>")),
                                 answer(2, QStringLiteral("<p>Major</p>"), QStringLiteral("<p>Minor</p>"))}});
        F::addQuestion(dialog, {QStringLiteral("<p>Name the chord</p>"), QStringLiteral("or"),
                                {answer(3, QStringLiteral("<p>Triad</p>"), QStringLiteral("<p>Seventh</p>")),
                                 answer(1, QStringLiteral("<p>Root</p>"), QStringLiteral("<p>Inversion</p>"))}});
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    }
    QCOMPARE(F::storedRows(database, F::EmptyQuestion),
             (QStringList{
                 QStringLiteral("1,0,0|1|0||<p>Name the interval</p>|0"),
                 QStringLiteral("1,1,0|2|1|||0"),
                 QStringLiteral("1,1,1|3|0|<p>Third</p>||1"),
                 QStringLiteral("1,1,2|4|0|<p>Fifth</p>||0"),
                 QStringLiteral("1,2,0|5|2|||0"),
                 QStringLiteral("1,2,1|6|0|<p>Major</p>||1"),
                 QStringLiteral("1,2,2|7|0|<p>Minor</p>||0"),
                 QStringLiteral("2,0,0|8|0||{\"extendedDelimiter\":\"or\",\"feedbackText\":\"<p>Name the chord</p>\"}|0"),
                 QStringLiteral("2,1,0|9|3|||0"),
                 QStringLiteral("2,1,1|10|0|<p>Triad</p>||1"),
                 QStringLiteral("2,1,2|11|0|<p>Seventh</p>||0"),
                 QStringLiteral("2,2,0|12|1|||0"),
                 QStringLiteral("2,2,1|13|0|<p>Root</p>||1"),
                 QStringLiteral("2,2,2|14|0|<p>Inversion</p>||0"),
             }));

    const TContentQuestionPtr reread = F::load(database, F::EmptyQuestion);
    QVERIFY(reread);
    {
        TAdminContentChoiceExtended dialog(reread, &session, nullptr);
        QCOMPARE(F::column(dialog, "questionsTable", 2), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
        F::click(dialog, "btnDeleteQuestion");
        QCOMPARE(f.boxes, QStringList{QStringLiteral("question: Are you sure you wish to delete question 1?")});
        f.boxes.clear();
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    }
    QCOMPARE(F::storedRows(database, F::EmptyQuestion),
             (QStringList{
                 QStringLiteral("1,0,0|8|0||{\"extendedDelimiter\":\"or\",\"feedbackText\":\"<p>Name the chord</p>\"}|0"),
                 QStringLiteral("1,1,0|9|3|||0"),
                 QStringLiteral("1,1,1|10|0|<p>Triad</p>||1"),
                 QStringLiteral("1,1,2|11|0|<p>Seventh</p>||0"),
                 QStringLiteral("1,2,0|12|1|||0"),
                 QStringLiteral("1,2,1|13|0|<p>Root</p>||1"),
                 QStringLiteral("1,2,2|14|0|<p>Inversion</p>||0"),
             }));
}

// The stored grid opened and closed without a change: no label position is checked for the
// stored "none" (0), and the close keeps it and every row as stored.
inline void unchangedClose(TAppSession &session, F &f)
{
    const QSqlDatabase database = session.database();
    const QStringList rows = F::storedRows(database, F::StoredQuestion);
    QCOMPARE(F::storedOptions(database, F::StoredQuestion), QStringLiteral("0|3|1|1"));
    const TContentQuestionPtr question = F::load(database, F::StoredQuestion);
    QVERIFY(question);
    {
        TAdminContentChoiceExtended dialog(question, &session, nullptr);
        QVERIFY(!F::control<QAbstractButton>(dialog, "drillLabelLeft")->isChecked());
        QVERIFY(!F::control<QAbstractButton>(dialog, "drillLabelAbove")->isChecked());
        QCOMPARE(F::column(dialog, "choicesTable", 0), (QStringList{QStringLiteral("Third"), QStringLiteral("Fifth")}));
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(question->drillShowLabels, 0);
        QVERIFY(!TContentQuestionData::instance()->isModified());
    }
    QCOMPARE(F::storedOptions(database, F::StoredQuestion), QStringLiteral("0|3|1|1"));
    QCOMPARE(F::storedRows(database, F::StoredQuestion), rows);
}

// The stored question's text changed and a second question added; the commit fails: the
// error box says so, the close is refused and the database holds what it held. The next
// close, with nothing changed in between, stores the new header rows and the changed text.
inline void failedCommitThenClose(TAppSession &session, F &f)
{
    const QSqlDatabase database = session.database();
    const QStringList before = F::storedRows(database, F::RefusedQuestion);
    QCOMPARE(before.size(), 4);
    const TContentQuestionPtr question = F::load(database, F::RefusedQuestion);
    QVERIFY(question);
    TAdminContentChoiceExtended dialog(question, &session, nullptr);
    F::type(dialog, "questionText", QStringLiteral("<p>Name the sixth</p>"));
    F::addQuestion(dialog, {QStringLiteral("<p>Name the chord</p>"), QString(),
                            {answer(2, QStringLiteral("<p>Triad</p>"), QStringLiteral("<p>Seventh</p>"))}});

    QVERIFY(!F::close(dialog));
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save question details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("We couldn't commit question details.")), qPrintable(f.boxes.first()));
    QCOMPARE(F::storedRows(database, F::RefusedQuestion), before);
    QVERIFY(TContentQuestionData::instance()->isModified());

    f.boxes.clear();
    QVERIFY(F::close(dialog));
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(F::storedRows(database, F::RefusedQuestion),
             (QStringList{
                 QStringLiteral("1,0,0|1|0||<p>Name the sixth</p>|0"),
                 QStringLiteral("1,1,0|2|2|||0"),
                 QStringLiteral("1,1,1|3|0|Third||1"),
                 QStringLiteral("1,1,2|4|0|Fifth||0"),
                 QStringLiteral("2,0,0|5|0||<p>Name the chord</p>|0"),
                 QStringLiteral("2,1,0|6|2|||0"),
                 QStringLiteral("2,1,1|7|0|<p>Triad</p>||1"),
                 QStringLiteral("2,1,2|8|0|<p>Seventh</p>||0"),
             }));
}

} // namespace TChoiceExtendedScenarios
