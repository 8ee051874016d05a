#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>
#include <cstring>
#include <type_traits>

// Mixes the values a layout reads into one 64-bit key, to tell whether they changed since
// the last layout. Objects count by identity too: a voice, event or note put in place of
// another must not pass for the one laid out before.
class TNotationLayoutKey
{
public:
    void Add(quint64 value)
    {
        mKey = (mKey ^ value) * 0x9E3779B97F4A7C15ULL;
        mKey ^= mKey >> 29;
    }
    void Add(const void *object) { Add(quint64(quintptr(object))); }
    // A colour by its own representation, its spec and five 16-bit components: reading them
    // costs a fraction of QColor::rgba(), a call that also converts, and the key still tells
    // apart every two colours rgba() and isValid() tell apart. Qt 6 keeps the layout of QColor
    // for binary compatibility; the assertion stops a build where it has changed.
    void Add(const QColor &colour)
    {
        static_assert(sizeof(QColor) == 16 && std::is_trivially_copyable_v<QColor>);
        const auto *bytes = reinterpret_cast<const unsigned char *>(&colour);
        quint32 spec = 0;
        std::array<quint16, 5> components{};
        std::memcpy(&spec, bytes, sizeof spec);
        std::memcpy(components.data(), bytes + sizeof spec, sizeof components);
        Add(quint64(components[0]) << 48 | quint64(components[1]) << 32 | quint64(components[2]) << 16 | components[3]);
        Add(quint64(spec) << 16 | components[4]);
    }
    void Add(const QString &text) { Add(quint64(qHash(text))); }
    // Never 0, which stands for no key.
    quint64 Value() const { return mKey != 0 ? mKey : 1; }

private:
    quint64 mKey = 0xCBF29CE484222325ULL;
};
