#ifndef ANIMATIONBUTTON_H
#define ANIMATIONBUTTON_H

#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

// A picture with a caption under it. At rest the picture is drawn 25 px smaller
// than its own size; it grows to full size in 200 ms while hovered and shrinks
// back on leave. Without a picture the widget draws nothing (a plain container).
class AnimationButton : public QWidget
{
    Q_OBJECT
public:
    explicit AnimationButton(QWidget *parent = nullptr);

    QString getText() const { return text; }
    QString getImage() const { return image; }
    QSize drawnSize() const { return QSize(drawnWidth_, drawnHeight_); }

public slots:
    void enterImageChanged(QVariant index);
    void leaveImageChanged(QVariant index);
    void setText(QString text);
    void setImage(QString image);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *makeAnimation(const char *slot);

    int baseWidth_ = 0;
    int baseHeight_ = 0;
    int pixWidth_ = 0;
    int pixHeight_ = 0;
    QVariantAnimation *enterAnimation_;
    QVariantAnimation *leaveAnimation_;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    QString text;
    QString image;
};

#endif // ANIMATIONBUTTON_H
