// Writes the native-format exercises that the counterpoint tests read:
//     make_counterpoint_fixtures <folder>
// Each file is named by its species, voice and metre; run it again after a change to the
// exercises in counterpoint_scores.h.

#include "counterpoint_scores.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>

using namespace CounterpointFixture;

// Exit status is 2 when no folder is named, 1 at the first save that fails and 0 once everything
// is written. Files saved before a failure stay in the folder.
int main(int argc, char *argv[])
{
    // Takes the options Qt knows out of argc and argv, so the count below covers what is left. It
    // also has to exist before any score is built.
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_counterpoint_fixtures <folder>\n");
        return 2;
    }
    // Only joins names to the path: a folder that doesn't exist is not created here, so it shows
    // up as an error from the first save.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The lambdas give all builders one signature. A pointer to a builder would lose its default
    // metre, which the _44 entries rely on; the _22 entries pass ts22 instead.
    const std::pair<const char *, std::function<void(TNotationScore &)>> scores[] = {
        {"first_above_44.kdml", [](TNotationScore &s) { firstSpeciesAbove(s); }},
        {"first_below_44.kdml", [](TNotationScore &s) { firstSpeciesBelow(s); }},
        {"first_above_22.kdml", [](TNotationScore &s) { firstSpeciesAbove(s, TTimeSigNS::ts22); }},
        {"second_above_44.kdml", [](TNotationScore &s) { secondSpeciesAbove(s); }},
        {"second_below_44.kdml", [](TNotationScore &s) { secondSpeciesBelow(s); }},
        {"second_above_22.kdml", [](TNotationScore &s) { secondSpeciesAbove(s, TTimeSigNS::ts22); }},
        {"third_above_44.kdml", [](TNotationScore &s) { thirdSpeciesAbove(s); }},
        {"third_below_44.kdml", [](TNotationScore &s) { thirdSpeciesBelow(s); }},
        {"third_above_22.kdml", [](TNotationScore &s) { thirdSpeciesAbove(s, TTimeSigNS::ts22); }},
        {"fourth_above_44.kdml", [](TNotationScore &s) { fourthSpeciesAbove(s); }},
        {"fourth_below_44.kdml", [](TNotationScore &s) { fourthSpeciesBelow(s); }},
        {"fourth_above_22.kdml", [](TNotationScore &s) { fourthSpeciesAbove(s, TTimeSigNS::ts22); }},
        {"fifth_above_44.kdml", [](TNotationScore &s) { fifthSpeciesAbove(s); }},
        {"fifth_below_44.kdml", [](TNotationScore &s) { fifthSpeciesBelow(s); }},
        {"fifth_above_22.kdml", [](TNotationScore &s) { fifthSpeciesAbove(s, TTimeSigNS::ts22); }},
    };
    for (const ModelAnswer &answer : modelAnswers()) {
        TNotationScore score;
        modelAnswerSet(score, answer);
        // SaveFile returns the error text, and an empty string means the file was written.
        const QString error = score.SaveFile(folder.filePath(QString::fromLatin1(answer.name)));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", answer.name, qPrintable(error));
            return 1;
        }
    }
    // The first model answer with the natural 7th before the final, for the stored
    // expectations of a faulty answer.
    {
        // A copy, so changing entry 9, the tenth counting from 0, leaves the shared model answer
        // as it was.
        ModelAnswer faulty = modelAnswers().constFirst();
        faulty.counterpoint[9] = QStringLiteral("C6:1");
        TNotationScore score;
        modelAnswerSet(score, faulty);
        const QString error = score.SaveFile(folder.filePath(QStringLiteral("faulty_d_first_above_natural_7th.kdml")));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "faulty_d_first_above_natural_7th.kdml: %s\n", qPrintable(error));
            return 1;
        }
    }
    for (const auto &[name, build] : scores) {
        // A new score for each file keeps one exercise's notes out of the next.
        TNotationScore score;
        build(score);
        const QString error = score.SaveFile(folder.filePath(QString::fromLatin1(name)));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
            return 1;
        }
    }
    return 0;
}
