#ifndef UPDATEMODE_H
#define UPDATEMODE_H

#include <QByteArray>

// The processor's firmware update mode (the protocol is described in
// src/system/updateprotocol.h). Cuts the serial stream into update frames,
// answers them, and records the image that the numbered data frames carry.
// A frame number it has just acknowledged is acknowledged again without
// taking its data twice; anything out of turn gets a NAK:
//   handshake  15 15 00 00
//   data       15 15 n 00 00
class UpdateMode
{
public:
    struct Item {
        bool junk = false;
        QByteArray bytes;
    };

    bool active() const { return active_; }
    // The enter request was seen in the serial stream: frames follow.
    void enter();
    // The port was closed: back to normal frames. The recorded image stays.
    void leave();

    void feed(const QByteArray &bytes);
    // Takes the next frame (or a run of junk); false when more bytes are needed.
    bool next(Item &item);

    // The reply to one frame. readyRepeats: answer the confirm request this
    // many times with "ready" before "go".
    QByteArray respond(const QByteArray &frame, int readyRepeats = 0);
    // The NAK of a frame (its data is not taken).
    static QByteArray nak(const QByteArray &frame);

    // The image of the last session: complete once its end frame came.
    QByteArray image() const { return image_; }
    bool complete() const { return complete_; }
    int dataFrames() const { return dataFrames_; }

private:
    enum class Stage { Idle, Ready, Data };

    int frameLength() const;
    QByteArray respondRequest(const QByteArray &frame, int readyRepeats);
    QByteArray respondData(const QByteArray &frame);

    bool active_ = false;
    Stage stage_ = Stage::Idle;
    QByteArray buffer_;
    QByteArray image_;
    bool complete_ = false;
    int dataFrames_ = 0;
    int readies_ = 0;
    quint8 expected_ = 1;
    int lastAccepted_ = -1;
    QByteArray lastAck_;
    quint8 endByte_ = 0;
};

#endif // UPDATEMODE_H
