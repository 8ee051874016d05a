/*
 * Runs the solfège syllables dialog on options whose texts are known and compares the whole record
 * before and after. runForm() opens the modal form through editSyllables(), acts on it from a
 * timer inside the form's own event loop, presses close and reports what happened. slot() turns a
 * block, degree and column into an index of the syllable array, so a test can tell exactly which
 * text a box stands for. Fixed do uses block 0, and both movable styles share block 1. The last
 * test registers a database connection that the form looks up, and must remove it again.
 */
#include "content/solfege/solfege_options.h"
#include "database/database/database.h"
#include "forms/admin/solfege/solfege_syllables_form.h"

#include "message_box_catcher.h"
#include "test_database.h"

#include <QtCore/QTimer>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

using TSyllables = std::array<QString, TSolfegeOptions::SyllableCount>;

// Degrees count from 1 and take three neighbouring slots, one per column. Degree 2 of block 0
// starts at slot 3, degree 5 at slot 12; block 1 repeats the layout DegreeSlotCount slots further
// on.
int slot(int block, int degree, int column)
{
    return block * TSolfegeOptions::DegreeSlotCount + (degree - 1) * 3 + column;
}

TSyllables defaultSyllables()
{
    TSyllables texts;
    TSolfegeOptions::syllableChoices(texts);
    return texts;
}

// Options whose every syllable names its slot, so that a copy shows where each came from.
TSolfegeOptions namedOptions(TSolfegeDoStyle style)
{
    TSolfegeOptions options;
    options.doStyle = style;
    for (int i = 0; i < TSolfegeOptions::SyllableCount; ++i)
        options.syllableTexts[i] = QStringLiteral("s%1").arg(i);
    // A field the form has no box for, set so that a test can see it survive the copy.
    options.octaveCount = 2;
    return options;
}

QLineEdit *box(QWidget *form, const QString &name)
{
    return form->findChild<QLineEdit *>(name);
}

// Runs editSyllables; while the form is open, act gets it and then its close button is
// pressed (closeEvent), as often as it takes until it closes or act has run `tries` times.
struct TEditRun
{
    // What editSyllables() returned: whether the edited copy was taken over into the options.
    bool changed = false;
    // Counts presses of the close button, including those the form refused.
    int closeAttempts = 0;
    // Message boxes that came up while the form was open; empty when it closed without complaint.
    QStringList boxes;
};

// editSyllables() does not return until the form has closed, so the work is queued beforehand and
// runs in the form's event loop. The lambda refers to locals by reference, which holds because a
// new step is queued only while the form is still awaited or open.
TEditRun runForm(TSolfegeOptions &options, const std::function<void(QWidget *, int attempt)> &act, int tries = 1)
{
    TEditRun run;
    TMessageBoxCatcher catcher;
    std::function<void()> step;
    step = [&] {
        // The cast gives null until the form is the active modal widget; the step then queues
        // itself again.
        auto *form = qobject_cast<TSolfegeSyllablesForm *>(QApplication::activeModalWidget());
        if (!form) {
            QTimer::singleShot(0, step);
            return;
        }
        // The count is raised after act and before close, so act sees attempt 0 first, and with
        // tries = 2 a first refusal (1 >= 2 is false) leads to a second round.
        act(form, run.closeAttempts);
        ++run.closeAttempts;
        form->close();
        if (form->isVisible() && run.closeAttempts >= tries)
            form->done(QDialog::Rejected); // the test gives up; the edits stay in the copy
        else if (form->isVisible())
            QTimer::singleShot(0, step);
    };
    QTimer::singleShot(0, step);
    run.changed = TSolfegeSyllablesForm::editSyllables(options, nullptr);
    run.boxes = catcher.seen;
    return run;
}

} // namespace

class TstSolfegeSyllablesForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxesWithoutSchemaLengthTakeLongText();
    void closingUnchangedCopiesNothing_data();
    void closingUnchangedCopiesNothing();
    void changedSyllableCopiesTheWholeRecord_data();
    void changedSyllableCopiesTheWholeRecord();
    void emptyBoxKeepsTheFormOpen_data();
    void emptyBoxKeepsTheFormOpen();
    void restoreDefaults_data();
    void restoreDefaults();
    void storedSyllableLongerThanTheColumnIsCut();
};

void TstSolfegeSyllablesForm::boxesWithoutSchemaLengthTakeLongText()
{
    // No main connection: the schema gives no length, and the boxes must still take text.
    TSolfegeSyllablesForm form(nullptr);
    QLineEdit *base = box(&form, QStringLiteral("base1"));
    QVERIFY(base);
    // QLineEdit cuts text to its maximum length, so a length of 0 taken over from a missing schema
    // would leave every box empty.
    QVERIFY(base->maxLength() >= 1000);
    const QString longText(200, QLatin1Char('x'));
    base->setText(longText);
    QCOMPARE(base->text(), longText);
}

void TstSolfegeSyllablesForm::closingUnchangedCopiesNothing_data()
{
    QTest::addColumn<int>("style");
    // The column is declared as int, and Qt Test requires the value to have exactly that type,
    // hence the casts from the enum.
    QTest::newRow("fixed do") << int(TSolfegeEnumNS::fixedDo);
    QTest::newRow("movable do") << int(TSolfegeEnumNS::movableDo);
    QTest::newRow("movable do - la") << int(TSolfegeEnumNS::movableDoLa);
}

void TstSolfegeSyllablesForm::closingUnchangedCopiesNothing()
{
    QFETCH(int, style);
    TSolfegeOptions options = namedOptions(TSolfegeDoStyle(style));
    // The slots without a box hold text too: the form leaves them alone.
    const TSolfegeOptions before = options;
    QString shownBase1;
    const TEditRun run = runForm(options, [&](QWidget *form, int) { shownBase1 = box(form, QStringLiteral("base1"))->text(); });
    QVERIFY(!run.changed);
    QCOMPARE(run.boxes, QStringList());
    QVERIFY(options == before);
    // The text shown in the first box proves which block the style selected; the comparison of the
    // records alone could not.
    const int block = style == TSolfegeEnumNS::fixedDo ? 0 : 1;
    QCOMPARE(shownBase1, before.syllableTexts[slot(block, 1, TSolfegeEnumNS::ssBase)]);
}

void TstSolfegeSyllablesForm::changedSyllableCopiesTheWholeRecord_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("changedSlot");

    // The expected slot is worked out apart from the form: flat 2 lies at 3 plus the flat column
    // in block 0.
    QTest::newRow("fixed do, flat 2") << int(TSolfegeEnumNS::fixedDo) << "flat2" << slot(0, 2, TSolfegeEnumNS::ssFlat);
    QTest::newRow("movable do, sharp 6") << int(TSolfegeEnumNS::movableDo) << "sharp6"
                                         << slot(1, 6, TSolfegeEnumNS::ssSharp);
    QTest::newRow("movable do - la, base 7") << int(TSolfegeEnumNS::movableDoLa) << "base7"
                                             << slot(1, 7, TSolfegeEnumNS::ssBase);
}

void TstSolfegeSyllablesForm::changedSyllableCopiesTheWholeRecord()
{
    QFETCH(int, style);
    QFETCH(QString, boxName);
    QFETCH(int, changedSlot);

    TSolfegeOptions options = namedOptions(TSolfegeDoStyle(style));
    const TSolfegeOptions before = options;
    const TEditRun run = runForm(options, [&](QWidget *form, int) {
        // The spaces around the text must be trimmed before it is stored.
        box(form, boxName)->setText(QStringLiteral("  new  "));
    });
    QVERIFY(run.changed);
    // The expected record differs from the old one in a single slot, so any other text, the style
    // or the octave count changing would fail the comparison.
    TSolfegeOptions expected = before;
    expected.syllableTexts[changedSlot] = QStringLiteral("new");
    QVERIFY(options == expected);
    QCOMPARE(options.octaveCount, 2);
}

void TstSolfegeSyllablesForm::emptyBoxKeepsTheFormOpen_data()
{
    QTest::addColumn<QString>("firstText");
    QTest::newRow("empty") << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ");
}

void TstSolfegeSyllablesForm::emptyBoxKeepsTheFormOpen()
{
    QFETCH(QString, firstText);
    TSolfegeOptions options = namedOptions(TSolfegeEnumNS::movableDo);
    // Filled on the second attempt only, so a single true means that the form was still open after
    // one refusal.
    QList<bool> visibleAfterRefusal;
    const TEditRun run = runForm(
        options,
        [&](QWidget *form, int attempt) {
            QLineEdit *edit = box(form, QStringLiteral("flat3"));
            if (attempt == 0) {
                edit->setText(firstText);
            } else {
                visibleAfterRefusal.append(form->isVisible());
                edit->setText(QStringLiteral(" me "));
            }
        },
        2);
    QCOMPARE(run.closeAttempts, 2);
    QCOMPARE(visibleAfterRefusal, QList<bool>{true});
    // One message for the first close and none for the second, once the box has text again.
    QCOMPARE(run.boxes.size(), 1);
    QVERIFY2(run.boxes.constFirst().endsWith(QStringLiteral("You must put text into all of the boxes.")),
             qPrintable(run.boxes.constFirst()));
    QVERIFY(run.changed);
    QCOMPARE(options.syllableTexts[slot(1, 3, TSolfegeEnumNS::ssFlat)], QStringLiteral("me"));
}

void TstSolfegeSyllablesForm::restoreDefaults_data()
{
    QTest::addColumn<int>("style");
    // True gives the shown block the default texts beforehand and leaves the other block with its
    // own.
    QTest::addColumn<bool>("visibleBlockWasDefault");
    QTest::addColumn<bool>("changed");

    QTest::newRow("fixed do, own texts") << int(TSolfegeEnumNS::fixedDo) << false << true;
    QTest::newRow("movable do, own texts") << int(TSolfegeEnumNS::movableDo) << false << true;
    QTest::newRow("fixed do, already the defaults") << int(TSolfegeEnumNS::fixedDo) << true << false;
    QTest::newRow("movable do - la, already the defaults") << int(TSolfegeEnumNS::movableDoLa) << true << false;
}

void TstSolfegeSyllablesForm::restoreDefaults()
{
    QFETCH(int, style);
    QFETCH(bool, visibleBlockWasDefault);
    QFETCH(bool, changed);

    const int block = style == TSolfegeEnumNS::fixedDo ? 0 : 1;
    const TSyllables defaults = defaultSyllables();
    TSolfegeOptions options = namedOptions(TSolfegeDoStyle(style));
    // The 21 texts of a block are 7 degrees of 3 columns: block 0 covers indexes 0 to 20, block 1
    // covers 21 to 41.
    if (visibleBlockWasDefault)
        std::copy_n(defaults.begin() + block * 21, 21, options.syllableTexts.begin() + block * 21);
    const TSolfegeOptions before = options;

    QString fixedFlat2;
    const TEditRun run = runForm(options, [&](QWidget *form, int) {
        // Restoring changes the form's copy; the options take it over on closing, and only if the
        // shown block differs from before.
        form->findChild<QPushButton *>(QStringLiteral("btnRestoreDefaults"))->click();
        fixedFlat2 = box(form, QStringLiteral("flat2"))->text();
    });
    QCOMPARE(run.changed, changed);
    if (changed) {
        // Both blocks come back, the one not shown included.
        QCOMPARE(options.syllableTexts, defaults);
    } else {
        // The block not shown still holds its own texts here: with no difference in the shown
        // block, the restored copy is dropped whole.
        QVERIFY(options == before);
    }
    // The name notwithstanding, this is the second degree's flat in whichever block is shown.
    QCOMPARE(fixedFlat2, block == 0 ? QStringLiteral("Re b") : QStringLiteral("ra"));
}

void TstSolfegeSyllablesForm::storedSyllableLongerThanTheColumnIsCut()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    // One column is enough, since its length sets the limit for the other boxes too. It counts
    // characters, not bytes, so a UTF8 column of 12 must read as 12.
    QVERIFY(database.execute(QStringLiteral("CREATE TABLE G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM INTEGER, "
                                            "BASE1 VARCHAR(12) CHARACTER SET UTF8)")));
    {
        // editSyllables() is given no database, so the form has to find this connection by its
        // name.
        QSqlDatabase main = TDatabase::addFirebirdConnection(QStringLiteral("koldar5"), QString(), database.filePath(),
                                                             database.userName(), database.password(), 0);
        QVERIFY2(main.open(), qPrintable(main.lastError().text()));
        QCOMPARE(TSolfegeOptions::syllableMaxLength(main), 12);

        TSolfegeOptions options = namedOptions(TSolfegeEnumNS::fixedDo);
        // Fifteen characters, three more than fit: the box keeps the first twelve, Solsolsolsol.
        options.syllableTexts[slot(0, 5, TSolfegeEnumNS::ssBase)] = QStringLiteral("Solsolsolsolsol");
        int maxLength = 0;
        QString shown;
        const TEditRun run = runForm(options, [&](QWidget *form, int) {
            maxLength = box(form, QStringLiteral("sharp4"))->maxLength();
            shown = box(form, QStringLiteral("base5"))->text();
        });
        QCOMPARE(maxLength, 12);
        QCOMPARE(shown, QStringLiteral("Solsolsolsol"));
        // Stored cut: a change.
        QVERIFY(run.changed);
        QCOMPARE(options.syllableTexts[slot(0, 5, TSolfegeEnumNS::ssBase)], QStringLiteral("Solsolsolsol"));
        main.close();
    }
    // Done after the inner block, because Qt requires that no QSqlDatabase object still refers to
    // a connection when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("koldar5"));
}

QTEST_MAIN(TstSolfegeSyllablesForm)
#include "tst_solfege_syllables_form.moc"
