#ifndef ONEVUMETER_H
#define ONEVUMETER_H

#include "widgets/levelmeter.h"

#include <QString>

// Single wide level bar with a caption: a colour-graded bar in 50 segments on a
// rounded dark frame, showing exactly the last value set (no hold, no decay).
// The right value is stored and clamped but never drawn.
class OneVumeter : public LevelMeter
{
    Q_OBJECT
public:
    explicit OneVumeter(QWidget *parent = nullptr);

    QString getText() const { return text; }

public slots:
    void setText(QString text);

protected:
    // The numeric readout; not part of the normal paint.
    void drawValue();

private:
    void drawBg() override;
    void drawBar() override;

    QString text = QStringLiteral("Text");
};

#endif // ONEVUMETER_H
