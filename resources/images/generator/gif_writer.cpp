/*
 * Turns images into the bytes of a looping GIF. Each added frame is at once scaled, reduced to
 * palette indices, LZW-compressed and stored as a finished block, so the images themselves are not
 * kept. toByteArray then writes the header, the one global palette and the loop block, followed by
 * the stored frames in the order they were added. paletteColour defines that palette both for the
 * file and for the nearest-colour search, so the two cannot drift apart.
 */
#include "gif_writer.h"

#include <QtCore/QHash>

namespace {

// The 256 indices divide into 0 to 215 for the colour cube, 216 to 254 for the greys and 255 for
// transparent pixels. Changing one constant means checking that the ranges still meet.
constexpr int kTransparentIndex = 255;
constexpr int kGreyBase = 216;
constexpr int kGreyCount = 39;

QRgb paletteColour(int index)
{
    if (index < kGreyBase) {
        const int r = index / 36, g = (index / 6) % 6, b = index % 6;
        return qRgb(r * 51, g * 51, b * 51);
    }
    if (index < kGreyBase + kGreyCount) {
        // The greys leave out pure black and white, which the cube already has: they run from 6 at
        // index 216 to 248 at index 254.
        const int v = (index - kGreyBase + 1) * 255 / (kGreyCount + 1);
        return qRgb(v, v, v);
    }
    return qRgb(255, 255, 255);
}

// Compares just two candidates, the nearest cube colour and the nearest grey, instead of searching
// the palette. It never returns the transparent index.
int nearestIndex(QRgb colour)
{
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    // Rounds to the nearest multiple of 51: 25 gives step 0, 26 gives step 1 and 255 gives step 5.
    const auto cube = [](int v) { return (v + 25) / 51; };
    const int cubeIndex = cube(r) * 36 + cube(g) * 6 + cube(b);
    const QRgb cubeColour = paletteColour(cubeIndex);
    const auto distance = [&](QRgb c) {
        const int dr = qRed(c) - r, dg = qGreen(c) - g, db = qBlue(c) - b;
        return dr * dr + dg * dg + db * db;
    };
    int best = cubeIndex;
    int bestDistance = distance(cubeColour);
    // An integer brightness with weights that add up to 32. For a mid grey of 128 the cube offers
    // 153, while the grey formula gives index 235, whose value is 127, so the grey wins.
    const int grey = (r * 11 + g * 16 + b * 5) / 32;
    const int greyIndex = qBound(0, (grey * (kGreyCount + 1) + 127) / 255 - 1, kGreyCount - 1) + kGreyBase;
    if (distance(paletteColour(greyIndex)) < bestDistance)
        best = greyIndex;
    return best;
}

// Variable-length LZW codes packed little-endian into bytes, as GIF wants them.
class TBitPacker
{
public:
    void write(int code, int width)
    {
        // New bits go above those still waiting. At most 7 bits wait between calls and a code has
        // at most 12, so 32 bits are enough.
        mBuffer |= quint32(code) << mBits;
        mBits += width;
        while (mBits >= 8) {
            mBytes.append(char(mBuffer & 0xFF));
            mBuffer >>= 8;
            mBits -= 8;
        }
    }
    QByteArray finish()
    {
        // Leftover bits go out as a last byte, with zeros in its unused high bits.
        if (mBits > 0)
            mBytes.append(char(mBuffer & 0xFF));
        mBuffer = 0;
        mBits = 0;
        return mBytes;
    }

private:
    QByteArray mBytes;
    quint32 mBuffer = 0;
    int mBits = 0;
};

QByteArray lzwCompress(const QByteArray &indices)
{
    constexpr int minCodeSize = 8;
    constexpr int clearCode = 1 << minCodeSize;
    constexpr int endCode = clearCode + 1;
    TBitPacker packer;
    QHash<quint32, int> table;
    int nextCode = endCode + 1;
    int codeWidth = minCodeSize + 1;
    packer.write(clearCode, codeWidth);
    // Code of the longest string matched so far; -1 means nothing has been read yet, so it is
    // still -1 at the end only for empty input.
    int prefix = -1;
    for (const char c : indices) {
        const int symbol = quint8(c);
        if (prefix < 0) {
            prefix = symbol;
            continue;
        }
        // A prefix code is below 4096 and a symbol below 256, so each pair gets its own key of at
        // most 20 bits.
        const quint32 key = (quint32(prefix) << 8) | quint32(symbol);
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = found.value();
            continue;
        }
        packer.write(prefix, codeWidth);
        table.insert(key, nextCode);
        // The width grows once the code just assigned no longer fits: code 512 switches from 9 to
        // 10 bits. It stops at 12, the longest code GIF allows.
        if (nextCode == (1 << codeWidth) && codeWidth < 12)
            ++codeWidth;
        ++nextCode;
        // A full table starts over, before the decoder would run out of codes.
        if (nextCode == 4096) {
            // Must be written at the old width, which the decoder is still reading, before the
            // width is reset.
            packer.write(clearCode, codeWidth);
            table.clear();
            nextCode = endCode + 1;
            codeWidth = minCodeSize + 1;
        }
        // The symbol that broke the match is not yet written; it starts the next string.
        prefix = symbol;
    }
    if (prefix >= 0)
        packer.write(prefix, codeWidth);
    packer.write(endCode, codeWidth);
    return packer.finish();
}

// Writes the low byte first, as GIF stores its 16-bit numbers; anything above 65535 is cut off.
void appendWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

TGifWriter::TGifWriter(int width, int height, int delayCentiseconds)
    : mWidth(width)
    , mHeight(height)
    , mDelay(delayCentiseconds)
{
}

void TGifWriter::addFrame(const QImage &frame)
{
    // Unpremultiplied pixels are needed because encodeFrame reads colour and alpha separately.
    // Scaling does not keep the proportions of a frame with another shape.
    mFrames.append(encodeFrame(frame.convertToFormat(QImage::Format_ARGB32).scaled(mWidth, mHeight)));
}

QByteArray TGifWriter::encodeFrame(const QImage &frame) const
{
    QByteArray indices;
    indices.reserve(mWidth * mHeight);
    for (int y = 0; y < mHeight; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < mWidth; ++x)
            indices.append(char(qAlpha(line[x]) < 128 ? kTransparentIndex : nearestIndex(line[x])));
    }
    QByteArray out;
    // Graphic control: restore to background, transparent index in use.
    out.append("\x21\xF9\x04", 3);
    // Bit 0 turns on the transparent index, and disposal method 2 sits two bits higher: 2 * 4 + 1
    // = 9. Without the clearing, transparent pixels would show the previous frame.
    out.append(char(0x09));
    appendWord(out, mDelay);
    out.append(char(kTransparentIndex));
    out.append(char(0));
    // Image descriptor covering the whole canvas, using the global palette.
    out.append(char(0x2C));
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, mWidth);
    appendWord(out, mHeight);
    out.append(char(0));
    out.append(char(8));
    const QByteArray data = lzwCompress(indices);
    // A length byte precedes each block, so a block holds at most 255 bytes; 600 bytes of data
    // become blocks of 255, 255 and 90.
    for (qsizetype pos = 0; pos < data.size(); pos += 255) {
        const QByteArray block = data.mid(pos, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    // A block of length zero ends the image data.
    out.append(char(0));
    return out;
}

QByteArray TGifWriter::toByteArray() const
{
    QByteArray out("GIF89a");
    appendWord(out, mWidth);
    appendWord(out, mHeight);
    out.append(char(0xF7)); // global palette of 256 entries, 8 bits a channel
    out.append(char(kTransparentIndex));
    out.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = paletteColour(i);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QByteArray &frame : mFrames)
        out.append(frame);
    out.append(char(0x3B));
    return out;
}
