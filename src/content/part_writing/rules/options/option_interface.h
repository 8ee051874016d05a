#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace TPartWriting {

// Every adjustable setting of the engines: a rule's options, the feedback and marking
// groups, the rule set and the document version. A container resets, loads and saves any
// mix of them through this interface without knowing their kinds.
class OptionInterface
{
public:
    virtual QString key() const = 0;
    // Restores the default value(s).
    virtual void reset() = 0;
    // Takes the value(s) from the object; a missing or unusable entry gives the default.
    virtual void fromJson(const QJsonObject &object) = 0;
    virtual void toJson(QJsonObject &object) const = 0;
    virtual ~OptionInterface() = default;

protected:
    OptionInterface() = default;
    OptionInterface(const OptionInterface &) = default;
    OptionInterface &operator=(const OptionInterface &) = default;
};

} // namespace TPartWriting
