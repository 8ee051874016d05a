// Feeds each input to the reader of a stored drill question, as the course runner restores
// the questions of an attempt from its result rows: the column's binary JSON read into a
// question record through the JSON value registry (nested records, scores, MIDI files and
// the rest), then prepared for the drill form and written back as the runner stores it.
//
// An input that starts with "{" is JSON text, stored first as the runner stores a question
// (the program's own binary JSON writer), so that the records inside are reached; any other
// input is the column's bytes as they are.

#include "application/course_runner/course_runner_question.h"
#include "core/task_result.h"
#include "fuzz_start.h"
#include "json_text_input.h"
#include "topics/drill/drill_question.h"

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
    TTaskResult result;
    if (!record.decodeQuestion(result, bytes))
        return 0;
    record.question->resetMouseModes();
    record.encodedQuestion();
    return 0;
}
