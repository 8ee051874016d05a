/*
 * Checks how TSelectResultsPercentage turns a threshold, a cutoff and a percentage type into
 * report parameters. init() gives each test and data row a fresh, exposed selector; click() and
 * type() work it with real mouse and key events, and fillParams() then writes the outcome into a
 * TReportParams. The sign of percent carries the direction: 30 typed under "below" gives -30, 100
 * under "above" gives 100, and 0 means all results.
 */
#include "content/reports/report_params.h"
#include "content/topics/syllabus_list.h"
#include "forms/reports/select_results_percentage.h"

#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

namespace {

// Compared as a whole string, so the two spaces after the full stop count as well.
const QString Warning = QStringLiteral("As you have selected a percentage threshold you may not see all the available "
                                       "results for your students.  Please see the Help for further information.");
// Put into the parameters beforehand. Finding it there afterwards shows that fillParams() leaves
// the warning alone when all results are asked for.
const QString EarlierWarning = QStringLiteral("earlier warning");

} // namespace

class TstSelectResultsPercentage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fillParams_data();
    void fillParams();
    void cutoffsFollowTheThreshold_data();
    void cutoffsFollowTheThreshold();
    void showAllResults();

private:
    void click(const char *name);
    QSpinBox *spin(const char *name);
    void type(const char *spinName, int value);

    // Shared by the helpers and the tests; it exists only between init() and cleanup().
    std::unique_ptr<TSelectResultsPercentage> selector;
};

void TstSelectResultsPercentage::init()
{
    selector = std::make_unique<TSelectResultsPercentage>();
    selector->show();
    QVERIFY(QTest::qWaitForWindowExposed(selector.get()));
}

void TstSelectResultsPercentage::cleanup()
{
    selector.reset();
}

void TstSelectResultsPercentage::click(const char *name)
{
    auto *button = selector->findChild<QRadioButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    // Aims near the left edge, at the round indicator. A radio button reacts only on its indicator
    // and text, so the centre of a button stretched by its layout could miss both.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

QSpinBox *TstSelectResultsPercentage::spin(const char *name)
{
    return selector->findChild<QSpinBox *>(QLatin1String(name));
}

// The box has to be enabled, so the threshold it belongs to must be clicked first.
void TstSelectResultsPercentage::type(const char *spinName, int value)
{
    QSpinBox *box = spin(spinName);
    QVERIFY2(box && box->isEnabled(), spinName);
    box->setFocus();
    // Selecting the old text makes the typed digits replace it; otherwise they would be added to
    // it.
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    // Return makes the spin box take over the typed text. The comparison below then also catches a
    // value that the box's range refused.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), value);
}

void TstSelectResultsPercentage::fillParams_data()
{
    QTest::addColumn<QByteArray>("threshold");
    QTest::addColumn<int>("cutoff");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("warning");

    // A cutoff of -1 means that none is typed.
    QTest::newRow("all results") << QByteArray("percentageAll") << -1 << QByteArray("percentageUseDetailed") << 0
                                 << true << EarlierWarning;
    QTest::newRow("below 30") << QByteArray("percentageBelow") << 30 << QByteArray("percentageUseDetailed") << -30
                              << true << Warning;
    // A cutoff of 0 shuts nothing out, so either direction gives percent 0 and no new warning. The
    // next row is the same for "below".
    QTest::newRow("above 0 gives all") << QByteArray("percentageAbove") << 0 << QByteArray("percentageUseDetailed")
                                       << 0 << true << EarlierWarning;
    QTest::newRow("below 0 gives all") << QByteArray("percentageBelow") << 0 << QByteArray("percentageUseQuestions")
                                       << 0 << false << EarlierWarning;
    QTest::newRow("above 100, questions") << QByteArray("percentageAbove") << 100
                                          << QByteArray("percentageUseQuestions") << 100 << false << Warning;
    QTest::newRow("below 1") << QByteArray("percentageBelow") << 1 << QByteArray("percentageUseDetailed") << -1
                             << true << Warning;
}

void TstSelectResultsPercentage::fillParams()
{
    QFETCH(QByteArray, threshold);
    QFETCH(int, cutoff);
    QFETCH(QByteArray, kind);
    QFETCH(int, percent);
    QFETCH(bool, detailed);
    QFETCH(QString, warning);

    // The other threshold's cutoff must not leak into the result.
    click("percentageAbove");
    type("percentageCutoffAbove", 70);
    click("percentageBelow");
    type("percentageCutoffBelow", 80);

    click(threshold.constData());
    // Under "all" both cutoff boxes are disabled and type() would fail, hence the skip for -1.
    if (cutoff >= 0)
        type(threshold == "percentageAbove" ? "percentageCutoffAbove" : "percentageCutoffBelow", cutoff);
    click(kind.constData());

    TReportParams params(QSharedPointer<TSyllabusList>::create(), QStringLiteral("GB"), 760);
    // 77 is no row's expected percent, and percentDetailed starts as the opposite of the expected
    // value, so both checks pass only if fillParams() writes them.
    params.percent = 77;
    params.percentDetailed = !detailed;
    params.percentageWarning = EarlierWarning;
    selector->fillParams(params);

    QCOMPARE(params.percent, percent);
    QCOMPARE(params.percentDetailed, detailed);
    QCOMPARE(params.percentageWarning, warning);
}

void TstSelectResultsPercentage::cutoffsFollowTheThreshold_data()
{
    QTest::addColumn<QByteArray>("threshold");
    QTest::addColumn<bool>("aboveEnabled");
    QTest::addColumn<bool>("belowEnabled");

    QTest::newRow("all") << QByteArray("percentageAll") << false << false;
    QTest::newRow("above") << QByteArray("percentageAbove") << true << false;
    QTest::newRow("below") << QByteArray("percentageBelow") << false << true;
}

void TstSelectResultsPercentage::cutoffsFollowTheThreshold()
{
    QFETCH(QByteArray, threshold);
    QFETCH(bool, aboveEnabled);
    QFETCH(bool, belowEnabled);

    // In a new selector both cutoffs are off until a threshold is chosen.
    QVERIFY(!spin("percentageCutoffAbove")->isEnabled());
    QVERIFY(!spin("percentageCutoffBelow")->isEnabled());
    // Moves to a different threshold first, so that the next click is a real change: "all" is
    // reached from "below", the other two from "all".
    click(threshold == "percentageAll" ? "percentageBelow" : "percentageAll");
    click(threshold.constData());
    QCOMPARE(spin("percentageCutoffAbove")->isEnabled(), aboveEnabled);
    QCOMPARE(spin("percentageCutoffBelow")->isEnabled(), belowEnabled);

    // The percentage type is a group of its own: choosing it leaves the threshold alone.
    click("percentageUseQuestions");
    QVERIFY(selector->findChild<QRadioButton *>(QStringLiteral("percentageUseQuestions"))->isChecked());
    QVERIFY(selector->findChild<QRadioButton *>(QLatin1String(threshold.constData()))->isChecked());
    QCOMPARE(spin("percentageCutoffAbove")->isEnabled(), aboveEnabled);
}

void TstSelectResultsPercentage::showAllResults()
{
    click("percentageAbove");
    type("percentageCutoffAbove", 40);
    selector->showAllResults();
    QVERIFY(selector->findChild<QRadioButton *>(QStringLiteral("percentageAll"))->isChecked());
    QVERIFY(!spin("percentageCutoffAbove")->isEnabled());

    TReportParams params(QSharedPointer<TSyllabusList>::create(), QStringLiteral("GB"), 760);
    // The 12 must give way to 0 although "above 40" was set before showAllResults(). The warning
    // was never filled, so it has to stay empty.
    params.percent = 12;
    selector->fillParams(params);
    QCOMPARE(params.percent, 0);
    QVERIFY(params.percentageWarning.isEmpty());
}

QTEST_MAIN(TstSelectResultsPercentage)
#include "tst_select_results_percentage.moc"
