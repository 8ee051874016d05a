#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "z_scadeg_drill_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// The scale-degree drill's result page after right and wrong answers of both question
// types: the captions, the notes of both views with the degree labels under them, and the
// marked notes and labels of a wrong melody answer.

namespace {

// One note of a view with its label below: "C5 1" , "E5 3!" for a red bold label on a
// highlighted note.
QStringList viewNotes(const TNotation &view)
{
    QStringList notes;
    if (view.PartCount() == 0)
        return notes;
    const TNotationPart *part = view.Part(0);
    for (int m = 0; m < part->MeasureCount(); ++m) {
        TNotationMeasure *measure = part->MeasureAt(m);
        const QList<TNotationMeasureLabel *> &labels = measure->labels[1].labels;
        const TNotationVoice *voice = measure->VoiceAt(0);
        int sounding = 0;
        for (int e = 0; voice && e < voice->Count(); ++e) {
            const TNotationEvent *event = voice->Event(e);
            if (event->rest)
                continue;
            const TNotationMeasureLabel *label = labels.value(sounding++);
            QString text = event->NoteAt(0)->Pitch().toString() + u' ' + (label ? label->text : QStringLiteral("-"));
            if (label && label->bold && label->colour == QColor(Qt::red) && event->highlighted)
                text += u'!';
            notes.append(text);
        }
    }
    return notes;
}

QString caption(const TResultForm &page, const char *name)
{
    const auto *label = page.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

class TstZScaDegDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noteResult_data();
    void noteResult();
    void melodyResult_data();
    void melodyResult();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZScaDegDrillResult::initTestCase()
{
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZScaDegDrillResult::noteResult_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("terminology");
    // 0 right, else the chosen degree that many above the asked one; -1 no answer.
    QTest::addColumn<int>("shift");

    QTest::newRow("right, C major") << "1:0#" << "T" << 0;
    QTest::newRow("wrong, A flat major") << "1:4b" << "N" << 2;
    QTest::newRow("wrong, G minor, solfege") << "2:2b" << "S" << 5;
    QTest::newRow("no answer") << "1:1#" << "T" << -1;
}

// The note question's page: the asked note above with its degree's number and name, and
// after a wrong answer the chosen degree's note below beside the asked one, with its own.
void TstZScaDegDrillResult::noteResult()
{
    QFETCH(QString, key);
    QFETCH(QString, terminology);
    QFETCH(int, shift);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("1"), QStringLiteral("1234567"), terminology, key);
    QCOMPARE(f.generate(4), QString());
    TZScaDegDrill &d = f.drill;
    const int expected = d.expectedDegrees.constFirst();
    const int chosen = shift < 0 ? 0 : (expected - 1 + shift) % 7 + 1;
    if (shift >= 0)
        d.answerDegrees = {chosen};
    d.checkAnswer();
    QCOMPARE(d.correct, shift == 0);

    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(d.resultForm(&parent));
    QVERIFY(page);
    const TPitch asked = d.notes.constFirst().pitch();
    QCOMPARE(viewNotes(*page->scoreTwoTop()),
             QStringList{asked.toString() + u' ' + QString::number(expected) + u'\n' + d.degreeText(expected)});
    QCOMPARE(page->scoreTwoTop()->Part(0)->clefType, d.clef);
    QVERIFY(sameSignature(page->scoreTwoTop()->Part(0)->KeySigGet(), d.key.keySignature));
    QCOMPARE(caption(*page, "scoreTwoTopCaption"), QStringLiteral("Correct (%1)").arg(d.key.name()));
    QCOMPARE(caption(*page, "scoreTwoBottomCaption"), QStringLiteral("Your answer"));
    QCOMPARE(page->scoreTwoBottom()->isHidden(), shift == 0);
    if (shift > 0) {
        const TPitch moved = d.key.degreePitchNear(asked, TScaDeg(expected), TScaDeg(chosen));
        QCOMPARE(moved.noteName, d.key.degreeNoteName(chosen));
        QCOMPARE(viewNotes(*page->scoreTwoBottom()),
                 QStringList{moved.toString() + u' ' + QString::number(chosen) + u'\n' + d.degreeText(chosen)});
    } else {
        QVERIFY(viewNotes(*page->scoreTwoBottom()).isEmpty());
    }
}

void TstZScaDegDrillResult::melodyResult_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("terminology");
    // The places answered otherwise, each with the degree given (0 an empty box).
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QList<int>>("given");

    QTest::newRow("right, digits") << "1:2#" << "N" << QList<int>{} << QList<int>{};
    QTest::newRow("right, solfege") << "2:1b" << "S" << QList<int>{} << QList<int>{};
    QTest::newRow("one wrong degree") << "1:1b" << "T" << QList<int>{1} << QList<int>{4};
    QTest::newRow("an empty box keeps its note") << "2:2#" << "N" << QList<int>{0} << QList<int>{0};
    QTest::newRow("solfege, two wrong") << "1:3#" << "S" << QList<int>{0, 2} << QList<int>{5, 2};
}

// The melody question's page: the melody above with the expected degree under each note;
// after a wrong answer the student's degrees below, where a wrong one moves its note to
// the degree given (an empty box keeps it) and is marked; the melody is the correct answer
// that the page plays.
void TstZScaDegDrillResult::melodyResult()
{
    QFETCH(QString, key);
    QFETCH(QString, terminology);
    QFETCH(QList<int>, places);
    QFETCH(QList<int>, given);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("2"), QStringLiteral("12345"), terminology, key, 2);
    QCOMPARE(f.generate(6), QString());
    TZScaDegDrill &d = f.drill;
    const bool solfege = terminology == u"S";
    const auto entry = [&](int degree) {
        return degree < 1 ? QString() : solfege ? d.degreeText(degree) : QString::number(degree);
    };
    d.answerDegrees = d.expectedDegrees;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const int place = places.at(i);
        d.answerDegrees[place] = given.at(i) == d.expectedDegrees.at(place) ? given.at(i) % 7 + 1 : given.at(i);
    }
    d.checkAnswer();
    const bool right = places.isEmpty();
    QCOMPARE(d.correct, right);

    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(d.resultForm(&parent));
    QVERIFY(page);
    const TPitchList pitches = d.notes.pitches();
    QStringList upper;
    QStringList lower;
    for (qsizetype i = 0; i < pitches.size(); ++i) {
        upper.append(pitches.at(i).toString() + u' ' + entry(d.expectedDegrees.at(i)));
        const int answered = d.answerDegrees.at(i);
        TPitch pitch = pitches.at(i);
        if (answered != d.expectedDegrees.at(i) && answered >= 1)
            pitch.noteName = d.key.degreeNoteName(answered);
        lower.append(pitch.toString() + u' ' + entry(answered) + (answered != d.expectedDegrees.at(i) ? "!" : ""));
    }
    QCOMPARE(viewNotes(*page->scoreTwoTop()), upper);
    QCOMPARE(page->scoreTwoTop()->Part(0)->MeasureCount(), 2);
    QCOMPARE(page->scoreTwoBottom()->isHidden(), right);
    if (right) {
        QCOMPARE(caption(*page, "scoreTwoTopCaption"), d.key.name());
        QVERIFY(viewNotes(*page->scoreTwoBottom()).isEmpty());
    } else {
        QCOMPARE(caption(*page, "scoreTwoTopCaption"), QStringLiteral("Correct"));
        QCOMPARE(caption(*page, "scoreTwoBottomCaption"), QStringLiteral("Your answer"));
        QCOMPARE(viewNotes(*page->scoreTwoBottom()), lower);
    }
}

QTEST_MAIN(TstZScaDegDrillResult)
#include "tst_z_scadeg_drill_result.moc"
