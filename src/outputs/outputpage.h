#ifndef OUTPUTPAGE_H
#define OUTPUTPAGE_H

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QWidget>

class GaugeProgressBar;
class QIntValidator;
class QLabel;
class QLineEdit;
class QSlider;

// What the output level pages share: the two page flags, the one-byte parameter send,
// the volume row (slider and number edit mirroring each other) and the delay knob
// (0..100 tenths of a millisecond with a text readout in milliseconds).
//
// The loading flag is up while a page reloads from the store: handlers store and show
// but send nothing. The echo guard is up while an edit handler moves the control that
// mirrors it, so that control's own handler does nothing and the change goes out once.
class OutputPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kVolumeMax = 80;
    static constexpr int kDelayMax = 100;

    // 25 -> "2.5ms".
    static QString delayText(int tenths);
    // A typed delay in tenths of a millisecond: a trailing lower-case "ms" is dropped, the
    // rest read as milliseconds (not a number counts as 0), truncated to tenths, kept in 0..100.
    static int parseDelay(QString text);

    // Shows the store's values without sending anything: the volume rows and the delays.
    virtual void InitShowData();
    // Sets the translated texts again.
    virtual void retranslate() = 0;
    // Nothing on the output pages is ever disabled.
    virtual void setEnable() {}

    // Volume row i's slider and edit; null for an index the page has no row for.
    QSlider *sliderAt(int index) const;
    QLineEdit *lineEditAt(int index) const;

    bool isLoading() const { return loading_; }
    bool isEchoGuarded() const { return echoGuard_; }

signals:
    void CommunicationWrite(QByteArray key, QByteArray frame);

protected:
    // One row's controls, its store member and its device group and item.
    struct VolumeRow
    {
        QSlider *slider = nullptr;
        QLineEdit *edit = nullptr;
        int *store = nullptr;
        int group = 0;
        int item = 0;
    };
    struct DelayKnob
    {
        GaugeProgressBar *knob = nullptr;
        QLineEdit *edit = nullptr;
        int *store = nullptr;
        int group = 0;
        int item = 0;
    };

    explicit OutputPage(QWidget *parent);

    // One-byte parameter frame (group, item, value) with its reply key.
    void sendParam(int group, int item, int value);

    // The page's validator of whole volumes 0..80, made on first use.
    QIntValidator *volumeValidator();
    // The total, music, microphone and effect rows of an output: store[0..3], items 7, 4, 5, 6.
    static QVector<VolumeRow> levelRows(const QVector<QSlider *> &sliders, const QVector<QLineEdit *> &edits,
                                        int *store, int group);
    // Takes the page's volume rows and gives their edits the validator.
    void setVolumeRows(const QVector<VolumeRow> &rows);
    // Also routes row i's slider and edit through one mapper each to the page's own
    // Slider_slot(i) and Edit_slot(i).
    void setMappedVolumeRows(const QVector<VolumeRow> &rows);
    // One control of each row, in row order.
    template <typename Row, typename Control>
    static QVector<Control *> column(const QVector<Row> &rows, Control *Row::*control)
    {
        QVector<Control *> controls;
        for (const Row &row : rows)
            controls.append(row.*control);
        return controls;
    }
    // Row i, or null when the page has no such row.
    const VolumeRow *volumeRow(int index) const;
    // Takes the page's delay knobs and sets each up for 0..100.
    void setDelayKnobs(const QVector<DelayKnob> &knobs);
    // Delay i, or null when the page has no such delay.
    const DelayKnob *delayKnob(int index) const;
    // The captions of the total, music, microphone and effect rows in the current language.
    static void retranslateVolumeLabels(QLabel *total, QLabel *music, QLabel *mic, QLabel *effect);

    // Returns false when the echo guard stopped the handler.
    bool volumeSliderMoved(const VolumeRow &row);
    void volumeEditFinished(const VolumeRow &row);
    // Shows the stored volume on the slider (clamped to 0..80). A slider whose position
    // changes runs its handler, which stores what it shows and mirrors it in the edit; one
    // that stays leaves store and edit as they were.
    void reloadVolume(const VolumeRow &row);
    void reloadVolumeRows();

    // Delay i's handlers; nothing for an index the page has no delay for.
    void delayKnobTurned(int index);
    void delayEditFinished(int index);

    bool loading_ = false;
    bool echoGuard_ = false;

private:
    QIntValidator *validator_ = nullptr;
    QVector<VolumeRow> volumeRows_;
    QVector<DelayKnob> delayKnobs_;
};

#endif // OUTPUTPAGE_H
