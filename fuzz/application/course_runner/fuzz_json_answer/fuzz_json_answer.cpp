// Feeds each input to the reader of a stored drill answer, as the course runner restores
// the answers of an attempt from its result rows: the column's binary JSON read into an
// answer record through the JSON value registry (the answer's score, taps and choices),
// then written back as the runner stores it.
//
// An input that starts with "{" is JSON text, stored first as the runner stores an answer
// (the program's own binary JSON writer), so that the records inside are reached; any other
// input is the column's bytes as they are.

#include "application/course_runner/course_runner_question.h"
#include "core/task_result.h"
#include "fuzz_start.h"
#include "json_text_input.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // As the program starts: the areas register their JSON converters while the
    // application object is constructed. Scores measure their symbols with the music font.
    kdfuzz::start<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.startsWith('{') && !kdfuzz::storeAsBinaryJson(bytes))
        return 0;

    TCourseRunnerQuestion record;
    record.playsUsed = 1;
    record.recordsUsed = 2;
    TTaskResult result;
    if (!record.decodeAnswer(result, bytes))
        return 0;
    record.encodedAnswer();
    return 0;
}
