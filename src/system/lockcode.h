#ifndef LOCKCODE_H
#define LOCKCODE_H

#include <QByteArray>
#include <QString>

// The code that unlocks the volume limits of the system settings.
//
// The settings file keeps it only as a salted PBKDF2-SHA256 digest, under
// config/lock_code_hash ("pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>").
// Without that key the factory code applies, itself held only as a digest.
// A settings file that exists but cannot be read, or whose digest cannot be
// parsed, refuses every code.
// An administrator sets a new code by writing it in clear under
// config/lock_code: the next read digests it, stores the digest and removes
// the clear key. A code is four decimal digits.
class LockCode
{
public:
    LockCode() = delete;

    static constexpr const char *kHashKey = "lock_code_hash";
    static constexpr const char *kClearKey = "lock_code";
    static constexpr int kIterations = 10000;

    // True when the typed text is the lock code. Adopts a clear code first.
    static bool matches(const QString &iniPath, const QString &typed);

    // Replaces a clear code in the settings file by its digest. Returns true
    // when one was adopted; a clear code that is not four decimal digits is
    // reported on the debug stream (without its value) and left alone.
    static bool adoptClearCode(const QString &iniPath);

    static bool isWellFormed(const QString &code);
    // The stored form of code with the given salt.
    static QString digest(const QString &code, const QByteArray &salt, int iterations = kIterations);

private:
    static bool equalInConstantTime(const QByteArray &a, const QByteArray &b);
};

#endif // LOCKCODE_H
