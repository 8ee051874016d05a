/*
 * Supplies the fallback texts of the engine's values: a class without its own toString is
 * described by its dynamic type, with the name made readable by TypeIndex.
 */
#include "content/part_writing/model/to_string.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace TPartWriting {

ToString::~ToString() = default;

QString ToString::toString() const
{
    return QStringLiteral("%1 undefined toString() method").arg(TypeIndex(typeid(*this)).toString());
}

QString ToString::toShortString() const
{
    return toString().left(3);
}

QString TypeIndex::toString() const
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(name(), nullptr, nullptr, &status), std::free);
    const QString typeName = QString::fromUtf8(status == 0 && demangled ? demangled.get() : name());
    return QStringLiteral("%1 (%2)").arg(typeName, QString::number(quint64(hash_code())));
}

QTextStream &operator<<(QTextStream &stream, const ToString &value)
{
    return stream << value.toString();
}

} // namespace TPartWriting
