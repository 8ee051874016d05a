#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <array>
#include <optional>

class QSqlDatabase;
class TTaskResult;
class TTopicLevelBatch;

// The input devices with which a student may answer the questions of a level: the
// on-screen keyboard, the guitar fretboard, the solfege ladder, the student's own MIDI
// device and the piano roll; which of them the answer form starts with; and whether other
// ways of entering the answer are switched off while one is in use. A level keeps one row
// of L_CONTROLLER for it. A drill keeps a second copy for its current question, filled by
// prepareQuestion from the level, the student's class and the program settings.
class TLevelControllers
{
    Q_DECLARE_TR_FUNCTIONS(TLevelControllers)

public:
    // Indexes into controllers; also the values DEFAULT_CONTROLLER stores.
    enum Controller {
        Keyboard = 0,
        Guitar = 1,
        SolfegeLadder = 2,
        MidiDevice = 3,
        PianoRoll = 4
    };
    static constexpr int ControllerCount = 5;

    // What a student's class lets its students answer with, as the class record holds it:
    // keyboardFlags bit 0 the on-screen keyboard, bit 1 the piano roll.
    struct ClassControllers
    {
        int keyboardFlags = 3;
        bool guitar = true;
        bool solfegeLadder = true;
        bool midiDevice = true;
    };

    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    // Stores the level's one row, inserting or replacing it.
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    // The number of controllers allowed (0 to 5).
    int count() const;
    // The controller a form starts with when none is chosen: the first on-screen one in
    // index order, else the MIDI device, else -1.
    int defaultController() const;
    // Whether the question shows an on-screen controller at all; a question answered only
    // on the student's MIDI device shows none.
    bool usesScreenControllers() const;

    // Fills the drill's copy for a question from the level: what the class or the program
    // settings do not allow is switched off (the class is skipped when ignoreClass is set
    // or no class is given), the start controller moved to an allowed one, and instruction
    // set to the allowed controllers' names ("keyboard, guitar or piano roll"), empty when
    // none is left. Entry enabled is cleared: the topic's drill sets it, and sticky keys,
    // for each question it generates.
    static void prepareQuestion(TLevelControllers &questionCopy, QString &instruction,
                                const ClassControllers *studentClass, const TLevelControllers &level,
                                bool ignoreClass);
    // The same for a class record. The class records live in an area built on this one, so
    // the fields are read where the caller knows the class.
    template <typename Class>
    static void prepareQuestion(TLevelControllers &questionCopy, QString &instruction, const Class *studentClass,
                                const TLevelControllers &level, bool ignoreClass)
    {
        std::optional<ClassControllers> allowed;
        if (studentClass) {
            allowed = ClassControllers{studentClass->keyboardFlags(), studentClass->useGuitar,
                                       studentClass->useSolfege, studentClass->useMidiKeyboard};
        }
        prepareQuestion(questionCopy, instruction, allowed ? &*allowed : nullptr, level, ignoreClass);
    }

    std::array<bool, ControllerCount> controllers{};
    int defaultIndex = -1;
    bool disableOtherEntry = false;
    // Set by prepareQuestion: at least one controller is left for the question.
    bool enabled = false;
    // Set for each question by the topic's drill; never stored.
    bool entryEnabled = false;
    bool stickyKeys = false;
};
