/*
 * Declares a knob widget whose scale, value, angles, colours and display flags live in private
 * fields. Getters and property reads return those fields, and property writes use the same setters
 * that callers and signal connections can reach as slots. Input comes in through the overridden
 * mouse, wheel, enter and leave events, and paintEvent is the drawing entry, with private helpers
 * for the parts of the picture. The two disc radii are fields as well, so a repaint can use
 * whatever radius was stored last.
 */
#ifndef GAUGEPROGRESSBAR_H
#define GAUGEPROGRESSBAR_H

#include <QColor>
#include <QVariant>
#include <QWidget>

// A forward declaration is enough because this header holds only a pointer to the animation; a
// source that calls into it must include the full class.
class QVariantAnimation;

// Round knob: a dark disc, a progress ring filling clockwise from the start of
// the scale, a gradient centre disc and a pointer that turns with the value.
// Press/drag sets the value from the mouse angle; the wheel steps it.
class GaugeProgressBar : public QWidget
{
    Q_OBJECT
public:
    // Fixed underlying type: any int is a valid style; those without a shape draw no pointer.
    enum PointerStyle : int {
        PointerStyle_Circle = 0,
        PointerStyle_Indicator = 1,
        PointerStyle_IndicatorR = 2,
        PointerStyle_Triangle = 3
    };
    // Registers the names with the meta-object system, so the pointerStyle property can be read
    // and written as an enum through QVariant. It must follow the enum's declaration.
    Q_ENUM(PointerStyle)

    Q_PROPERTY(double minValue READ getMinValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ getMaxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ getValue WRITE setValue)
    Q_PROPERTY(int precision READ getPrecision WRITE setPrecision)
    Q_PROPERTY(int startAngle READ getStartAngle WRITE setStartAngle)
    Q_PROPERTY(int endAngle READ getEndAngle WRITE setEndAngle)
    Q_PROPERTY(QColor bgColor READ getBgColor WRITE setBgColor)
    Q_PROPERTY(QColor progressColor READ getProgressColor WRITE setProgressColor)
    Q_PROPERTY(QColor progressBgColor READ getProgressBgColor WRITE setProgressBgColor)
    Q_PROPERTY(QColor circleColorStart READ getCircleColorStart WRITE setCircleColorStart)
    Q_PROPERTY(QColor circleColorEnd READ getCircleColorEnd WRITE setCircleColorEnd)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)
    Q_PROPERTY(bool showPointer READ getShowPointer WRITE setShowPointer)
    Q_PROPERTY(bool showValue READ getShowValue WRITE setShowValue)
    Q_PROPERTY(PointerStyle pointerStyle READ getPointerStyle WRITE setPointerStyle)

    explicit GaugeProgressBar(QWidget *parent = nullptr);

    double getMinValue() const { return minValue; }
    double getMaxValue() const { return maxValue; }
    // Returns the stored double as it is; precision plays no part in this getter.
    double getValue() const { return value; }
    int getPrecision() const { return precision; }
    int getStartAngle() const { return startAngle; }
    int getEndAngle() const { return endAngle; }
    QColor getBgColor() const { return bgColor; }
    QColor getProgressColor() const { return progressColor; }
    QColor getProgressBgColor() const { return progressBgColor; }
    QColor getCircleColorStart() const { return circleColorStart; }
    QColor getCircleColorEnd() const { return circleColorEnd; }
    QColor getTextColor() const { return textColor; }
    bool getShowPointer() const { return showPointer; }
    bool getShowValue() const { return showValue; }
    PointerStyle getPointerStyle() const { return pointerStyle; }

    // Radii of the cover and centre discs in the 200 x 200 drawing square (hover animation).
    int outerRadius() const { return outerRadius_; }
    int innerRadius() const { return innerRadius_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Carries an int although the value is a double, so a receiver that needs the fraction must
    // call getValue().
    void valueChanged(int value);

public slots:
    void setEasingCurve();
    // Takes a QVariant, the type QVariantAnimation::valueChanged delivers, so an animation can
    // drive this slot directly.
    void updateRadius(QVariant radius);
    void setRange(double minValue, double maxValue);
    // With both overloads present, a mixed call such as setRange(0, 1.5) is ambiguous and does not
    // compile; pass two ints or two doubles.
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    void setValue(double value);
    void setValue(int value);
    void setPrecision(int precision);
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setBgColor(const QColor &bgColor);
    void setProgressColor(const QColor &progressColor);
    void setProgressBgColor(const QColor &progressBgColor);
    void setCircleColorStart(const QColor &circleColorStart);
    void setCircleColorEnd(const QColor &circleColorEnd);
    void setTextColor(const QColor &textColor);
    void setShowPointer(bool showPointer);
    void setShowValue(bool showValue);
    // The enum is written with its class name because string-based connections compare parameter
    // types as text.
    void setPointerStyle(GaugeProgressBar::PointerStyle pointerStyle);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Degrees of the circle left for the scale once both end gaps are taken off: 45 and 45 leave
    // 270, the defaults 0 and 0 leave the full 360. The result is not clamped, so gaps adding up
    // to 360 give 0 and larger ones a negative sweep.
    double sweep() const { return 360.0 - startAngle - endAngle; }
    void applyRange(double minValue, double maxValue);
    void setValueFromPos(const QPoint &pos);
    void stepFrequency(bool up);
    void restartRadiusAnimation();
    void drawBg(QPainter *painter);
    void drawProgress(QPainter *painter);
    void drawCircleOuter(QPainter *painter);
    void drawCircle(QPainter *painter);
    void drawPointer(QPainter *painter);
    void drawPointerCircle(QPainter *painter);
    void drawPointerIndicator(QPainter *painter);
    void drawPointerIndicatorR(QPainter *painter);
    void drawPointerTriangle(QPainter *painter);
    void drawValue(QPainter *painter);

    double maxValue = 100;
    double minValue = 0;
    double value = 0;
    int precision = 0;
    int startAngle = 0;
    int endAngle = 0;
    QColor bgColor{30, 30, 30};
    QColor progressColor{100, 184, 255};
    QColor progressBgColor{50, 50, 50};
    QColor circleColorStart{80, 80, 80};
    QColor circleColorEnd{50, 50, 50};
    QColor textColor{200, 200, 200};
    bool showPointer = true;
    bool showValue = false;
    PointerStyle pointerStyle = PointerStyle_Circle;
    bool hovered_ = false;
    // At rest the outer disc is 5 units larger in radius than the inner one, which leaves a thin
    // rim between them.
    int outerRadius_ = 85;
    int innerRadius_ = 80;
    // The one field without a default value here, so the constructor has to set it before anything
    // uses the animation.
    QVariantAnimation *radiusAnimation_;
    // Kept apart from hovered_ because Qt goes on sending move events to the pressed widget after
    // the cursor has left it, so the two states can differ.
    bool pressed_ = false;
};

#endif // GAUGEPROGRESSBAR_H
