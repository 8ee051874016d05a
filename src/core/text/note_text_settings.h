#pragma once

// The two settings that decide how note names are written: German note names (B for
// B flat, H for B) and a German user interface. They live in the program settings, which
// the music theory values cannot reach; the settings install a reader here when they are
// created, and every text asks it again, so a changed setting shows in the next text.
// Without a reader both are off.
struct TNoteTextSettings
{
    bool germanNotation = false;
    bool germanLanguage = false;

    using Reader = TNoteTextSettings (*)();

    static TNoteTextSettings current();
    // Any thread may read; install or remove (nullptr) the reader on the GUI thread.
    static void setReader(Reader reader);
};
