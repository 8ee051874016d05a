#pragma once

#include "notation/bar/notation_bar_widget.h"
#include "notation/io/notation_reader.h"
#include "notation/io/notation_writer.h"

// A bar widget of any type standing in for the concrete kinds: it reads and writes the
// shared attributes with its text as the element text, and answers the figure queries
// as told. Live instances are counted so that tests can see a widget being deleted.
class TTestBarWidget : public TNotationBarWidget
{
public:
    explicit TTestBarWidget(int type = TNotationBarWidgetTypeNS::bwtLabel, bool checkable = false)
        : TNotationBarWidget(type),
          mCheckable(checkable)
    {
        ++alive;
    }
    ~TTestBarWidget() override { --alive; }

    bool IsCheckable() const override { return mCheckable; }
    void Clear() override { TextSet(QString()); }
    bool FigureIsAnswer() const override { return figureIsAnswer; }
    bool FigureKeyHasSettings() const override { return figureKeySettings; }
    bool IsWritten() const override { return written; }

    QString Read(INotationReader &reader) override
    {
        const QString error = AttributesRead(reader);
        if (!error.isEmpty())
            return error;
        TextSet(reader.ElementText());
        return QString();
    }

    void AttributesWrite(INotationWriter &writer) const override
    {
        if (!IsWritten())
            return;
        ElementStartWrite(writer);
        if (!Text().isEmpty())
            writer.Characters(Text());
        writer.ElementEnd();
    }

    bool figureIsAnswer = false;
    bool figureKeySettings = false;
    bool written = true;
    static inline int alive = 0;

private:
    bool mCheckable;
};

// A widget at a place, for filling bars.
inline TTestBarWidget *testWidget(int offset, int row, bool above,
                                  int type = TNotationBarWidgetTypeNS::bwtLabel)
{
    auto *widget = new TTestBarWidget(type);
    widget->offset = offset;
    widget->row = row;
    widget->above = above;
    return widget;
}
