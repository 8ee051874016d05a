#pragma once

namespace TPartWriting {

// The value of a check-box option of a part-writing rule.
struct CheckBoxParam
{
    enum Value : int { On = 0, Off = 1 };
};

} // namespace TPartWriting
