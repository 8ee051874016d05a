#pragma once

#include "../../../notation/notation_score_rows/score_widgets_fixture.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/files/local_content_file_store.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "content/reference/composer.h"
#include "content/drill_options.h"
#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "packaged_test_database.h"
#include "sound/media/wave_source.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtSql/QSqlDatabase>

#include <utility>

// The content library of a drill test: a copy of the packaged database whose local content
// store holds the bytes of the fixture's files, the chord library read from it (the library
// drill needs its jazz symbols), and the files, extracts and library questions the test adds
// to the in-memory libraries. One fixture per test program; it empties the libraries again.
class TLibraryFixture
{
public:
    using Link = std::pair<TQuestionExtract::TExtractUsage, int>;

    TLibraryFixture()
        : mDatabases(QStringLiteral("library"))
    {
    }

    ~TLibraryFixture() { clear(); }

    // False, with the reason in error, when the database, the store or the chord library
    // cannot be had. The statements change the database before anything reads it.
    bool open(QString &error, const QStringList &statements = {})
    {
        if (!mDatabases.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        mDatabase = mDatabases.open(statements);
        if (!mDatabase.isOpen()) {
            error = QStringLiteral("the packaged database does not open");
            return false;
        }
        mStore = new TLocalContentFileStore(mDatabase);
        TContentFileStore::setGlobal(mStore);
        TTaskResult result;
        if (!TChordData::instance()->readDB(result, mDatabase)) {
            error = result.fullMessage();
            return false;
        }
        return true;
    }

    void clear()
    {
        TContentQuestionData::instance()->clear();
        TContentFileData::instance()->clear();
        if (mAddedComposers)
            TComposerData::instance()->clear();
        mMediaLibrary = MediaLibrary();
        // Another fixture's store may have replaced this one as the global store, which then
        // deletes it later (or did already, which clears mStore): that one stays global.
        if (mStore && TContentFileStore::global() == mStore)
            TContentFileStore::setGlobal(nullptr);
        delete mStore;
        mStore = nullptr;
    }

    // A file of the media type with one default extract over all of it; its bytes go into
    // the store unless stored is false. Returns the extract's number (the file's too).
    int addFile(int mediaType, const QByteArray &bytes, const QString &fileName, bool stored = true)
    {
        const int number = ++mLastNumber;
        auto file = TContentFilePtr::create();
        file->fileNum = number;
        file->mediaType = mediaType;
        file->fileName = fileName;
        file->uuid = QUuid::createUuid();
        if (stored) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            TTaskResult result;
            if (!mStore->loadBlobFromFile(file->uuid, buffer, fileName, result))
                qWarning("library fixture: %s", qPrintable(result.fullMessage()));
        }
        auto extract = TContentExtractPtr::create();
        extract->extractNum = number;
        extract->fileNum = number;
        extract->isDefault = true;
        // An image's extract keeps its size as its range, as the importer leaves it.
        if (mediaType == cmtImage) {
            const QImage image = QImage::fromData(bytes);
            extract->startPos = image.width();
            extract->endPos = image.height();
        }
        extract->file = file;
        file->extracts.append(extract);
        TContentFileData::instance()->addFile(file);
        return number;
    }

    // A composer in the shared composer list, where the files' composer names come from.
    void addComposer(int composerNum, const QString &firstName, const QString &lastName)
    {
        auto composer = QSharedPointer<TComposerItem>::create();
        composer->composerNum = composerNum;
        composer->firstName.setText(firstName);
        composer->lastName.setText(lastName);
        TComposerData::instance()->append(composer);
        mAddedComposers = true;
    }

    // One more extract of the file over a range of it (milliseconds, bars or pixels by the
    // file's media type); returns its number.
    int addExtract(int fileNum, const QString &name, int startPos, int endPos, const QString &description = {})
    {
        const TContentFilePtr file = TContentFileData::instance()->findFile(fileNum);
        if (!file)
            return 0;
        auto extract = TContentExtractPtr::create();
        extract->extractNum = ++mLastNumber;
        extract->fileNum = fileNum;
        extract->name.setText(name);
        extract->description.setText(description);
        extract->startPos = startPos;
        extract->endPos = endPos;
        extract->startTimeSig = file->defaultExtract() ? file->defaultExtract()->startTimeSig : 8;
        extract->file = file;
        file->extracts.append(extract);
        TContentFileData::instance()->registerExtract(extract);
        return extract->extractNum;
    }

    // A library of every media kind that a question's extracts can be: Ogg audio, PNG
    // images, notation in the native format and in MusicXML, standard MIDI files and web
    // video links, spread over three composers and files without one, each file with
    // further extracts beside its default one. Added once; later calls return it again.
    struct MediaFile
    {
        int fileNum = 0;
        int mediaType = cmtUnknown;
        int composerNum = 0;
        QString title;
        // The default extract first (its number is the file's), then the others.
        QList<int> extracts;
    };
    struct MediaLibrary
    {
        QList<MediaFile> files;
        QList<MediaFile> ofType(int mediaType) const
        {
            QList<MediaFile> found;
            for (const MediaFile &file : files) {
                if (file.mediaType == mediaType)
                    found.append(file);
            }
            return found;
        }
        MediaFile file(const QString &title) const
        {
            for (const MediaFile &file : files) {
                if (file.title == title)
                    return file;
            }
            return {};
        }
    };
    static constexpr int BachNum = 9101;
    static constexpr int MozartNum = 9102;
    static constexpr int ChopinNum = 9103;

    const MediaLibrary &addMediaLibrary()
    {
        if (!mMediaLibrary.files.isEmpty())
            return mMediaLibrary;
        addComposer(BachNum, QStringLiteral("Johann Sebastian"), QStringLiteral("Bach"));
        addComposer(MozartNum, QStringLiteral("Wolfgang Amadeus"), QStringLiteral("Mozart"));
        addComposer(ChopinNum, QStringLiteral("Frédéric"), QStringLiteral("Chopin"));
        const QStringList bars = {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=c"),
                                  QStringLiteral("4=c 4=B 4=A 4=G"), QStringLiteral("2=F 2=E")};
        const QStringList bass = {QStringLiteral("1=C,"), QStringLiteral("1=G,"), QStringLiteral("1=F,"),
                                  QStringLiteral("1=C,")};
        // (title, file name, media type, composer, bytes, length of the whole, time signature)
        struct Entry
        {
            QString title;
            QString fileName;
            int mediaType;
            int composerNum;
            QByteArray bytes;
            int length;
            int timeSig;
        };
        const QList<Entry> entries = {
            {QStringLiteral("Minuet in G"), QStringLiteral("minuet.ogg"), cmtAudio, BachNum, oggSound(), 250, 7},
            {QStringLiteral("Birdsong"), QStringLiteral("birdsong.ogg"), cmtAudio, 0, oggSound(), 250, 8},
            {QStringLiteral("Portrait"), QStringLiteral("portrait.png"), cmtImage, MozartNum, pngImage(40, 30), 0, 8},
            {QStringLiteral("Score page"), QStringLiteral("page.png"), cmtImage, 0, pngImage(20, 60), 0, 8},
            {QStringLiteral("Chorale"), QStringLiteral("chorale.kdml"), cmtNotation, BachNum,
             nativeNotation({bars, bass}), 4, 8},
            {QStringLiteral("Sonata theme"), QStringLiteral("sonata.musicxml"), cmtNotation, MozartNum,
             musicXmlNotation(bars), 4, 8},
            {QStringLiteral("Nocturne"), QStringLiteral("nocturne.mid"), cmtMidi, ChopinNum, midiFile(bars), 10700, 8},
            {QStringLiteral("Masterclass"), QStringLiteral("masterclass"), cmtVideo, ChopinNum, QByteArray(), 120000, 8},
        };
        for (const Entry &entry : entries) {
            MediaFile media;
            media.mediaType = entry.mediaType;
            media.composerNum = entry.composerNum;
            media.title = entry.title;
            media.fileNum = addFile(entry.mediaType, entry.bytes, entry.fileName, entry.mediaType != cmtVideo);
            const TContentFilePtr file = TContentFileData::instance()->findFile(media.fileNum);
            file->composerNum = entry.composerNum;
            file->setTitle(entry.title);
            if (entry.mediaType == cmtVideo)
                file->url = QStringLiteral("youtube:M7lc1UVf-VE");
            const TContentExtractPtr whole = file->defaultExtract();
            whole->description.setText(QStringLiteral("All of %1").arg(entry.title));
            whole->startTimeSig = entry.timeSig;
            if (entry.mediaType != cmtImage)
                whole->endPos = entry.length;
            media.extracts.append(whole->extractNum);
            switch (entry.mediaType) {
            case cmtAudio:
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("Opening"), 0, 100));
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("Close"), 100, 250));
                break;
            case cmtImage:
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("Detail of %1").arg(entry.title),
                                                 whole->startPos / 2, whole->endPos / 2));
                break;
            case cmtNotation:
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("First phrase"), 1, 2,
                                                 QStringLiteral("Rising [[duration=4 plural]] steps")));
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("Second phrase"), 3, 4));
                break;
            case cmtMidi:
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("Start"), 0, 5000));
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("End"), 5000, 10700));
                break;
            case cmtVideo:
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("Introduction"), 0, 30000));
                media.extracts.append(addExtract(media.fileNum, QStringLiteral("Main part"), 30000, 90000));
                break;
            default:
                break;
            }
            mMediaLibrary.files.append(media);
        }
        TContentFileData::instance()->sortFiles();
        return mMediaLibrary;
    }

    // The local store that holds the files' bytes.
    TLocalContentFileStore *store() const { return mStore; }

    // A question that passes the question check as far as its links allow.
    TContentQuestionPtr addQuestion(int questionNum, int questionType, const QList<Link> &links = {})
    {
        auto question = TContentQuestionPtr::create();
        question->questionNum = questionNum;
        question->questionType = questionType;
        question->name.setText(QStringLiteral("Question %1").arg(questionNum));
        question->instructions.setText(QStringLiteral("Answer question %1").arg(questionNum));
        question->choicePositionRandom = false;
        for (const auto &[usage, extractNum] : links)
            question->setQuestionExtract(usage, extractNum, QString());
        TContentQuestionData::instance()->addQuestion(question, TContentQuestionUserOverridePtr::create());
        return question;
    }

    // A choice of a multiple-choice question, with its links.
    static TQuestionChoicePtr addChoice(const TContentQuestionPtr &question, const QString &text, bool correct,
                                        const QList<Link> &links = {})
    {
        auto choice = TQuestionChoicePtr::create();
        choice->owner = question;
        choice->questionNum = question->questionNum;
        choice->choiceNum = question->nextChoiceNum();
        choice->choiceSeqNum = int(question->choices.size()) + 1;
        choice->choiceText.setText(text);
        choice->isCorrectAnswer = correct;
        for (const auto &[usage, extractNum] : links) {
            auto link = TQuestionExtractPtr::create();
            link->questionNum = question->questionNum;
            link->choiceNum = choice->choiceNum;
            link->extractUsage = usage;
            link->extractNum = extractNum;
            choice->extracts.insert(usage, link);
        }
        question->choices.append(choice);
        return choice;
    }

    // One cell of an extended-choices grid: the row's header choice comes with the row's
    // first cell, then the cell's header (its score) and its choices, (text, correct) pairs.
    static void addExtendedCell(const TContentQuestionPtr &question, int row, int column, int score,
                                const QString &rowText, const QList<std::pair<QString, bool>> &cellChoices)
    {
        const auto add = [&question, row](int col, int seq) {
            auto choice = TQuestionChoicePtr::create();
            choice->owner = question;
            choice->questionNum = question->questionNum;
            choice->choiceNum = question->nextChoiceNum();
            choice->extendedRow = row;
            choice->extendedColumn = col;
            choice->choiceSeqNum = seq;
            question->choices.append(choice);
            return choice;
        };
        if (!rowText.isEmpty())
            add(0, 0)->feedbackText.setText(rowText);
        add(column, 0)->extendedScore = score;
        int seq = 0;
        for (const auto &[text, correct] : cellChoices) {
            const TQuestionChoicePtr choice = add(column, ++seq);
            choice->choiceText.setText(text);
            choice->isCorrectAnswer = correct;
        }
    }

    // Content of every kind, made here.
    //
    // A native notation document: one part per entry of parts, each holding its bars as
    // voice texts (see voice_text.h).
    // Voice 2 of part p holds secondVoices.at(p) when given; every part plays on channel
    // when it is above 0.
    static QByteArray nativeNotation(const QList<QStringList> &parts, const QList<QStringList> &secondVoices = {},
                                     int channel = 0)
    {
        TNotationScore score;
        for (qsizetype p = 0; p < parts.size(); ++p) {
            scoreBarsFill(score, parts.at(p));
            TNotationPart *part = score.parts.Part(int(p));
            if (p < secondVoices.size()) {
                for (qsizetype b = 0; b < secondVoices.at(p).size(); ++b)
                    voiceFromText(*part->Measure(int(b))->Voice(1), secondVoices.at(p).at(b));
            }
            if (channel > 0)
                part->playChannel = channel;
        }
        score.PartsMeasuresEqualize();
        return score.SaveData(false);
    }

    // One part of the bars with a row of figured chord symbols below, one box on the first
    // beat of each bar holding the chord number (0: an empty box).
    static QByteArray figuredNotation(const QStringList &bars, const QList<int> &chords)
    {
        TNotationScore score;
        scoreBarsFill(score, bars);
        score.RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
        for (qsizetype i = 0; i < chords.size(); ++i) {
            auto *chord = static_cast<TNotationBarChord *>(
                widgetAdd(score, int(i), 0, false, 0, TNotationBarWidgetTypeNS::bwtChordSymbol));
            chord->chordNum = chords.at(i);
        }
        return score.SaveData(false);
    }

    static QByteArray musicXmlNotation(const QStringList &bars)
    {
        TNotationScore score;
        scoreBarsFill(score, bars);
        return score.MusicXmlData();
    }

    static QByteArray pngImage(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    static QByteArray svgImage(int width, int height)
    {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                              "<rect width=\"%1\" height=\"%2\" fill=\"teal\"/></svg>")
            .arg(width)
            .arg(height)
            .toUtf8();
    }

    // A quarter of a second of a 440 Hz tone.
    static QByteArray waveSound(quint32 rate = 8000)
    {
        QList<float> samples;
        for (quint32 i = 0; i < rate / 4; ++i)
            samples.append(float(0.5 * qSin(2 * M_PI * 440.0 * i / rate)));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writeWaveFile(samples, &buffer, rate);
        return bytes;
    }

    // The tone as Ogg Opus, encoded by the program's own encoder; empty when it fails.
    static QByteArray oggSound()
    {
        QByteArray wave = waveSound(48000);
        QBuffer input(&wave);
        input.open(QIODevice::ReadOnly);
        TWaveSource source(&input);
        TTaskResult result;
        if (!source.open(&result))
            return {};
        QByteArray bytes;
        QBuffer output(&bytes);
        output.open(QIODevice::WriteOnly);
        return source.encode(&output, &result) ? bytes : QByteArray();
    }

    // A standard MIDI file of the notation's music.
    static QByteArray midiFile(const QStringList &bars)
    {
        TNotationScore score;
        scoreBarsFill(score, bars);
        TMidiPlayParts parts;
        parts.tempo = 90;
        parts.timeSig = 8;
        score.SMFBuild(parts, -1, true);
        TSMF smf;
        smf.setParts(parts);
        return smf.toBytes();
    }

    // Every jazz symbol of the chord library, enabled, for a drill's options.
    static QList<TDrillOptions::SymbolEntry> allJazzSymbols()
    {
        QMap<int, bool> numbers;
        for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
            for (const auto &symbol : std::as_const(chord->symbols))
                numbers.insert(symbol->symbolNum, true);
        }
        QList<TDrillOptions::SymbolEntry> entries;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
            entries.append({it.key(), true});
        return entries;
    }

    QSqlDatabase database() const { return mDatabase; }

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    QPointer<TLocalContentFileStore> mStore;
    int mLastNumber = 9000;
    bool mAddedComposers = false;
    MediaLibrary mMediaLibrary;
};
