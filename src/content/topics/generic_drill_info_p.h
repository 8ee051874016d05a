#pragma once

class TDrillOptions;

namespace GenericDrillInfo {

// Whether the question type compares the answer with a second copy of the correct notation.
bool comparesWithCopy(int questionType);

} // namespace GenericDrillInfo
