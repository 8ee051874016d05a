// The phonetic palette options: the hidden-buttons text comes back as the checked buttons'
// names in the palette's order, unchanged for a read-only question, and the question
// editor's use of it writes the text into the question's blank-notation link.

#include "../../../content/topics/support/library_fixture.h"

#include "content/library/question_extract.h"
#include "forms/admin/question_palette/phonetic_palette_options.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_question.h"
#include "widget/drill/phonetic_palette.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolButton>

#include <functional>

using Q = TDrill::Question;

// A checked button in this dialog stands for a hidden symbol. Both entry points are modal, so each
// test queues its clicks with whenOpen() first and then makes the blocking call.
class TstPhoneticPaletteOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void editHiddenButtons_data();
    void editHiddenButtons();
    void editQuestion_data();
    void editQuestion();

private:
    // Runs work on the dialog once it is open, then closes it.
    void whenOpen(const std::function<void(TPhoneticPaletteOptions *)> &work);
    QString names(const QList<int> &indexes) const;

    TLibraryFixture f;
    // The checkable symbol buttons' names, in the palette's order.
    QStringList mButtons;
    // Set from inside the timer. The tests check it because an unchanged result would also come
    // back if no dialog had opened.
    bool mOpened = false;
};

// Builds a palette of its own to learn the button names, so the tests hold indexes instead of
// names. Buttons that cannot be checked are left out, since they cannot be marked as hidden.
void TstPhoneticPaletteOptions::initTestCase()
{
    QString error;
    QVERIFY2(f.open(error), qPrintable(error));
    TPhoneticPalette palette;
    palette.buildButtons(true);
    for (const QToolButton *button : palette.findChildren<QToolButton *>()) {
        if (button->isCheckable())
            mButtons.append(button->objectName());
    }
    // The data rows use indexes up to 5, so a shorter palette fails here and not in a lookup
    // later.
    QVERIFY(mButtons.size() > 6);
}

QString TstPhoneticPaletteOptions::names(const QList<int> &indexes) const
{
    QStringList list;
    for (const int index : indexes)
        list.append(mButtons.at(index));
    return list.join(u',');
}

// Call it before the edit call: the timer fires in the dialog's event loop. The work is copied
// into the lambda, but what it captures by reference must live until the edit call returns.
void TstPhoneticPaletteOptions::whenOpen(const std::function<void(TPhoneticPaletteOptions *)> &work)
{
    mOpened = false;
    QTimer::singleShot(0, this, [this, work] {
        auto *dialog = qobject_cast<TPhoneticPaletteOptions *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        mOpened = true;
        work(dialog);
        // Lets the blocked edit call return, and is also the moment at which the result is
        // collected.
        dialog->close();
    });
}

void TstPhoneticPaletteOptions::editHiddenButtons_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QList<int>>("clicked");
    QTest::addColumn<QString>("expected");

    // Button indexes: the names are the palette's own, looked up when the test starts.
    QTest::newRow("unchanged") << QStringLiteral("@2,@5") << true << QList<int>{} << QStringLiteral("@2,@5");
    // Button 1 is clicked after 5 was loaded, yet it comes first: the order follows the palette
    // and not the clicks.
    QTest::newRow("one more, in palette order") << QStringLiteral("@5") << true << QList<int>{1}
                                                << QStringLiteral("@1,@5");
    // The text is rebuilt from the checked buttons, so empty parts and "nothing" drop out and @0
    // moves ahead of @4.
    QTest::newRow("empty parts and unknown names") << QStringLiteral(",,@4,,nothing,@0,") << true << QList<int>{}
                                                   << QStringLiteral("@0,@4");
    QTest::newRow("all unchecked") << QStringLiteral("@3") << true << QList<int>{3} << QString();
    // The input comes back character for character, with its empty part, its unknown name and its
    // order, whatever was clicked.
    QTest::newRow("read-only keeps the input") << QStringLiteral("@4,,@0,nothing") << false << QList<int>{2, 4}
                                               << QStringLiteral("@4,,@0,nothing");
}

void TstPhoneticPaletteOptions::editHiddenButtons()
{
    QFETCH(QString, input);
    QFETCH(bool, editable);
    QFETCH(QList<int>, clicked);
    QFETCH(QString, expected);
    const auto resolve = [this](QString text) {
        // Counts down so that a longer index is replaced before its own beginning. Going up, "@1"
        // would match inside "@12" and leave a name followed by a stray 2.
        for (int i = int(mButtons.size()) - 1; i >= 0; --i)
            text.replace(QStringLiteral("@%1").arg(i), mButtons.at(i));
        return text;
    };
    input = resolve(input);
    expected = resolve(expected);

    // Noted while the dialog is open and compared afterwards, since the labels belong to a dialog
    // that has closed by the time the edit call returns.
    bool instructionsShown = false;
    bool readOnlyShown = false;
    whenOpen([&](TPhoneticPaletteOptions *dialog) {
        instructionsShown = !dialog->findChild<QLabel *>(QStringLiteral("instructions"))->isHidden();
        readOnlyShown = !dialog->findChild<QLabel *>(QStringLiteral("labelReadOnly"))->isHidden();
        for (const int index : clicked)
            dialog->palette()->findChild<QToolButton *>(mButtons.at(index))->click();
    });
    QMainWindow window;
    QCOMPARE(TPhoneticPaletteOptions::editHiddenButtons(input, editable, &window), expected);
    QVERIFY(mOpened);
    QCOMPARE(instructionsShown, editable);
    QCOMPARE(readOnlyShown, !editable);
}

void TstPhoneticPaletteOptions::editQuestion_data()
{
    QTest::addColumn<bool>("withLink");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("written");

    QTest::newRow("link changed") << true << true << true << true;
    QTest::newRow("link made") << false << true << true << true;
    QTest::newRow("nothing changed") << true << true << false << false;
    QTest::newRow("read-only") << true << false << true << false;
}

void TstPhoneticPaletteOptions::editQuestion()
{
    QFETCH(bool, withLink);
    QFETCH(bool, editable);
    QFETCH(bool, click);
    QFETCH(bool, written);

    // Static, so the count goes on across the data rows and each row adds a question with a new
    // number to the shared fixture.
    static int number = 700;
    const TContentQuestionPtr q = f.addQuestion(++number, Q::EnterText);
    q->editable = editable;
    TNotationContentOptions stored;
    // This flag and the word limit are not edited by the dialog. They are set so that the end of
    // the test can tell whether rewriting the link kept them.
    stored.textPhonetic = true;
    stored.textMaxWords = 12;
    stored.phoneticButtonsHidden = names({0, 2});
    if (withLink) {
        q->setQuestionExtract(TQuestionExtract::NotationBlank, 0, stored.toString());
        // Makes the link look already stored, so the flags checked later reflect what the edit
        // did.
        q->questionExtract(TQuestionExtract::NotationBlank)->setInserted(false);
    }
    const QString before = withLink ? q->questionExtract(TQuestionExtract::NotationBlank)->optionsText : QString();

    whenOpen([&](TPhoneticPaletteOptions *dialog) {
        if (click)
            dialog->palette()->findChild<QToolButton *>(mButtons.at(2))->click();
    });
    QMainWindow window;
    QCOMPARE(TPhoneticPaletteOptions::editQuestion(q, &window), written);
    QVERIFY(mOpened);

    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationBlank);
    if (!written) {
        // An edit that changes nothing must not create a link either, nor mark the question as
        // modified.
        QCOMPARE(bool(link), withLink);
        if (link) {
            QCOMPARE(link->optionsText, before);
            QVERIFY(!link->modifiedFlag());
        }
        QVERIFY(!q->modifiedFlag());
        return;
    }
    QVERIFY(link);
    QCOMPARE(link->extractNum, 0);
    // A link that existed is marked modified and one made by the edit is marked inserted; either
    // way it is due to be saved.
    QVERIFY(link->modifiedFlag() || link->insertedFlag());
    QVERIFY(q->modifiedFlag());
    TNotationContentOptions read;
    QCOMPARE(read.fromString(link->optionsText), QString());
    // Button 2 was hidden and is shown now; without a link, button 2 is the one hidden.
    QCOMPARE(read.phoneticButtonsHidden, withLink ? names({0}) : names({2}));
    // Without a link the prepared options never reached the question, so there is nothing to have
    // been kept.
    if (withLink) {
        QVERIFY(read.textPhonetic);
        QCOMPARE(read.textMaxWords, 12);
    }
}

QTEST_MAIN(TstPhoneticPaletteOptions)
#include "tst_phonetic_palette_options.moc"
