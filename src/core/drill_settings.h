#pragma once

// The program settings that drill records take their defaults from. They live in the
// program settings, which the drills cannot reach; the settings install a reader here
// when they are created, and every record made asks it again, so a changed setting shows
// in the next record. Without a reader the factory values hold.
struct TDrillSettings
{
    int delayAfterStopMsecs = 1000; // wait after singing stops
    // How a practice run's score is summed up: 0 questions right, 1 questions and detailed
    // score, 2 questions and score.
    int scoreDisplay = 2;
    // A cloud session reads the supplied levels from its local copy.
    bool readSuppliedLocally = false;

    using Reader = TDrillSettings (*)();

    static TDrillSettings current();
    // Any thread may read; install or remove (nullptr) the reader on the GUI thread.
    static void setReader(Reader reader);
};
