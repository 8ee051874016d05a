#pragma once

#include <memory>

// Lets an undo action of a transaction tell whether the record that registered it still
// exists. A copy is another record with a token of its own.
class TUndoLifeToken
{
public:
    TUndoLifeToken() = default;
    TUndoLifeToken(const TUndoLifeToken &) {}
    TUndoLifeToken &operator=(const TUndoLifeToken &) { return *this; }

    std::weak_ptr<char> weak() const { return mToken; }

private:
    std::shared_ptr<char> mToken = std::make_shared<char>();
};
