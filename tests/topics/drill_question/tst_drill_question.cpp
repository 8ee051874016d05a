/*
 * Tests how a drill question derives its tempo and metre, picks choice columns, fills its notation
 * XML, resets mouse modes and names question types, along with the text form of videos and the
 * options of images. Qt Test runs initTestCase first; it loads the time signatures and stores two
 * metre codes that the tempo test reads later. A slot ending in _data fills a table, and the slot
 * of the same name without that suffix then runs once per row. The helpers build small scores and
 * sequences and turn results into values that are easy to compare.
 */
#include "../../notation/notation_voice/voice_text.h"
#include "packaged_time_signatures.h"

#include "content/media/content_image_properties.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_video.h"

#include <QtTest/QtTest>

namespace {

// One part of two bars, C E G C quarters and a whole G, in the given metre.
QSharedPointer<TNotationScore> shortScore(int meterCode = 8)
{
    // Nothing here adds measures, so the code relies on PartAdd(-1) returning a part that already
    // has measures 0 and 1. The metre is set before the part exists, and Relayout comes last, once
    // both voices hold their notes.
    auto score = QSharedPointer<TNotationScore>::create();
    score->defaultMeter = meterCode;
    TNotationPart *part = score->PartAdd(-1);
    voiceFromText(*part->Measure(0)->Voice(0), QStringLiteral("4=C 4=E 4=G 4=C"));
    voiceFromText(*part->Measure(1)->Voice(0), QStringLiteral("1=G"));
    score->Relayout();
    return score;
}

// Sets just the two values that the tempo derivation is tested with. The callers pass a tempo of 0
// or TSMF::NoTimeSig for a sequence that lacks the value.
QSharedPointer<TSMF> sequence(int tempo, int timeSig)
{
    auto smf = QSharedPointer<TSMF>::create();
    smf->setTempo(tempo);
    smf->setTimeSig(timeSig);
    return smf;
}

// An absent value gives a null string instead of reading an empty optional, so a contains() check
// on the result fails the test in the ordinary way.
QString decodedXml(const std::optional<QString> &base64)
{
    return base64 ? QString::fromUtf8(QByteArray::fromBase64(base64->toLatin1())) : QString();
}

// Keeps the order of the list, so comparing the result checks the order of the captions as well as
// their wording.
QStringList captions(const TIntTextList &list)
{
    QStringList texts;
    for (const TIntText &item : list)
        texts << item.text;
    return texts;
}

} // namespace

// Only initTestCase writes the members. The tests build their own questions, choices and media, so
// none depends on what another left behind.
class tst_DrillQuestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deriveTempo_data();
    void deriveTempo();
    void defaultColumns_data();
    void defaultColumns();
    void addTexts();
    void notationXml();
    void mouseModesComeBack();
    void questionTypeNames_data();
    void questionTypeNames();
    void videoText_data();
    void videoText();
    void imageOptions();

private:
    TPackagedTimeSignatures mMetres;
    // Metre codes looked up at run time, not fixed numbers; they are 0 until initTestCase has run.
    int mSixEight = 0;
    int mThreeFour = 0;
};

void tst_DrillQuestion::initTestCase()
{
    // load() reports failure as a non-empty text. A failure here makes Qt Test skip the remaining
    // test functions, so none runs with unusable metre codes.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    mSixEight = TTimeSigData::findTimeSigNum(6, 8);
    mThreeFour = TTimeSigData::findTimeSigNum(3, 4);
    // Reads the codes back: the first must lead to a metre in eighths and the second to one with
    // three beats, which shows that both lookups found their entry.
    QCOMPARE(TTimeSigData::timeSig(mSixEight).beatType, 8);
    QCOMPARE(TTimeSigData::timeSig(mThreeFour).beatCount, 3);
}

void tst_DrillQuestion::deriveTempo_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<int>("tempoNote");
    QTest::addColumn<bool>("compound");
    QTest::addColumn<int>("beatType");

    // With no material the defaults apply: tempo 90 counted in quarters, in a simple metre with
    // beat type 4.
    QTest::newRow("nothing") << "" << 90 << 4 << false << 4;
    // A tempo of 0 rules out the whole play sequence, its 3/4 included: both 120 and 6/8 come from
    // the metronome.
    QTest::newRow("play sequence without tempo, metronome in 6/8") << "play0 metronome" << 120 << 4 << true << 8;
    // All four sources are present and the play sequence wins with 100 in 3/4, although the other
    // three are in 6/8.
    QTest::newRow("play sequence first") << "play metronome preplay score" << 100 << 4 << false << 4;
    QTest::newRow("pre-play alone") << "preplay" << 72 << 4 << true << 8;
    QTest::newRow("score in 6/8") << "score" << 66 << 4 << true << 8;
    // The metronome's 120 wins over the score's 66. Both are in 6/8, so the tempo alone shows
    // which source was used.
    QTest::newRow("a sequence before the score") << "metronome score" << 120 << 4 << true << 8;
    // A sequence with a tempo but no metre gives the data of no time signature: 4/4.
    QTest::newRow("sequence without metre") << "nometre" << 80 << 4 << false << 4;
}

void tst_DrillQuestion::deriveTempo()
{
    QFETCH(QString, material);
    QFETCH(int, tempo);
    QFETCH(int, tempoNote);
    QFETCH(bool, compound);
    QFETCH(int, beatType);

    TDrill::Question question;
    // Stale values from an earlier derivation must all be replaced.
    question.tempoNote = 16;
    // The opposite of the expected flag, so a derivation that leaves the field alone fails in each
    // row. The beat type 2 below works the same way, as the rows expect 4 or 8.
    question.timeSigCompound = !compound;
    question.timeSigBeatType = 2;
    // Splitting into whole words matters: a search in the text itself would find "play" inside
    // "play0" and "preplay". The words "play", "play0" and "nometre" set the same sequence, so a
    // row should use only one of them.
    const QStringList parts = material.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("play")))
        question.playSMF = sequence(100, mThreeFour);
    if (parts.contains(QStringLiteral("play0")))
        question.playSMF = sequence(0, mThreeFour);
    if (parts.contains(QStringLiteral("metronome")))
        question.metronomeSMF = sequence(120, mSixEight);
    if (parts.contains(QStringLiteral("preplay")))
        question.prePlaySMF = sequence(72, mSixEight);
    if (parts.contains(QStringLiteral("nometre")))
        question.playSMF = sequence(80, TSMF::NoTimeSig);
    if (parts.contains(QStringLiteral("score"))) {
        // The score carries the metre through its default and the tempo 66 through playTempo,
        // which no sequence here uses.
        question.notation = shortScore(mSixEight);
        question.notation->playTempo = 66;
    }

    question.deriveTempo();
    QCOMPARE(question.tempo, tempo);
    QCOMPARE(question.tempoNote, tempoNote);
    QCOMPARE(question.timeSigCompound, compound);
    QCOMPARE(question.timeSigBeatType, beatType);
}

void tst_DrillQuestion::defaultColumns_data()
{
    QTest::addColumn<int>("choices");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<int>("columns");

    // The rows sit on both sides of the limits: up to 5 choices give one column, 6 to 8 give two,
    // and 9 or more give three. An empty group still gets one column.
    QTest::newRow("none") << 0 << 0 << 1;
    QTest::newRow("5") << 5 << 0 << 1;
    QTest::newRow("6") << 6 << 0 << 2;
    QTest::newRow("8") << 8 << 0 << 2;
    QTest::newRow("9") << 9 << 0 << 3;
    QTest::newRow("20") << 20 << 0 << 3;
    // A non-zero count is kept: 9 choices would give 3 columns, but the 2 set beforehand stays.
    QTest::newRow("already decided") << 9 << 2 << 2;
}

void tst_DrillQuestion::defaultColumns()
{
    QFETCH(int, choices);
    QFETCH(int, fixed);
    QFETCH(int, columns);

    TDrill::Choices group;
    for (int i = 0; i < choices; ++i)
        group.addText(QString::number(i));
    // Here 0 means not yet decided; applyDefaultColumns writes its result into this same field.
    group.fixed = fixed;
    group.applyDefaultColumns();
    // The cast is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(group.fixed, qlonglong(columns));
}

void tst_DrillQuestion::addTexts()
{
    TDrill::Choices group;
    // addText returns the index of the new entry. After "Major" at 0, addTexts takes 1 and 2, so
    // "Augmented" must come back as 3.
    QCOMPARE(group.addText(QStringLiteral("Major")), qsizetype(0));
    group.addTexts({QStringLiteral("Minor"), QStringLiteral("Diminished")});
    QCOMPARE(group.addText(QStringLiteral("Augmented")), qsizetype(3));
    QCOMPARE(group.list.size(), 4);
    QCOMPARE(group.list.at(2).text, QStringLiteral("Diminished"));
    // Equality covers the whole choice, so an entry made by addTexts must match one constructed
    // directly from its text.
    QCOMPARE(group.list.at(2), TDrill::Choice(QStringLiteral("Diminished")));
}

void tst_DrillQuestion::notationXml()
{
    TDrill::Question question;
    question.notation = shortScore();
    question.notationXml = QStringLiteral("c3RhbGU="); // replaced
    question.notationShow2 = shortScore();
    question.choices = QSharedPointer<TDrill::Choices>::create();
    TDrill::Choice scored;
    scored.notation = shortScore();
    // This choice has XML but no score, so fillNotationXml has nothing to write from and must
    // leave the text as it is.
    TDrill::Choice textOnly(QStringLiteral("none"));
    textOnly.notationXml = QStringLiteral("a2VwdA==");
    question.choices->list = {scored, textOnly};
    question.choices2 = QSharedPointer<TDrill::Choices>::create();
    // The copies of the choice share one score, yet the XML is stored per copy, so the second list
    // has to be filled on its own.
    question.choices2->list = {scored};

    question.fillNotationXml();
    QVERIFY(decodedXml(question.notationXml).contains(QStringLiteral("<score-partwise")));
    // The E is the second note of the short score, which shows that the notes were written and not
    // just an empty frame.
    QVERIFY(decodedXml(question.notationXml).contains(QStringLiteral("<step>E</step>")));
    // notationShow was never set, so its XML must stay absent instead of becoming an empty string.
    QVERIFY(!question.notationShowXml.has_value());
    QVERIFY(decodedXml(question.notationShow2Xml).contains(QStringLiteral("<score-partwise")));
    QVERIFY(decodedXml(question.choices->list.at(0).notationXml).contains(QStringLiteral("<score-partwise")));
    QCOMPARE(question.choices->list.at(1).notationXml, std::optional<QString>(QStringLiteral("a2VwdA==")));
    QVERIFY(question.choices2->list.at(0).notationXml.has_value());

    // Without any score nothing becomes present.
    TDrill::Question plain;
    plain.fillNotationXml();
    QVERIFY(!plain.notationXml && !plain.notationShowXml && !plain.notationShow2Xml);
}

void tst_DrillQuestion::mouseModesComeBack()
{
    using namespace TNotationMouseModeNS;
    TDrill::Question question;
    question.notation = shortScore();
    question.notationShow = shortScore();
    question.choices2 = QSharedPointer<TDrill::Choices>::create();
    TDrill::Choice choice;
    choice.notation = shortScore();
    // The copied choice points to the same score, so a mode set later through the local variable
    // also reaches the question. The text choice has no score, and the reset must pass over it.
    question.choices2->list = {choice, TDrill::Choice(QStringLiteral("text"))};
    const QList<QSharedPointer<TNotationScore>> scores = {question.notation, question.notationShow, choice.notation};
    for (const auto &score : scores) {
        // The two modes are made different first; otherwise the comparison after the reset would
        // hold even if nothing had been done.
        score->documentMouseMode = HighlightEventBG;
        score->mouseMode = Nothing;
    }

    question.resetMouseModes();
    for (const auto &score : scores)
        QCOMPARE(score->mouseMode, qint32(HighlightEventBG));
}

void tst_DrillQuestion::questionTypeNames_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<bool>("notationOnly");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("application 1") << 1 << false
                                   << QStringList{"Multiple Choice", "Extended Choices", "Free Text", "Tapping", "Record",
                                                  "Presentation", "Notate", "Highlight", "Chord Symbols", "Notation Text",
                                                  "Creative"};
    // With notation only, the caption is "Text", while the full lists say "Notation Text"; both
    // belong to the same type.
    QTest::newRow("application 2, notation only")
        << 2 << true
        << QStringList{"Notate", "Highlight", "Chord Symbols", "Four-Part Writing", "Counterpoint", "Bar Lines", "Beaming",
                       "Key Signature", "Text", "Creative"};
    QTest::newRow("application 1, notation only")
        << 1 << true << QStringList{"Notate", "Highlight", "Chord Symbols", "Text", "Creative"};
    // The full list for 3 has no "Record", though the one for 1 does, so it is not simply the
    // other lists joined together.
    QTest::newRow("all topics") << 3 << false
                                << QStringList{"Multiple Choice", "Extended Choices", "Free Text", "Tapping", "Presentation",
                                               "Notate", "Highlight", "Chord Symbols", "Four-Part Writing", "Counterpoint",
                                               "Bar Lines", "Beaming", "Key Signature", "Notation Text", "Creative"};
}

void tst_DrillQuestion::questionTypeNames()
{
    QFETCH(int, app);
    QFETCH(bool, notationOnly);
    QFETCH(QStringList, names);

    const TIntTextList list = TDrill::questionTypeNames(app, notationOnly);
    QCOMPARE(captions(list), names);
    // Each caption stands with its own type.
    for (const TIntText &item : list) {
        if (item.text == QLatin1String("Record"))
            QCOMPARE(item.value, int(TDrill::Question::Record));
        // Matches "Text" and "Notation Text" alike. "Free Text" has the same ending but another
        // type, so it is left out here and checked below.
        if (item.text.endsWith(QLatin1String("Text")) && item.text != QLatin1String("Free Text"))
            QCOMPARE(item.value, int(TDrill::Question::EnterNotationText));
        if (item.text == QLatin1String("Free Text"))
            QCOMPARE(item.value, int(TDrill::Question::EnterText));
        if (item.text == QLatin1String("Notate"))
            QCOMPARE(item.value, int(TDrill::Question::UpdateNotation));
    }
}

void tst_DrillQuestion::videoText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("size");

    QTest::newRow("large") << QByteArray(R"({"size":"Large"})") << int(TDrill::Video::Size::Large);
    // The unknown width must not disturb the size that follows it.
    QTest::newRow("unknown keys ignored") << QByteArray(R"({"width":3,"size":"Large"})") << int(TDrill::Video::Size::Large);
    QTest::newRow("not JSON") << QByteArray("size=Large") << int(TDrill::Video::Size::Small);
    // Valid JSON without an object at the top is treated like unreadable text and gives the
    // default size, Small.
    QTest::newRow("an array") << QByteArray(R"(["Large"])") << int(TDrill::Video::Size::Small);
    QTest::newRow("empty") << QByteArray() << int(TDrill::Video::Size::Small);
}

void tst_DrillQuestion::videoText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, size);

    const TDrill::Video video = TDrill::Video::fromJsonText(text);
    QCOMPARE(int(video.size), size);
    // Writing and reading back must give an equal video, also for the rows that fell back to the
    // default.
    QCOMPARE(TDrill::Video::fromJsonText(video.toJsonText()), video);
}

void tst_DrillQuestion::imageOptions()
{
    TDrill::Image image;
    image.url = QStringLiteral("images:bar.png");
    image.setSize(QSize(320, 200));
    TContentImageProperties properties;
    properties.zoom = 150;
    // The value is 132, and its low five bits (132 & 31) are 4; the higher flag must be gone from
    // the alignment compared below.
    properties.alignment = 4 | 0x80; // centred, with a vertical flag beyond the five bits
    properties.shrinkToFit = false;
    image.setOptions(properties);

    QCOMPARE(image.width, 320);
    QCOMPARE(image.height, 200);
    QCOMPARE(image.zoom, 150);
    QCOMPARE(image.alignment, TDrill::Image::AlignCenter);
    QVERIFY(!image.shrink);
    // Neither setSize nor setOptions may touch the address of the picture.
    QCOMPARE(image.url, QStringLiteral("images:bar.png"));
    // A default video writes its size out instead of leaving the key away.
    QCOMPARE(TDrill::Video().toJsonText(), QByteArray(R"({"size":"Small"})"));
}

// The test class is declared in a .cpp, so its moc output has to be included here for the Q_OBJECT
// parts to be defined.
QTEST_MAIN(tst_DrillQuestion)
#include "tst_drill_question.moc"
