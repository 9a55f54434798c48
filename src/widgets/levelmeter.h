#ifndef LEVELMETER_H
#define LEVELMETER_H

#include <QColor>
#include <QSize>
#include <QWidget>

// State shared by the level meters: the scale, the left and right values, the
// colours and the readout text size, with the setters that keep the scale in
// order and the values inside it. The meters themselves only paint.
class LevelMeter : public QWidget
{
    Q_OBJECT
public:
    double getLeftValue() const { return leftValue; }
    double getRightValue() const { return rightValue; }
    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }

    // Both meters paint in the same logical 100 x 540 window.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueLChanged(double value);
    void valueRChanged(double value);

public slots:
    void setColorBg(QColor color);
    void setColorValue(QColor color);
    void setColorHigh(QColor color);
    void setColorLow(QColor color);
    void setValueDim(int dim);
    void setLeftValue(double value);
    void setRightValue(double value);
    void setMinValue(double value);
    void setMaxValue(double value);

protected:
    LevelMeter(int valueTextSize, QWidget *parent);

    int getValueDim() const { return valueDim; }
    QColor getColorBg() const { return colorBg; }
    QColor getColorHigh() const { return colorHigh; }
    QColor getColorLow() const { return colorLow; }
    QColor getColorCaption() const { return colorCaption; }

    // A paint is the frame with its captions, then the bars over it.
    void paintEvent(QPaintEvent *event) override;
    virtual void drawBg() = 0;
    virtual void drawBar() = 0;

    // Ends a value readout: reports the left, then the right value.
    void emitValues();

private:
    template <typename T>
    void storeAndRepaint(T &field, T value);
    double clamped(double value) const;
    void storeRange(double low, double high);

    double leftValue = 0;
    double rightValue = 0;
    double minValue = 0;
    double maxValue = 100;
    int valueDim;
    QColor colorBg{60, 60, 60};
    QColor colorValue{Qt::white}; // kept for callers; no painting uses it
    QColor colorHigh{Qt::red};
    QColor colorLow{80, 255, 0};
    QColor colorCaption{210, 210, 210};
};

#endif // LEVELMETER_H
