#ifndef ONEVUMETER_H
#define ONEVUMETER_H

#include <QColor>
#include <QString>
#include <QWidget>

// Single wide level bar with a caption: a colour-graded bar in 50 segments on a
// rounded dark frame, showing exactly the last value set (no hold, no decay).
class OneVumeter : public QWidget
{
    Q_OBJECT
public:
    explicit OneVumeter(QWidget *parent = nullptr);

    double getLeftValue() const { return leftValue; }
    double getRightValue() const { return rightValue; }
    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }
    QString getText() const { return text; }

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
    void setText(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The numeric readout; not part of the normal paint.
    void drawValue();

private:
    double clamped(double value) const;
    void drawBg();
    void drawBar();

    double leftValue = 0;
    double rightValue = 0;
    double minValue = 0;
    double maxValue = 100;
    int valueDim = 15;
    QColor colorBg{60, 60, 60};
    QColor colorValue{Qt::white};
    QColor colorHigh{Qt::red};
    QColor colorLow{80, 255, 0};
    QColor colorCaption{210, 210, 210};
    QString text = QStringLiteral("Text");
};

#endif // ONEVUMETER_H
