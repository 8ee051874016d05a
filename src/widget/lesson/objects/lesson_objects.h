#pragma once

// Registers the creator of every embedded object type of lesson pages with the lesson
// widget's object factory. Calling it again changes nothing.
void registerLessonObjects();
