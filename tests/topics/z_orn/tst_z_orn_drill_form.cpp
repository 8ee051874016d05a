#include "content/reference/ornament.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_orn/z_orn_drill.h"
#include "topics/z_orn/z_orn_drill_form.h"
#include "topics/z_orn/z_orn_level.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "z_orn_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

#include <memory>

// The ornaments drill form offscreen: the sign and the examples or names of a question,
// a picture clicked ticking its button, what goes back into the drill, and Submit waiting
// for a tick of the question's own kind.

class TstZOrnDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void typeButtonsInTwoColumns();
    void pictureClickChoosesItsExample_data();
    void pictureClickChoosesItsExample();
    void onlyTheKindsButtonsCount();

private:
    // Generates questions until one of the kind comes up and shows it.
    void showKind(int kind);

    TPackagedTestDatabase mDatabases{QStringLiteral("ornform")};
    TZOrnLevel mLevel;
    std::unique_ptr<TZOrnDrill> mDrill;
    std::unique_ptr<TZOrnDrillForm> mForm;
};

void TstZOrnDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TOrnamentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    mLevel.examplesOn = true;
    mLevel.namesOn = true;
    mLevel.ornaments = ornamentsNumbered({1, 2, 3, 4, 5, 6, 7});
}

void TstZOrnDrillForm::init()
{
    mDrill = std::make_unique<TZOrnDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZOrnDrillForm>(mDrill.get(), nullptr);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
}

void TstZOrnDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
}

void TstZOrnDrillForm::showKind(int kind)
{
    do {
        QCOMPARE(mDrill->generateQuestion(), QString());
    } while (mDrill->questionKind != kind);
    mForm->showDrill();
}

// The seven type buttons stand in two columns, named by the ornament types.
void TstZOrnDrillForm::typeButtonsInTwoColumns()
{
    const QStringList names = TOrnamentData::ornamentTypeNames();
    QCOMPARE(int(mForm->typeButtons()->buttons().size()), 7);
    TRandom::seed(4);
    showKind(1);
    for (int i = 0; i < 7; ++i) {
        QAbstractButton *button = mForm->typeButtons()->button(i);
        QCOMPARE(button->text(), names.at(i));
        QVERIFY(button->isVisible());
        if (i >= 2)
            QCOMPARE(button->x(), mForm->typeButtons()->button(i - 2)->x());
    }
    QVERIFY(mForm->typeButtons()->button(1)->x() > mForm->typeButtons()->button(0)->x());
    QVERIFY(!mForm->findChild<QFrame *>(QStringLiteral("q0AnswerGroup"))->isVisible());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("What is this ornament called?"));
    QVERIFY(!mForm->findChild<QLabel *>(QStringLiteral("ornament"))->pixmap().isNull());
}

void TstZOrnDrillForm::pictureClickChoosesItsExample_data()
{
    QTest::addColumn<int>("picture");
    QTest::newRow("first") << 0;
    QTest::newRow("third") << 2;
    QTest::newRow("last") << 3;
}

// The four examples' pictures are shown at half their stored size; clicking one ticks its
// button, and the drill gets that index.
void TstZOrnDrillForm::pictureClickChoosesItsExample()
{
    QFETCH(int, picture);
    TRandom::seed(9);
    showKind(0);
    QVERIFY(mForm->findChild<QFrame *>(QStringLiteral("q0AnswerGroup"))->isVisible());
    QVERIFY(!mForm->findChild<QFrame *>(QStringLiteral("q1AnswerGroup"))->isVisible());
    QCOMPARE(mForm->exampleButtons()->checkedId(), -1);
    for (int i = 0; i < TZOrnDrill::ExampleCount; ++i) {
        const QPixmap stored = QPixmap::fromImage(QImage::fromData(mDrill->examples.at(i)->answer));
        QCOMPARE(mForm->examplePicture(i)->size(), QSize(qRound(stored.width() / 2.0), qRound(stored.height() / 2.0)));
    }
    TLabelWidget *label = mForm->examplePicture(picture);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    QCOMPARE(mForm->exampleButtons()->checkedId(), picture);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, picture);

    showKind(0);
    QCOMPARE(mForm->exampleButtons()->checkedId(), -1);
}

// For a names question an example ticked earlier does not answer it; a type button does.
void TstZOrnDrillForm::onlyTheKindsButtonsCount()
{
    TRandom::seed(2);
    showKind(0);
    QTest::mouseClick(mForm->examplePicture(1), Qt::LeftButton);
    showKind(1);
    QCOMPARE(mForm->exampleButtons()->checkedId(), 1);
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, -1);
    QTest::mouseClick(mForm->typeButtons()->button(5), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    QCOMPARE(mDrill->chosenIndex, 5);
}

QTEST_MAIN(TstZOrnDrillForm)
#include "tst_z_orn_drill_form.moc"
