#pragma once

class QxtSpanSlider;

// Lets a caller work with a span slider in units larger than the slider's own: values
// read are multiplied by the scale, values written are divided by it (truncating).
// Without a slider every operation does nothing and reads give 0.
class TSpanSliderScale
{
public:
    TSpanSliderScale() = default;

    int lowerValue() const;
    void setLowerPosition(int v);
    void setRange(int min, int max);
    // Changes the unit and converts the slider's range and span to it; 0 or less is ignored.
    void setScale(int n);
    void setSlider(QxtSpanSlider *slider);
    void setSpan(int lower, int upper);
    void setUpperPosition(int v);
    int upperValue() const;

    // Not owned.
    QxtSpanSlider *slider = nullptr;
    int scale = 1;
};
