/*
 * Checks the reading of rhythm codes, short texts such as "Q.S" that stand for the notes and rests
 * of one beat. One test takes every code of the element table and adds up its length, one spells
 * out the notes read from chosen codes, and one feeds malformed codes that must give an empty list
 * and an error text.
 */
#include "content/rhythm_gen/rhythm_elements.h"

#include <QtTest/QTest>

namespace {

constexpr int Semiquaver = TRhythmElementNote::SemiquaverParts;

} // namespace

class TstRhythmElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyElementFillsOneBeat_data();
    void everyElementFillsOneBeat();
    void codesRead_data();
    void codesRead();
    void badCodes_data();
    void badCodes();
};

void TstRhythmElements::everyElementFillsOneBeat_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("compound");
    QTest::addColumn<QString>("code");

    // The rows come from the table itself, so a new element is tested without a change here.
    for (const TRhythmElement &element : rhythmElements())
        QTest::addRow("%d %s", element.index, element.code) << element.index << element.compound << element.code;
}

// A simple-time beat is four semiquavers, a compound-time beat six.
void TstRhythmElements::everyElementFillsOneBeat()
{
    QFETCH(int, index);
    QFETCH(bool, compound);
    QFETCH(QString, code);

    // The index of an element must equal its place in the table, as this lookup by position relies
    // on it.
    QCOMPARE(rhythmElements().at(index).index, index);
    QString error;
    const QList<TRhythmElementNote> notes = rhythmElementNotes(code, &error);
    QVERIFY2(!notes.isEmpty(), qPrintable(error));
    QCOMPARE(rhythmElementLength(notes), (compound ? 6 : 4) * Semiquaver);
}

void TstRhythmElements::codesRead_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("notes");

    // Each note as type, "." when dotted, "r" when a rest, "/n:m" in a tuplet.
    QTest::newRow("dotted quaver, semiquaver") << "Q.S" << "8. 16";
    // A small letter is the rest of the same length as its capital.
    QTest::newRow("rests") << "q.S" << "8.r 16";
    QTest::newRow("triplet with a rest") << "tTT" << "8r/3:2 8/3:2 8/3:2";
    QTest::newRow("five in four") << "T5" << "16/5:4 16/5:4 16/5:4 16/5:4 16/5:4";
    QTest::newRow("crotchet rest, two semiquavers") << "cSS" << "4r 16 16";
}

void TstRhythmElements::codesRead()
{
    QFETCH(QString, code);
    QFETCH(QString, notes);

    QStringList texts;
    for (const TRhythmElementNote &note : rhythmElementNotes(code)) {
        QString text = QString::number(note.noteType);
        if (note.dotted)
            text += QLatin1Char('.');
        if (note.rest)
            text += QLatin1Char('r');
        // tupletActual is 0 outside a tuplet. The first note of "tTT" is an eighth, a rest and in
        // a 3:2 group, hence 8r/3:2.
        if (note.tupletActual)
            text += QStringLiteral("/%1:%2").arg(note.tupletActual).arg(note.tupletNormal);
        texts.append(text);
    }
    QCOMPARE(texts.join(QLatin1Char(' ')), notes);
}

void TstRhythmElements::badCodes_data()
{
    QTest::addColumn<QString>("code");

    QTest::newRow("empty") << "";
    QTest::newRow("leading dot") << ".Q";
    QTest::newRow("two dots") << "Q..";
    QTest::newRow("dotted triplet") << "T.TT";
    QTest::newRow("unknown sign") << "QX";
}

void TstRhythmElements::badCodes()
{
    QFETCH(QString, code);

    QString error;
    QVERIFY(rhythmElementNotes(code, &error).isEmpty());
    // The message names the code first: "QX" must give a text starting with "QX:", the empty code
    // one starting with a colon.
    QVERIFY(error.startsWith(code + QLatin1Char(':')));
}

QTEST_GUILESS_MAIN(TstRhythmElements)
#include "tst_rhythm_elements.moc"
