#pragma once

// Sets the file name prefixes ("i18n:", "database:", "instruments:", "lessons:", "help:",
// "soundfonts:", "images:", "fonts:") through which the program names its files wherever
// it is installed. Only the first call does anything; it needs the application object.
// Not to be entered from two threads at once.
void setupSearchPaths();
