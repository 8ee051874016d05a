// The harmony chord selection on a copy of the packaged database: per tonality, chords the
// questions require are shown apart, never listed as selected, and come back only when
// held; the tonality modes decide what comes back; presets add what is not there yet; and
// the figured-chord selection of a library question writes the chosen chords into its
// entry link.

#include "harmony_editor_fixture.h"

#include "application/session/app_session.h"
#include "content/harmony/har_data_updatable.h"
#include "content/harmony/har_db_chord.h"
#include "content/library/question_extract.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/harmony/figured_chord_selection.h"
#include "notation/controls/chopro_combos.h"
#include "widget/chord/chord_delegate.h"
#include "notation/options/notation_content_options.h"
#include "packaged_test_database.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// Reads from the top row down and keeps duplicates, so a caller can check the order on show or
// count how often a chord is listed.
QList<int> values(const TListWidget *list)
{
    QList<int> chords;
    for (int row = 0; row < list->count(); ++row)
        chords << list->itemValue(list->item(row));
    return chords;
}

// Works on its own copy, so the caller's list keeps its order.
QList<int> sorted(QList<int> chords)
{
    std::sort(chords.begin(), chords.end());
    return chords;
}

// Drops order and duplicates, for comparisons where just the membership counts.
QSet<int> setOf(const QList<int> &chords)
{
    return QSet<int>(chords.cbegin(), chords.cend());
}

} // namespace

// The database copy and the chord data are loaded once for the whole run, while session and
// selection widget are new for each test. That works as long as the tests change only the widget,
// the session and objects of their own, and leave the shared database as it is.
class TstHarmonyChordSelect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void selectionPerTonality_data();
    void selectionPerTonality();
    void heldRequiredChordsStayHeld_data();
    void heldRequiredChordsStayHeld();
    void requiredChordsColumn();
    void presetAddsWhatIsMissing();
    void readOnlyHidesTheEditing();
    void figuredChordsWrittenToTheEntryLink();
    void figuredChordsNeedAnEntryLink();
    void chordListsDrawTheLabels();
    void suppliedPresetsHoldTheirChords_data();
    void suppliedPresetsHoldTheirChords();

private:
    std::unique_ptr<TPackagedTestDatabase> mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<THarmonyChordSelect> mSelect;
    THarmonyEditorFixture f;
};

void TstHarmonyChordSelect::initTestCase()
{
    mDatabases = std::make_unique<TPackagedTestDatabase>(QStringLiteral("chord-select"));
    // A school preset without chords, which the preset box never offers.
    mDatabase = mDatabases->open({QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, "
                                                 "EDITABLE) VALUES (1000001, 'Nothing yet', 1, 1)")});
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(mDatabase, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

// The handle is let go before the object that opened the copy, since Qt wants no handle left when
// a connection is removed.
void TstHarmonyChordSelect::cleanupTestCase()
{
    mDatabase = QSqlDatabase();
    mDatabases.reset();
}

void TstHarmonyChordSelect::init()
{
    f.boxes.clear();
    f.answerBoxes();
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    mSelect = std::make_unique<THarmonyChordSelect>();
    mSelect->setAppSession(mSession.get());
}

// The answer function points into f and is taken away first. The widget was given a bare pointer
// to the session, so it goes before the session does.
void TstHarmonyChordSelect::cleanup()
{
    TScriptedAnswers::clear();
    mSelect.reset();
    mSession.reset();
}

void TstHarmonyChordSelect::selectionPerTonality_data()
{
    QTest::addColumn<QList<int>>("major");
    QTest::addColumn<QList<int>>("minor");
    QTest::addColumn<QList<int>>("requiredMajor");
    QTest::addColumn<QList<int>>("requiredMinor");
    // 0 offers both tonalities, 1 major only and 2 minor only; with 1 or 2 the chords of the other
    // tonality do not come back.
    QTest::addColumn<int>("mode");
    // The tonality expected on show right after setting. Where both may be shown and both hold
    // chords, the rows expect minor when nothing is required and major when something is.
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("returnedMajor");
    QTest::addColumn<QList<int>>("returnedMinor");

    QTest::newRow("both tonalities, sorted back") << QList<int>{13, 1, 10} << QList<int>{30, 1} << QList<int>{}
                                                  << QList<int>{} << 0 << 2 << QList<int>{1, 10, 13}
                                                  << QList<int>{1, 30};
    // Major lists 1 and 13, shows the required 10 apart and gives back all three. The 10 held in
    // minor stays an ordinary chord, because the required chords are kept per tonality.
    QTest::newRow("required major chords are not selected but stay held")
        << QList<int>{1, 10, 13} << QList<int>{10} << QList<int>{10} << QList<int>{} << 0 << 1
        << QList<int>{1, 10, 13} << QList<int>{10};
    // Chord 4 is required in major but not held, so it is shown apart and does not come back:
    // major returns just 1. In minor 13 and 30 are both held and required, so they come back
    // although 1 alone is listed.
    QTest::newRow("required minor chords are not selected but stay held")
        << QList<int>{1} << QList<int>{1, 13, 30} << QList<int>{4} << QList<int>{13, 30} << 0 << 1 << QList<int>{1}
        << QList<int>{1, 13, 30};
    // The 10 handed in for minor is dropped, not kept aside, so the minor list comes back empty.
    QTest::newRow("major only") << QList<int>{1, 13} << QList<int>{10} << QList<int>{} << QList<int>{} << 1 << 1
                                << QList<int>{1, 13} << QList<int>{};
    QTest::newRow("minor only") << QList<int>{1, 13} << QList<int>{10} << QList<int>{} << QList<int>{} << 2 << 2
                                << QList<int>{} << QList<int>{10};
}

void TstHarmonyChordSelect::selectionPerTonality()
{
    QFETCH(QList<int>, major);
    QFETCH(QList<int>, minor);
    QFETCH(QList<int>, requiredMajor);
    QFETCH(QList<int>, requiredMinor);
    QFETCH(int, mode);
    QFETCH(int, shown);
    QFETCH(QList<int>, returnedMajor);
    QFETCH(QList<int>, returnedMinor);

    // The sets are passed by address, so they are named locals that last until the test ends.
    const QSet<int> reqMajor = setOf(requiredMajor);
    const QSet<int> reqMinor = setOf(requiredMinor);
    mSelect->setChordSelection(major, minor, false, mode, false, TChordLabelOptions(), &reqMajor, &reqMinor);
    QCOMPARE(mSelect->shownTonality(), shown);
    QCOMPARE(mSelect->tonalities->isEnabled(), mode == 0);
    // Each tonality on show lists its own chords, the required ones apart.
    for (int tonality : {1, 2}) {
        // With one tonality fixed, the other is not on offer and its chords cannot be brought on
        // show.
        if (mode != 0 && tonality != mode)
            continue;
        mSelect->tonalities->setCurrentRow(mSelect->tonalities->rowOfValue(tonality));
        QCOMPARE(mSelect->shownTonality(), tonality);
        const QList<int> selected = values(mSelect->selectedDiatonics) + values(mSelect->selectedChromatics);
        const QSet<int> &required = tonality == 1 ? reqMajor : reqMinor;
        // Expected are the held chords less the required ones: 1, 10, 13 with 10 required leaves 1
        // and 13. A set gives its values in no fixed order, hence the sorting; comparing lists,
        // not sets, would also show up a chord listed twice.
        QCOMPARE(sorted(selected), sorted((setOf(tonality == 1 ? major : minor) - required).values()));
        // The required chords are expected in full, held or not, so 4 appears here even though it
        // is not returned.
        QCOMPARE(setOf(values(mSelect->extractDiatonics) + values(mSelect->extractChromatics)), required);
    }
    QList<int> gotMajor;
    QList<int> gotMinor;
    // Asked after both tonalities have been on show, so chords lost in switching from one to the
    // other would be missing here.
    mSelect->selectedChords(gotMajor, gotMinor);
    QCOMPARE(gotMajor, returnedMajor);
    QCOMPARE(gotMinor, returnedMinor);
}

void TstHarmonyChordSelect::heldRequiredChordsStayHeld_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<QList<int>>("required");
    // Chords taken out with the delete buttons during the test. They have to be listed ones, so a
    // required chord cannot stand here.
    QTest::addColumn<QList<int>>("unselected");
    QTest::addColumn<QList<int>>("returned");

    QTest::newRow("a held major chord that is required is kept")
        << 1 << QList<int>{1, 10, 13} << QList<int>{10} << QList<int>{} << QList<int>{1, 10, 13};
    QTest::newRow("a held minor chord that is required is kept")
        << 2 << QList<int>{1, 13, 30} << QList<int>{13, 30} << QList<int>{} << QList<int>{1, 13, 30};
    // Here nothing is left to list, and still both chords must come back: an empty list on show
    // does not mean an empty selection.
    QTest::newRow("only required chords held, all kept")
        << 1 << QList<int>{1, 13} << QList<int>{1, 13} << QList<int>{} << QList<int>{1, 13};
    QTest::newRow("a required chord not held is not added")
        << 1 << QList<int>{1, 13} << QList<int>{10} << QList<int>{} << QList<int>{1, 13};
    // Held are 1, 10 and 13. Chord 10 is required and shown apart, 13 is deleted from the list, so
    // the listed 1 and the held 10 remain.
    QTest::newRow("a held chord that is not required and is unselected is dropped")
        << 1 << QList<int>{1, 10, 13} << QList<int>{10} << QList<int>{13} << QList<int>{1, 10};
    QTest::newRow("every listed chord unselected leaves the required held ones")
        << 2 << QList<int>{1, 13, 30} << QList<int>{30} << QList<int>{1, 13} << QList<int>{30};
    QTest::newRow("nothing required, unchanged") << 1 << QList<int>{1, 10, 13} << QList<int>{} << QList<int>{}
                                                 << QList<int>{1, 10, 13};
}

// The selection given back holds, per tonality, the listed chords and the held chords the
// questions require, which are shown apart: opening, switching the tonalities and closing
// lose none of them, and nothing is added that was not held or listed.
void TstHarmonyChordSelect::heldRequiredChordsStayHeld()
{
    QFETCH(int, tonality);
    QFETCH(QList<int>, held);
    QFETCH(QList<int>, required);
    QFETCH(QList<int>, unselected);
    QFETCH(QList<int>, returned);

    const int other = tonality == 1 ? 2 : 1;
    const QList<int> otherHeld{1, 13};
    const QSet<int> requiredSet = setOf(required);
    // The other tonality requires one of its held chords too: it is kept alike.
    const QSet<int> otherRequired{13};
    // Whichever tonality is under test, the other one gets its own required set, so a mix-up of
    // major and minor shows in the result.
    const QSet<int> &requiredMajor = tonality == 1 ? requiredSet : otherRequired;
    const QSet<int> &requiredMinor = tonality == 2 ? requiredSet : otherRequired;
    mSelect->setChordSelection(tonality == 1 ? held : otherHeld, tonality == 2 ? held : otherHeld, false, 0, false,
                               TChordLabelOptions(), &requiredMajor, &requiredMinor);
    // Looking at both tonalities scrapes each of them, twice.
    for (const int shown : {tonality, other, tonality, other, tonality}) {
        mSelect->tonalities->setCurrentRow(mSelect->tonalities->rowOfValue(shown));
        QCOMPARE(mSelect->shownTonality(), shown);
    }
    // The loop ends on the tonality under test, so these lists and the deletions below belong to
    // it.
    const QList<int> listed = values(mSelect->selectedDiatonics) + values(mSelect->selectedChromatics);
    for (const int chordNum : required)
        QVERIFY2(!listed.contains(chordNum), qPrintable(QString::number(chordNum)));
    for (const int chordNum : unselected) {
        // A chord is in one of the two lists, depending on its kind. If the diatonic list does not
        // have it, the chromatic one is tried, and the row check below fails when it is in
        // neither.
        TListWidget *list = mSelect->selectedDiatonics->rowOfValue(chordNum) >= 0 ? mSelect->selectedDiatonics
                                                                                 : mSelect->selectedChromatics;
        const int row = list->rowOfValue(chordNum);
        QVERIFY2(row >= 0, qPrintable(QString::number(chordNum)));
        // The delete buttons act on the current row, so the chord is made current first.
        list->setCurrentRow(row);
        (list == mSelect->selectedDiatonics ? mSelect->btnDeleteDiatonic : mSelect->btnDeleteChromatic)->click();
    }
    QList<int> major;
    QList<int> minor;
    mSelect->selectedChords(major, minor);
    QCOMPARE(tonality == 1 ? major : minor, returned);
    // The other tonality holds 1 and 13 with 13 required. It must come back whole, whatever was
    // deleted in the tonality under test.
    QCOMPARE(tonality == 1 ? minor : major, otherHeld);
    // Asked again, the same lists come back.
    QList<int> majorAgain;
    QList<int> minorAgain;
    mSelect->selectedChords(majorAgain, minorAgain);
    QCOMPARE(majorAgain, major);
    QCOMPARE(minorAgain, minor);
}

// The column is shown or hidden for the selection as a whole, not per tonality: with chords
// required in major alone it stays in minor too, just empty. With no required set for either
// tonality it is hidden.
void TstHarmonyChordSelect::requiredChordsColumn()
{
    mSelect->show();
    mSelect->setChordSelection({1}, {1}, false, 0, false, TChordLabelOptions(), nullptr, nullptr);
    QVERIFY(mSelect->extractChordsGroup->isHidden());
    const QSet<int> required{13};
    mSelect->setChordSelection({1}, {1}, false, 0, false, TChordLabelOptions(), &required, nullptr);
    QVERIFY(!mSelect->extractChordsGroup->isHidden());
    QCOMPARE(mSelect->shownTonality(), 1);
    mSelect->tonalities->setCurrentRow(mSelect->tonalities->rowOfValue(2));
    QVERIFY(!mSelect->extractChordsGroup->isHidden());
    QCOMPARE(mSelect->extractDiatonics->count() + mSelect->extractChromatics->count(), 0);
}

void TstHarmonyChordSelect::presetAddsWhatIsMissing()
{
    const QSet<int> required{10};
    // Major alone is offered, 1 is held, and 10 is required without being held.
    mSelect->setChordSelection({1}, {}, false, 1, false, TChordLabelOptions(), &required, nullptr);
    QVERIFY(mSelect->showPresets());
    // Major presets with chords only.
    QCOMPARE(mSelect->comboPreset->indexOfValue(1000001), -1);
    // Preset 2 is a minor one and so is not offered while major is on show.
    QCOMPARE(mSelect->comboPreset->indexOfValue(2), -1);
    QVERIFY(mSelect->comboPreset->indexOfValue(1) >= 0);
    QCOMPARE(mSelect->comboPreset->currentIndex(), -1);
    QVERIFY(!mSelect->btnNewPreset->isEnabled());
    mSelect->comboPreset->setCurrentIndex(mSelect->comboPreset->indexOfValue(1));
    QVERIFY(mSelect->btnNewPreset->isEnabled());
    // The preset is added twice on purpose: the second click finds its chords there already and
    // must add nothing.
    mSelect->btnNewPreset->click();
    mSelect->btnNewPreset->click();
    // I IV V on I with IV required: I once, IV not at all, V added.
    QList<int> major;
    QList<int> minor;
    mSelect->selectedChords(major, minor);
    QCOMPARE(major, (QList<int>{1, 13}));
    // Counted in the list itself, as the chords given back might no longer show a duplicate.
    QCOMPARE(values(mSelect->selectedDiatonics).count(1), 1);
}

void TstHarmonyChordSelect::readOnlyHidesTheEditing()
{
    mSelect->show();
    mSelect->setChordSelection({1, 13}, {}, true, 0, false, TChordLabelOptions(), nullptr, nullptr);
    QVERIFY(mSelect->chordCombos->isHidden());
    // The braced list of a range-for needs one common type for its elements, hence the casts of
    // the buttons to QWidget.
    for (QWidget *hidden : {static_cast<QWidget *>(mSelect->btnNewChordHeading), static_cast<QWidget *>(mSelect->btnMiscChords),
                            mSelect->presetGroup, static_cast<QWidget *>(mSelect->btnDeleteDiatonic),
                            static_cast<QWidget *>(mSelect->btnDeleteChromatic)})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    // Major is on show through the selected chords being listed; a double click removes nothing.
    mSelect->tonalities->setCurrentRow(mSelect->tonalities->rowOfValue(1));
    const int listed = mSelect->selectedDiatonics->count();
    QCOMPARE(listed + mSelect->selectedChromatics->count(), 2);
    // The signal is sent by hand in place of a mouse double click. It needs a first row, so a
    // diatonic chord has to be listed here.
    Q_EMIT mSelect->selectedDiatonics->itemDoubleClicked(mSelect->selectedDiatonics->item(0));
    QCOMPARE(mSelect->selectedDiatonics->count(), listed);

    // Embedded in the presets editor on a read-only preset, the palette shows but is off.
    mSelect->setChordSelection({1, 13}, {}, true, 1, true, TChordLabelOptions(), nullptr, nullptr);
    QVERIFY(!mSelect->chordCombos->isHidden());
    QVERIFY(!mSelect->chordCombos->isEnabled());
}

void TstHarmonyChordSelect::figuredChordsWrittenToTheEntryLink()
{
    TNotationContentOptions stored;
    // Stored out of order on purpose: after 10 is added, the chords are written back as 1, 10, 13.
    stored.figuredMajorChords = {13, 1};
    auto question = TContentQuestionPtr::create();
    question->questionNum = 1000001;
    question->editable = true;
    auto link = TQuestionExtractPtr::create();
    link->questionNum = question->questionNum;
    link->extractUsage = TQuestionExtract::NotationUpdate;
    link->optionsText = stored.toString();
    // The link is filed under the same usage that it carries itself. Without a link the selection
    // would not open, as figuredChordsNeedAnEntryLink shows.
    question->extracts.insert(TQuestionExtract::NotationUpdate, link);

    // The teacher adds IV in major and i in minor, then closes the dialog.
    bool edited = false;
    // editFiguredChordSelection does not return until its dialog is closed, so the teacher's part
    // is queued beforehand and runs in the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TAdminFormKoldar *>(QApplication::activeModalWidget());
        auto *select = dialog ? dialog->findChild<THarmonyChordSelect *>() : nullptr;
        // When the expected dialog is not the active one, edited stays false, so the check after
        // the call cannot pass by accident.
        if (!select)
            return;
        // addChords puts chords into the lists on show, so the tonality is chosen first. Moving on
        // to minor must not lose the 10 just added in major.
        select->tonalities->setCurrentRow(select->tonalities->rowOfValue(1));
        THarmonyEditorFixture::addChords(*select, {10});
        select->tonalities->setCurrentRow(select->tonalities->rowOfValue(2));
        THarmonyEditorFixture::addChords(*select, {1});
        edited = dialog->minimumHeight() >= 700;
        dialog->close();
    });
    QVERIFY(TFiguredChordSelection::editFiguredChordSelection(question, mSession.get(), nullptr));
    QVERIFY(edited);
    QVERIFY(link->modifiedFlag());
    TNotationContentOptions written;
    // fromString gives back an error text, so an empty one means that the written options could be
    // read.
    QCOMPARE(written.fromString(link->optionsText), QString());
    QCOMPARE(written.figuredMajorChords, (QList<int>{1, 10, 13}));
    QCOMPARE(written.figuredMinorChords, (QList<int>{1}));

    // Closed unchanged, the link is left as it is.
    link->setModified(false);
    const QString text = link->optionsText;
    // Again queued before the blocking call, this time just to close the dialog. The result must
    // then be false, with the text and the modified mark as they were.
    QTimer::singleShot(0, this, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    QVERIFY(!TFiguredChordSelection::editFiguredChordSelection(question, mSession.get(), nullptr));
    QCOMPARE(link->optionsText, text);
    QVERIFY(!link->modifiedFlag());
}

// Without an entry link the call ends with the error box and opens no dialog, so nothing has to be
// queued to close one.
void TstHarmonyChordSelect::figuredChordsNeedAnEntryLink()
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = 1000002;
    QVERIFY(!TFiguredChordSelection::editFiguredChordSelection(question, mSession.get(), nullptr));
    QCOMPARE(f.boxes, QStringList{"error: You must select the notation for the question before you can select chords "
                                  "for the chord palette."});
}

// The four chord lists share one chord delegate, which draws each chord's label with its
// figure marks; with KD_SCREENSHOT_SUFFIX set, a picture of the form beside the test program.
void TstHarmonyChordSelect::chordListsDrawTheLabels()
{
    const QSet<int> required{30, 31};
    mSelect->setChordSelection({1, 3, 5, 13, 33}, {}, false, 0, false, TChordLabelOptions(), &required, nullptr);
    mSelect->resize(900, 600);
    mSelect->show();
    // The rows are laid out and painted only for a window that is on screen, and the pixel check
    // below depends on that.
    QVERIFY(QTest::qWaitForWindowExposed(mSelect.get()));
    QCOMPARE(mSelect->shownTonality(), 1);
    auto *delegate = qobject_cast<TChordDelegate *>(mSelect->selectedDiatonics->itemDelegate());
    QVERIFY(delegate);
    for (TListWidget *list : {mSelect->selectedChromatics, mSelect->extractDiatonics, mSelect->extractChromatics})
        QCOMPARE(list->itemDelegate(), delegate);
    // The tonality list holds plain names, so it must not draw with the chord delegate.
    QVERIFY(mSelect->tonalities->itemDelegate() != delegate);
    const QList<int> listed = values(mSelect->selectedDiatonics) + values(mSelect->selectedChromatics);
    QCOMPARE(sorted(listed), (QList<int>{1, 3, 5, 13, 33}));
    for (TListWidget *list : {mSelect->selectedDiatonics, mSelect->selectedChromatics, mSelect->extractDiatonics,
                              mSelect->extractChromatics}) {
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->item(row)->text(),
                     THarData::instance().chordLabel(list->itemValue(list->item(row)), true, TChordLabelOptions(), false));
    }
    // Every listed chord is drawn: its row holds dark pixels.
    QCoreApplication::processEvents();
    const QImage lists = mSelect->selectedDiatonics->viewport()->grab().toImage();
    for (int row = 0; row < mSelect->selectedDiatonics->count(); ++row) {
        const QRect rect = mSelect->selectedDiatonics->visualItemRect(mSelect->selectedDiatonics->item(row));
        int dark = 0;
        // Clipped to the grabbed picture, since a row may reach past the visible part of the list.
        // A row that lay wholly outside would count no dark pixel and fail, so the form is made
        // large enough above.
        for (int y = rect.top(); y <= rect.bottom() && y < lists.height(); ++y) {
            for (int x = rect.left(); x <= rect.right() && x < lists.width(); ++x)
                dark += qGray(lists.pixel(x, y)) < 96 ? 1 : 0;
        }
        QVERIFY2(dark > 0, qPrintable(mSelect->selectedDiatonics->item(row)->text()));
    }
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty()) {
        const QImage picture = mSelect->grab().toImage();
        // The suffix becomes part of the file name: -dark gives chord_select-dark.png. When the
        // variable is unset or empty, no file is written.
        QVERIFY(picture.save(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("chord_select%1.png").arg(suffix))));
    }
}

// The supplied presets hold the chords their names promise, as the chord selection labels
// them in the preset's tonality (figures after "|"), minor with the harmonic-minor dominant;
// each chord belongs to that tonality.
void TstHarmonyChordSelect::suppliedPresetsHoldTheirChords_data()
{
    // The labels are compared in the order in which the preset holds its chords, not in scale
    // order; that is why III comes last in the minor row of root position triads.
    QTest::addColumn<int>("presetNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QString>("labels");

    QTest::newRow("1") << 1 << "Primary triads" << 1 << "I IV V";
    QTest::newRow("2") << 2 << "Primary triads" << 2 << "i iv V";
    QTest::newRow("3") << 3 << "Primary triads and inversions" << 1 << "I I|6 I|6|4 IV IV|6 V V|6";
    QTest::newRow("4") << 4 << "Primary triads and inversions" << 2 << "i i|6 i|6|4 iv iv|6 V V|6";
    QTest::newRow("5") << 5 << "Cadence chords" << 1 << "I I|6|4 ii|6 IV V vi V|7";
    QTest::newRow("6") << 6 << "Cadence chords" << 2 << "i i|6|4 ii|o6 iv V VI V|7";
    QTest::newRow("7") << 7 << "Diatonic triads in root position" << 1 << "I ii iii IV V vi vii|o";
    QTest::newRow("8") << 8 << "Diatonic triads in root position" << 2 << "i ii|o iv V VI vii|o III";
    QTest::newRow("9") << 9 << "Dominant seventh and inversions" << 1 << "I I|6 V|7 V|6|5 V|4|3 V|4|2";
    QTest::newRow("10") << 10 << "Dominant seventh and inversions" << 2 << "i i|6 V|7 V|6|5 V|4|3 V|4|2";
}

void TstHarmonyChordSelect::suppliedPresetsHoldTheirChords()
{
    QFETCH(int, presetNum);
    QFETCH(QString, name);
    QFETCH(int, tonality);
    QFETCH(QString, labels);

    // The preset is looked up in the session's own data, so that has to be loaded from the
    // database first.
    QVERIFY(mSession->reloadHarmonyData(true));
    const auto preset = mSession->harmonyData()->preset(presetNum);
    QVERIFY(preset);
    QCOMPARE(preset->presetName.text(), name);
    QCOMPARE(preset->tonality, tonality);
    QVERIFY(!preset->editable);
    QStringList written;
    for (int chordNum : preset->chordNums) {
        const THar_DBChord *chord = THarData::instance().chord(chordNum);
        QVERIFY2(chord, qPrintable(QString::number(chordNum)));
        // The number alone does not tell the tonality, as one chord may serve both: chord 1
        // belongs to the major and the minor presets alike.
        QVERIFY2(tonality == 2 ? chord->minor : chord->major, qPrintable(QString::number(chordNum)));
        written << THarData::instance().chordLabel(chordNum, true, TChordLabelOptions(), tonality == 2);
    }
    QCOMPARE(written.join(QLatin1Char(' ')), labels);
}

QTEST_MAIN(TstHarmonyChordSelect)
#include "tst_harmony_chord_select.moc"
