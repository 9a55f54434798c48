#ifndef SWITCHBUTTON_H
#define SWITCHBUTTON_H

#include <QColor>
#include <QString>
#include <QWidget>

class QTimer;

// On/off switch drawn by the widget: background, a knob that slides between the
// ends and the state's text on the side opposite the knob. A click toggles it
// and emits checkedChanged(bool); setChecked never emits.
class SwitchButton : public QWidget
{
    Q_OBJECT
public:
    // Fixed underlying type: any int is a valid look; those without a drawing draw only the text.
    enum ButtonStyle : int {
        ButtonStyle_Rect = 0,      // rounded rectangle, knob half the width
        ButtonStyle_CircleIn = 1,  // pill with a round knob inside
        ButtonStyle_CircleOut = 2, // inset track, round knob reaching past it
        ButtonStyle_Image = 3      // the picture of the state
    };
    Q_ENUM(ButtonStyle)

    explicit SwitchButton(QWidget *parent = nullptr);

    bool getChecked() const { return checked; }
    ButtonStyle getButtonStyle() const { return buttonStyle; }
    int knobPosition() const { return knobPos_; }
    int endPosition() const { return endPos_; }
    bool isAnimating() const;

signals:
    void checkedChanged(bool checked);

public slots:
    void updateValue();
    void setChecked(bool checked);
    void setButtonStyle(SwitchButton::ButtonStyle buttonStyle);
    void setBgColor(QColor bgColorOff, QColor bgColorOn);
    void setSliderColor(QColor sliderColorOff, QColor sliderColorOn);
    void setTextColor(QColor textColorOff, QColor textColorOn);
    void setText(QString textOff, QString textOn);
    void setImage(QString imageOff, QString imageOn);
    void setSpace(int space);
    void setRectRadius(int rectRadius);
    void ChangeBug();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeKnob();
    int endPositionFor(bool state) const;
    int stepSize() const;
    void startSlide();
    void drawImage(QPainter *painter);
    void drawBg(QPainter *painter);
    void drawSlider(QPainter *painter);
    void drawText(QPainter *painter);

    bool checked = false;
    ButtonStyle buttonStyle = ButtonStyle_Rect;
    QColor bgColorOff{190, 190, 190};
    QColor bgColorOn{209, 233, 255};
    QColor sliderColorOff{80, 80, 80};
    QColor sliderColorOn{100, 184, 255};
    QColor textColorOff{255, 255, 255};
    QColor textColorOn{10, 10, 10};
    QString textOff;
    QString textOn;
    QString imageOff = QStringLiteral(":/image/btncheckoff1.png");
    QString imageOn = QStringLiteral(":/image/btncheckon1.png");
    int space = 2;
    int rectRadius = 5;
    int step_ = 0;
    int knobPos_ = 0;
    int endPos_ = 0;
    QTimer *timer_;
    bool animationArmed_ = false;
    bool placedUnseen_ = false;
};

#endif // SWITCHBUTTON_H
