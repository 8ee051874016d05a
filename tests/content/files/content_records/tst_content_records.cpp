/*
 * Tests content files and their extracts in memory, without a database: the texts for ranges,
 * lengths and captions, the meta info XML, the file type tables, the modified flags, copying, and
 * the facts taken over from a media source. Most cases start from fileWith(), which builds a file
 * with a default extract and a second one, then change a few fields and compare the result.
 * TFactSource stands in for a real media file, so that a case can choose which facts are reported
 * and which are absent.
 */
#include "content/files/content_file.h"
#include "content/music/note_name.h"
#include "core/task_result.h"
#include "sound/media/media_source.h"

#include <QtTest/QTest>

namespace {

// A source that reports the facts it is given.
class TFactSource : public TMediaSource
{
public:
    TFactSource()
        : TMediaSource(nullptr)
    {
    }

    int durationMsecs() override { return duration; }
    bool open(TTaskResult *) override { return true; }
    bool read(TTaskResult *) override { return true; }
    bool seek(TTaskResult *) override { return true; }
    // The return value tells a reported 0 from an absent fact, as out is 0 in both cases. The
    // atonal case needs this, because it reports 0 under key 0.
    bool metadataInt(int type, int *out) override
    {
        *out = ints.value(type);
        return ints.contains(type);
    }
    // Unlike the numbers, a text has no separate sign of presence: an empty one counts as not
    // reported.
    bool metadataText(int type, QString *out) override
    {
        *out = texts.value(type);
        return !out->isEmpty();
    }

    int duration = 0;
    QMap<int, int> ints;
    QMap<int, QString> texts;
};

// A file of the media type whose default extract ends at length, with one more extract.
TContentFilePtr fileWith(int mediaType, int length, TContentExtractPtr *other = nullptr)
{
    auto file = TContentFilePtr::create();
    file->fileNum = 7;
    file->mediaType = mediaType;
    // The title is set while the file has no extracts yet. Set later, it would also rename the
    // default extract and mark it modified, and durationAndTitle() expects that extract to start
    // unmodified.
    file->setTitle(QStringLiteral("Minuet"));
    auto whole = TContentExtractPtr::create();
    whole->isDefault = true;
    whole->endPos = length;
    // The file holds its extracts, but this link back must not keep the file alive:
    // goneFileFailsPlainly() expects contentFile() to be null once the last pointer to the file is
    // gone. Callers therefore keep the returned pointer for as long as they use the extract.
    whole->file = file;
    auto part = TContentExtractPtr::create();
    part->file = file;
    file->extracts = {whole, part};
    if (other)
        *other = part;
    return file;
}

// Each call of arg() fills the lowest place marker left, so the version comes first and the items
// second.
const QString rootText = QStringLiteral("<?xml version=\"1.0\"?><ContentExtractMetaInfo version=\"%1\">%2"
                                        "</ContentExtractMetaInfo>");

} // namespace

class TstContentRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs a slot ending in _data before the test of the same name to fill its rows; it is
    // not a test by itself.
    void rangeText_data();
    void rangeText();
    void barCount_data();
    void barCount();
    void timeTexts();
    void lengthAndSizeTexts();
    void captionOfUnknownType();
    void metaInfoRoundTrip();
    void metaInfoErrors_data();
    void metaInfoErrors();
    void metaInfoTranslateFlags();
    void setMetaInfoIntUnchanged();
    void supportedExtensions_data();
    void supportedExtensions();
    void fileDialogFilters();
    void mediaTypeList();
    void defaultExtractCheck();
    void durationAndTitle();
    void copyOwnsNewExtracts();
    void updateFromMediaSource();
    void goneFileFailsPlainly();
    void imagePropertiesJson();
};

void TstContentRecords::rangeText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("whole");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QList<int>>("positions"); // start, end, start beat, end-after beat
    QTest::addColumn<QString>("text");
    // For audio and video, whole and the positions are milliseconds: 30000 gives 0:30. A start of
    // 0 reads as "beginning".
    QTest::newRow("audio to 0:30") << 1 << 95000 << false << QList<int>{0, 30000, 0, 0}
                                   << QStringLiteral("from beginning to 0:30");
    // The end equals whole, so it reads as "end" and not as 1:35. The start of 12500 is 12 seconds
    // and 500 ms, and the fraction is written because it is not zero.
    QTest::newRow("audio from 0:12.500 to end") << 1 << 95000 << false << QList<int>{12500, 95000, 0, 0}
                                                << QStringLiteral("from 0:12.500 to end");
    QTest::newRow("audio inner") << 4 << 95000 << false << QList<int>{1500, 4000, 0, 0}
                                 << QStringLiteral("from 0:01.500 to 0:04");
    QTest::newRow("audio unknown length") << 1 << 0 << true << QList<int>{0, 0, 0, 0}
                                          << QStringLiteral("all, length unknown");
    QTest::newRow("video whole") << 5 << 600000 << true << QList<int>{0, 0, 0, 0} << QStringLiteral("all 10:00");
    // An end past the whole length counts as the end, and the text shows the whole, 5000 ms, not
    // the 7000 asked for.
    QTest::newRow("start 0, end past whole") << 1 << 5000 << false << QList<int>{0, 7000, 0, 0}
                                             << QStringLiteral("all 0:05");
    // For images the first two positions are width and height, and whole is not used. If one of
    // them is 0, as in the next row, the size is unknown.
    QTest::newRow("image") << 2 << 0 << true << QList<int>{640, 480, 0, 0} << QStringLiteral("width 640, height 480");
    QTest::newRow("image unknown") << 2 << 0 << false << QList<int>{640, 0, 0, 0} << QStringLiteral("size unknown");
    // For notation, whole and the positions count bars, and all four positions at 0 mean the whole
    // piece.
    QTest::newRow("one bar") << 3 << 1 << true << QList<int>{0, 0, 0, 0} << QStringLiteral("all, 1 bar");
    QTest::newRow("32 bars") << 3 << 32 << true << QList<int>{0, 0, 0, 0} << QStringLiteral("all, 32 bars");
    // An end beat with both bars at 0 leaves only the bar before bar 1. With an end bar of 4, as
    // in the next row, the same beat 2 just refines the end.
    QTest::newRow("anacrusis") << 3 << 32 << false << QList<int>{0, 0, 0, 2}
                               << QStringLiteral("only the anacrusis bar");
    QTest::newRow("beginning to bar, beat") << 3 << 32 << false << QList<int>{0, 4, 0, 2}
                                            << QStringLiteral("from beginning to end of bar 4, beat 2");
    QTest::newRow("beginning to bar") << 3 << 32 << false << QList<int>{0, 4, 0, 0}
                                      << QStringLiteral("from beginning to end of bar 4");
    // An end bar of 0 after a real start bar means up to the end. The start beat is named from 3
    // here but left out when it is 1, as in the next row, since the bar starts there anyway.
    QTest::newRow("open end with beat") << 3 << 32 << false << QList<int>{5, 0, 3, 0}
                                        << QStringLiteral("from bar 5, beat 3 to the end");
    QTest::newRow("open end") << 3 << 32 << false << QList<int>{5, 0, 1, 0} << QStringLiteral("from bar 5 to the end");
    QTest::newRow("beats both") << 3 << 32 << false << QList<int>{5, 8, 3, 2}
                                << QStringLiteral("from bar 5, beat 3 to end of bar 8, beat 2");
    QTest::newRow("start beat") << 3 << 32 << false << QList<int>{5, 8, 3, 0}
                                << QStringLiteral("from bar 5, beat 3 to end of bar 8");
    QTest::newRow("end beat") << 3 << 32 << false << QList<int>{5, 8, 1, 2}
                              << QStringLiteral("from bar 5 to end of bar 8, beat 2");
    QTest::newRow("bars") << 3 << 32 << false << QList<int>{5, 8, 1, 0} << QStringLiteral("from bar 5 to end of bar 8");
    QTest::newRow("unknown type") << 0 << 32 << false << QList<int>{5, 8, 1, 0} << QString();
}

void TstContentRecords::rangeText()
{
    QFETCH(int, type);
    QFETCH(int, whole);
    QFETCH(bool, isDefault);
    QFETCH(QList<int>, positions);
    QFETCH(QString, text);
    QCOMPARE(TContentExtract::rangeText(type, whole, isDefault, positions[0], positions[1], positions[2], positions[3]),
             text);
}

void TstContentRecords::barCount_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("bars");
    QTest::newRow("whole") << QList<int>{0, 0, 0, 0} << 32;
    QTest::newRow("anacrusis") << QList<int>{0, 0, 0, 2} << 1;
    // Bars are counted with both ends included: 5 to 8 gives 8 - 5 + 1 = 4, and an open end takes
    // the whole, 32 - 5 + 1 = 28. A start of 0 counts from bar 1, so this row gives 4. Beats do
    // not change the count, as the start beat of 3 in the next row shows.
    QTest::newRow("to bar 4") << QList<int>{0, 4, 0, 0} << 4;
    QTest::newRow("5 to 8") << QList<int>{5, 8, 3, 0} << 4;
    QTest::newRow("5 to end") << QList<int>{5, 0, 0, 0} << 28;
}

void TstContentRecords::barCount()
{
    QFETCH(QList<int>, positions);
    QFETCH(int, bars);
    TContentExtractPtr part;
    // The file is held in a variable although the test mainly uses part, since part finds its
    // media type and whole length through it.
    const auto file = fileWith(cmtNotation, 32, &part);
    part->startPos = positions[0];
    part->endPos = positions[1];
    part->startBeat = positions[2];
    part->endAfterBeat = positions[3];
    QCOMPARE(part->barCount(), bars);
    QCOMPARE(part->lengthText(), QStringLiteral("%1 bar%2").arg(bars).arg(bars == 1 ? "" : "s"));
    // The same positions give no bars once the file is not notation, so the media type is read at
    // each call and not stored in the extract.
    file->mediaType = cmtAudio;
    QCOMPARE(part->barCount(), 0);
}

void TstContentRecords::timeTexts()
{
    QCOMPARE(TContentExtract::timeText(65000), QStringLiteral("1:05"));
    // timeText() keeps the milliseconds, while minutesSecondsText() below rounds up to full
    // seconds.
    QCOMPARE(TContentExtract::timeText(12500), QStringLiteral("0:12.500"));
    QCOMPARE(TContentExtract::timeText(600000), QStringLiteral("10:00"));
    QCOMPARE(minutesSecondsText(0), QStringLiteral("0:00"));
    // One millisecond over 59 seconds already gives 60, which must carry into the minutes and read
    // 1:00, not 0:60. In the same way 119500 becomes 120 seconds, or 2:00.
    QCOMPARE(minutesSecondsText(59001), QStringLiteral("1:00"));
    QCOMPARE(minutesSecondsText(61001), QStringLiteral("1:02"));
    QCOMPARE(minutesSecondsText(75000), QStringLiteral("1:15"));
    QCOMPARE(minutesSecondsText(119500), QStringLiteral("2:00"));
    QCOMPARE(minutesSecondsText(600000), QStringLiteral("10:00"));
}

void TstContentRecords::lengthAndSizeTexts()
{
    TContentExtractPtr part;
    auto audio = fileWith(cmtAudio, 180000, &part);
    part->startPos = 60000;
    part->endPos = 90000;
    QCOMPARE(audio->lengthText(), QStringLiteral("3:00"));
    QCOMPARE(part->lengthText(), QStringLiteral("0:30"));
    // No time signature was set on the extract, so 4/4 comes from its default value. The length
    // before it is 90000 - 60000 = 30000 ms.
    QVERIFY2(part->summaryText().startsWith(QStringLiteral("0:30, 4/4")), qPrintable(part->summaryText()));
    // An extract that is not an image gives the invalid default QSize, not its positions read as
    // width and height.
    QCOMPARE(part->imageSize(), QSize());
    part->startTonality = 0;
    QVERIFY(part->summaryText().endsWith(QStringLiteral(", Atonal")));
    QCOMPARE(part->keyText(), QStringLiteral("Atonal"));

    auto notation = fileWith(cmtNotation, 1);
    QCOMPARE(notation->lengthText(), QStringLiteral("1 bar"));
    // The length of a file follows the end of its default extract, so changing that extract is
    // enough to get the plural form.
    notation->defaultExtract()->endPos = 12;
    QCOMPARE(notation->lengthText(), QStringLiteral("12 bars"));

    auto image = fileWith(cmtImage, 0, &part);
    part->startPos = 640;
    part->endPos = 480;
    QCOMPARE(part->imageSizeText(), QStringLiteral("  640x480px  "));
    QCOMPARE(part->imageSize(), QSize(640, 480));
    QCOMPARE(image->lengthText(), QStringLiteral("N/A"));
    QCOMPARE(image->durationMs(), 0);

    // An extract that never had a file must still answer: its length is N/A and check() says what
    // is missing. With a file, check() gives the title instead.
    TContentExtract loose;
    QCOMPARE(loose.lengthText(), QStringLiteral("N/A"));
    QCOMPARE(loose.check(), QStringLiteral("Extract with no file."));
    QCOMPARE(part->check(), QStringLiteral("Minuet"));
}

void TstContentRecords::captionOfUnknownType()
{
    TContentExtractPtr part;
    auto file = fileWith(cmtUnknown, 10, &part);
    // The caption is the title, a space and the range text. The range text of an unknown type is
    // empty, so the space stays at the end.
    QCOMPARE(file->extractCaption(part), QStringLiteral("Minuet "));
    file->mediaType = cmtAudio;
    part->endPos = 5;
    // The end of 5 ms lies before the whole length of 10, so the range is not "all", and the
    // fraction is padded to three digits.
    QCOMPARE(file->extractCaption(part), QStringLiteral("Minuet from beginning to 0:00.005"));
}

void TstContentRecords::metaInfoRoundTrip()
{
    TContentExtract extract;
    // The number is overwritten by the text on the next line. Both go to the same type, so only
    // two items may be written in the end.
    extract.setMetaInfoInt(TContentExtract::mtPerformer, 0);
    // These characters have a meaning in XML, so they come back unchanged only if writing escapes
    // them and reading undoes it.
    extract.setMetaInfo(TContentExtract::mtPerformer, QStringLiteral("Quartet <\"&\">"));
    extract.setMetaInfoInt(TContentExtract::mtEnsemble, 4);
    QVERIFY(extract.metaChanged);
    QVERIFY(extract.modifiedFlag());
    extract.writeMetaInfo();
    QVERIFY(!extract.metaChanged);
    const QString text = extract.metaInfoText;
    // Items are written in rising order of type number, whatever the order in which they were set.
    QVERIFY(text.indexOf(QStringLiteral("type=\"2\"")) < text.indexOf(QStringLiteral("type=\"9\"")));
    QVERIFY(text.contains(QStringLiteral("<ContentExtractMetaInfo version=\"1\">")));
    QCOMPARE(text.count(QStringLiteral("<MetaItem")), 2);

    TContentExtract back;
    TTaskResult result;
    QVERIFY2(back.readMetaInfo(result, text), qPrintable(result.fullMessage()));
    QCOMPARE(back.metaItems.keys(), (QList<int>{2, 9}));
    QCOMPARE(back.metaInfo(TContentExtract::mtPerformer), QStringLiteral("Quartet <\"&\">"));
    QCOMPARE(back.metaInfoInt(TContentExtract::mtEnsemble, -1), 4);
    // A type that is not present gives the fallback passed by the caller, here -1.
    QCOMPARE(back.metaInfoInt(TContentExtract::mtGenre, -1), -1);
    QCOMPARE(back.metaInfoText, text);

    // The 0 is the field width of arg(), so only the version is filled in and the second marker
    // stays as plain text inside the root. Such text is no item, and the two items read before
    // must be gone.
    QVERIFY(back.readMetaInfo(result, rootText.arg(1, 0)));
    QVERIFY(back.metaItems.isEmpty());
    QVERIFY(back.readMetaInfo(result, QString()));
}

void TstContentRecords::metaInfoErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detailStart");
    // Items read before the error stay in the extract. In the "type 16" row the item of type 3 is
    // already stored when 16 is refused, so one is kept. The raw text is kept as well, even when
    // reading fails.
    QTest::addColumn<int>("itemsKept");
    QTest::newRow("other root") << QStringLiteral("<Other version=\"1\"/>") << QStringLiteral("Missing top-level element.")
                                << 0;
    QTest::newRow("version 2") << rootText.arg(2).arg(QString()) << QStringLiteral("Attribute version value 2") << 0;
    QTest::newRow("type 16") << rootText.arg(1).arg(QStringLiteral("<MetaItem type=\"3\">A</MetaItem><MetaItem "
                                                                   "type=\"16\">B</MetaItem>"))
                             << QStringLiteral("Attribute type value 16") << 1;
    QTest::newRow("unexpected") << rootText.arg(1).arg(QStringLiteral("<Item type=\"3\">A</Item>"))
                                << QStringLiteral("Unexpected element.") << 0;
    // The detail for broken XML is left open: every text starts with an empty one, so the check
    // accepts any wording. The item is never closed and so is not kept.
    QTest::newRow("malformed") << QStringLiteral("<ContentExtractMetaInfo version=\"1\"><MetaItem type=\"3\">")
                               << QString() << 0;
}

void TstContentRecords::metaInfoErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, detailStart);
    QFETCH(int, itemsKept);
    TContentExtract extract;
    TTaskResult result;
    QVERIFY(!extract.readMetaInfo(result, text));
    QCOMPARE(result.message(), QStringLiteral("Reading meta info"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY2(result.detail().startsWith(detailStart), qPrintable(result.detail()));
    QCOMPARE(extract.metaItems.size(), itemsKept);
    QCOMPARE(extract.metaInfoText, text);
}

void TstContentRecords::metaInfoTranslateFlags()
{
    TContentExtract extract;
    TTaskResult result;
    QVERIFY(extract.readMetaInfo(
        result, rootText.arg(1).arg(QStringLiteral("<MetaItem type=\"9\">1999</MetaItem><MetaItem type=\"3\">1999</MetaItem>"
                                                   "<MetaItem type=\"10\">Greatest Hits</MetaItem>"
                                                   "<MetaItem type=\"6\">circa 1720</MetaItem>"))));
    // Digits alone need no translation, whichever of types 9 and 3 holds them. Words get the flag
    // for type 10, but not for type 6, so the type matters as well as the text.
    QVERIFY(!extract.metaItems[9].translateFlag());
    QVERIFY(!extract.metaItems[3].translateFlag());
    QVERIFY(extract.metaItems[10].translateFlag());
    QVERIFY(!extract.metaItems[6].translateFlag());
}

void TstContentRecords::setMetaInfoIntUnchanged()
{
    TContentExtract extract;
    TTaskResult result;
    QVERIFY(extract.readMetaInfo(result, rootText.arg(1).arg(QStringLiteral("<MetaItem type=\"0\">3</MetaItem>"))));
    // Setting the value already stored must not mark the extract as changed; only the 4 below
    // does.
    extract.setMetaInfoInt(TContentExtract::mtGenre, 3);
    QVERIFY(!extract.metaChanged);
    QVERIFY(!extract.modified());
    extract.setMetaInfoInt(TContentExtract::mtGenre, 4);
    QVERIFY(extract.metaChanged && extract.modified());
}

void TstContentRecords::supportedExtensions_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("type");
    QTest::newRow("mid") << QStringLiteral("mid") << 4;
    // Extensions are matched without regard to case and given without a dot. One that is not known
    // gives type 0.
    QTest::newRow("MID") << QStringLiteral("MID") << 4;
    QTest::newRow("kar") << QStringLiteral("kar") << 4;
    QTest::newRow("opus") << QStringLiteral("opus") << 1;
    QTest::newRow("WMA") << QStringLiteral("WMA") << 1;
    QTest::newRow("jpeg") << QStringLiteral("jpeg") << 2;
    QTest::newRow("tiff") << QStringLiteral("tiff") << 2;
    QTest::newRow("musicxml") << QStringLiteral("musicxml") << 3;
    QTest::newRow("kolml") << QStringLiteral("kolml") << 3;
    QTest::newRow("txt") << QStringLiteral("txt") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TstContentRecords::supportedExtensions()
{
    QFETCH(QString, extension);
    QFETCH(int, type);
    QCOMPARE(TContentFile::supportedExtensions(extension), type);
}

void TstContentRecords::fileDialogFilters()
{
    const QStringList filters = TContentFile::fileDialogFilters();
    QCOMPARE(filters.size(), 6);
    QCOMPARE(filters[1], QStringLiteral("MIDI (*.mid *.midi *.kar)"));
    QCOMPARE(filters[2], QStringLiteral("Sound (*.wav *.ogg *.opus *.mp3 *.mp4 *.m4a *.aac *.wma)"));
    QCOMPARE(filters[3], QStringLiteral("Image (*.bmp *.gif *.ico *.jpg *.jpeg *.mng *.png *.svg *.tiff)"));
    QCOMPARE(filters[4], QStringLiteral("Notation (*.musicxml *.mxl *.kolml *.xml)"));
    QCOMPARE(filters[5], QStringLiteral("Zentoria (*.zentoria)"));
    // The first filter joins the extensions of the others in alphabetical order, so jpeg comes
    // before jpg.
    QVERIFY(filters[0].startsWith(QStringLiteral("All supported files (*.aac *.bmp *.gif *.ico *.jpeg *.jpg *.kar")));
    QVERIFY(filters[0].endsWith(QStringLiteral("*.wav *.wma *.xml *.zentoria)")));
    // The groups hold 8 sound, 3 MIDI, 4 notation, 9 image and 1 Zentoria extensions. The sum of
    // 25 holds only while no extension is in two groups; a new one must be added here too.
    QCOMPARE(filters[0].count(QStringLiteral("*.")), 8 + 3 + 4 + 9 + 1);
}

void TstContentRecords::mediaTypeList()
{
    // The list leaves out 4, MIDI, although mediaTypeName() knows it. Passing true adds an entry
    // for 0.
    QCOMPARE(TContentFile::mediaTypeList(false).values(), (QList<int>{1, 2, 3, 5}));
    QCOMPARE(TContentFile::mediaTypeList(true).values(), (QList<int>{0, 1, 2, 3, 5}));
    QCOMPARE(TContentFile::mediaTypeList(true).textOf(3), QStringLiteral("Notation"));
    QCOMPARE(TContentFile::mediaTypeName(4), QStringLiteral("MIDI"));
    QCOMPARE(TContentFile::mediaTypeName(9), QString());
}

void TstContentRecords::defaultExtractCheck()
{
    auto file = fileWith(cmtAudio, 10);
    file->fileName = QStringLiteral("minuet.ogg");
    TTaskResult result;
    QVERIFY(file->checkDefaultExtract(result));
    file->extracts.first()->isDefault = false;
    QVERIFY(!file->checkDefaultExtract(result));
    QCOMPARE(result.message(), QStringLiteral("File object missing default extract.  Number 7.  FileName 'minuet.ogg'."));
    // A deleted file passes the check even without a default extract.
    file->setDeleted();
    result.clear();
    QVERIFY(file->checkDefaultExtract(result));
}

void TstContentRecords::durationAndTitle()
{
    auto file = fileWith(cmtAudio, 95000);
    QCOMPARE(file->durationMs(), 95000);
    QVERIFY(!file->defaultExtract()->modifiedFlag());
    file->setTitle(QStringLiteral("Gavotte"));
    QCOMPARE(file->defaultExtract()->name.text(), QStringLiteral("Gavotte"));
    QVERIFY(file->defaultExtract()->modifiedFlag());
    // setTitle() marks the default extract, not the file itself. modifiedFlag() tells only about
    // the object's own flag, while modified() also takes the extracts into account.
    QVERIFY(!file->modifiedFlag());
    QVERIFY(file->modified());
    // Only the extract that is not the default is left, and the duration does not fall back to it.
    file->extracts.removeFirst();
    QCOMPARE(file->durationMs(), 0);
}

void TstContentRecords::copyOwnsNewExtracts()
{
    auto file = fileWith(cmtAudio, 95000);
    const TContentFile copy(*file);
    QCOMPARE(copy.extracts.size(), 2);
    QVERIFY(copy.extracts[0] != file->extracts[0]);
    QCOMPARE(copy.extracts[0]->endPos, 95000);
    // The copied extracts are new objects but still point to the original file, not to the copy.
    QCOMPARE(copy.extracts[0]->contentFile(), file);
}

void TstContentRecords::updateFromMediaSource()
{
    auto file = fileWith(cmtMidi, 0);
    const TContentExtractPtr extract = file->defaultExtract();
    TFactSource source;
    source.duration = 4000;
    // Keys 0, 1 and 4 supply tonality, key signature and time signature. Key 3, the tempo, is left
    // out, so the tempo must be 0. The tonic is worked out from the first two: three flats in
    // minor give C.
    source.ints = {{0, 2}, {1, -3}, {4, 5}};
    source.texts = {{6, QStringLiteral("Sonata")}, {8, QStringLiteral("(c) 1790")}};
    extract->updateFromMediaSource(source);
    QCOMPARE(extract->endPos, 4000);
    QCOMPARE(extract->startTonality, 2);
    QCOMPARE(extract->startKeySig, -3);
    QCOMPARE(extract->startTonicNote, int(TNoteNameNS::nnC)); // C minor
    QCOMPARE(extract->startTempo, 0);
    QCOMPARE(extract->startTimeSig, 5);
    // The title from the source replaces "Minuet" and also reaches the name of the default
    // extract.
    QCOMPARE(file->title(), QStringLiteral("Sonata"));
    QCOMPARE(extract->name.text(), QStringLiteral("Sonata"));
    QCOMPARE(file->copyright.text(), QStringLiteral("(c) 1790"));
    QVERIFY(extract->modifiedFlag() && file->modifiedFlag());

    // The same facts again change nothing.
    extract->setModified(false);
    // Both flags must be cleared first, or the marks from the first update would hide what the
    // second one does.
    file->setModified(false);
    extract->updateFromMediaSource(source);
    QVERIFY(!extract->modifiedFlag() && !file->modifiedFlag());

    TFactSource atonal;
    // Key signature, time signature and duration are not reported this time. The old values must
    // not survive: the tonic becomes -1, the time signature goes from 5 back to 8 and the end from
    // 4000 to 0.
    atonal.ints = {{0, 0}, {3, 120}};
    extract->updateFromMediaSource(atonal);
    QCOMPARE(extract->startTonicNote, -1);
    QCOMPARE(extract->startTempo, 120);
    QCOMPARE(extract->startTimeSig, 8);
    QCOMPARE(extract->endPos, 0);
}

void TstContentRecords::goneFileFailsPlainly()
{
    TContentExtractPtr part;
    {
        // This is the only pointer to the file, so the file goes at the closing brace while part
        // lives on.
        auto file = fileWith(cmtAudio, 10, &part);
    }
    QVERIFY(!part->contentFile());
    TTaskResult result;
    QVERIFY(part->loadBlob(result).isEmpty());
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    // Cleared so that the error checked next can only come from publicUrl().
    result.clear();
    QVERIFY(part->publicUrl(result).isEmpty());
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

void TstContentRecords::imagePropertiesJson()
{
    TContentImageProperties properties;
    // QJsonObject keeps its keys sorted, so the expected text lists them alphabetically and not in
    // the order of the fields.
    QCOMPARE(properties.toJson(), QByteArray(R"({"alignment":1,"shrinkToFit":true,"useDefaults":true,"zoom":100})"));
    properties.zoom = 150;
    properties.useDefaults = false;
    QCOMPARE(TContentImageProperties(properties.toJson()), properties);
    QCOMPARE(TContentImageProperties(QByteArray(R"({"zoom":50})")).zoom, 50);
    // Valid JSON that is not an object is treated like text that is not JSON at all: both give the
    // default values.
    QCOMPARE(TContentImageProperties(QByteArray("[1,2]")), TContentImageProperties());
    QCOMPARE(TContentImageProperties(QByteArray("not json")), TContentImageProperties());
}

QTEST_GUILESS_MAIN(TstContentRecords)
#include "tst_content_records.moc"
