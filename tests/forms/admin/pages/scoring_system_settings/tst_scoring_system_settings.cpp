// The scoring system settings page in its hosting form, on copies of the packaged
// database: the bands it shows of those the session holds, what its close checks and
// stores in one transaction, the bands the session holds afterwards, a failed save that the
// next close stores, and the administrator's right to the bands.

#include "screenshot_suffix.h"
#include "../support/packaged_school_support.h"
#include "../support/settings_page_support.h"

#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/scoring_system_settings.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <memory>

using namespace TSettingsPageSupport;

namespace {

// Object names count from 1 and the index from 0, so band 0 is scoreBand1 and band 6 is
// scoreBand7.
QLineEdit *bandBox(QWidget *page, int i)
{
    return child<QLineEdit>(page, QStringLiteral("scoreBand%1").arg(i + 1));
}

// Uses the same index as bandBox, so one i addresses the range and the text of one row.
QLabel *bandLabel(QWidget *page, int i)
{
    return child<QLabel>(page, QStringLiteral("scoreBandLabel%1").arg(i + 1));
}

// The session's bands as from|to|text.
QStringList sessionBands(TAppSession &session)
{
    // A session without a list gives an empty result, the same as an empty list. The format
    // matches bandRows, so the two can be compared directly.
    QStringList rows;
    if (const QSharedPointer<TScoringBandList> bands = session.scoringBands()) {
        for (const QSharedPointer<TScoringBand> &band : std::as_const(*bands))
            rows.append(QStringLiteral("%1|%2|%3").arg(band->fromPercent).arg(band->toPercent).arg(band->text.text()));
    }
    return rows;
}

} // namespace

// Each test or data row opens a school with openSchool, reads its rows, opens the form, changes
// controls by object name and closes the form, which is what saves. The outcome is then checked in
// three places: the database rows, the session's bands and the global program settings. A TBoxes
// stands just before a close to collect the message boxes that the close shows.
class TstScoringSystemSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void showsTheBandsTheSessionHolds_data();
    void showsTheBandsTheSessionHolds();
    void optionStoredByClose_data();
    void optionStoredByClose();
    void displayOutsideTheChoicesStoredAsNone();
    void emptyTextRefused_data();
    void emptyTextRefused();
    void unchangedTextsWriteNothing();
    void bandChangeReachesTheSessionAfterCommit();
    void failedSaveIsStoredByTheNextClose_data();
    void failedSaveIsStoredByTheNextClose();
    void bandChangeBelowAdministratorRefused();
    void screenshotShowsTheSevenBands();

private:
    // The default replaces the packaged bands with a known set; an empty list keeps the packaged
    // ones.
    bool openSchool(TUserAccessLevel level, const QStringList &statements = sevenBands());
    std::unique_ptr<TAdminFormGeneric> openForm();

    TPackagedTestDatabase mDatabases{QStringLiteral("scoring_system_settings")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    // The program settings as they were before the first test. They are global, so openSchool and
    // cleanup both put this copy back.
    TProgramSettings mDefaults;
};

void TstScoringSystemSettings::initTestCase()
{
    mDefaults = *TProgramSettings::instance();
}

void TstScoringSystemSettings::cleanup()
{
    // The session goes before the database handle it was opened with.
    mSession.reset();
    mDatabase = QSqlDatabase();
    TProgramSettings::setInstance(mDefaults);
}

bool TstScoringSystemSettings::openSchool(TUserAccessLevel level, const QStringList &statements)
{
    // The school is opened over the defaults, so no value or change mark of earlier settings can
    // leak into the test.
    TProgramSettings::setInstance(mDefaults);
    // Known starting values, chosen so that each row of optionStoredByClose is a real change:
    // display 1 becomes 0 or 2, retries 0 becomes 1, points per note 1 becomes 0.
    const QStringList settings{QStringLiteral("UPDATE G_SETTINGS SET QUESTION_RETRY_TEXT = 'Try again', "
                                              "SCORE_DISPLAY = 1, SCORE_RETRY_WRONG = 0, SCORE_CONTENT_PER_NOTE = 1")};
    // The test's own statements run after the fixed settings and so win over them: SCORE_DISPLAY =
    // 7 in a test replaces the 1 set above.
    return openPackagedSchool(mDatabases, level, settings + statements, mDatabase, mSession);
}

std::unique_ptr<TAdminFormGeneric> TstScoringSystemSettings::openForm()
{
    // The namespace has to be named, because inside the class the member openForm hides the
    // helper. The form works on mSession, so openSchool must have succeeded first.
    return TSettingsPageSupport::openForm<TScoringSystemSettings>(14, mSession.get());
}

void TstScoringSystemSettings::showsTheBandsTheSessionHolds_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("labels");

    // A band whose two ends are equal shows a single number, so 100 to 100 reads "100" and not
    // "100 - 100".
    QTest::newRow("seven") << sevenBands()
                           << QStringList{"0 - 9", "10 - 39", "40 - 49", "50 - 64", "65 - 79", "80 - 99", "100"};
    QTest::newRow("the packaged seven")
        << QStringList() << QStringList{"0 - 39", "40 - 49", "50 - 59", "60 - 69", "70 - 79", "80 - 89", "90 - 100"};
    // Two bands fewer than the page has rows, so the sixth and seventh rows have to be hidden.
    QTest::newRow("five") << QStringList{"DELETE FROM G_SCORING_BAND",
                                         "INSERT INTO G_SCORING_BAND VALUES (0, 39, 'Keep practising')",
                                         "INSERT INTO G_SCORING_BAND VALUES (40, 59, 'Fair')",
                                         "INSERT INTO G_SCORING_BAND VALUES (60, 74, 'Good')",
                                         "INSERT INTO G_SCORING_BAND VALUES (75, 89, 'Very good')",
                                         "INSERT INTO G_SCORING_BAND VALUES (90, 100, 'Excellent')"}
                          << QStringList{"0 - 39", "40 - 59", "60 - 74", "75 - 89", "90 - 100"};
    // The eighth band has no row on the page, so the labels end at 100, yet it has to be in the
    // table after the close.
    QTest::newRow("eight") << sevenBands() + QStringList{"INSERT INTO G_SCORING_BAND VALUES (101, 120, 'Bonus')"}
                           << QStringList{"0 - 9", "10 - 39", "40 - 49", "50 - 64", "65 - 79", "80 - 99", "100"};
    // A failed read leaves the session without bands.
    QTest::newRow("none read") << QStringList{"DROP TRIGGER T_BAND_GATE", "DROP TABLE G_SCORING_BAND"} << QStringList();
}

// Each band the session holds, up to seven, shows its range and text; the rows beyond them
// are hidden. A change of the other options is stored all the same, and no band is written.
void TstScoringSystemSettings::showsTheBandsTheSessionHolds()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, labels);

    QVERIFY(openSchool(TUserAccessLevel::Admin, statements));
    // Read before the form opens, as the source of the expected texts and as the state the bands
    // must still have after the close.
    const QStringList stored = bandRows(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    // Checks the hidden rows as well: with five labels, i from 0 to 4 must be visible and 5 and 6
    // must not.
    for (int i = 0; i < 7; ++i) {
        const bool shown = i < labels.size();
        QCOMPARE(bandBox(page, i)->isVisible(), shown);
        QCOMPARE(bandLabel(page, i)->isVisible(), shown);
        if (!shown)
            continue;
        QCOMPARE(bandLabel(page, i)->text(), labels.at(i));
        // The section runs from the third field to the end, so "40|49|Nearly there" gives "Nearly
        // there", and a '|' inside a text would not cut it short.
        QCOMPARE(bandBox(page, i)->text(), stored.at(i).section(QLatin1Char('|'), 2));
        QCOMPARE(bandBox(page, i)->maxLength(), 100);
    }
    const QStringList settings = settingsRow(mDatabase);
    // Gives the close something to store, which shows that five, eight or no bands do not get in
    // the way of the other options.
    child<QCheckBox>(page, QStringLiteral("score_retry_wrong"))->setChecked(true);
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    // The expected row is the earlier one with a single column replaced, so the comparison also
    // catches a change in any other column it holds.
    QCOMPARE(settingsRow(mDatabase), withColumn(settings, QStringLiteral("SCORE_RETRY_WRONG"), QStringLiteral("1")));
    QCOMPARE(bandRows(mDatabase), stored);
}

void TstScoringSystemSettings::optionStoredByClose_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    QTest::newRow("question scores only") << "rbScoreDisplayQuestion" << "SCORE_DISPLAY" << "0";
    QTest::newRow("question count") << "rbScoreDisplayQuestionQtyDetailedFull" << "SCORE_DISPLAY" << "2";
    QTest::newRow("retries counted") << "score_retry_wrong" << "SCORE_RETRY_WRONG" << "1";
    QTest::newRow("points per note") << "score_content_per_note" << "SCORE_CONTENT_PER_NOTE" << "0";
    // The value is the trimmed text; the test types it with blanks on both sides.
    QTest::newRow("retry text, trimmed") << "scoreRetryText" << "QUESTION_RETRY_TEXT" << "Once more";
}

// An option changed on the page is stored by the close; every other column stays.
void TstScoringSystemSettings::optionStoredByClose()
{
    QFETCH(QString, control);
    QFETCH(QString, column);
    QFETCH(QString, value);

    QVERIFY(openSchool(TUserAccessLevel::Admin));
    const QStringList before = settingsRow(mDatabase);
    const QStringList bands = bandRows(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    // Confirms that the page loaded the prepared values. If another choice were checked at the
    // start, the click below might change nothing.
    QVERIFY(child<QRadioButton>(page, QStringLiteral("rbScoreDisplayQuestionDetailedFull"))->isChecked());
    QCOMPARE(child<QLineEdit>(page, QStringLiteral("scoreRetryText"))->text(), QStringLiteral("Try again"));
    // The lookup gives null when the named control is not a line edit, which tells the retry text
    // from the buttons. A click selects a radio button and flips a check box, so the check boxes
    // rely on the starting values set in openSchool.
    if (auto *edit = child<QLineEdit>(page, control))
        edit->setText(QStringLiteral("  ") + value + QStringLiteral(" "));
    else
        child<QAbstractButton>(page, control)->click();
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase), withColumn(before, column, value));
    QCOMPARE(bandRows(mDatabase), bands);
}

// A stored display outside the three choices checks none of them; the close stores -1.
void TstScoringSystemSettings::displayOutsideTheChoicesStoredAsNone()
{
    QVERIFY(openSchool(TUserAccessLevel::Admin, sevenBands() + QStringList{"UPDATE G_SETTINGS SET SCORE_DISPLAY = 7"}));
    const QStringList before = settingsRow(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    // The name is passed as the failure message, so the output tells which button was checked.
    for (const char *name :
         {"rbScoreDisplayQuestion", "rbScoreDisplayQuestionDetailedFull", "rbScoreDisplayQuestionQtyDetailedFull"})
        QVERIFY2(!child<QRadioButton>(form->page(), QLatin1String(name))->isChecked(), name);
    TBoxes boxes;

    // Nothing was touched on the page: the close reads the choice back from the buttons, finds
    // none checked and so replaces the 7 with -1.
    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase), withColumn(before, QStringLiteral("SCORE_DISPLAY"), QStringLiteral("-1")));
}

void TstScoringSystemSettings::emptyTextRefused_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("retry");
    QTest::addColumn<QString>("box");

    const QString bandMessage = QStringLiteral("error: You must specify a text in each scoring band.");
    // The band column is the index of the box to blank; -1 in the retry text row leaves the bands
    // filled.
    QTest::newRow("first band") << 0 << "Try again" << bandMessage;
    QTest::newRow("last band, blanks only") << 6 << "Try again" << bandMessage;
    QTest::newRow("retry text") << -1 << "   " << "error: You must specify the retry text.";
    // With both missing only the band message is expected, so the bands are checked before the
    // retry text and the first failure ends the check.
    QTest::newRow("band and retry text") << 3 << "" << bandMessage;
}

// An empty band or retry text stops the close with its message; nothing is written, the
// session keeps its bands and the form stays open.
void TstScoringSystemSettings::emptyTextRefused()
{
    QFETCH(int, band);
    QFETCH(QString, retry);
    QFETCH(QString, box);

    QVERIFY(openSchool(TUserAccessLevel::Admin));
    const QStringList settings = settingsRow(mDatabase);
    const QStringList bands = bandRows(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    // Changes before the empty box, which are not written either.
    bandBox(page, 1)->setText(QStringLiteral("Changed"));
    child<QCheckBox>(page, QStringLiteral("score_retry_wrong"))->setChecked(true);
    // Two blanks stand for an empty text, so the check has to look at the trimmed text.
    if (band >= 0)
        bandBox(page, band)->setText(QStringLiteral("  "));
    child<QLineEdit>(page, QStringLiteral("scoreRetryText"))->setText(retry);
    TBoxes boxes;

    QVERIFY(!form->close());
    QCOMPARE(boxes.seen, QStringList{box});
    QVERIFY(form->isVisible());
    QCOMPARE(settingsRow(mDatabase), settings);
    QCOMPARE(bandRows(mDatabase), bands);
    QCOMPARE(sessionBands(*mSession), bands);
    // The check box was changed before the close, so this shows that a refused close has not
    // copied the page into the global settings either.
    QVERIFY(!TProgramSettings::instance()->mScoreRetryWrong);
}

// Texts typed as they are, or with blanks around them, mark nothing: the close writes
// nothing (a write would meet the gates).
void TstScoringSystemSettings::unchangedTextsWriteNothing()
{
    QVERIFY(openSchool(TUserAccessLevel::Admin));
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    // Each box gets its own text back with one blank in front and two behind, so only a comparison
    // of trimmed texts finds it unchanged.
    for (int i = 0; i < 7; ++i)
        bandBox(page, i)->setText(QStringLiteral(" ") + bandBox(page, i)->text() + QStringLiteral("  "));
    child<QLineEdit>(page, QStringLiteral("scoreRetryText"))->setText(QStringLiteral("Try again "));
    // The gates are set after the form is open. From here a write to the bands would fail and show
    // a box.
    QVERIFY(setGate(mDatabase, QStringLiteral("band")));
    // The second gate is inserted directly beside the first, so that a write of the settings and a
    // write of a band would both be refused.
    QSqlQuery gate(mDatabase);
    QVERIFY(gate.exec(QStringLiteral("INSERT INTO FAIL_GATE VALUES ('settings')")));
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    auto *scoring = qobject_cast<TScoringSystemSettings *>(form->page());
    // An empty box list alone would not show this: the page's own bands must not carry a change
    // mark either.
    QVERIFY(!scoring->bands().isModified());
}

// A changed band is written with the close; after the commit the session holds fresh
// bands with the new text, while a list handed out before keeps the old one.
void TstScoringSystemSettings::bandChangeReachesTheSessionAfterCommit()
{
    QVERIFY(openSchool(TUserAccessLevel::Admin));
    const QStringList before = bandRows(mDatabase);
    // Keeps the old list alive through the save, so the test can tell a replaced list from one
    // edited in place.
    const QSharedPointer<TScoringBandList> handedOut = mSession->scoringBands();
    QVERIFY(handedOut);
    auto form = openForm();
    QVERIFY(form);
    bandBox(form->page(), 2)->setText(QStringLiteral("Almost"));
    // The typed text must not show in the session's list before the close, because others may hold
    // that same list.
    QCOMPARE(handedOut->at(2)->text.text(), QStringLiteral("Nearly there"));
    TBoxes boxes;

    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QStringList expected = before;
    // Index 2 is the band from 40 to 49; only its text changes, the range stays.
    expected[2] = QStringLiteral("40|49|Almost");
    QCOMPARE(bandRows(mDatabase), expected);
    // Compares the pointers: the session has to hold another list object, not the old one with a
    // new text.
    QVERIFY(mSession->scoringBands() != handedOut);
    QCOMPARE(sessionBands(*mSession), expected);
    QCOMPARE(handedOut->at(2)->text.text(), QStringLiteral("Nearly there"));
    // Fresh bands must count as stored, so none may still be marked as modified.
    for (const QSharedPointer<TScoringBand> &band : std::as_const(*mSession->scoringBands()))
        QVERIFY(!band->modified());
}

void TstScoringSystemSettings::failedSaveIsStoredByTheNextClose_data()
{
    QTest::addColumn<QString>("gate");
    QTest::addColumn<bool>("withBand");
    QTest::addColumn<QString>("box");

    // The gate names the step that fails, and each step has its own message, so the box shows how
    // far the save came.
    QTest::newRow("settings write") << "settings" << true << "error: We couldn't save options details.";
    QTest::newRow("band write") << "band" << true << "error: We couldn't save scoring band details.";
    QTest::newRow("commit") << "commit" << true << "error: We couldn't commit options details.";
    // Without a band change the save has only the option to store; these rows check that the retry
    // does not depend on a modified band.
    QTest::newRow("settings write, option only") << "settings" << false << "error: We couldn't save options details.";
    QTest::newRow("commit, option only") << "commit" << false << "error: We couldn't commit options details.";
}

// A save of an option (and a band) that fails at the settings, at the band or at the
// commit writes nothing and keeps the form open; the next close, which finds no change on
// the page, stores them.
void TstScoringSystemSettings::failedSaveIsStoredByTheNextClose()
{
    QFETCH(QString, gate);
    QFETCH(bool, withBand);
    QFETCH(QString, box);

    QVERIFY(openSchool(TUserAccessLevel::Admin));
    const QStringList settings = settingsRow(mDatabase);
    const QStringList bands = bandRows(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    child<QCheckBox>(page, QStringLiteral("score_content_per_note"))->setChecked(false);
    if (withBand)
        bandBox(page, 6)->setText(QStringLiteral("Perfect"));
    // Set only now, so that opening the school and the form is not affected.
    QVERIFY(setGate(mDatabase, gate));
    {
        // The inner scope ends this collector before the second close gets its own, so each list
        // holds the boxes of one close.
        TBoxes boxes;
        QVERIFY(!form->close());
        QCOMPARE(boxes.seen, QStringList{box});
    }
    QVERIFY(form->isVisible());
    // For the band and commit gates this shows the rollback: whatever the transaction had already
    // written must be gone again.
    QCOMPARE(settingsRow(mDatabase), settings);
    QCOMPARE(bandRows(mDatabase), bands);
    QCOMPARE(sessionBands(*mSession), bands);
    // The failed save leaves the new value in the global settings together with the change mark.
    // The next close depends on that mark, since by then the page and the settings agree and no
    // difference is left to find.
    QVERIFY(TProgramSettings::instance()->mChanged);
    QVERIFY(!TProgramSettings::instance()->mScoreContentPerNote);

    // An empty name lifts the gate, so the same close can now go through.
    QVERIFY(setGate(mDatabase, QString()));
    TBoxes boxes;
    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(settingsRow(mDatabase), withColumn(settings, QStringLiteral("SCORE_CONTENT_PER_NOTE"), QStringLiteral("0")));
    QStringList expected = bands;
    if (withBand)
        expected[6] = QStringLiteral("100|100|Perfect");
    QCOMPARE(bandRows(mDatabase), expected);
    // The session takes over the new band only now, after a successful commit; after the failed
    // close it still held the old ones.
    QCOMPARE(sessionBands(*mSession), expected);
    // The mark is cleared by the successful save, so a further close would not find these settings
    // changed.
    QVERIFY(!TProgramSettings::instance()->mChanged);
}

// A teacher's band change is refused before anything is written: the session keeps its
// bands, and with the text put back the close finds nothing to store.
void TstScoringSystemSettings::bandChangeBelowAdministratorRefused()
{
    QVERIFY(openSchool(TUserAccessLevel::Teacher));
    const QStringList settings = settingsRow(mDatabase);
    const QStringList bands = bandRows(mDatabase);
    auto form = openForm();
    QVERIFY(form);
    QLineEdit *band = bandBox(form->page(), 0);
    // The original text is kept so that the change can be taken back exactly.
    const QString text = band->text();
    band->setText(QStringLiteral("Mine"));
    {
        TBoxes boxes;
        QVERIFY(!form->close());
        // The message names the missing right and not a failed write, so the refusal comes from
        // the access check.
        QCOMPARE(boxes.seen,
                 QStringList{QStringLiteral("error: Changing the scoring system needs the access of an administrator.")});
    }
    QVERIFY(form->isVisible());
    QCOMPARE(settingsRow(mDatabase), settings);
    QCOMPARE(bandRows(mDatabase), bands);
    QCOMPARE(sessionBands(*mSession), bands);

    // With the old text back, the band no longer counts as changed, and the teacher can close the
    // form without meeting the access check. A change mark left over from the refused attempt
    // would block this close.
    band->setText(text);
    TBoxes boxes;
    QVERIFY(form->close());
    QCOMPARE(boxes.seen, QStringList());
    QCOMPARE(bandRows(mDatabase), bands);
}

void TstScoringSystemSettings::screenshotShowsTheSevenBands()
{
    QVERIFY(openSchool(TUserAccessLevel::Admin));
    auto form = openForm();
    QVERIFY(form);
    QWidget *page = form->page();
    // The window must be on screen before the sizes are read and the page is grabbed, otherwise
    // the layout may not have its final geometry.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage image = page->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    // The picture is written only when a suffix is given; the checks below run either way.
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scoring_page") + suffix
                                                                        + QStringLiteral(".png")));
    // Every range and text fits its row inside the page.
    const qreal ratio = image.devicePixelRatio();
    for (int i = 0; i < 7; ++i) {
        QLabel *label = bandLabel(page, i);
        QLineEdit *box = bandBox(page, i);
        // Measured against the contents rectangle, which leaves out the label's frame and margins,
        // so a range that fits exactly is accepted.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        // The comparison is strict because the width of the box includes its frame, so a text as
        // wide as the box would be cut.
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) < box->width(),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(box->text()).arg(box->width()).arg(page->width())));
        // The box may sit inside nested widgets, so its corner is mapped to page coordinates
        // before it is compared with the page.
        const QRect area(box->mapTo(page, QPoint(0, 0)), box->size());
        QVERIFY2(page->rect().contains(area), qPrintable(box->objectName()));
        // The image is measured in device pixels and the widgets in logical ones. At a ratio of 2
        // a box at (10, 20) is found at (20, 40) in the image, so position and size are both
        // scaled.
        const QImage drawn = image.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
        // Collects the distinct colours in the picture of the box. A flat background with a frame
        // of one colour gives two, so a third shows that something more was drawn, which an empty
        // box of that kind would not reach.
        QSet<QRgb> colours;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                colours.insert(drawn.pixel(x, y));
        }
        QVERIFY2(colours.size() > 2, qPrintable(box->objectName()));
    }
}

// Creates the QApplication that the form and its widgets need before the test object is run.
QTEST_MAIN(TstScoringSystemSettings)
#include "tst_scoring_system_settings.moc"
