#ifndef DEVICEMODEL_H
#define DEVICEMODEL_H

#include <QByteArray>
#include <QMap>
#include <QVector>

// The stand-in processor's own parameter set. It is kept as the processor
// would send it: the 238-byte data-file image (whose blocks make up upload
// batches 1, 2, 3, 4 and 6), the 31-byte system block of batch 5, and a table
// of the parameters that no batch carries. Received frames update it.
class DeviceModel
{
public:
    static constexpr int kFileSize = 238;
    static constexpr int kSystemSize = 31;
    static constexpr int kPositions = 8;

    DeviceModel();

    // Body of upload batch n (1..6); empty for any other n.
    QByteArray batch(int n) const;
    QByteArray fileImage() const { return file_; }
    QByteArray systemBlock() const { return system_; }

    // Puts the body of upload batch n (1..6) in its place: the blocks of the data file, or
    // the system block. Refused unless n is a batch and the body has its size.
    bool setBatch(int n, const QByteArray &body);
    // Type 26: the whole data file. Refused unless it is exactly 238 bytes.
    bool loadFile(const QByteArray &file);
    // Types 19, 20, 21: one parameter. Returns false for an unknown address.
    bool setParameter(int group, int item, int value);
    // Type 3: one EQ band as sent (Q byte, gain word, frequency index word).
    bool setBand(int group, int band, int q, int gain, int freqIndex);
    // Type 15: remember the current parameters in memory position 1..8.
    bool storePosition(int position);
    // Type 24, first batch of a recall: load a stored position and make it the current mode.
    void recallMode(int mode);

    // Value of a parameter as the model holds it; -1 when unknown.
    int parameter(int group, int item) const;
    int mode() const { return static_cast<quint8>(system_.at(26)); }

private:
    struct Field {
        enum Where { None, File, System, Extra } where = None;
        int offset = 0;
        int width = 1;
    };
    struct Snapshot {
        QByteArray file;
        QByteArray system;
        QMap<int, int> extras;
    };

    static Field locate(int group, int item);
    static bool eqBlock(int group, int band, int &base, int &bands, int &index);
    bool resetEq(int group);
    void setByte(QByteArray &block, int offset, int value);
    void setWord(QByteArray &block, int offset, int value);

    QByteArray file_;
    QByteArray system_;
    QMap<int, int> extras_;
    QVector<Snapshot> positions_;
};

#endif // DEVICEMODEL_H
