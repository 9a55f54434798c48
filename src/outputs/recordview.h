#ifndef RECORDVIEW_H
#define RECORDVIEW_H

#include <QByteArray>
#include <QDialog>

namespace Ui {
class RecordView;
}
class QLineEdit;
class QSlider;

// The live-stream send: the send's own volume and how much music,
// microphone and effect go into it (group 14). Each row is a slider and a
// number edit that mirror each other; every change is stored and sent at once.
class RecordView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRowCount = 4;

    explicit RecordView(QWidget *parent = nullptr);
    ~RecordView() override;

    void InitShowData();
    void retranslate();
    void setEnable();

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

private slots:
    void on_horizontalSlider_RecordVol_valueChanged(int value);
    void on_horizontalSlider_MusicToRecord_valueChanged(int value);
    void on_horizontalSlider_MicToRecord_valueChanged(int value);
    void on_horizontalSlider_FXToRecord_valueChanged(int value);
    void on_lineEdit_RecordVol_editingFinished();
    void on_lineEdit_MusicToRecord_editingFinished();
    void on_lineEdit_MicToRecord_editingFinished();
    void on_lineEdit_FXToRecord_editingFinished();

private:
    void sliderMoved(int row, int value);
    void editFinished(int row);
    void send(int row, int value);
    QSlider *sliderAt(int row) const;
    QLineEdit *lineEditAt(int row) const;

    Ui::RecordView *ui;
    // False while InitShowData or a handler runs: the mirrored control's handler stays out.
    bool ready = false;
};

#endif // RECORDVIEW_H
