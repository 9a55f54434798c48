#ifndef PRESETBUTTONGUARD_H
#define PRESETBUTTONGUARD_H

#include <QByteArray>
#include <QObject>
#include <QVector>

class QPushButton;

// The buttons an input page locks while a preset recall is on its way. A
// recall is answered by a full upload, after which the page reloads and
// unlocks them; when the link fails or closes first, no upload can come, so
// the guard unlocks them itself.
class PresetButtonGuard : public QObject
{
    Q_OBJECT

public:
    PresetButtonGuard(QVector<QPushButton *> buttons, QObject *parent);

    void setEnabled(bool on);

private slots:
    void linkCheckout(int code);
    void linkReply(QByteArray data);

private:
    QVector<QPushButton *> buttons_;
};

#endif // PRESETBUTTONGUARD_H
