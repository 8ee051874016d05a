/*
 * Draws one question from a small level, sets the drill's chosen index by hand and compares the
 * images page of the form it returns with a list of expected lines. Both sides use one text
 * format: imagesPage reads the page's layout into strings, and picture turns a pixmap drawn from
 * the ornament record into the same kind of string. The ornament list is a single shared instance
 * filled once in initTestCase, so a test that changes it has to put it back.
 */
#include "content/reference/ornament.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "forms/results/result_form.h"
#include "packaged_test_database.h"
#include "topics/z_orn/z_orn_drill.h"
#include "topics/z_orn/z_orn_level.h"
#include "widget/controls/label_widget.h"
#include "z_orn_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

// The ornaments drill's result page after right and wrong answers of both kinds: the
// pictures drawn from the records' bytes at their display size, their captions, and a
// chosen type that no ornament of the list has.

namespace {

// The images page as it reads: captions as text, pictures as "picture WxH".
QStringList imagesPage(const TResultForm &page)
{
    QStringList seen;
    // The frame is found by object name; a missing frame or layout gives a one-line list, so the
    // comparison fails with readable text instead of a null access.
    const auto *frame = page.findChild<QWidget *>(QStringLiteral("pageImagesFrame"));
    if (!frame || !frame->layout())
        return {QStringLiteral("no images page")};
    for (int i = 0; i < frame->layout()->count(); ++i) {
        // A spacer or nested layout has no widget; both casts then give null and the item is
        // skipped.
        const QWidget *widget = frame->layout()->itemAt(i)->widget();
        // This cast is tried first, so a widget that is both types counts as a picture. The
        // minimum size is read because the page is never shown here, and its laid-out size would
        // mean nothing.
        if (const auto *image = qobject_cast<const TLabelWidget *>(widget))
            seen.append(QStringLiteral("picture %1x%2").arg(image->minimumWidth()).arg(image->minimumHeight()));
        else if (const auto *label = qobject_cast<const QLabel *>(widget))
            seen.append(label->text());
    }
    return seen;
}

// Must keep the same format as the picture branch of imagesPage, since the two strings are
// compared directly.
QString picture(const QPixmap &pixmap)
{
    return QStringLiteral("picture %1x%2").arg(pixmap.width()).arg(pixmap.height());
}

} // namespace

class TstZOrnDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void page_data();
    void page();
    void chosenTypeWithoutOrnament();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("ornresult")};
};

void TstZOrnDrillResult::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TOrnamentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZOrnDrillResult::page_data()
{
    QTest::addColumn<int>("kind");
    // Zero means a right answer; another value is added to the correct index and wrapped by the
    // number of choices.
    QTest::addColumn<int>("offset"); // the answer's distance from the correct index
    QTest::addColumn<bool>("accidentals");

    QTest::newRow("examples, right") << 0 << 0 << false;
    QTest::newRow("examples, wrong, accidentals") << 0 << 2 << true;
    QTest::newRow("names, right") << 1 << 0 << false;
    QTest::newRow("names, wrong, accidentals") << 1 << 1 << true;
}

void TstZOrnDrillResult::page()
{
    QFETCH(int, kind);
    QFETCH(int, offset);
    QFETCH(bool, accidentals);
    TZOrnLevel level;
    // Just one kind is switched on, so generateQuestion can draw no other and the row decides
    // which branch below runs.
    level.examplesOn = kind == 0;
    level.namesOn = kind == 1;
    level.accidentals = accidentals;
    level.ornaments = ornamentsNumbered({1, 2, 6});
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // A fixed seed makes the drawn question the same in each run.
    TRandom::seed(21);
    QCOMPARE(drill.generateQuestion(), QString());
    const int count = kind == 0 ? TZOrnDrill::ExampleCount : 7;
    // The modulo keeps the index in range: for names, a correct index of 6 with offset 1 becomes
    // 0.
    drill.chosenIndex = (drill.correctIndex + offset) % count;

    QWidget window;
    auto *page = qobject_cast<TResultForm *>(drill.resultForm(&window));
    QVERIFY(page);
    const QString asked = TOrnamentData::ornamentTypeName(drill.ornament->type);
    QStringList expected{QStringLiteral("Question - %1").arg(asked),
                         picture(drill.ornament->questionPixmap(accidentals, 1.0))};
    if (kind == 0) {
        expected << QStringLiteral("Correct Interpretation")
                 << picture(drill.ornament->answerPixmap(accidentals, false, 1.0));
        // A right answer adds nothing more, so the page must end after the correct interpretation.
        if (offset != 0) {
            const auto &chosen = drill.examples.at(drill.chosenIndex);
            expected << QStringLiteral("Your answer - %1").arg(TOrnamentData::ornamentTypeName(chosen->type))
                     << picture(chosen->answerPixmap(accidentals, false, 1.0));
        }
    } else if (offset != 0) {
        // For names the chosen index is itself an ornament type, so the picture comes from the
        // first ornament of that type. It is expected without accidentals even when the level has
        // them on.
        expected << QStringLiteral("Your answer - %1").arg(TOrnamentData::ornamentTypeName(drill.chosenIndex))
                 << picture(TOrnamentData::instance().firstOfType(drill.chosenIndex)->questionPixmap(false, 1.0));
    }
    QCOMPARE(imagesPage(*page), expected);
}

// A wrong name whose type no ornament of the list has: the page shows the caption alone.
void TstZOrnDrillResult::chosenTypeWithoutOrnament()
{
    TOrnamentData &all = TOrnamentData::instance();
    const auto lowerMordent = all.findByNum(7);
    QVERIFY(lowerMordent && lowerMordent->type == 6);
    // Taken out of the shared list so that type 6 has no ornament while the page is built.
    all.removeAll(lowerMordent);
    TZOrnLevel level;
    level.namesOn = true;
    level.ornaments = ornamentsNumbered({1, 2});
    TZOrnDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), QString());
    drill.chosenIndex = 6;
    QWidget window;
    auto *page = qobject_cast<TResultForm *>(drill.resultForm(&window));
    // Put back before the checks below, because a failing QVERIFY or QCOMPARE returns at once and
    // would leave the list one short.
    all.append(lowerMordent);
    QVERIFY(page);
    const QStringList seen = imagesPage(*page);
    // Three lines are the question's caption, its picture and the answer's caption; a fourth would
    // be a picture for the absent type.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.constLast(), QStringLiteral("Your answer - Lower Mordent"));
}

QTEST_MAIN(TstZOrnDrillResult)
#include "tst_z_orn_drill_result.moc"
