/*
 * Checks the texts of the accuracy selector in both terminologies and the link between list
 * position and accuracy value. The terminology is read from the shared content settings when a
 * selector is built, so a test must set it before building one.
 */
#include "content/content_settings.h"
#include "topics/level_editor/select_rhythm_accuracy.h"
#include "widget/drill/tapping.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>

class TstSelectRhythmAccuracy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void textsFollowTheTerminology_data();
    void textsFollowTheTerminology();
    void positionIsTheStoredValue();
};

void TstSelectRhythmAccuracy::cleanup()
{
    // The setting belongs to a shared instance, so it is put back after each test, including one
    // that failed halfway.
    TContentSettings::instance().americanRhythmNames = false;
}

void TstSelectRhythmAccuracy::textsFollowTheTerminology_data()
{
    QTest::addColumn<bool>("american");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("American") << true
                              << QStringList({"32nd note", "dotted 32nd note", "16th note", "dotted 16th note",
                                              "8th note", "Half extract's smallest rhythmic value"});
    QTest::newRow("British") << false
                             << QStringList({"demi semi quaver", "dotted demi semi quaver", "semi quaver",
                                             "dotted semi quaver", "quaver", "Half extract's smallest rhythmic value"});
}

void TstSelectRhythmAccuracy::textsFollowTheTerminology()
{
    QFETCH(bool, american);
    QFETCH(QStringList, texts);

    TContentSettings::instance().americanRhythmNames = american;
    TSelectRhythmAccuracy selector;
    QCOMPARE(selector.title(), QStringLiteral("Tapping Accuracy"));
    auto *combo = selector.findChild<QComboBox *>(QStringLiteral("accuracy"));
    QVERIFY(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) {
        shown.append(combo->itemText(i));
        QVERIFY(combo->itemIcon(i).isNull());
        // Without item data an entry's position is all that carries its value, so the order of the
        // texts matters as much as their wording.
        QVERIFY(!combo->itemData(i).isValid());
    }
    QCOMPARE(shown, texts);

    // Read once: a later change of terminology leaves a built selector as it is.
    TContentSettings::instance().americanRhythmNames = !american;
    QCOMPARE(combo->itemText(0), texts.first());
}

void TstSelectRhythmAccuracy::positionIsTheStoredValue()
{
    TSelectRhythmAccuracy selector;
    // A new selector stands at accuracyDemi before anything is set.
    QCOMPARE(selector.accuracy(), int(Tapping::accuracyDemi));
    selector.setAccuracy(Tapping::accuracyHalfSmallest);
    QCOMPARE(selector.accuracy(), int(Tapping::accuracyHalfSmallest));
    auto *combo = selector.findChild<QComboBox *>(QStringLiteral("accuracy"));
    combo->setFocus();
    // The up key goes to the entry above, so accuracyQuaver must come directly before
    // accuracyHalfSmallest in the list.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(selector.accuracy(), int(Tapping::accuracyQuaver));
}

QTEST_MAIN(TstSelectRhythmAccuracy)
#include "tst_select_rhythm_accuracy.moc"
