/*
 * Builds repeatable data for question searches, with values derived from loop counters rather than
 * random numbers, so each run searches the same content. Questions refer to extracts by number
 * alone, and those numbers stay within 1 to 4000, the range that fillFiles hands out, so following
 * a link needs both stores. The shared stores are filled on first request and then reused.
 */
#pragma once

#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question_data.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

// The in-memory library that the question search benchmarks search: 2,000 files of two
// extracts each and 20,000 multiple-choice questions, made once per program by files() and
// questions(), or added to the program's own library by the fill functions.
namespace TQuestionSearchBench {

using U = TQuestionExtract;

inline constexpr int questionCount = 20000;
// Changing this also moves the links, since questions choose their extract numbers modulo 2 *
// fileCount.
inline constexpr int fileCount = 2000;

// Adds the 2,000 files to data.
inline void fillFiles(TContentFileData &data)
{
    const QStringList titles{"Minuet", "Chorale", "Nocturne", "Gavotte", "Sarabande"};
    for (int f = 0; f < fileCount; ++f) {
        auto file = TContentFilePtr::create();
        file->fileNum = f + 1;
        file->mediaType = f % 3 == 0 ? cmtNotation : cmtAudio;
        file->composerNum = f % 40;
        for (int e = 0; e < 2; ++e) {
            auto extract = TContentExtractPtr::create();
            // Numbers run on without gaps across files: file index 0 gets extracts 1 and 2, index
            // 1999 gets 3999 and 4000.
            extract->extractNum = 2 * f + e + 1;
            extract->fileNum = file->fileNum;
            extract->isDefault = e == 0;
            extract->name.setText(QStringLiteral("%1 %2").arg(titles.at(f % titles.size())).arg(f));
            extract->tags.setText(e == 0 ? QStringLiteral("dance") : QStringLiteral("cadence"));
            extract->startTempo = 60 + f % 80;
            extract->file = file;
            file->extracts.append(extract);
        }
        data.addFile(file);
    }
}

inline QSharedPointer<TContentFileData> &files()
{
    // The pointer is returned by reference, so a caller that clears it makes the next call build a
    // new library.
    static QSharedPointer<TContentFileData> data;
    if (data)
        return data;
    data = QSharedPointer<TContentFileData>::create();
    fillFiles(*data);
    return data;
}

// Adds 20,000 multiple-choice questions to store, each with a played extract and four
// audio choices of the files' extracts.
inline void fillQuestions(TContentQuestionData &store)
{
    const QStringList names{"Hear the cadence", "Name the interval", "Which dance", "Find the key", "Count the bars"};
    for (int q = 0; q < questionCount; ++q) {
        auto question = TContentQuestionPtr::create();
        question->questionNum = 1000000 + q;
        question->appNum = 2;
        question->questionType = TDrill::Question::MultipleChoice;
        question->choiceExtractType = U::ChoiceDrillAudio;
        question->name.setText(QStringLiteral("%1 %2").arg(names.at(q % names.size())).arg(q));
        question->instructions.setText(QStringLiteral("Listen and choose the answer."));
        // The rarer tag lands on q = 0, 7, 14 and so on, 2,858 of the 20,000 questions.
        question->tags.setText(q % 7 == 0 ? QStringLiteral("baroque") : QStringLiteral("classical"));
        question->promptPlayType = U::DrillAudio;
        // Fills either the question's own map or a choice's, keyed by usage; choiceNum 0 marks a
        // link of the question itself, as the choices count from 1.
        const auto link = [&](TQuestionExtractMap &links, int choiceNum, U::TExtractUsage usage, int extractNum) {
            auto made = TQuestionExtractPtr::create();
            made->questionNum = question->questionNum;
            made->choiceNum = choiceNum;
            made->extractUsage = usage;
            made->extractNum = extractNum;
            links.insert(usage, made);
        };
        // For q = 600 this is 7800 % 4000 + 1 = 3801, and the choices below get 4201 % 4000 + 1 =
        // 202 up to 205. The + 1 is needed because extract numbers start at 1.
        link(question->extracts, 0, U::DrillAudio, (q * 13) % (2 * fileCount) + 1);
        for (int c = 1; c <= 4; ++c) {
            auto choice = TQuestionChoicePtr::create();
            choice->owner = question;
            choice->questionNum = question->questionNum;
            choice->choiceNum = c;
            choice->choiceSeqNum = c;
            choice->isCorrectAnswer = c == 1;
            link(choice->extracts, c, U::ChoiceDrillAudio, (q * 7 + c) % (2 * fileCount) + 1);
            question->choices.append(choice);
        }
        store.addQuestion(question, {});
    }
}

inline QSharedPointer<TContentQuestionData> &questions()
{
    static QSharedPointer<TContentQuestionData> store;
    if (store)
        return store;
    store = QSharedPointer<TContentQuestionData>::create();
    fillQuestions(*store);
    return store;
}

} // namespace TQuestionSearchBench
