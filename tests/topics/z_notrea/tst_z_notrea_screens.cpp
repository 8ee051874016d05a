#include "content/music/note_name.h"
#include "forms/results/result_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/z_notrea/z_notrea_drill_form.h"
#include "topics/z_notrea/z_notrea_level.h"
#include "widget/forms/dpi_scale.h"
#include "z_notrea_staff_positions.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <memory>

using namespace TNoteNameNS;

// Notes on ledger lines above and below the staff in the four clefs, as the drill form
// draws the question and as the result page draws the correct note above the student's:
// the note head on its staff place, each ledger line up to the note drawn through it, and
// none beyond. On an X server, where one is available, the pictures are saved beside the
// test program; screenshots/ keeps a set.

namespace {

bool dark(QColor colour)
{
    return qGray(colour.rgb()) < 110;
}

QImage shot(QWidget *window, const QString &name)
{
    const QImage image = window->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

QString tagName()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
}

TPitch pitchOf(const QString &text)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    return TPitch(TNoteName(int(letters.indexOf(text.at(0))) * 5 + 2), text.mid(1).toInt());
}

// Where a view draws the notes of its first measure, in the window's picture.
struct TStaffPlaces
{
    const TNotation *view = nullptr;
    QWidget *window = nullptr;
    qreal ratio = 1;
    TClefType clef = TClefTypeNS::ctTreble;

    // The picture row of a staff place and the picture columns of the first note's
    // column, spread by the given share of a step on either side.
    int row(const TPitch &pitch) const
    {
        const TNotationBar *bar = view->BarAt(0);
        const int units = bar->System()->y + bar->y + bar->Measure(0)->y
            + staffPosition(pitch.noteName, pitch.octave, false, clef, 0);
        return qRound((view->InnerWidget()->mapTo(window, QPoint(0, view->UnitsToPixels(units))).y()) * ratio);
    }
    int step() const
    {
        return qAbs(row(TPitch(nnC, 5)) - row(TPitch(nnD, 5)));
    }
    int columnX() const
    {
        const TNotationBar *bar = view->BarAt(0);
        int index = 0;
        const TNotationDivision *column = bar->EventDivisionAt(0, index);
        const int units = bar->System()->x + bar->x + (column ? column->x : 0);
        return qRound((view->InnerWidget()->mapTo(window, QPoint(view->UnitsToPixels(units), 0)).x()) * ratio);
    }
};

// The longest run of columns from x to x + width holding a dark pixel within a pixel of
// the row.
int longestDarkRun(const QImage &image, int x, int width, int row)
{
    int longest = 0;
    int run = 0;
    for (int c = x; c < x + width; ++c) {
        bool found = false;
        for (int r = row - 1; r <= row + 1 && !found; ++r)
            found = image.rect().contains(c, r) && dark(image.pixelColor(c, r));
        run = found ? run + 1 : 0;
        longest = qMax(longest, run);
    }
    return longest;
}

// The first note drawn on its place with its ledger lines through it and none further,
// looked for around the note's column: a ledger line is a dark stroke wider than the
// note head (about three steps), the head on its own line a shorter one.
void checkLedgerNote(const QImage &image, const TStaffPlaces &places, const TPitch &note, const QStringList &ledgers,
                     const QString &beyond)
{
    const int step = places.step();
    QVERIFY2(step >= 3, qPrintable(QString::number(step)));
    const int x = places.columnX() - 2 * step;
    const int width = 8 * step;
    for (const QString &ledger : ledgers) {
        const int drawn = longestDarkRun(image, x, width, places.row(pitchOf(ledger)));
        QVERIFY2(drawn >= 3 * step,
                 qPrintable(QStringLiteral("ledger line %1: a stroke of %2 pixels, a step %3").arg(ledger).arg(drawn).arg(step)));
    }
    const int stray = longestDarkRun(image, x, width, places.row(pitchOf(beyond)));
    QVERIFY2(stray < step, qPrintable(QStringLiteral("beyond at %1: a stroke of %2 pixels").arg(beyond).arg(stray)));
    // The head's outline crosses the rows half a step from its centre.
    const int half = step / 2;
    const int centre = places.row(note);
    for (const int row : {centre - half, centre + half}) {
        int darkColumns = 0;
        for (int c = x; c < x + width; ++c)
            darkColumns += image.rect().contains(c, row) && dark(image.pixelColor(c, row)) ? 1 : 0;
        QVERIFY2(darkColumns >= 2, qPrintable(QStringLiteral("note %1: %2 dark pixels in row %3").arg(note.toString()).arg(darkColumns).arg(row)));
    }
}

} // namespace

class TstZNotReaScreens : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ledgerNotes_data();
    void ledgerNotes();

private:
    TZNotReaLevel mLevel;
    std::unique_ptr<TZNotReaDrill> mDrill;
    std::unique_ptr<TZNotReaDrillForm> mForm;
};

void TstZNotReaScreens::init()
{
    setSimulatedDpi(96);
    mDrill = std::make_unique<TZNotReaDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZNotReaDrillForm>(mDrill.get(), nullptr);
    mForm->resize(600, 500);
    mForm->show();
}

void TstZNotReaScreens::cleanup()
{
    if (TResultForm *page = TResultForm::shared())
        page->hide();
    mForm.reset();
    mDrill.reset();
    setSimulatedDpi(0);
}

void TstZNotReaScreens::ledgerNotes_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("ledgerCount"); // the note sits on this ledger line

    for (const auto &[name, clef] : {std::pair{"treble", TClefTypeNS::ctTreble}, std::pair{"bass", TClefTypeNS::ctBass},
                                     std::pair{"alto", TClefTypeNS::ctAlto}, std::pair{"tenor", TClefTypeNS::ctTenor}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, two above").arg(QLatin1String(name)))) << int(clef) << true << 2;
        QTest::newRow(qPrintable(QStringLiteral("%1, three below").arg(QLatin1String(name)))) << int(clef) << false << 3;
    }
}

// The question note on a ledger line, named wrongly: the form shows it with its ledger
// lines, and so does the result page's upper staff, the chosen note below in the same
// clef.
void TstZNotReaScreens::ledgerNotes()
{
    QFETCH(int, clef);
    QFETCH(bool, above);
    QFETCH(int, ledgerCount);
    const TStaffPositions table = staffPositions(clef);
    const QStringList ledgerLines = (above ? table.aboveLines : table.belowLines).split(u' ');
    const QStringList ledgers = ledgerLines.mid(0, ledgerCount);
    const TPitch note = pitchOf(ledgers.constLast());
    const QString beyond = ledgerLines.at(ledgerCount);

    mDrill->clearQuestion();
    mDrill->questionType = TZNotReaDrill::NameNoteType;
    mDrill->clef = clef;
    mDrill->questionPitch = note;
    // The note first, then five other naturals.
    mDrill->answerSlot = 0;
    std::size_t slot = 0;
    mDrill->choices[slot++] = note.noteName;
    for (const TNoteName other : {nnC, nnD, nnE, nnF, nnG, nnA, nnB}) {
        if (other != note.noteName && slot < mDrill->choices.size())
            mDrill->choices[slot++] = other;
    }
    mDrill->answerText = noteNameWords(note.noteName, false);
    mDrill->instructions = QStringLiteral("What note is this?");
    mForm->showDrill();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    auto *staff = mForm->findChild<TNotation *>(QStringLiteral("NotationPiece"));
    QVERIFY(staff && staff->isVisible());
    const QImage form = shot(mForm.get(), QStringLiteral("z_notrea_form_") + tagName());
    checkLedgerNote(form, {staff, mForm.get(), form.devicePixelRatio(), TClefType(clef)}, note, ledgers, beyond);
    if (QTest::currentTestFailed())
        return;

    // A wrong name chosen: the result page.
    mDrill->chosenChoice = (mDrill->answerSlot + 1) % TZNotReaDrill::ChoiceCount;
    mDrill->checkAnswer();
    QVERIFY(!mDrill->correct);
    QWidget host;
    auto *page = qobject_cast<TResultForm *>(mDrill->createResultForm(&host));
    QVERIFY(page);
    page->setPlayAnswerSound(false);
    page->showResult(QString(), QString());
    page->resize(page->preferredSize().isValid() ? page->preferredSize() : QSize(600, 500));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QImage result = shot(page, QStringLiteral("z_notrea_result_") + tagName());
    TNotation &top = *page->scoreTwoTop();
    TNotation &bottom = *page->scoreTwoBottom();
    QVERIFY(bottom.isVisible());
    QCOMPARE(top.Part(0)->clefType, clef);
    QCOMPARE(bottom.Part(0)->clefType, clef);
    const TNoteName chosen = mDrill->choices[std::size_t(mDrill->chosenChoice)];
    QCOMPARE(mDrill->shownPitch, TPitch::nearestWithName(note, chosen));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoTopCaption"))->text(),
             QStringLiteral("Correct answer - ") + noteNameWords(note.noteName, false));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("scoreTwoBottomCaption"))->text(),
             QStringLiteral("Your answer - ") + noteNameWords(chosen, false));
    checkLedgerNote(result, {&top, page, result.devicePixelRatio(), TClefType(clef)}, note, ledgers, beyond);
}

QTEST_MAIN(TstZNotReaScreens)
#include "tst_z_notrea_screens.moc"
