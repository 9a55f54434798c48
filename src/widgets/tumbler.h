/*
 * Declares a picker whose current item is held twice, as an index and as a text, which have to
 * agree. A drag only changes offset_, measured from pressPos_; the next paint turns a full step of
 * it into a new current item through rollOver(), and snap() settles the rest on release. Painting
 * and dragging need at least two items.
 */
#ifndef TUMBLER_H
#define TUMBLER_H

#include <QColor>
#include <QStringList>
#include <QWidget>

// Wheel picker: the current item in the middle between two separator lines,
// its neighbours before and after it. Dragging, clicking the outer thirds and
// the mouse wheel change the current item.
class Tumbler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ getCurrentIndex WRITE setCurrentIndex)
    Q_PROPERTY(QString currentValue READ getCurrentValue WRITE setCurrentValue)
    Q_PROPERTY(bool horizontal READ getHorizontal WRITE setHorizontal)
    Q_PROPERTY(bool clickEnable READ getClickEnable WRITE setClickEnable)
    Q_PROPERTY(QColor foreground READ getForeground WRITE setForeground)
    Q_PROPERTY(QColor background READ getBackground WRITE setBackground)
    Q_PROPERTY(QColor lineColor READ getLineColor WRITE setLineColor)
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor)

public:
    explicit Tumbler(QWidget *parent = nullptr);

    QStringList getListValue() const { return listValue; }
    // During a drag this follows with the paint, not with the mouse move.
    int getCurrentIndex() const { return currentIndex; }
    QString getCurrentValue() const { return currentValue; }
    bool getHorizontal() const { return horizontal; }
    bool getClickEnable() const { return clickEnable; }
    QColor getForeground() const { return foreground; }
    QColor getBackground() const { return background; }
    QColor getLineColor() const { return lineColor; }
    QColor getTextColor() const { return textColor; }
    // Pixels the current item is dragged from the middle, positive toward the bottom or right; at
    // most one step either way.
    int dragOffset() const { return offset_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Emitted only when a click in an outer third changed the item, after both change signals.
    void clicked();
    void currentIndexChanged(int currentIndex);
    void currentValueChanged(QString currentValue);

public slots:
    // An empty list is ignored; otherwise the first item becomes current.
    void setListValue(QStringList listValue);
    void setCurrentIndex(int currentIndex);
    // A text not in the list is ignored; among equal texts the first is taken.
    void setCurrentValue(QString currentValue);
    void setHorizontal(bool horizontal);
    void setClickEnable(bool clickEnable);
    void setForeground(QColor foreground);
    void setBackground(QColor background);
    void setLineColor(QColor lineColor);
    void setTextColor(QColor textColor);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int extent() const { return horizontal ? width() : height(); }
    int step() const { return extent() / visibleCount_; }
    // Division truncates toward zero, so this mirrors step(): an extent of 152 gives -50 and 50.
    int backStep() const { return -extent() / visibleCount_; }
    int lastIndex() const { return listValue.count() - 1; }
    int axisPos(const QMouseEvent *event) const;
    int valueIndex() const;
    int rollOver(int index);
    void reportDragIndex(int index);
    bool clickStep(int pos);
    void snap();
    // The text shrinks away from the middle: an extent of 150 gives 18 pixels at offset 0 and 12
    // at 50 either way.
    QFont itemFont(int offset) const;
    void drawBg(QPainter *painter);
    void drawLine(QPainter *painter);
    // Also records currentItemPos_ when it draws the current item; snap() depends on that.
    void drawText(QPainter *painter, int index, int offset);

    QStringList listValue;
    int currentIndex = 0;
    QString currentValue = QStringLiteral("1");
    bool horizontal = false;
    bool clickEnable = true;
    QColor foreground{140, 140, 140};
    QColor background{40, 40, 40};
    QColor lineColor{46, 142, 180, 200};
    QColor textColor{Qt::white};
    // The separator lines and the click zones divide by a literal 3, so a change here has to be
    // made there too.
    const int visibleCount_ = 3;
    int offset_ = 0;
    bool pressed_ = false;
    int pressPos_ = 0;
    // -1 matches no item, so the first drag is reported even on item 0.
    int lastReportedIndex_ = -1;
    int currentItemPos_ = 0;   // start of the current item's text as last painted
};

#endif // TUMBLER_H
