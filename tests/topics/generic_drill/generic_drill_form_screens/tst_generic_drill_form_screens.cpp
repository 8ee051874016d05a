/*
 * Builds three drill questions in a test library, shows the form for each one and checks that the
 * layout holds together at the size the form asks for. initTestCase fills the shared fixture once,
 * and pages then runs once per row of pages_data, which pairs a question number with the name of
 * the widget where the student works. Each run starts the question, resizes the form and tests the
 * geometry first, then grabs an image to see that the answer area was really painted. The number
 * given to addQuestion is the only tie between a row and its question.
 */
#include "../support/generic_drill_form_fixture.h"

#include "content/library/question_extract.h"
#include "notation/options/notation_content_options.h"
#include "notation/widget/notation_widget.h"
#include "widget/drill/drill_button_box.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

using Q = TDrill::Question;
using U = TQuestionExtract;

namespace {

const QStringList Bars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};

enum QuestionNum { NotationChoices = 1, NotationEntry = 2, TapAfterPlay = 3 };

// The form as drawn; saved beside the test program on the X server run, which names a suffix.
QImage shot(QWidget *form, const QString &name)
{
    const QImage image = form->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    // With the variable unset or empty nothing is written, so an ordinary run leaves no image
    // files behind.
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// Whether the widget is shown with its whole frame inside the form's window.
bool wholeInside(QWidget *form, QWidget *widget)
{
    // A null widget, such as a failed lookup by name, counts as not inside, so the caller's check
    // fails instead of crashing.
    if (!widget || !widget->isVisible())
        return false;
    // mapTo turns the widget's own origin into form coordinates, however deeply the widget is
    // nested; pos() would only be relative to its direct parent.
    const QRect frame(widget->mapTo(form, QPoint(0, 0)), widget->size());
    return form->rect().contains(frame);
}

// Whether the image holds anything but the background colour of its corner.
bool drawsSomething(const QImage &image, const QRect &area)
{
    // The top left pixel of the area is taken as background. The caller must pass an area that
    // lies inside the image, because pixel() needs valid coordinates.
    const QRgb background = image.pixel(area.topLeft());
    // Every second pixel in both directions is enough to find text or staff lines and quarters the
    // work. A single dot on an odd offset would be missed.
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

class TstGenericDrillFormScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pages_data();
    void pages();

private:
    TLibraryFixture mFixture;
};

void TstGenericDrillFormScreens::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TContentQuestionPtr choices = mFixture.addQuestion(NotationChoices, Q::MultipleChoice);
    choices->choiceExtractType = 3;
    choices->choiceColumns = 2;
    choices->instructions.setText(QStringLiteral("Which score is the scale of C major?"));
    // Only c == 0 is the correct choice, so the grid holds "Score 1" to "Score 4" with one right
    // answer.
    for (int c = 0; c < 4; ++c) {
        const int notation = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({Bars}),
                                              QStringLiteral("choice%1.kdml").arg(c));
        TLibraryFixture::addChoice(choices, QStringLiteral("Score %1").arg(c + 1), c == 0,
                                   {{U::ChoiceDrillNotation, notation}});
    }

    const int update =
        mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({Bars}), QStringLiteral("update.kdml"));
    TContentQuestionPtr entry =
        mFixture.addQuestion(NotationEntry, Q::UpdateNotation, {{U::NotationUpdate, update}, {U::NotationCorrect, update}});
    entry->instructions.setText(QStringLiteral("Write the scale one octave higher."));
    // The student rewrites the first bar.
    TNotationContentOptions entryOptions;
    entryOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    entryOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    entryOptions.selectionAdd(0, 0, 0, 0);
    entry->questionExtract(U::NotationUpdate)->optionsText = entryOptions.toString();

    TContentQuestionPtr tap = mFixture.addQuestion(
        TapAfterPlay, Q::Tap, {{U::NotationShow, update}, {U::NotationPlay, update}, {U::NotationCorrect, update}});
    tap->instructions.setText(QStringLiteral("Tap the rhythm after it has played."));
    tap->tapDrillType = 2;
    tap->promptShowType = U::NotationShow;
    tap->promptPlayType = U::NotationPlay;
    tap->assessType = TContentQuestion::AssessCompareNotation;
    TNotationContentOptions tapOptions;
    tapOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    tapOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    tap->questionExtract(U::NotationCorrect)->optionsText = tapOptions.toString();
}

void TstGenericDrillFormScreens::pages_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("answerWidget");
    QTest::newRow("choice grid") << int(NotationChoices) << QStringLiteral("pageChoices");
    QTest::newRow("notation entry") << int(NotationEntry) << QStringLiteral("notationEnter");
    QTest::newRow("tapping") << int(TapAfterPlay) << QStringLiteral("notationShow");
}

void TstGenericDrillFormScreens::pages()
{
    QFETCH(int, questionNum);
    QFETCH(QString, answerWidget);
    // The run gets a list holding just this question, so a single next() brings it up.
    TGenericDrillFormRun run({questionNum});
    TGenericDrillFormProbe &form = *run.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    // The size hint depends on the question on show, so the resize comes after next(). Sending the
    // posted events lets pending layout requests take effect before positions are read.
    form.resize(form.storedSizeHint());
    QCoreApplication::sendPostedEvents();

    // The question text, the answer area and the Submit button fit in the window the form asks for.
    QVERIFY(wholeInside(&form, form.widget(QStringLiteral("instructions"))));
    QWidget *answer = form.widget(answerWidget);
    QVERIFY2(wholeInside(&form, answer), qPrintable(answerWidget));
    auto *buttons = form.widget<TDrillButtonBox>(QStringLiteral("drillButtons"));
    QVERIFY(wholeInside(&form, buttons->button(TDrillButtonBox::Submit)));

    // The row name becomes part of the file name with its blanks replaced: "choice grid" gives
    // generic_drill_form_choice_grid.
    const QImage image = shot(&form, QStringLiteral("generic_drill_form_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    const qreal ratio = image.devicePixelRatio();
    // Widget geometry is in logical pixels, the image in device pixels. At a ratio of 2, an answer
    // at (10, 20) sized 300 x 100 is looked for at (20, 40) sized 600 x 200.
    const QRect answerArea(QPointF(answer->mapTo(&form, QPoint(0, 0))).toPoint() * ratio, answer->size() * ratio);
    // Rounding at a fractional ratio can push the area past the image edge, so it is cut to the
    // image before its pixels are read.
    QVERIFY2(drawsSomething(image, answerArea.intersected(image.rect())), qPrintable(answerWidget));
}

QTEST_MAIN(TstGenericDrillFormScreens)
#include "tst_generic_drill_form_screens.moc"
