#ifndef PRESETBUTTONGUARD_H
#define PRESETBUTTONGUARD_H

#include <QObject>
#include <QVector>

class QPushButton;

// The buttons an input page locks while a preset recall is on its way. The
// recall is answered by a full upload, after which the page reloads and
// unlocks them; nothing else unlocks them, a link failure or a disconnect
// included: they stay locked until the next reload.
class PresetButtonGuard : public QObject
{
    Q_OBJECT

public:
    PresetButtonGuard(QVector<QPushButton *> buttons, QObject *parent);

    void setEnabled(bool on);

private:
    QVector<QPushButton *> buttons_;
};

#endif // PRESETBUTTONGUARD_H
