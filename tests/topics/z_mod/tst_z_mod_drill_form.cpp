/*
 * Checks the drill's form: how it lays out the answers and the score, how a chosen button travels
 * back to the drill, and when it sets its own size. A test draws a question with generate, lets
 * showDrill build the page from the drill, and then looks up the widgets by object name or through
 * answerButtons. In the other direction scrapeDrill copies the checked button's place into
 * studentChoice, where isAnswerCorrect reads it.
 */
#include "topics/z_mod/z_mod_drill_form.h"

#include "content/music/time_sig_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "modulation_level_text.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_mod/z_mod_drill.h"
#include "topics/z_mod/z_mod_level.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace {

// The row and column of each answer button in the answers box's grid.
QStringList buttonCells(const TZModDrillForm &form)
{
    QStringList cells;
    for (QRadioButton *button : form.answerButtons()) {
        // The grid is reached through the button's parent. If the buttons are laid out in another
        // way, the single text returned below makes the comparison fail with a readable reason.
        auto *grid = qobject_cast<QGridLayout *>(button->parentWidget()->layout());
        if (!grid)
            return {QStringLiteral("no grid")};
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        // The spans are read because the call returns them together with the position; the result
        // uses just the row and column, as in "1,0".
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        cells.append(QStringLiteral("%1,%2").arg(row).arg(column));
    }
    return cells;
}

} // namespace

class TstZModDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void answersInTwoColumns_data();
    void answersInTwoColumns();
    void choiceGoesToTheDrill();
    void sizedOnlyWithoutStoredSize();

private:
    void generate(const QString &questions, const QString &types);

    TPackagedTestDatabase mDatabases{QStringLiteral("z_mod_form")};
    QSqlDatabase mDatabase;
    TZModLevel mLevel;
    std::unique_ptr<TZModDrill> mDrill;
    // Declared after the drill so that it is destroyed first, as it works on the drill through a
    // plain pointer.
    std::unique_ptr<TZModDrillForm> mForm;
};

void TstZModDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void TstZModDrillForm::init()
{
    // The old form goes before the drill it points to is replaced; otherwise it would be left for
    // a moment with a pointer to a deleted drill.
    mForm.reset();
    mDrill = std::make_unique<TZModDrill>(nullptr, nullptr);
    mDrill->database = mDatabase;
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZModDrillForm>(mDrill.get(), nullptr);
}

// A failed comparison in here marks the test as failed but returns just from this helper, so the
// calling test carries on.
void TstZModDrillForm::generate(const QString &questions, const QString &types)
{
    setFlags(mLevel, questions, types);
    mLevel.sharps = 3;
    mLevel.flats = 3;
    QCOMPARE(mDrill->generateQuestion(), QString());
}

void TstZModDrillForm::answersInTwoColumns_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("screenshot");

    // Five choices split into three and two, four into two and two, two into one and one. A row
    // with an empty screenshot name skips the window part of the test.
    QTest::newRow("five") << "111110000" << QStringList{"0,0", "1,0", "2,0", "0,1", "1,1"} << "z_mod_five_choices";
    QTest::newRow("four") << "000001111" << QStringList{"0,0", "1,0", "0,1", "1,1"} << "z_mod_four_choices";
    QTest::newRow("two") << "100000001" << QStringList{"0,0", "0,1"} << "";
}

// The question's passage on a treble and a bass staff in the start key, and one radio
// button per choice: the first half (rounded up) down the first column, the rest down
// the second; a new question replaces the buttons of the last.
void TstZModDrillForm::answersInTwoColumns()
{
    QFETCH(QString, types);
    QFETCH(QStringList, cells);
    QFETCH(QString, screenshot);
    TRandom::seed(3);
    // A first question with all nine kinds leaves more buttons than any row needs, so old ones
    // that stay behind would be noticed.
    generate(QStringLiteral("10"), QStringLiteral("111111111"));
    mForm->showDrill();
    QCOMPARE(mForm->answerButtons().size(), 9);

    generate(QStringLiteral("10"), types);
    mForm->showDrill();
    QCOMPARE(buttonCells(*mForm), cells);
    for (int i = 0; i < cells.size(); ++i)
        QCOMPARE(mForm->answerButtons().at(i)->text(), mDrill->choiceTexts.at(i));
    // Objects given up with deleteLater stay children of their parent until this event is
    // delivered. Sending it by hand lets the count below see the new buttons alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *answers = mForm->findChild<QGroupBox *>(QStringLiteral("answers"));
    QVERIFY(answers);
    QCOMPARE(answers->findChildren<QRadioButton *>().size(), cells.size());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), mDrill->instructions);

    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation);
    QCOMPARE(notation->PartCount(), 2);
    QCOMPARE(notation->Part(0)->clefType, int(TClefTypeNS::ctTreble));
    QCOMPARE(notation->Part(1)->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(notation->justified, int(TNotationJustifyNS::JustifyMulti));

    if (!screenshot.isEmpty()) {
        mForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
        // Pending layout work is finished first, so that the picture shows the final positions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage image = mForm->grab().toImage();
        QVERIFY(!image.isNull());
        // A picture is written just when this variable is set. With "_a" the first row gives
        // z_mod_five_choices_a.png beside the test program.
        const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
        if (!suffix.isEmpty())
            image.save(QDir(QCoreApplication::applicationDirPath()).filePath(screenshot + suffix + QStringLiteral(".png")));
    }
}

// Without a choice the answer is incomplete; the chosen button's place goes to the drill.
void TstZModDrillForm::choiceGoesToTheDrill()
{
    TRandom::seed(4);
    generate(QStringLiteral("01"), QStringLiteral("111100000"));
    mForm->showDrill();
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You must selected an answer!"));
    // Scraping with no button checked has to give -1 and not 0, which would count as the first
    // choice.
    mForm->scrapeDrill();
    QCOMPARE(mDrill->studentChoice, -1);
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Answer not selected."));

    mForm->answerButtons().at(2)->setChecked(true);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->studentChoice, 2);
    // The correct place may be 2 itself or another; radio buttons exclude one another, so one
    // stays checked either way.
    mForm->answerButtons().at(mDrill->correctChoice)->setChecked(true);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

// The first question sizes a form that has no stored size; the next keeps it.
void TstZModDrillForm::sizedOnlyWithoutStoredSize()
{
    TRandom::seed(6);
    generate(QStringLiteral("10"), QStringLiteral("110000000"));
    QVERIFY(!mForm->storedSizeHint().isValid());
    mForm->showDrill();
    QVERIFY(mForm->storedSizeHint().isValid());
    QVERIFY(mForm->storedSizeHint().width() >= 700);
    mForm->setSizeHint(900, 0);
    // The size is read back and not assumed to be 900 by 0, so the test holds even if the form
    // adjusts what it is given.
    const QSize stored = mForm->storedSizeHint();
    mForm->showDrill();
    QCOMPARE(mForm->storedSizeHint(), stored);
}

QTEST_MAIN(TstZModDrillForm)
#include "tst_z_mod_drill_form.moc"
