/*
 * Builds the key-signature drill's result page for one question and answer per data row and
 * compares it with the texts the row expects. No drill form takes part: each row fills the level,
 * has the drill make a question, writes the answer straight into the drill's fields, lets the
 * drill judge it and then asks for the page. That order matters, because the entry needs the clef
 * of the question and the wrong choice is placed relative to the correct one. A whole view is
 * flattened into one string so that a row can state it.
 */
#include "content/music/time_sig.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "key_sig_entry_fixture.h"
#include "key_sig_question_fixture.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_keysig/z_keysig_drill.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// The key-signature drill's result page after a right or wrong answer of each question
// type: the captions, the staffs of the two views with their keys and names, the entered
// signature with its marks, and how the page is laid out for long captions.

namespace {

// Each staff of a view as "name:signed count", a key-signature entry as its accidentals
// with r for a red one, e.g. "D Major:2" or ":2 [s s r]".
QString viewSummary(const TNotation &view)
{
    // Flats count negative, so Bb major gives -2 and D major 2. Zero has no sign, so the text does
    // not tell which side a signature without accidentals is on.
    QStringList staffs;
    for (int p = 0; p < view.PartCount(); ++p) {
        const TNotationPart *part = view.Part(p);
        const TKeySignature key = part->KeySigGet();
        QString text = part->partName + u':' + QString::number(key.sharps ? key.accidentals : -key.accidentals);
        const TNotationKeySig &shown = part->MeasureAt(0)->keySig;
        // A measure whose signature is in any other edit mode is treated as an entry, and an entry
        // without accidentals still adds an empty pair of brackets.
        if (shown.editMode != TNotationKeySigEditModeNS::KeySigEditNormal) {
            QStringList marks;
            for (int i = 0; i < shown.Count(); ++i) {
                const TNotationAccidental *accidental = shown.Item(i);
                QString mark = accidental->accidentalType == TNotationAccidentalTypeNS::accSharp ? QStringLiteral("s")
                                                                                                 : QStringLiteral("f");
                if (accidental->color == QColor(Qt::red))
                    mark += u'r';
                marks << mark;
            }
            text += QStringLiteral(" [%1]").arg(marks.join(u' '));
        }
        staffs << text;
    }
    return staffs.join(QStringLiteral(" | "));
}

// A missing label gives a text no row expects, so the comparison fails and prints it instead of a
// null pointer being followed.
QString label(const QObject *page, const char *name)
{
    const auto *found = page->findChild<QLabel *>(QLatin1String(name));
    return found ? found->text() : QStringLiteral("<none>");
}

} // namespace

class TstZKeySigDrillResult : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void resultPage_data();
    void resultPage();

private:
    // The drill is given the address of this level. Members are destroyed in reverse order, so the
    // level has to stay declared before the drill.
    TZKeySigLevel mLevel;
    std::unique_ptr<TZKeySigDrill> mDrill;
};

void TstZKeySigDrillResult::init()
{
    // Qt Test runs this before each data row, so no question or answer carries over. The level
    // does carry over, which is why resultPage() sets its bar line flag for both outcomes.
    mDrill = std::make_unique<TZKeySigDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZKeySigDrillResult::resultPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<TKey>("key");
    // Types 0..2: the key put among the choices and ticked, none for the right one; type
    // 3: the entry (see key_sig_entry_fixture.h).
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("upperCaption");
    QTest::addColumn<QString>("lowerCaption");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<bool>("compact"); // small captions, stretched views, zoomed out

    QTest::newRow("which key, right") << 0 << majorKey(2) << "" << "Correct answer - D Major" << ""
                                      << ":2" << "" << false << false;
    QTest::newRow("which key, wrong") << 0 << majorKey(2) << "M+3" << "Correct answer - D Major"
                                      << "Your answer - A Major" << ":2" << ":3" << true << false;
    // The lower view is hidden after a right answer, yet its caption and staff are still filled
    // and compared.
    QTest::newRow("relative major, right")
        << 1 << minorKey(-1) << "" << "The relative major of D Minor is F Major" << "Your answer"
        << "F Major:-1" << "F Major:-1" << false << false;
    // A wrong relative answer puts two staffs in the upper view, the key asked about and its
    // relative. M-2 is Bb major, shown below as -2.
    QTest::newRow("relative major, wrong")
        << 1 << minorKey(-1) << "M-2" << "The relative major of D Minor is F Major" << "Your answer"
        << "D Minor:-1 | F Major:-1" << "Bb Major:-2" << true << true;
    QTest::newRow("relative minor, wrong")
        << 2 << majorKey(1) << "m+2" << "The relative minor of G Major is E Minor" << "Your answer"
        << "G Major:1 | E Minor:1" << "B Minor:2" << true << true;
    QTest::newRow("entered, right") << 3 << majorKey(2) << "s0 s1" << "Correct answer - D Major" << "Your answer"
                                    << ":2" << "" << false << false;
    // The number before the brackets remains that of the asked key, 2 for D major, while the
    // brackets hold the single sharp entered.
    QTest::newRow("entered, wrong and matching G major")
        << 3 << majorKey(2) << "s0" << "Correct answer - D Major" << "Your answer - G Major" << ":2"
        << ":2 [s]" << true << false;
    QTest::newRow("entered, wrong order matching nothing")
        << 3 << majorKey(2) << "s1 s0" << "Correct answer - D Major" << "Your answer" << ":2" << ":2 [sr sr]"
        << true << false;
}

void TstZKeySigDrillResult::resultPage()
{
    QFETCH(int, type);
    QFETCH(TKey, key);
    QFETCH(QString, answer);
    QFETCH(QString, upperCaption);
    QFETCH(QString, lowerCaption);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(bool, marks);
    QFETCH(bool, compact);

    setUpLevel(mLevel, type, {key});
    // One type closes its staffs with the final bar line.
    mLevel.showBarLineFinal = type == 2;
    // A fixed seed makes the question the same on each run.
    TRandom::seed(3);
    QCOMPARE(mDrill->generateQuestion(), QString());
    if (type == 3) {
        fillKeySigEntry(mDrill->enteredSignature, mDrill->clef, answer);
    } else if (answer.isEmpty()) {
        mDrill->chosenChoice = mDrill->correctChoice;
    } else {
        // M+3 reads as major, three sharps, so A major; m+2 reads as harmonic minor, two sharps,
        // so B minor. Any sign but a plus means flats.
        const bool minor = answer.at(0) == u'm';
        const TKey chosen(minor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor, answer.mid(2).toInt(),
                          answer.at(1) == u'+');
        // The slot after the correct one, wrapping from 3 to 0, can never be the correct one.
        // Overwriting it makes the wrong answer independent of the choices the drill drew.
        mDrill->chosenChoice = (mDrill->correctChoice + 1) % 4;
        mDrill->choices[std::size_t(mDrill->chosenChoice)] = chosen;
    }
    mDrill->checkAnswer();
    QCOMPARE(mDrill->correct, !marks);

    QWidget host;
    auto *page = qobject_cast<TResultForm *>(mDrill->createResultForm(&host));
    QVERIFY(page);
    // The page is the shared one, not one made for this drill, so visibility, caption size and
    // zoom are checked for both outcomes.
    QCOMPARE(page, TResultForm::shared());
    TNotation &top = *page->scoreTwoTop();
    TNotation &bottom = *page->scoreTwoBottom();
    QCOMPARE(label(page, "scoreTwoTopCaption"), upperCaption);
    QCOMPARE(label(page, "scoreTwoBottomCaption"), lowerCaption);
    QCOMPARE(viewSummary(top), upper);
    QCOMPARE(viewSummary(bottom), lower);
    // The host is never shown, so isVisible() would be false for every child; isHidden() tells
    // whether the view itself was hidden.
    QCOMPARE(!bottom.isHidden(), marks);
    QCOMPARE(!page->findChild<QWidget *>(QStringLiteral("scoreTwoBottomCaption"))->isHidden(), marks);

    for (TNotation *view : {&top, &bottom}) {
        QCOMPARE(view->BarCount(), 1);
        QCOMPARE(view->BarAt(0)->barLineType,
                 int(type == 2 ? TBarLineTypeNS::blDoubleThickRight : TBarLineTypeNS::blNone));
        QCOMPARE(view->barLineTypesAuto, type == 2);
        QVERIFY(!view->barRestsDraw);
        QCOMPARE(view->defaultMeter, int(TTimeSigNS::tsNone));
        for (int p = 0; p < view->PartCount(); ++p)
            QCOMPARE(view->Part(p)->clefType, mDrill->clef);
    }
    // An unknown property reads as false, so only the compact rows prove that this one is set.
    QCOMPARE(page->property("scoreTwoCaptionsSmall").toBool(), compact);
    QCOMPARE(top.ZoomPercent() < 100, compact);
    QCOMPARE(bottom.ZoomPercent() < 100, compact);
}

// Widgets need the QApplication this macro creates. The moc include after it is required because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstZKeySigDrillResult)
#include "tst_z_keysig_drill_result.moc"
