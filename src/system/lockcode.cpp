/*
 * Checks a typed code against a salted digest and renews that digest from a code left in clear. A
 * check first adopts a clear code, then picks the stored or factory digest, parses it, derives a
 * key from the typed text with the same salt and count, and compares the two keys. Nothing is
 * cached here between calls, so each check consults the settings file again.
 */
#include "system/lockcode.h"

#include "data/diag.h"
#include "data/settingsfile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>

namespace {

// The factory code, as a digest only.
constexpr const char *kFactoryDigest =
    "pbkdf2-sha256$10000$5c1e9a0d7b3f42e6a18c0f9d2b6e7a31$"
    "de4b95376a70cf13e1215874a4e3e3cab04ae159e6390d1b927ef249f75b909b";

constexpr const char *kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// Bounds on a stored iteration count: below is too weak, above would stall the dialog.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 1000000;

QString configKey(const char *key)
{
    // QSettings takes the part before the slash as the group, so the key lands in the [config]
    // section.
    return QStringLiteral("config/") + QLatin1String(key);
}

QByteArray derive(const QString &code, const QByteArray &salt, int iterations)
{
    // Both storing and checking go through here; changing the hash, the encoding or the length
    // would invalidate digests already stored.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt, iterations,
                                              kDigestBytes);
}

struct StoredDigest
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// On false, out may be partly filled and must not be used.
bool parseDigest(const QString &text, StoredDigest *out)
{
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    out->iterations = parts[1].toInt(&ok, 10);
    // Checked before any derivation runs: 1000 and 1000000 pass, 999 and 1000001 do not.
    if (!ok || out->iterations < kMinIterations || out->iterations > kMaxIterations)
        return false;
    out->salt = QByteArray::fromHex(parts[2].toLatin1());
    out->key = QByteArray::fromHex(parts[3].toLatin1());
    // fromHex skips characters that are not hex digits, so text lengths are compared with the
    // decoded sizes: "5czz" decodes to one byte, and 4 is not 2.
    return out->salt.size() >= 8 && parts[2].size() == 2 * out->salt.size() && out->key.size() == kDigestBytes
           && parts[3].size() == 2 * kDigestBytes;
}

// The digest the settings file holds, the factory one when the file or the key
// is missing, and an empty text (no digest) when the file exists but cannot be
// read or is not a regular file.
QString storedDigest(const QString &iniPath)
{
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath))
        return QString::fromLatin1(kFactoryDigest);
    if (!settingsFileOpenable(iniPath))
        return QString();
    QSettings settings(iniPath, QSettings::IniFormat);
    // A format error elsewhere in the file keeps what could be read.
    if (settings.status() == QSettings::AccessError)
        return QString();
    return settings.value(configKey(LockCode::kHashKey), QString::fromLatin1(kFactoryDigest)).toString();
}

} // namespace

bool LockCode::isWellFormed(const QString &code)
{
    if (code.size() != 4)
        return false;
    for (const QChar c : code) {
        // Compares with the ASCII digits, so digits of other scripts, which QChar::isDigit would
        // accept, are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString LockCode::digest(const QString &code, const QByteArray &salt, int iterations)
{
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(derive(code, salt, iterations).toHex()));
}

bool LockCode::adoptClearCode(const QString &iniPath)
{
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath) || !settingsFileOpenable(iniPath))
        return false;
    QSettings settings(iniPath, QSettings::IniFormat);
    // The usual case: no clear code is waiting and the file is left as it is.
    if (!settings.contains(configKey(kClearKey)))
        return false;
    const QString code = settings.value(configKey(kClearKey)).toString();
    if (!isWellFormed(code)) {
        PANEL_DIAG(QStringLiteral("lock code"),
                   QStringLiteral("config/lock_code ignored: a lock code is four decimal digits"));
        return false;
    }
    // A fresh salt for each adoption makes the same code give a different digest each time. The
    // generator fills all 16 bytes, so they need no initial value.
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    // Both changes wait in memory until sync(), which writes them out so that status() can report
    // a failed write.
    settings.setValue(configKey(kHashKey), digest(code, salt));
    settings.remove(configKey(kClearKey));
    settings.sync();
    if (settings.status() == QSettings::AccessError) {
        PANEL_DIAG(QStringLiteral("lock code"), QStringLiteral("cannot write the settings file ") + iniPath);
        return false;
    }
    return true;
}

bool LockCode::matches(const QString &iniPath, const QString &typed)
{
    // The result is not needed: without an adoption the check goes on with the digest already in
    // force.
    adoptClearCode(iniPath);
    StoredDigest expected;
    if (!parseDigest(storedDigest(iniPath), &expected)) {
        // Refuse every code rather than fall back to the factory one.
        PANEL_DIAG(QStringLiteral("lock code"),
                   QStringLiteral("config/lock_code_hash is unreadable; set config/lock_code to renew it"));
        return false;
    }
    // Uses the count stored with the digest, not kIterations, so digests made with another count
    // within the bounds still match.
    return equalInConstantTime(derive(typed, expected.salt, expected.iterations), expected.key);
}

bool LockCode::equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Collects differences over the whole length instead of stopping at the first, so the time
    // taken does not tell how many leading bytes agree.
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
