#pragma once

// What the question library reads of the program's settings. One process-wide value that
// start-up fills after sign-in; GUI thread only.
struct TQuestionLibrarySettings
{
    static TQuestionLibrarySettings &current();

    // The program's application number (1 Yarvela, 2 Zentoria, ...).
    int appNum = 2;
    // Questions that courses or tests have results for may still be edited (a switch of
    // the cloud service's start response).
    bool allowEditingQuestionsWithResults = false;
};
