#include "topics/chopro/y_chopro_info_widget.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "recorded_playback.h"
#include "sound/midi/smf.h"
#include "widget/chord/chord_delegate.h"
#include "widget/lesson/html_object.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/value/list_widget.h"

#include <QtCore/QMap>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>


// The harmony chords panel of lesson pages on the packaged harmony data with three chords
// of its own: 161, which no list shows; 775, a chord applied to the lowered second degree
// of the minor key, where no minor key lies; and the subdominant's notes an octave down.
// Its play button sounds through the program's MIDI player on a recording output.

namespace {

const QStringList fixtureStatements{
    QStringLiteral("INSERT INTO C_CHOPRO_CHORD (CHORD_NUM, CHORD_NAME_BASE, ROOT_CHORD_NUM, MAJOR, MINOR, BASS, ROOT, "
                   "SEVENTH, ADVANCED, CS_SYM_1_MAJ, CS_SYM_1_MIN) VALUES (161, 'Leading note', 161, 1, 1, 7, 7, 1, "
                   "1, 'vii|x7', 'vii|x7')"),
    QStringLiteral("INSERT INTO C_CHOPRO_CHORD_CONS_PURE (CHORD_NUM, NOTE_1, NOTE_2, NOTE_3, NOTE_4) "
                   "VALUES (161, 7, 2, 4, 6)"),
    QStringLiteral("INSERT INTO C_CHOPRO_CHORD (CHORD_NUM, CHORD_NAME_BASE, ROOT_CHORD_NUM, MINOR, BASS, ROOT, "
                   "ADVANCED, CS_SYM_1_MIN) VALUES (775, 'Dominant', 775, 1, 6, 6, 1, 'V/bII')"),
    QStringLiteral("INSERT INTO C_CHOPRO_CHORD_CONS_PURE (CHORD_NUM, NOTE_1, NOTE_2, NOTE_3) VALUES (775, 6, 1, 3)"),
    QStringLiteral("INSERT INTO C_CHOPRO_CHORD_APPLIED (CHORD_NUM, CHORD_NUM_BASE, CHORD_NUM_APPLIED, MAJOR, MINOR) "
                   "VALUES (775, 57, 13, 0, 1)"),
    QStringLiteral("UPDATE C_CHOPRO_CHORD_CONS_PURE SET LESSONS_OCTAVE_ADJUST = -1 WHERE CHORD_NUM = 10"),
};

QList<int> listValues(const TListWidget &list)
{
    QList<int> values;
    for (int row = 0; row < list.count(); ++row)
        values.append(list.rowValue(row, -1));
    return values;
}

QList<int> tableNumbers(const THarChordTable &table)
{
    QList<int> numbers;
    for (const THarChordTableEntry &entry : table)
        numbers.append(entry.chordNum);
    return numbers;
}

// The notes of the staff's parts, top part first, as "C5,E5,G5".
QString staffNotes(const TNotation &staff)
{
    QStringList parts;
    for (int p = 0; p < staff.PartCount(); ++p) {
        TMidiPlayList notes;
        staff.Part(p)->PlayNotesGet(notes, 0);
        parts.append(notes.toDisplayString());
    }
    return parts.join(QLatin1Char('|'));
}

// The note-ons of the player's queue grouped by the tick they start on, each group's keys
// ascending, as "48 60 64 67/67 71 74".
QString queuedOnsets(const TSMF &queue)
{
    QMap<int, QList<int>> onsets;
    for (const TSMF::Event &event : queue.events()) {
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0x7F) > 0)
            onsets[event.tick].append(int((event.message >> 8) & 0x7F));
    }
    QStringList groups;
    for (QList<int> keys : std::as_const(onsets)) {
        std::sort(keys.begin(), keys.end());
        QStringList texts;
        for (int key : keys)
            texts.append(QString::number(key));
        groups.append(texts.join(QLatin1Char(' ')));
    }
    return groups.join(QLatin1Char('/'));
}

} // namespace

class TstYChoProInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void inALessonPage();
    void unlistedChord_data();
    void unlistedChord();
    void chordNotes_data();
    void chordNotes();
    void switchingTonalityKeepsTheChord_data();
    void switchingTonalityKeepsTheChord();
    void unknownChordShowsOnlyItsNumber();
    void playsTheChord_data();
    void playsTheChord();

private:
    template<typename T>
    static T *child(const QWidget &panel, const char *name)
    {
        T *widget = panel.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    static void choose(TYChoProInfoWidget &panel, bool minor, int chordNum);

    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-info")};
    TRecordedPlayback mPlayback;
};

void TstYChoProInfoWidget::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.sound.*.debug=false"));
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open(fixtureStatements);
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    registerLessonObjects();
    QCOMPARE(mPlayback.attach(), QString());
}

void TstYChoProInfoWidget::cleanupTestCase()
{
    mPlayback.detach();
}

void TstYChoProInfoWidget::init()
{
    TAudioSystem::instance()->stopAll();
    mPlayback.output.clearMessages();
}

void TstYChoProInfoWidget::choose(TYChoProInfoWidget &panel, bool minor, int chordNum)
{
    child<QRadioButton>(panel, minor ? "showMinor" : "showMajor")->click();
    auto *list = child<TListWidget>(panel, "chordList");
    list->setCurrentRow(list->rowOfValue(chordNum));
}

// A lesson page with the panel's object lists the major chords of the harmony data, drawn as
// chord symbols, with the tonic's notes on a staff without accidentals; a chord clicked in the
// list shows its number and notes, and the play button sounds them.
void TstYChoProInfoWidget::inALessonPage()
{
    TLessonWidget lesson;
    lesson.resize(700, 420);
    lesson.showHtml(QStringLiteral("<p>The chords of a key:</p><p><object type=\"harmony_chords_info\" "
                                   "width=\"539\" height=\"255\"></object></p>"));
    lesson.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lesson));
    const std::vector<HtmlObject> &objects = lesson.objectHandler()->objects();
    QCOMPARE(objects.size(), size_t(1));
    auto *panel = qobject_cast<TYChoProInfoWidget *>(objects.front().widget);
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), lesson.objectContainer());
    QTRY_VERIFY(panel->isVisible());

    QCOMPARE(panel->title(), QStringLiteral("Select a chord from the list to see its notes"));
    QVERIFY(child<QRadioButton>(*panel, "showMajor")->isChecked());
    QVERIFY(!child<QRadioButton>(*panel, "showMinor")->isChecked());
    auto *list = child<TListWidget>(*panel, "chordList");
    QVERIFY(qobject_cast<TChordDelegate *>(list->itemDelegate()));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->item(0)->text(), QStringLiteral("I"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("I|6"));
    const QList<int> values = listValues(*list);
    QVERIFY(values.contains(7) && values.contains(618));
    QVERIFY(!values.contains(104) && !values.contains(57));
    QCOMPARE(child<QLabel>(*panel, "chordNumber")->text(), QStringLiteral("1"));
    auto *staff = child<TNotation>(*panel, "notationChord");
    QCOMPARE(staffNotes(*staff), QStringLiteral("C5,E5,G5"));
    QCOMPARE(staff->Part(0)->clefType, int(TClefTypeNS::ctTreble));
    QCOMPARE(TKey(TTonalityNS::tonMajor, staff->Part(0)->KeySigGet()).signedAccidentals(), 0);

    // The dominant seventh, clicked where the list shows it.
    QListWidgetItem *dominantSeventh = list->item(list->rowOfValue(30));
    list->scrollToItem(dominantSeventh);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(dominantSeventh).center());
    QCOMPARE(list->currentValue(-1), 30);
    QCOMPARE(child<QLabel>(*panel, "chordNumber")->text(), QStringLiteral("30"));
    QCOMPARE(staffNotes(*staff), QStringLiteral("G5,B5,D6,F6"));
    QTest::mouseClick(child<QPushButton>(*panel, "btnPlayChord"), Qt::LeftButton);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(player->isPlaying());
    QCOMPARE(queuedOnsets(player->queue()), QStringLiteral("67 71 74 77"));
}

void TstYChoProInfoWidget::unlistedChord_data()
{
    QTest::addColumn<bool>("minor");
    QTest::newRow("major") << false;
    QTest::newRow("minor") << true;
}

// Chord 161 is in both chord tables, and in neither list; every other chord of the table
// is listed in the table's order.
void TstYChoProInfoWidget::unlistedChord()
{
    QFETCH(bool, minor);
    TYChoProInfoWidget panel{TKey()};
    child<QRadioButton>(panel, minor ? "showMinor" : "showMajor")->click();
    THarChordTable table;
    THarData::instance().chordTable(table, TKey(), minor ? 1 : 0);
    QList<int> expected = tableNumbers(table);
    QVERIFY(expected.removeAll(TYChoProInfoWidget::UnlistedChord) == 1);
    QCOMPARE(listValues(*child<TListWidget>(panel, "chordList")), expected);
}

void TstYChoProInfoWidget::chordNotes_data()
{
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("keySignature");

    QTest::newRow("tonic of the major key") << false << 1 << "C5,E5,G5" << 0;
    QTest::newRow("first inversion rises past the octave") << false << 2 << "E5,G5,C6" << 0;
    QTest::newRow("dominant seventh") << false << 30 << "G5,B5,D6,F6" << 0;
    QTest::newRow("octave shift of the construction") << false << 10 << "F4,A4,C5" << 0;
    // Spelled as the dominant seventh of G major.
    QTest::newRow("applied dominant seventh") << false << 618 << "D5,F#5,A5,C6" << 0;
    // The minor key's diminished seventh on the degree: G minor's, with E flat.
    QTest::newRow("applied diminished seventh in major") << false << 624 << "F#5,A5,C6,Eb6" << 0;
    QTest::newRow("dominant of the minor key") << true << 13 << "G5,B5,D6" << -3;
    QTest::newRow("mediant of the minor key") << true << 104 << "Eb5,G5,Bb5" << -3;
    QTest::newRow("Neapolitan sixth") << true << 58 << "F5,Ab5,Db6" << -3;
    // Spelled as the leading-note seventh of G minor.
    QTest::newRow("applied diminished seventh in minor") << true << 774 << "F#5,A5,C6,Eb6" << -3;
    // No minor key on D flat: the chord's own degrees in C minor.
    QTest::newRow("applied to a degree without a key") << true << 775 << "Ab5,C6,Eb6" << -3;
}

// The chosen chord's number and its notes on the staff, in the key signature of C major or
// C minor.
void TstYChoProInfoWidget::chordNotes()
{
    QFETCH(bool, minor);
    QFETCH(int, chordNum);
    QFETCH(QString, notes);
    QFETCH(int, keySignature);

    TYChoProInfoWidget panel{TKey()};
    choose(panel, minor, chordNum);
    QCOMPARE(child<TListWidget>(panel, "chordList")->currentValue(-1), chordNum);
    QCOMPARE(child<QLabel>(panel, "chordNumber")->text(), QString::number(chordNum));
    auto *staff = child<TNotation>(panel, "notationChord");
    QCOMPARE(staffNotes(*staff), notes);
    const TKey key(TTonalityNS::tonMajor, staff->Part(0)->KeySigGet());
    QCOMPARE(key.signedAccidentals(), keySignature);
    // One chord: every note in one event.
    const TNotationVoice *voice = staff->Part(0)->MeasureAt(0)->VoiceAt(0);
    QCOMPARE(voice->Count(), 1);
    QCOMPARE(voice->Event(0)->NoteCount(), int(notes.count(QLatin1Char(',')) + 1));
}

void TstYChoProInfoWidget::switchingTonalityKeepsTheChord_data()
{
    QTest::addColumn<bool>("fromMinor");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("kept");

    QTest::newRow("dominant into minor") << false << 13 << 13;
    QTest::newRow("dominant seventh into major") << true << 30 << 30;
    QTest::newRow("major mediant into minor") << false << 7 << 1;
    QTest::newRow("applied chord of major into minor") << false << 618 << 1;
    QTest::newRow("minor mediant into major") << true << 104 << 1;
}

// The other tonality's list keeps the chord chosen when it holds it, else the first row; the
// staff shows the current chord in the other key signature.
void TstYChoProInfoWidget::switchingTonalityKeepsTheChord()
{
    QFETCH(bool, fromMinor);
    QFETCH(int, chordNum);
    QFETCH(int, kept);

    TYChoProInfoWidget panel{TKey()};
    choose(panel, fromMinor, chordNum);
    auto *list = child<TListWidget>(panel, "chordList");
    QCOMPARE(list->currentValue(-1), chordNum);
    child<QRadioButton>(panel, fromMinor ? "showMajor" : "showMinor")->click();
    QCOMPARE(list->currentValue(-1), kept);
    QCOMPARE(list->currentRow(), list->rowOfValue(kept));
    QCOMPARE(child<QLabel>(panel, "chordNumber")->text(), QString::number(kept));
    auto *staff = child<TNotation>(panel, "notationChord");
    QCOMPARE(staff->PartCount(), 1);
    QCOMPARE(TKey(TTonalityNS::tonMajor, staff->Part(0)->KeySigGet()).signedAccidentals(), fromMinor ? 0 : -3);
}

// A number the harmony data does not know is shown, with an empty staff, and plays nothing;
// no item at all clears the number.
void TstYChoProInfoWidget::unknownChordShowsOnlyItsNumber()
{
    TYChoProInfoWidget panel{TKey()};
    auto *list = child<TListWidget>(panel, "chordList");
    list->addValue(QStringLiteral("?"), 9999);
    list->setCurrentRow(list->count() - 1);
    QCOMPARE(child<QLabel>(panel, "chordNumber")->text(), QStringLiteral("9999"));
    auto *staff = child<TNotation>(panel, "notationChord");
    QCOMPARE(staff->PartCount(), 0);
    child<QPushButton>(panel, "btnPlayChord")->click();
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
    QCOMPARE(queuedOnsets(TAudioSystem::instance()->midiPlay()->queue()), QString());

    panel.on_chordList_currentItemChanged(nullptr);
    QCOMPARE(child<QLabel>(panel, "chordNumber")->text(), QString());
    QCOMPARE(staff->PartCount(), 0);
}

void TstYChoProInfoWidget::playsTheChord_data()
{
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<bool>("tonic");
    QTest::addColumn<bool>("arpeggio");
    QTest::addColumn<QString>("onsets");

    QTest::newRow("block chord") << false << 13 << false << false << "67 71 74";
    QTest::newRow("arpeggio") << false << 13 << false << true << "67/71/74";
    QTest::newRow("octave shift of the construction") << false << 10 << false << false << "53 57 60";
    // The tonic triad over its bass, then the chord after a rest.
    QTest::newRow("after the major tonic") << false << 13 << true << false << "48 60 64 67/67 71 74";
    QTest::newRow("arpeggio after the minor tonic") << true << 104 << true << true << "48 60 63 67/63/67/70";
    QTest::newRow("applied chord in minor") << true << 774 << false << false << "66 69 72 75";
}

// What the play button hands the program's MIDI player, note by note: the chord moved by its
// construction's octave shift, together or one note after another, after the tonic chord of
// C major or C minor when asked.
void TstYChoProInfoWidget::playsTheChord()
{
    QFETCH(bool, minor);
    QFETCH(int, chordNum);
    QFETCH(bool, tonic);
    QFETCH(bool, arpeggio);
    QFETCH(QString, onsets);

    TYChoProInfoWidget panel{TKey()};
    choose(panel, minor, chordNum);
    child<QCheckBox>(panel, "playTonic")->setChecked(tonic);
    child<QCheckBox>(panel, "arpeggiate")->setChecked(arpeggio);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // Something playing already is stopped first.
    player->playNoteString(QStringLiteral("L1N40"));
    QVERIFY(player->isPlaying());
    child<QPushButton>(panel, "btnPlayChord")->click();
    QVERIFY(player->isPlaying());
    QCOMPARE(queuedOnsets(player->queue()), onsets);

    // Played to the end, the recording output got every note.
    for (int i = 0; i < 60000 && player->isPlaying(); ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QVERIFY(!player->isPlaying());
    int noteOns = 0;
    for (const TMidiOutputRecorder::Message &message : mPlayback.output.messages()) {
        const quint32 status = message.shortMessage & 0xF0;
        if (message.longMessage.isEmpty() && status == 0x90 && ((message.shortMessage >> 16) & 0x7F) > 0
            && ((message.shortMessage >> 8) & 0x7F) != 40)
            ++noteOns;
    }
    QCOMPARE(noteOns, int(onsets.split(QRegularExpression(QStringLiteral("[ /]"))).size()));
}

QTEST_MAIN(TstYChoProInfoWidget)
#include "tst_y_chopro_info_widget.moc"
