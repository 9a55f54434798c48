#ifndef VUMETER_H
#define VUMETER_H

#include "widgets/levelmeter.h"

// Stereo level meter: left and right colour-graded bars in 50 segments,
// captioned "L" and "R", showing exactly the last values set.
class Vumeter : public LevelMeter
{
    Q_OBJECT
public:
    explicit Vumeter(QWidget *parent = nullptr);

protected:
    // The numeric readout; not part of the normal paint.
    void drawValue();

private:
    void drawBg() override;
    void drawBar() override;
};

#endif // VUMETER_H
