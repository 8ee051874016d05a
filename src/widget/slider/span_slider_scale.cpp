/*
 * Converts by one integer factor and hands on to the slider, so detail below one unit is lost: at
 * scale 10 a span of 25 to 47 is stored as 2 to 4 and reads back as 20 to 40.
 */
#include "widget/slider/span_slider_scale.h"

#include "widget/slider/span_slider.h"

int TSpanSliderScale::lowerValue() const
{
    return slider ? slider->lowerValue() * scale : 0;
}

void TSpanSliderScale::setLowerPosition(int v)
{
    if (slider)
        slider->setLowerPosition(v / scale);
}

void TSpanSliderScale::setRange(int min, int max)
{
    if (slider)
        slider->setRange(min / scale, max / scale);
}

void TSpanSliderScale::setScale(int n)
{
    if (n <= 0)
        return;
    if (slider) {
        const float factor = float(n) / float(scale);
        // Both ends are read before setRange, which makes the slider bound its span at once. Going
        // from scale 1 to 10 with range 0 to 100 and span 20 to 80, the range becomes 0 to 10 and
        // the saved ends give 2 to 8; read afterwards, both would be 10.
        const int upper = slider->upperValue();
        const int lower = slider->lowerValue();
        slider->setRange(int(slider->minimum() / factor), int(slider->maximum() / factor));
        slider->setSpan(int(lower / factor), int(upper / factor));
    }
    scale = n;
}

void TSpanSliderScale::setSlider(QxtSpanSlider *slider)
{
    this->slider = slider;
}

void TSpanSliderScale::setSpan(int lower, int upper)
{
    if (slider)
        slider->setSpan(lower / scale, upper / scale);
}

void TSpanSliderScale::setUpperPosition(int v)
{
    if (slider)
        slider->setUpperPosition(v / scale);
}

int TSpanSliderScale::upperValue() const
{
    return slider ? slider->upperValue() * scale : 0;
}
